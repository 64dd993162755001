// The game camera in headless scenes: camera sets, the follow rig, obstacles, look input, shake,
// smoothing, culling, the sky camera and the developer's screenshot camera.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ambient/Options.h"
#include "cameras/CameraManager.h"
#include "cameras/CameraScript.h"
#include "cameras/PauseFreeCamera.h"
#include "cameras/SkyboxCameraScript.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// The tests' expected positions, angles and lens values are worked out from these rows, so a
// changed offset or fov changes them too. In Walk the look-at point and the camera share the
// height 1, so the line between them is level and 10 long, which the obstacle test builds its
// walls on. Broken names mouse settings that have no row, and the Default mouse settings have a
// zero pitch limit; both are used as such below.
constexpr const char* kSharedText = R"(Cameras_Begin
Default [#state:Follow, #shake:true, #useUnscaledDeltaTime:false, #targetName:None, #lookAtOffset:[0.0, 1.0, 0.0], #positionOffset:[0.0, 3.0, -8.0], #fov:60.0, #mouseSettings:Default, #rayCasting:false]
Walk [#state:Follow, #shake:true, #useUnscaledDeltaTime:false, #parentToTarget:true, #targetName:Hero, #lookAtOffset:[0.0, 1.0, 0.0], #positionOffset:[0.0, 1.0, -10.0], #fov:55.0, #mouseSettings:Look, #rayCasting:true]
Orbit [#state:Follow, #shake:false, #useUnscaledDeltaTime:false, #parentToTarget:false, #targetName:Hero, #lookAtOffset:[0.0, 1.0, 0.0], #positionOffset:[0.0, 1.0, -10.0], #fov:60.0, #mouseSettings:Turn, #rayCasting:false]
Smooth [#state:Follow, #shake:false, #useUnscaledDeltaTime:false, #parentToTarget:false, #targetName:Hero, #lookAtOffset:[0.0, 1.0, 0.0], #positionOffset:[0.0, 2.0, -6.0], #lerpMultiplier:[5.0, 5.0, 5.0], #lerp:true, #fov:60.0, #mouseSettings:Default, #rayCasting:false]
Menu [#state:Follow, #shake:true, #useUnscaledDeltaTime:true, #parentToTarget:true, #targetName:None, #lookAtOffset:[0.0, 0.0, 10.0], #positionOffset:[0.0, 0.0, 0.0], #fov:50.0, #mouseSettings:Default, #rayCasting:false]
Still [#state:Free, #fov:30.0, #mouseSettings:Default]
Lost [#state:Follow, #targetName:Nobody, #mouseSettings:Default]
Broken [#state:Follow, #mouseSettings:Missing]
Cameras_End
CameraMouseSettings_Begin
Default [#mouseLookX:false, #mouseLookY:false, #mouseLookYLimit:[0.0, 0.0], #mouseSensitivity:[1.0, 1.0]]
Look [#mouseLookX:false, #mouseLookY:true, #mouseLookYLimit:[-30.0, 60.0], #mouseSensitivity:[1.0, 1.0]]
Turn [#mouseLookX:true, #mouseLookY:false, #mouseLookYLimit:[0.0, 0.0], #mouseSensitivity:[1.0, 1.0]]
CameraMouseSettings_End
)";

// Fifty frames make one second. The shake, look and smoothing figures below all depend on this
// step.
constexpr float kFrame = 0.02f;

// Compares each axis on its own and carries on after a failure, so one call can report up to three
// differences.
void ExpectNear(Vector3 aActual, Vector3 aExpected, float aTolerance = 1e-3f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

// Runs each test in its own small world with physics, a frame loop and a temporary resource
// folder. The order of the members matters: physics and the loop hold on to the world, and the
// loop's initializer calls Systems(), which takes the address of physics. What the cameras read
// besides that (shared data, quality, debug flag, mouse options) is static, so SetUp and TearDown
// put it in a known state around each test.
struct Cameras : ::testing::Test {
    platform::World world;
    platform::PhysicsWorld physics{world};
    platform::FrameLoop loop{world, Systems()};
    test::TempDir folder;

    platform::FrameSystems Systems() {
        platform::FrameSystems systems;
        systems.physics = &physics;
        return systems;
    }

    void SetUp() override {
        platform::RegisterRenderKinds();
        platform::Resources::SetRoot(folder.Path());
        // The resource root holds just this one prefab. It carries both components that the tests
        // look up on the game camera, the lens and the image effect.
        std::filesystem::create_directories(folder.Path() / "Prefabs/Cameras");
        std::ofstream(folder.Path() / "Prefabs/Cameras/DefaultCameraLQ.json")
            << R"({"name": "DefaultCameraLQ", "components": [{"kind": "Camera"}, {"kind": "PostProcessing"}]})";
        LoadShared(kSharedText);
        // With no inversion and a sensitivity of 1, the look input passes through unscaled; tests
        // that change either do so after this point.
        GameData::invertMouse = false;
        GameData::mouseSensitivity = 1.0f;
        Data::quality = "Simple";
        Data::debug = false;
        CameraManager::Initialize();
    }

    void TearDown() override {
        // The manager's static state refers to objects of this world, so it is dropped here, while
        // the world member still exists. The time scale is not touched here: a test that changes
        // it sets it back itself.
        CameraManager::Reset();
        Data::Shared = std::make_shared<DataDictionary>();
        Data::quality = "Simple";
        Data::debug = false;
        GameData::mouseSensitivity = 0.6f;
    }

    static void LoadShared(const std::string& aText) {
        // Starts from a new dictionary, so no table of an earlier text stays behind. The test of
        // missing defaults loads twice and relies on that.
        Data::Shared = std::make_shared<DataDictionary>();
        TextLoader::LoadText(aText, *Data::Shared);
    }

    // Each frame lasts kFrame of real time; with a time scale of 0.1 the scaled step is 0.002 s.
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) loop.RunFrame(kFrame);
    }

    // This and the helpers below dereference without a check, so AddCamera must have succeeded
    // first. Rig finds the parts by name and only knows those of Camera1.
    SceneObject& Camera() { return *CameraManager::activeCamera(); }
    platform::Camera& Lens() { return *Camera().GetComponent<platform::Camera>(); }
    CameraScript& Script() { return *CameraManager::activeCameraScript(); }
    SceneObject& Rig(const char* aPart) { return *SceneObject::Find(std::string("Camera1") + aPart); }
};

TEST_F(Cameras, TheFirstCameraIsActiveInTheDefaultSetAndLaterOnesWaitInactive) {
    platform::LogCapture log;
    SceneObject* first = CameraManager::AddCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Camera1");
    EXPECT_EQ(CameraManager::activeCamera(), first);
    EXPECT_EQ(CameraManager::activeCameraData()->id, 1);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Default");
    for (const char* part : {"Target", "LookAt", "Position"})
        EXPECT_NE(SceneObject::Find(std::string("Camera1") + part), nullptr);
    // The Position part hangs below the rig and keeps the set's positionOffset as its local
    // position.
    ExpectNear(Rig("Position").transform().localPosition(), {0, 3, -8});
    // Quality "Simple": the image effect is off; the culling table is the low-quality one.
    const platform::PostProcessing* effect = first->GetComponent<platform::PostProcessing>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->enabled());
    EXPECT_TRUE(Lens().layerCullSpherical);
    // The table is indexed by layer. Layers 0 and 13 keep a distance of 0 while layers 11 and 16
    // get one of their own.
    EXPECT_FLOAT_EQ(Lens().layerCullDistances[16], 75.0f);
    EXPECT_FLOAT_EQ(Lens().layerCullDistances[11], 150.0f);
    EXPECT_FLOAT_EQ(Lens().layerCullDistances[13], 0.0f);
    EXPECT_FLOAT_EQ(Lens().layerCullDistances[0], 0.0f);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Info, "[CameraManager] SetCullingDistances. Quality = Fastest"));

    // Raising the quality before the second camera is made lets the test tell which camera the new
    // quality reaches: the effect that was off on the first one is on afterwards.
    Data::quality = "Fantastic";
    SceneObject* second = CameraManager::AddCamera();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Camera2");
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->GetComponent<CameraScript>()->cameraData.id, 2);
    EXPECT_NE(SceneObject::Find("Camera2Target"), nullptr);
    EXPECT_EQ(CameraManager::activeCamera(), first);
    EXPECT_EQ(CameraManager::cameraList().size(), 2u);
    // Calls without a camera act on the first one.
    EXPECT_TRUE(effect->enabled());
    CameraManager::UpdateSettings("Menu");
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Menu");
    EXPECT_EQ(second->GetComponent<CameraScript>()->cameraData.settings, "Default");
}

TEST_F(Cameras, ASwitchPlacesTheCameraWhereTheSetSays) {
    // Turned by 90 degrees the hero faces along +x, so 10 units behind him and 1 up is (0, 1, 5).
    // An offset applied in world axes would end at (10, 1, -5) instead.
    SceneObject& hero = SceneObject::Create("Hero", {10, 0, 5}, platform::Quaternion::Euler(0, 90, 0));
    SceneObject& car = SceneObject::Create("Car", {-20, 0, 0});
    CameraManager::AddCamera();

    // Without a target the set's targetName is followed.
    CameraManager::UpdateSettings("Walk");
    Frames(2);
    // Walk has parentToTarget set, so the rig's Target part becomes a child of the followed object
    // and takes on its turns.
    EXPECT_EQ(Rig("Target").parent(), &hero);
    ExpectNear(Camera().transform().position(), hero.transform().TransformPoint({0, 1, -10}));
    ExpectNear(Camera().transform().forward(), hero.transform().forward());
    EXPECT_FLOAT_EQ(Lens().fieldOfView, 55.0f);

    // A target given with the switch wins over the set's, and is reported by name.
    CameraManager::UpdateSettings("Walk", car);
    Frames(1);
    // The car is not turned, so the offset (0, 1, -10) is simply added to its position (-20, 0,
    // 0).
    ExpectNear(Camera().transform().position(), {-20, 1, -10});
    EXPECT_EQ(std::get<std::string>(*CameraManager::GetSetting("targetName")), "Car");
    EXPECT_EQ(std::get<SceneObject*>(*CameraManager::GetSetting("target")), &car);
    // Switching reuses the rig: no switch adds scene objects.
    const std::size_t objects = world.objectCount();
    // The sets alternate between riding on the target and standing free, so the rig is reparented
    // back and forth while the object count must stay the same.
    for (const char* set : {"Walk", "Smooth", "Menu", "Orbit", "Walk"})
        CameraManager::UpdateSettings(set, car);
    Frames(1);
    EXPECT_EQ(world.objectCount(), objects);

    // The hero drives: his object is inactive, but the rig riding on him is found again, not made twice.
    hero.SetActive(false);
    CameraManager::UpdateSettings("Smooth", car);
    int targets = 0;
    // Counts by walking the whole world, because a lookup by name returns a single object and
    // would not show a duplicate.
    for (SceneObject* object : world.Objects()) targets += object->name() == "Camera1Target" ? 1 : 0;
    EXPECT_EQ(targets, 1);
}

TEST_F(Cameras, ObstaclesPullTheCameraInAndSetTheNearPlane) {
    struct Case {
        float fraction;  // of the way from the look-at point to the camera; 0: no wall
        int layer;
        float nearPlane;
        float cameraZ;
    };
    const Case cases[] = {{0.5f, 13, 0.25f, -5.0f + 0.25f},
                          {0.1f, 14, 0.1f, -1.0f + 0.25f},
                          {0.0f, 0, 0.5f, -10.0f},
                          {0.5f, 15, 0.5f, -10.0f}};  // vehicles are no obstacle
    SceneObject::Create("Hero");
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Walk");
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "wall at " << test.fraction << " on layer " << test.layer);
        SceneObject* wall = nullptr;
        if (test.fraction > 0.0f) {
            // The box is 0.2 thick, so moving its centre back by 0.1 puts the near face exactly at
            // the wanted distance. For 0.5 the centre is at z = -5.1, the face at -5.0 and the
            // camera at -4.75.
            wall = &SceneObject::Create("Wall", {0, 1, -10.0f * test.fraction - 0.1f});
            wall->SetLayer(test.layer);
            wall->AddComponent<platform::BoxCollider>().SetSize({4, 4, 0.2f});
        }
        Frames(2);
        EXPECT_NEAR(Lens().nearClipPlane, test.nearPlane, 1e-4f);
        ExpectNear(Camera().transform().position(), {0, 1, test.cameraZ});
        // Removed at once, so that this wall cannot block the view in the next case.
        if (wall) platform::DestroyImmediate(wall);
    }
}

TEST_F(Cameras, LookInputPitchesTheRigWithinItsLimitsAndRespectsInversionAndSensitivity) {
    struct Case {
        bool invert;
        float sensitivity;
        float axis;
        int frames;
        float pitch;
    };
    // Each frame adds axis times sensitivity times 0.12 degrees: ten frames at 1 give 1.2, and
    // twice the sensitivity gives 2.4. At an axis of 10 the step is 1.2 degrees, so the limit of
    // 60 is reached after 50 frames and the one of -30 after 25; the remaining frames press
    // against it.
    const Case cases[] = {{false, 1.0f, 1.0f, 10, 1.2f},
                          {true, 1.0f, 1.0f, 10, -1.2f},  // the same speed, the other way
                          {false, 2.0f, 1.0f, 10, 2.4f},
                          {false, 1.0f, 10.0f, 200, 60.0f},  // a long upward drag stops at the limit
                          {false, 1.0f, -10.0f, 200, -30.0f}};
    SceneObject::Create("Hero");
    CameraManager::AddCamera();
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "invert " << test.invert << ", sensitivity " << test.sensitivity);
        GameData::invertMouse = test.invert;
        GameData::mouseSensitivity = test.sensitivity;
        // Switching to the set again, even the same one, starts the pitch at 0, so the cases do
        // not add up.
        CameraManager::UpdateSettings("Walk");
        CameraManager::AllowInput(true);
        EXPECT_EQ(Script().mouseSettings.y, 0.0f);
        platform::Input::SetVirtualAxis("Mouse Y", test.axis);
        Frames(test.frames);  // the queued axis is read from the next frame on
        EXPECT_NEAR(Script().mouseSettings.y, test.pitch, 1e-3f);
        const float pitch = Rig("Target").transform().localEulerAngles().x;
        // The rig turns by the opposite sign of the stored pitch, and angles may come back in the
        // range up to 360. For a pitch of 1.2 the rig reads 358.8; the sum of 360 leaves a
        // remainder of 0.
        EXPECT_NEAR(std::remainder(pitch + test.pitch, 360.0f), 0.0f, 1e-2f);
        // Released and run for one frame, so the next case starts without the old axis value.
        platform::Input::SetVirtualAxis("Mouse Y", 0.0f);
        Frames(1);
    }

    // Without look input, or with a zero limit, the pitch stays 0.
    GameData::invertMouse = false;
    // There was no switch since the last case drove the pitch to -30, so the 0 below shows that
    // taking input away brings the pitch back instead of holding it there.
    CameraManager::AllowInput(false);
    platform::Input::SetVirtualAxis("Mouse Y", 1.0f);
    Frames(5);
    EXPECT_EQ(Script().mouseSettings.y, 0.0f);
    CameraManager::UpdateSettings("Default");
    CameraManager::AllowInput(true);
    // The Default settings have vertical look off, so it is turned on by hand. The axis is still
    // at 1, which leaves the zero limit as the only thing that holds the pitch.
    Script().mouseSettings.mouseLookY = true;
    Frames(5);
    EXPECT_EQ(Script().mouseSettings.y, 0.0f);
}

TEST_F(Cameras, HorizontalLookTurnsTheTargetAboutItsUp) {
    SceneObject::Create("Hero", {3, 0, 0});
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Orbit");
    CameraManager::AllowInput(true);
    platform::Input::SetVirtualAxis("Mouse X", 5.0f);
    Frames(10);
    // Ten frames of an axis of 5 at 0.12 degrees each make 6 degrees. Orbit does not ride on the
    // hero, so the rig's own turn is the whole angle.
    EXPECT_NEAR(Rig("Target").transform().eulerAngles().y, 10 * 5.0f * 0.12f, 1e-2f);
    // The camera swings about the followed object at the set's distance.
    EXPECT_NEAR(Vector3::Distance(Camera().transform().position(), Rig("Target").transform().position()),
                std::sqrt(101.0f), 1e-3f);
}

TEST_F(Cameras, ShakeDecaysByCameraTime) {
    CameraManager::AddCamera();
    // This reference is used again after the switch to Menu below, so a switch has to change the
    // camera's data in place.
    CameraData& data = *CameraManager::activeCameraData();
    data.shakeIntensity = 13.33f;
    Frames(1);
    // The intensity falls by 13.33 per second: 13.33 * 0.02 = 0.2666 in one frame, which leaves
    // 13.0634.
    EXPECT_NEAR(data.shakeIntensity, 13.0634f, 1e-4f);
    // The shake turned the rig, so the camera looks past the look-at point's resting place.
    EXPECT_GT(Rig("Target").transform().localEulerAngles().SqrMagnitude(), 0.0f);
    // After 49 frames one step of about 0.2666 is left. The 50th would end within rounding of
    // zero, so the test goes on to the 51st, where the value must be held at exactly 0 and not
    // turn negative.
    Frames(48);
    EXPECT_GT(data.shakeIntensity, 0.0f);
    Frames(2);
    EXPECT_EQ(data.shakeIntensity, 0.0f);

    // In slow motion scaled time decays it slowly; a set on unscaled time ignores the time scale.
    platform::Time::SetTimeScale(0.1f);
    data.shakeIntensity = 13.33f;
    Frames(1);
    EXPECT_NEAR(data.shakeIntensity, 13.33f - 13.33f * 0.002f, 1e-4f);
    CameraManager::UpdateSettings("Menu");
    EXPECT_NEAR(data.shakeIntensity, 13.30334f, 1e-4f);  // a switch keeps the shake
    Frames(1);
    // Menu runs on unscaled time, so this frame takes off the full 0.2666 although the time scale
    // is still 0.1.
    EXPECT_NEAR(data.shakeIntensity, 13.30334f - 13.33f * kFrame, 1e-4f);
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(Cameras, SmoothingFollowsAMovingTargetWithoutOvershoot) {
    SceneObject& hero = SceneObject::Create("Hero");
    Frames(30);  // the game has run 0.6 s before the camera is made
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Smooth");
    Frames(1);
    // The first step of a new camera counts the whole time since start, so it goes there at once.
    ExpectNear(Camera().transform().position(), {0, 2, -6});

    float previousX = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        // The hero covers 10 units in the first 50 frames and then stands still for 100 more, two
        // seconds in which the camera has to catch up.
        if (frame < 50) hero.transform().SetPosition(hero.transform().position() + Vector3{0.2f, 0, 0});
        Frames(1);
        const float x = Camera().transform().position().x;
        // Never ahead of the hero and never moving back: together the two checks rule out both
        // overshoot and swinging about the goal.
        EXPECT_LE(x, hero.transform().position().x + 1e-4f) << "frame " << frame;
        EXPECT_GE(x, previousX - 1e-4f) << "frame " << frame;
        previousX = x;
    }
    ExpectNear(Camera().transform().position(), hero.transform().position() + Vector3{0, 2, -6}, 1e-2f);

    // Turning smoothing off lasts until the next switch.
    CameraManager::UpdateSetting("lerp", false);
    hero.transform().SetPosition({50, 0, 0});
    Frames(1);
    // Without smoothing the camera covers the 40 units from x = 10 to x = 50 in a single frame.
    ExpectNear(Camera().transform().position(), {50, 2, -6});
    CameraManager::UpdateSettings("Smooth");
    EXPECT_TRUE(std::get<bool>(*CameraManager::GetSetting("lerp")));
}

TEST_F(Cameras, OtherStatesLeaveTheCameraWhereItIsButTheListenerFollowsIt) {
    // Found by its name, so it has to be called GameAudio to be moved along with the camera, even
    // in a state that does not follow a target.
    SceneObject& audio = SceneObject::Create("GameAudio");
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Still");
    Camera().transform().SetPosition({1, 2, 3});
    Frames(3);
    ExpectNear(Camera().transform().position(), {1, 2, 3});
    ExpectNear(audio.transform().position(), {1, 2, 3});
    // A set that leaves out the state keeps it; this one names it, so Follow comes back.
    CameraManager::UpdateSettings("Walk");
    EXPECT_EQ(CameraManager::activeCameraData()->state, CameraStates::Follow);
}

TEST_F(Cameras, BadSetsAndNamesAreReportedAndChangeNothing) {
    platform::LogCapture log;
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Walk");  // "Hero" does not exist: nothing is followed
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Target Hero"));
    EXPECT_EQ(std::get<SceneObject*>(*CameraManager::GetSetting("target")), nullptr);

    // The set is looked up before anything is changed, so the camera still reports Walk
    // afterwards.
    CameraManager::UpdateSettings("Nowhere");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "[CameraManager] Set does not exist. Please check SharedData.txt"));
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Walk");

    // An unknown field reads as an empty optional, and writing to it does nothing.
    EXPECT_FALSE(CameraManager::GetSetting("noSuchField").has_value());
    CameraManager::UpdateSetting("noSuchField", 3);
    // A value of the wrong type is refused with a warning, so the fov remains at Walk's 55.
    CameraManager::UpdateSetting("fov", std::string("wide"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "fov does not take a string value"));
    EXPECT_FLOAT_EQ(std::get<float>(*CameraManager::GetSetting("fov")), 55.0f);
    CameraManager::UpdateSetting("targetName", "Someone");
    EXPECT_EQ(std::get<std::string>(*CameraManager::GetSetting("targetName")), "Someone");
    // An integer is accepted for a float field and stored as a float, unlike the string above.
    CameraManager::UpdateSetting("fov", 40);
    EXPECT_FLOAT_EQ(std::get<float>(*CameraManager::GetSetting("fov")), 40.0f);
    // A bit mask: 24577 = 1 + 8192 + 16384, which is layers 0, 13 and 14. Walk does not name this
    // field, so it is the default, and it is why a wall on layer 15 does not pull the camera in.
    EXPECT_EQ(std::get<std::int32_t>(*CameraManager::GetSetting("rayCastLayers")), 24577);

    // A broken set ends the switch with the mapping's error.
    EXPECT_THROW(CameraManager::UpdateSettings("Broken"), DataError);
}

