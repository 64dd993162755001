#pragma once
// A started game without scenes: both documents loaded from the test fixture, an in-memory
// key-value store, the medals manager registered and an interface that records the pop-ups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/Data.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/storage/KeyValueStore.h"
#include "support/GameDataFixture.h"

namespace test {

// Listens to the medals as the interface does and records the pop-ups it would show.
class RecordingInterface {
public:
    void Listen(MedalsBaseManager& aMedals) {
        aMedals.onMedalObtained.AddListener([this](int aMedal) { shown.push_back(aMedal); });
    }
    std::vector<int> shown;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::KeyValueStore::OpenInMemory();
        Data::Initialize(kGlobalsText, kSharedText);
        GameData::medalProgression = Data::Globals->At("MedalProgression").dShared();
        Scripts::medalsManager = std::make_shared<MedalsManager>();
        interface.Listen(*Scripts::medalsManager);
        MissionManager::missionProgress.clear();
    }

    void TearDown() override {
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
