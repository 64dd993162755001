/*
 * Gives the resource tests a place to write documents and a component kind to read them into.
 * AssetsFixture registers the kind, points the static resource store at a temporary folder and
 * undoes that afterwards; a test then writes files, loads them and runs frames on its world.
 * Turret notes the state it finds in OnCreate, which lets a test prove that fields and references
 * were filled in before the hook ran. A derived fixture with its own SetUp or TearDown has to call
 * the ones here.
 */
#pragma once
// A temporary assets folder with the resource store pointed at it, a world, and test kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

namespace test {

enum class Mode { Idle, Attack };

// A kind with one field of every type; records what it saw in OnCreate.
class Turret : public platform::Component {
public:
    bool armed = false;
    int ammunition = 0;
    float mass = 1.0f;
    std::string sound;
    platform::Vector2 offset;
    platform::Vector3 aim;
    platform::Color tint;
    std::vector<std::string> targets;
    Mode mode = Mode::Idle;
    platform::AnimationCurve recoil;
    platform::Ref<platform::SceneObject> barrel;
    platform::Ref<Turret> partner;

    std::vector<int> runtimeState;  // not a document field: copied by the kind's CopyAlso

    float range() const { return pRange; }
    // Negative values become zero, so a document's -5 reads back as 0. That makes it visible
    // whether a value came through the setter or was written straight to the field.
    void SetRange(float aRange) { pRange = aRange < 0.0f ? 0.0f : aRange; }

    // Stays at -1 when OnCreate has not run, which no test document uses as an ammunition count.
    int createdWithAmmunition = -1;
    bool createdWithBarrel = false;
    // Shared by all turrets and kept between tests, so SetUp clears it. Names are in the order the
    // hooks ran.
    static inline std::vector<std::string> created;

private:
    float pRange = 10.0f;
    void OnCreate() override {
        createdWithAmmunition = ammunition;
        createdWithBarrel = static_cast<bool>(barrel);
        created.push_back(sceneObject().name());
    }
};

// Has to run before a document that names "Turret" is read. The range goes through its getter and
// setter, so the clamp applies to documents too.
inline void RegisterTestKinds() {
    platform::TypeRegistry::RegisterComponent<Turret>(
        "Turret",
        platform::KindFields<Turret>()
            .Add("armed", &Turret::armed)
            .Add("ammunition", &Turret::ammunition)
            .Add("mass", &Turret::mass)
            .Add("sound", &Turret::sound)
            .Add("offset", &Turret::offset)
            .Add("aim", &Turret::aim)
            .Add("tint", &Turret::tint)
            .Add("targets", &Turret::targets)
            .AddEnum("mode", &Turret::mode, {{"Idle", Mode::Idle}, {"Attack", Mode::Attack}})
            .Add("recoil", &Turret::recoil)
            .Add("barrel", &Turret::barrel)
            .Add("partner", &Turret::partner)
            .AddProperty("range", &Turret::range, &Turret::SetRange)
            .CopyAlso([](const Turret& aFrom, Turret& aTo) { aTo.runtimeState = aFrom.runtimeState; }));
}

class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestKinds();
        Turret::created.clear();
        platform::Resources::SetRoot(folder.Path());
        platform::Application::ResetQuit();
    }
    // The store is static and outlives the temporary folder, so it is pointed away before the
    // folder member is destroyed.
    void TearDown() override {
        platform::Resources::SetRoot(std::filesystem::path());
        platform::Application::ResetQuit();
    }

    // Creates the folders on the way and replaces a file that exists. Binary mode keeps line ends
    // and zero bytes as given, and the unnamed stream closes at the end of the statement, so the
    // file is complete when a load follows.
    void Write(const std::string& aRelative, const std::string& aContent) {
        const std::filesystem::path file = folder.Path() / aRelative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << aContent;
    }

    TempDir folder;
    platform::World world;
    // Declared after the world because it is built from it; members are constructed in this order.
    platform::FrameLoop loop{world, {}};
};

}  // namespace test
