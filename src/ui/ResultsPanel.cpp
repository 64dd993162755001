#include "ui/ResultsPanel.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "ads/DoubleRevenue.h"
#include "ads/FRatePanel.h"
#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "game/Scripts.h"
#include "missions/MissionData.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "services/GenericFunctionsScript.h"
#include "ui/EndPanelParts.h"
#include "ui/PanelParts.h"

using platform::SceneObject;
using platform::WaitSeconds;

void ResultsPanel::OnCreate() {
    SceneObject& self = sceneObject();
    const auto find = [&](std::string_view aPath) { return ObjectRef(panel::Child(self, aPath)); };
    filter = find("Filter");
    header = find("Header");
    score = find("Summary/Score");
    time = find("Summary/Time");
    cash = find("Summary/Cash");
    newHighscore = find("Summary/NewHighscore");
    progress = find("Progress");
    quitButton = find("QuitButton");
    continueButton = find("ContinueButton");
    submitButton = find("SubmitButton");
    earnButton = find("EarnButton");
    // The rate button sits on its small panel, which the rating prompt shows and hides as one.
    rateButton = find("RatePanel");
    doubleReward = find("DoubleReward");
    doubleRewardBackground = find("DoubleReward/Background");
    endGameButton = find("EndGameButton");
    comment = panel::TextOf(self, "Comment");
    rewardText = panel::TextOf(self, "RewardText");
}

void ResultsPanel::OnEnable() {
    if (pBuilt) return;
    pBuilt = true;
    pRateAsked = rateButton && rateButton->activeSelf();
    // The doubled-reward offer starts its countdown when the buttons come, not when the screen
    // opens: it is switched off before its own activation reaches it and on again in the last step.
    if (auto* offer = GetComponent<DoubleRevenue>()) offer->SetEnabled(false);
    endpanel::Silence();
    // Every part hidden; a group that only holds parts (the summary of score, time and cash) stays
    // shown around them.
    endpanel::HideChildren(sceneObject());
    for (const ObjectRef* part : {&score, &time, &cash, &newHighscore})
        if (SceneObject* object = part->Get()) endpanel::HideInShownGroups(*object, sceneObject());
    pSequence = StartSequence(ResultsPanelSequence());
}

platform::Sequence ResultsPanel::ResultsPanelSequence() {
    platform::Log::Info("[ResultsPanel] ResultsPanelSequence started");
    panel::Show(filter.Get(), true);
    panel::Show(header.Get(), true);
    panel::Sound("Interface/Results");
    if (AudioManager* audio = Scripts::audioManager.get())
        audio->PlayMusic("Results", panel::MenuMusicVolume(), -1);
    co_await WaitSeconds(1.5f);

    endpanel::ShowComment(comment.Get(),
                          "ResultsComment" + std::to_string(platform::Random::Range(1, 6)) + "Text");
    panel::Sound("Interface/Achievement");
    co_await WaitSeconds(1.0f);

    // Held for the rest of the sequence: the record outlives a change of mission meanwhile.
    const std::shared_ptr<const MissionData> data = MissionManager::missionData;
    panel::Show(score.Get(), true);
    if (score) StartSequence(CountUp(panel::TextOf(*score, "ScoreValue"), 0, data ? data->score : 0, false));
    panel::Sound("Interface/ScoreLarge");
    // The best score of the mission (this attempt's or an earlier one) raises the high score; it
    // never lowers it.
    if (data && GameData::highscore < data->totalScore) {
        GameData::highscore = data->totalScore;
        co_await WaitSeconds(1.0f);
        panel::Show(newHighscore.Get(), true);
        panel::Sound("Interface/HighScore");
    }

    panel::Show(time.Get(), true);
    if (time && !timeValueText) timeValueText = panel::TextOf(*time, "Value");
    if (platform::Text* value = timeValueText.Get())
        value->SetText(GenericFunctionsScript::ConvertTimeToStringMSS(data ? data->time : 0));
    co_await WaitSeconds(1.0f);

    co_await StartSequence(ProgressSequence());

    // The cash already holds the mission's reward: it counts up from the cash the mission started
    // with.
    panel::Show(cash.Get(), true);
    if (cash) {
        const std::int64_t start = platform::KeyValueStore::GetInt("LevelStartCash", GameData::cash);
        pCashCount = StartSequence(CountUp(
            panel::TextOf(*cash, "CashValue"),
            static_cast<int>(std::clamp<std::int64_t>(start, 0, GameData::cash)), GameData::cash, true));
    }
    panel::Sound("Interface/Buy");
    co_await WaitSeconds(1.0f);

    ShowButtons();
    UserData::Save();
    pEnded = true;
    platform::Log::Info("[ResultsPanel] ResultsPanelSequence ended");
}

