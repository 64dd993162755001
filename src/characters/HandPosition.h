#pragma once
// A bone follower a character model may carry: every frame, after the animation, the hero's hand bone "Tolvek
// R Hand" takes the world placement of "Tolvek R Hand Mine", and his spine bone "Tolvek Spine1" that of
// "Final:Final:Character1_Spine2", so a second rig can steer them. A bone not found (under the
// model, else in the scene) is looked for again the next frame. A pair whose source hangs under
// the bone it steers is left alone (following it would drag both away, frame after frame).
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class HandPosition : public platform::Component {
public:
    static constexpr std::string_view kHand = "Tolvek R Hand";
    static constexpr std::string_view kHandSource = "Tolvek R Hand Mine";
    static constexpr std::string_view kSpine = "Tolvek Spine1";
    static constexpr std::string_view kSpineSource = "Final:Final:Character1_Spine2";

private:
    struct Pair {
        platform::Ref<platform::SceneObject> bone;
        platform::Ref<platform::SceneObject> source;
        bool warned = false;
    };
    void Start() override;
    void LateUpdate() override;
    platform::SceneObject* Look(std::string_view aName) const;
    void Follow(Pair& aPair, std::string_view aBone, std::string_view aSource);

    Pair pHand;
    Pair pSpine;
};
