/*
 * Checks scene loading in its three forms: at once, at the end of the frame, and in the
 * background. The fixture writes a build list and small scene documents, and a Probe on their
 * objects writes each hook into one shared journal, so a test can compare the exact order in which
 * the old scene ends and the new one begins. Loads that wait for a frame need sceneLoop, which
 * runs the scene manager's part of the frame. The scene manager is static and is reset before and
 * after each test.
 */
#include "platform/resources/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Fixtures.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {

using platform::LogLevel;
using platform::SceneManager;
using platform::SceneObject;

// Journals its hooks with its object's name; may start a sequence and a delayed call.
class Probe : public platform::Component {
public:
    // Added to the OnCreate entry, so "Level.OnCreate!" proves that the document's fields were set
    // before the hook ran.
    std::string note;
    static inline std::vector<std::string> journal;

    // Never finishes by itself: it writes one tick for each frame waited, until its owner is
    // discarded. That makes any tick after a scene change a sign of a sequence left running.
    platform::Sequence Ticking() {
        while (true) {
            co_await platform::WaitFrames(1);
            journal.push_back(sceneObject().name() + ".tick");
        }
    }
    void StartTimers() {
        StartSequence(Ticking());
        // The call uses this when it fires, so it must not outlive the component. At the 0.1
        // seconds per frame used here it would be due after about five frames.
        CallLater(0.5f, [this] { journal.push_back(sceneObject().name() + ".later"); });
    }

private:
    void OnCreate() override { journal.push_back(sceneObject().name() + ".OnCreate" + note); }
    void Start() override { journal.push_back(sceneObject().name() + ".Start"); }
    void OnDestroy() override { journal.push_back(sceneObject().name() + ".OnDestroy"); }
};

struct Scenes : test::AssetsFixture {
    // The loop inherited from the fixture has no scene system, so pending loads are carried out
    // through this one.
    platform::FrameLoop sceneLoop{world, platform::FrameSystems{.scenes = &SceneManager::FrameSystem()}};

    void SetUp() override {
        // The base comes first because it points the store at the temporary folder and registers
        // the test kinds.
        test::AssetsFixture::SetUp();
        SceneManager::Reset();
        platform::TypeRegistry::RegisterComponent<Probe>(
            "Probe", platform::KindFields<Probe>().Add("note", &Probe::note));
        Probe::journal.clear();
        // "Loading" is listed but gets no document, and "Broken" has one that cannot be read, so
        // the tests can tell the two failures apart.
        Write("Scenes/BuildList.json", R"({"scenes": ["StartUp", "Loading", "Game", "Broken"]})");
        Write("Scenes/StartUp.json", R"({"objects": [
            {"name": "StartUp", "components": [{"kind": "Probe"}]},
            {"name": "Menu", "components": [{"kind": "Probe"}]}]})");
        Write("Scenes/Game.json", R"({"objects": [
            {"name": "Level", "components": [{"kind": "Probe", "note": "!"}],
             "children": [{"name": "Spawner", "components": [{"kind": "Probe"}]}]},
            {"name": "Interface", "components": [{"kind": "Probe"}]}]})");
        // The unknown key sits in the first child of the second object. Counted from 0, that is
        // /objects/1/children/0/nmae.
        Write("Scenes/Broken.json",
              R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"nmae": "C"}]}]})");
    }
    void TearDown() override {
        SceneManager::Reset();
        test::AssetsFixture::TearDown();
    }
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) sceneLoop.RunFrame(0.1);
    }
};

TEST_F(Scenes, TheBuildListSaysWhichScenesCanLoad) {
    // Counts the names on the list, whether or not they have a usable document.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    EXPECT_EQ(SceneManager::SceneNameAt(2), "Game");
    // A position past the end gives an empty name.
    EXPECT_EQ(SceneManager::SceneNameAt(9), "");
    EXPECT_TRUE(SceneManager::CanLoadScene("Game"));
    EXPECT_TRUE(SceneManager::CanLoadScene(0));
    EXPECT_FALSE(SceneManager::CanLoadScene("Loading"));  // listed, but no document
    EXPECT_FALSE(SceneManager::CanLoadScene(1));
    Write("Scenes/Secret.json", R"({"objects": []})");
    EXPECT_FALSE(SceneManager::CanLoadScene("Secret"));  // a document, but not listed
    EXPECT_FALSE(SceneManager::CanLoadScene(-1));
}

