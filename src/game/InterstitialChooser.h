#pragma once
// What the missions (below the advertising) ask of the interstitial chooser on "Advertisement":
// decide on an interstitial now (a mission set up, completed or failed), or at the next start of
// the game scene (a mission abandoned).
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class InterstitialChooser {
public:
    virtual ~InterstitialChooser() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowInterstitial(bool aOnQuit) = 0;

    // The chooser of the current scene, or nullptr.
    static InterstitialChooser* OnScene() {
        platform::SceneObject* holder = platform::SceneObject::Find("Advertisement");
        if (!holder) return nullptr;
        for (platform::Component* component : holder->GetComponents<platform::Component>())
            if (auto* chooser = dynamic_cast<InterstitialChooser*>(component)) return chooser;
        return nullptr;
    }
};
