#pragma once
// A started game without scenes: both documents loaded from the test fixture, an in-memory
// key-value store, the medals manager registered and an interface that records the pop-ups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AchievementDisplay.h"
#include "app/Scripts.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "missions/MissionManager.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameDataFixture.h"

namespace test {

class RecordingInterface : public AchievementDisplay {
public:
    void DisplayAchievement(int aMedal) override { shown.push_back(aMedal); }
    std::vector<int> shown;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::KeyValueStore::OpenInMemory();
        Data::Initialize(kGlobalsText, kSharedText);
        GameData::medalProgression = Data::Globals->At("MedalProgression").dShared();
        Scripts::medalsManager = std::make_shared<MedalsManager>();
        Scripts::interfaceScript = &interface;
        MissionManager::missionProgress.clear();
    }

    void TearDown() override {
        Scripts::interfaceScript = nullptr;
        Scripts::medalsManager.reset();
        MissionManager::missionProgress.clear();
        platform::KeyValueStore::Close();
    }

    static std::int32_t Counter(int aMedal) {
        return GameData::medalProgression->At("Medal" + std::to_string(aMedal)).i();
    }

    RecordingInterface interface;
};

}  // namespace test