TEST_F(Cameras, MissingDefaultsEndCameraCreationWithoutLeavingACamera) {
    // Here the Default set itself is absent; the second text has it, but it refers to mouse
    // settings that do not exist, and the Default row beside them is not taken in their place.
    LoadShared("Cameras_Begin\nWalk [#state:Follow]\nCameras_End\n");
    EXPECT_THROW(CameraManager::AddCamera(), DataError);
    LoadShared(
        "Cameras_Begin\nDefault [#state:Follow, #mouseSettings:Missing]\nCameras_End\n"
        "CameraMouseSettings_Begin\nDefault [#mouseLookX:false]\nCameraMouseSettings_End\n");
    EXPECT_THROW(CameraManager::AddCamera(), DataError);
    // Checked after both failures: neither may leave a half-made object in the scene or an active
    // camera behind.
    EXPECT_EQ(SceneObject::Find("Camera1"), nullptr);
    EXPECT_EQ(CameraManager::activeCamera(), nullptr);
}

TEST_F(Cameras, CullingAndEffectsWaitForInitialize) {
    // Undoes the Initialize of SetUp. Until it is called again both setters must leave any object
    // alone, even one that has the right components, so the effect stays on although it is told to
    // go off.
    CameraManager::Reset();
    SceneObject& object = SceneObject::Create("Loose");
    auto& lens = object.AddComponent<platform::Camera>();
    auto& effect = object.AddComponent<platform::PostProcessing>();
    CameraManager::SetCullingDistances(object, "Fantastic");
    CameraManager::SetPostProcessingEffects(object, false);
    EXPECT_FALSE(lens.layerCullSpherical);
    EXPECT_EQ(lens.layerCullDistances[16], 0.0f);
    EXPECT_TRUE(effect.enabled());
    // Once there is a camera, "Fantastic" gets the same table as every quality.
    CameraManager::Initialize();
    CameraManager::AddCamera();
    CameraManager::SetCullingDistances(object, "Fantastic");
    EXPECT_FLOAT_EQ(lens.layerCullDistances[16], 75.0f);
    EXPECT_FLOAT_EQ(lens.layerCullDistances[15], 275.0f);
    // Applying the visual quality sets them on the game camera too.
    Lens().layerCullDistances = {};
    Data::quality = "Fantastic";
    Options::SetVisuals();
    EXPECT_FLOAT_EQ(Lens().layerCullDistances[14], 200.0f);
    const platform::PostProcessing* gameEffect = Camera().GetComponent<platform::PostProcessing>();
    ASSERT_NE(gameEffect, nullptr);
    EXPECT_TRUE(gameEffect->enabled());
}

