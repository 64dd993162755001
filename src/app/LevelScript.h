#pragma once
// The component of the game scene that steps the shared managers every frame, pauses and resumes
// the game, and changes scenes for retry, quit and the next mission. Opened without the start-up
// object (the game scene started directly), it goes to the start-up scene, which runs the whole
// start-up.
#include <string_view>

#include "platform/core/Component.h"

class LevelScript : public platform::Component {
public:
    // Off until a level starts: the input manager is stepped only while it is on.
    bool acceptUserInput = false;

    // Play begins: the selected mission is set up and the input manager is stepped from now on.
    void StartLevel();
    void PauseGame();
    void UnPauseGame();
    void RetryGame();
    void QuitGame();
    void NextLevel();
    // Stops every sound and loads aScene (everything but the start-up object is discarded).
    void LoadApplicationLevel(std::string_view aScene);

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    float pTimeScale = 1.0f;  // the time scale saved when pausing
    bool pRegistered = false;
};
