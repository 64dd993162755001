#pragma once
// What the running program offers the game: a quit request and the target frame rate. Both
// drivers honour them. Game thread only.
namespace platform {

class Application {
public:
    // Asks the driver to end the run after the current frame.
    static void Quit();
    static bool isQuitRequested();
    // Clears a quit request (a new run in the same process, tests).
    static void ResetQuit();

    // Frames per second the real driver aims at; -1 (the default) means as fast as the display
    // allows, which the real driver caps at 60.
    static int targetFrameRate();
    static void SetTargetFrameRate(int aFramesPerSecond);
};

}  // namespace platform