TEST_F(Cameras, TheSkyCameraTakesTheGameCamerasTurnAndLensFromAFixedPoint) {
    SceneObject& sky = SceneObject::Create("SkyboxCamera");
    auto& skyLens = sky.AddComponent<platform::Camera>();
    auto& script = sky.AddComponent<SkyboxCameraScript>();
    script.verticalOffset = 7.0f;
    // The script looks for the game camera each time it runs, so it has to cope with finding none
    // and pick one up later.
    Frames(1);  // no game camera yet: nothing happens
    SceneObject::Create("Hero", {30, 0, 40}, platform::Quaternion::Euler(0, 45, 0));
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Walk");
    Lens().rect = {0.0f, 0.0f, 0.5f, 1.0f};
    Frames(3);
    // Only the turn and the lens are taken over. The hero stands at (30, 0, 40), yet the sky
    // camera remains at the origin, raised by verticalOffset.
    ExpectNear(sky.transform().position(), {0, 7, 0});
    ExpectNear(sky.transform().forward(), Camera().transform().forward());
    // The sky camera's late step runs first (it is older), yet it never lags behind a turn.
    for (int frame = 0; frame < 5; ++frame) {
        SceneObject::Find("Hero")->transform().Rotate(Vector3::Up(), 10.0f);
        Frames(1);
        ExpectNear(sky.transform().forward(), Camera().transform().forward());
    }
    EXPECT_FLOAT_EQ(skyLens.fieldOfView, 55.0f);
    EXPECT_EQ(skyLens.rect, Lens().rect);

    // The game camera goes with its scene; the next one is found again.
    platform::DestroyImmediate(&Camera());
    // Starts the manager over, so that the next camera becomes the first and active one instead of
    // waiting inactive behind the destroyed one.
    CameraManager::Initialize();
    CameraManager::AddCamera();
    CameraManager::UpdateSettings("Menu");
    Frames(2);
    // Menu's fov of 50 differs from Walk's 55, so a value left over from the destroyed camera
    // would be noticed.
    EXPECT_FLOAT_EQ(skyLens.fieldOfView, 50.0f);
}