// The three secondary objectives of the mission, one after another; a met one after a short
// pause, so the trophy has its moment.
platform::Sequence ResultsPanel::ProgressSequence() {
    SceneObject* objectives = progress.Get();
    if (!objectives) co_return;
    panel::Show(objectives, true);
    endpanel::HideChildren(*objectives);
    const std::shared_ptr<const MissionData> data = MissionManager::missionData;
    co_await WaitSeconds(1.0f);

    struct Objective {
        const char* name;
        const char* key;  // the text key without its "SuccesText" or "FailureText"
        bool met;
        bool soundWhenMissed;
    };
    const Objective rows[] = {
        {"TargetScore", "BeatScore", data && MissionManager::ScoreObjectiveMet(*data), true},
        {"TargetTime", "BeatTime", data && MissionManager::TimeObjectiveMet(*data), false},
        {"HiddenPackage", "FindPackage", data && MissionManager::HiddenPackageObjectiveMet(*data), true},
    };
    for (const Objective& objective : rows) {
        if (objective.met) co_await WaitSeconds(0.5f);
        SceneObject* row = panel::Child(*objectives, objective.name);
        if (!row) continue;
        endpanel::ShowObjective(
            *row, std::string(objective.key) + (objective.met ? "SuccesText" : "FailureText"), objective.met);
        if (objective.met || objective.soundWhenMissed) panel::Sound("Interface/Trophy");
    }
}

void ResultsPanel::ShowButtons() {
    panel::Show(earnButton.Get(), true);
    panel::Show(rateButton.Get(), pRateAsked && !FRatePanel::rated());
    if (auto* offer = GetComponent<DoubleRevenue>()) {
        // The offer shows itself with its reward, and only when there is one to double.
        offer->SetEnabled(true);
    } else {
        panel::Show(doubleReward.Get(), true);
        panel::Show(doubleRewardBackground.Get(), true);
        if (platform::Text* text = rewardText.Get()) panel::Show(&text->sceneObject(), true);
    }
    const MissionData* data = MissionManager::missionData.get();
    const bool last = data && data->mission == GameData::loopMissionsAt;
    panel::Show(endGameButton.Get(), last);
    panel::Show(quitButton.Get(), !last);
    panel::Show(continueButton.Get(), !last);
    panel::Select(last ? endGameButton.Get() : continueButton.Get());
}

platform::Sequence ResultsPanel::CountUp(platform::Ref<platform::Text> aLabel, int aFrom, int aTo,
                                         bool aMoney) {
    constexpr float kSeconds = 0.5f;
    const auto show = [&](std::int64_t aValue) {
        const int value = static_cast<int>(aValue);
        if (platform::Text* label = aLabel.Get())
            label->SetText(aMoney ? panel::Money(value) : std::to_string(value));
    };
    for (float elapsed = 0.0f; elapsed < kSeconds; elapsed += platform::Time::deltaTime()) {
        const auto span = static_cast<double>(std::int64_t{aTo} - aFrom);
        show(aFrom + static_cast<std::int64_t>(span * static_cast<double>(elapsed / kSeconds)));
        co_await platform::WaitFrames(1);
    }
    show(aTo);
}

void ResultsPanel::UpdateCash() {
    StopSequence(pCashCount);  // a grant during the count shows the new cash at once
    panel::Show(cash.Get(), true);
    if (cash) panel::SetText(*cash, "CashValue", panel::Money(GameData::cash));
    panel::Sound("Interface/Buy");
}
