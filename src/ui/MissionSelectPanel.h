#pragma once
// Mission select: three pages of ten tiles, two columns of five. A tile shows the mission's
// number, title, description and target, and badges for what was achieved: completed ("Check"),
// best score at or above the target ("Trophy"), within the time ("Timer"), the hidden package
// found, or "New" for the newest unlocked mission. Locked missions use the locked tile and are
// refused when chosen; choosing an unlocked one selects it and leads into the game.
#include <memory>
#include <string>
#include <string_view>

#include "missions/MissionData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
}

class MissionSelectPanel : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef missionButtonTemplate, missionLockedButtonTemplate, missionList;
    ObjectRef missionSelectBackButton, previousPageButton, nextPageButton;
    std::unique_ptr<MissionData> missionData;
    int currentPage = 1;
    int totalPages = 3;
    static constexpr int tilesPerPage = 10;

    void OnButton(std::string_view aButtonName);
    void OnClick(platform::SceneObject& aClickObject);
    void ReBuildMissions();
    // The progress entry of mission n, or nullptr when it was never played.
    static const MissionData* GetMissionByID(int aMission);
    bool building() const { return pSequence && pSequence.IsRunning(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    platform::Sequence MissionSelectPanelSequence();
    void BuildTile(int aIndex);

    bool pBuilt = false;
    platform::SequenceHandle pSequence{};
};