TEST_F(Cameras, TheScreenshotCameraStopsTheGameOnlyInDebugAndGivesBackTheTimeScale) {
    CameraManager::AddCamera();
    SceneObject& holder = SceneObject::Create("Holder", {5, 0, 0});
    // Gives the camera a parent, so that the test can see it detached during the screenshot mode
    // and put back afterwards.
    Camera().SetParent(&holder);
    // The active camera carries the screenshot camera, which switches the camera's own script off.
    const std::vector<PauseFreeCamera*> screenshot = Camera().GetComponents<PauseFreeCamera>();
    ASSERT_EQ(screenshot.size(), 1u);
    ASSERT_NE(screenshot.front(), nullptr);
    PauseFreeCamera& free = *screenshot.front();
    // Press and release are queued together and one frame is run, so the key counts as pressed in
    // that frame only. A key still down would make the later checks ambiguous, as the same keys
    // switch the modes on and off.
    auto press = [&](int aKey) {
        world.inputQueue().PressKey(aKey);
        world.inputQueue().ReleaseKey(aKey);
        Frames(1);
    };
    // A scale other than 1 shows whether leaving the mode gives back the earlier value or just
    // sets normal speed.
    platform::Time::SetTimeScale(0.1f);  // bullet time
    press(platform::Key::F(10));
    EXPECT_FALSE(free.usingPauseFreeCamera);  // not a debug build
    press(platform::Key::F(11));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.1f);

    Data::debug = true;
    Frames(1);
    // Taken after a frame has settled the camera, as the place it must return to when the mode
    // ends.
    const Vector3 before = Camera().transform().position();
    press(platform::Key::F(10));
    EXPECT_TRUE(free.usingPauseFreeCamera);
    EXPECT_FALSE(Script().enabled());
    EXPECT_EQ(Camera().parent(), nullptr);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // F11 while stopped runs one frame and stops again.
    press(platform::Key::F(11));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.9f);
    Frames(1);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // The time scale is 0 here, so the camera can only move if its movement runs on unscaled time.
    world.inputQueue().SetAxis("Vertical", 1.0f);
    Frames(10);
    world.inputQueue().SetAxis("Vertical", 0.0f);
    EXPECT_GT(Vector3::Distance(Camera().transform().position(), before), 0.2f);

    press(platform::Key::F(10));
    EXPECT_FALSE(free.usingPauseFreeCamera);
    EXPECT_TRUE(Script().enabled());
    EXPECT_EQ(Camera().parent(), &holder);
    ExpectNear(Camera().transform().position(), before);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.1f);  // bullet time goes on

    // Slow motion: the wheel sets the speed within 0.1 and 1; F12 again gives back the time scale.
    platform::Time::SetTimeScale(1.0f);
    press(platform::Key::F(12));
    EXPECT_TRUE(free.usingSlowMotion);
    // Each notch changes the speed by 0.35: 1 becomes 0.65, then 0.3, and the third would be -0.05
    // but is held at 0.1. One notch up from there gives 0.45.
    for (float expected : {0.65f, 0.3f, 0.1f}) {
        world.inputQueue().Scroll(-1.0f);
        Frames(1);
        EXPECT_NEAR(platform::Time::timeScale(), expected, 1e-5f);
    }
    world.inputQueue().Scroll(1.0f);
    Frames(1);
    EXPECT_NEAR(platform::Time::timeScale(), 0.45f, 1e-5f);
    press(platform::Key::F(12));
    EXPECT_FALSE(free.usingSlowMotion);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    // A right click in slow motion ends it and starts the screenshot mode.
    press(platform::Key::F(12));
    world.inputQueue().PressPointer(platform::MouseButton::Right);
    world.inputQueue().ReleasePointer(platform::MouseButton::Right);
    Frames(1);
    EXPECT_FALSE(free.usingSlowMotion);
    EXPECT_TRUE(free.usingPauseFreeCamera);
    press(platform::Key::F(10));
    // Leaves the time scale at 1 for the tests that follow, since TearDown does not set it.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

}  // namespace
