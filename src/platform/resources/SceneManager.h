#pragma once
// Scenes: documents "Scenes/<name>.json" holding the scene's objects,
//     { "objects": [ ...objects as in ObjectTree.h... ] }
// and the build list "Scenes/BuildList.json", { "scenes": ["StartUp", "Loading", "Game"] },
// which gives every scene its build position.
//
// Loading a scene discards every object that is not persistent (their OnDisable and OnDestroy
// run, their sequences and delayed calls end) and builds the new scene's objects; all their
// OnCreate hooks run before any Start. Loads requested during a frame take effect at its very
// end (the frame loop's scene phase). A background load reads and parses the document on a
// worker thread, reporting progress, and builds the objects on the game thread. A malformed scene
// document is logged as one error naming the file and the JSON path, the current scene stays, and
// the program is asked to quit with status 1. Game thread only (apart from the worker).
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FrameSystems.h"

namespace platform {

// A background scene load in progress.
class SceneLoad {
public:
    // 0 when requested, 0.9 once read and parsed, 1 when the scene is in place.
    float progress() const { return pProgress.load(); }
    bool isDone() const { return pDone.load(); }
    // Done and the scene is in place (false after a failure or when a later load replaced it).
    bool succeeded() const { return pSucceeded.load(); }
    const std::string& sceneName() const { return pSceneName; }

private:
    friend class SceneManager;
    friend struct SceneLoadControl;
    explicit SceneLoad(std::string aSceneName) : pSceneName(std::move(aSceneName)) {}

    std::string pSceneName;
    std::atomic<float> pProgress{0.0f};
    std::atomic<bool> pDone{false};
    std::atomic<bool> pSucceeded{false};
};

class SceneManager {
public:
    // The number of scenes on the build list (read on first use; a missing list is logged and
    // counts as empty).
    static int sceneCountInBuildSettings();
    // The name at a build position, or an empty text.
    static std::string SceneNameAt(int aBuildIndex);
    // Whether the scene is on the build list and its document exists.
    static bool CanLoadScene(std::string_view aName);
    static bool CanLoadScene(int aBuildIndex);

    // Loads at the end of the current frame. An unknown scene is logged and ignored.
    static void LoadScene(std::string_view aName);
    static void LoadScene(int aBuildIndex);
    // Loads in the background; the scene replaces the current one at the end of the frame in
    // which its document is ready. Null for an unknown scene (logged).
    static std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view aName);
    static std::shared_ptr<const SceneLoad> LoadSceneAsync(int aBuildIndex);
    // Loads at once (start-up, before the frame loop runs; tests). False when the scene is
    // unknown or malformed.
    static bool LoadSceneNow(std::string_view aName);

    // Off: a background load reads its document at once, on the game thread, and the scene
    // still replaces the current one at the end of the frame, so that a headless run is the same
    // frame by frame whatever the machine's speed. On by default (and after Reset).
    static void SetBackgroundLoading(bool aOn);

    // Runs after every scene is built (its hooks have run), before the next frame: the host's
    // steps for a loaded scene, such as merging its static geometry. An empty function removes it.
    using LoadedHook = std::function<void(const std::string& aScene)>;
    static void SetSceneLoadedHook(LoadedHook aHook);

    // The scene loaded last, or an empty text.
    static const std::string& activeSceneName();
    // The frame loop's scene phase: carries out a requested load.
    static SceneSystem& FrameSystem();
    // Drops a pending load, waits for a worker, forgets the build list (tests, a new run).
    static void Reset();
};

}  // namespace platform