TEST_F(Scenes, ALoadDiscardsAllButPersistentObjectsAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    EXPECT_EQ(SceneManager::activeSceneName(), "StartUp");
    SceneObject& startUp = *SceneObject::Find("StartUp");
    startUp.MarkPersistent();
    // Lets the first scene's Start hooks run now, so they do not turn up in the journal compared
    // below.
    Frames(1);
    SceneObject::Find("Menu")->GetComponent<Probe>()->StartTimers();
    Probe::journal.clear();

    // Position 2 on the build list is "Game". The call only notes the request; the frame that
    // follows carries it out.
    SceneManager::LoadScene(2);
    EXPECT_TRUE(SceneObject::Find("Menu"));  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Game");
    EXPECT_FALSE(SceneObject::Find("Menu"));
    // The same address means the persistent object was kept, not destroyed and built again. Its
    // OnDestroy is missing from the journal below for the same reason.
    EXPECT_EQ(SceneObject::Find("StartUp"), &startUp);
    ASSERT_TRUE(SceneObject::Find("Level/Spawner"));
    // The frame's own tick, then the old scene's end, then the new scene's OnCreate before any Start.
    EXPECT_EQ(Probe::journal, (std::vector<std::string>{"Menu.tick", "Menu.OnDestroy", "Level.OnCreate!",
                                                        "Spawner.OnCreate", "Interface.OnCreate"}));
    Probe::journal.clear();
    // Ten frames are one second, well past the delayed call's 0.5. The new Start hooks run in the
    // first of them, parents before children.
    Frames(10);  // the discarded sequence and delayed call never fire
    EXPECT_EQ(Probe::journal, (std::vector<std::string>{"Level.Start", "Spawner.Start", "Interface.Start"}));
}

TEST_F(Scenes, ABackgroundLoadReportsProgressAndBuildsOnTheGameThread) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    const auto load = SceneManager::LoadSceneAsync("Game");
    ASSERT_TRUE(load);
    EXPECT_EQ(load->sceneName(), "Game");
    EXPECT_FALSE(load->isDone());
    EXPECT_LT(load->progress(), 1.0f);
    float last = 0.0f;
    // The limit keeps a load that never finishes from hanging the test. The short sleep gives the
    // loading thread time, and progress may stand still between frames but not go back.
    for (int frame = 0; frame < 500 && !load->isDone(); ++frame) {
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        EXPECT_TRUE(load->isDone() || SceneObject::Find("Menu"));  // the old scene stays until it is ready
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(load->succeeded());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_TRUE(SceneObject::Find("Interface"));
    EXPECT_FALSE(SceneObject::Find("Menu"));
}

TEST_F(Scenes, AMalformedSceneIsOneErrorKeepsTheCurrentSceneAndAsksToQuit) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("StartUp"));
    platform::LogCapture log;
    // The fault shows only when the frame carries out the load. The document is found bad before
    // the old scene is discarded, so "Menu" and the active name stay.
    SceneManager::LoadScene("Broken");
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SceneManager] Scenes/Broken.json: /objects/1/children/0/nmae: unknown field"));
    EXPECT_TRUE(platform::Application::isQuitRequested());
    EXPECT_EQ(platform::Application::exitStatus(), 1);
    EXPECT_TRUE(SceneObject::Find("Menu"));
    EXPECT_EQ(SceneManager::activeSceneName(), "StartUp");

    const auto load = SceneManager::LoadSceneAsync("Broken");
    // A failed load counts as done as well, which ends this loop. Callers must ask succeeded() to
    // tell the two apart.
    for (int frame = 0; frame < 500 && !load->isDone(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->succeeded());
}

TEST_F(Scenes, UnknownScenesAreRefusedAndLogged) {
    platform::LogCapture log;
    // LoadScene returns nothing that is checked here, so its refusals are seen in the log. The
    // background form returns an empty pointer and the immediate one false.
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(7);
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Loading"));
    EXPECT_FALSE(SceneManager::LoadSceneNow("Secret"));
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneManager] Scene Nowhere is not on the build list."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneManager] No scene is at build position 7."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneManager] Scene Loading has no document"));
    // No scene was loaded since the reset in SetUp, and a refused request must not set a name.
    EXPECT_EQ(SceneManager::activeSceneName(), "");
}

}  // namespace
