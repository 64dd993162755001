#pragma once
// The medals screen of the menu: ten tiles, two columns of five, each with the medal's title,
// description, progress towards its target and, once obtained, its icon. Every opening builds
// the tiles again from the medal counters.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
}

class AchievementsOverviewPanel : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef achievementTemplate, achievementsOverview, achievementsBackButton;

    void ReBuildAchievements();
    bool building() const { return pSequence && pSequence.IsRunning(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    platform::Sequence AchievementsOverviewPanelSequence();

    platform::SequenceHandle pSequence{};
};
