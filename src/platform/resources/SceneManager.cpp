/*
 * Turns load requests into a single pending load, reads and parses its scene document, and swaps
 * the scene in during the frame loop's scene phase. A request by name first passes Loadable and is
 * then queued through Replace, which ends whatever was waiting. A plain load is read in the phase
 * itself; a background load is read beforehand and picked up once its ready flag is set. Both end
 * in Activate, as does LoadSceneNow, which skips the queue. The functions share one State, which
 * the worker never writes: it hands its result over through shared pointers.
 */
#include "platform/resources/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/DocumentError.h"
#include "platform/resources/DocumentReader.h"
#include "platform/resources/ObjectTree.h"
#include "platform/resources/Resources.h"

namespace platform {

// The scene manager's side of a background load.
struct SceneLoadControl {
    // The constructor of SceneLoad is private, so std::make_shared could not call it; this friend
    // uses new directly.
    static std::shared_ptr<SceneLoad> Make(std::string aScene) {
        return std::shared_ptr<SceneLoad>(new SceneLoad(std::move(aScene)));
    }
    static void Progress(SceneLoad& aLoad, float aProgress) { aLoad.pProgress = aProgress; }
    // Sets pDone last, so a caller that sees isDone() return true also reads the final success
    // flag. A failure leaves the progress as it is rather than moving it to 1.
    static void Finish(SceneLoad& aLoad, bool aSucceeded) {
        if (aSucceeded) aLoad.pProgress = 1.0f;
        aLoad.pSucceeded = aSucceeded;
        aLoad.pDone = true;
    }
};

namespace {

namespace fs = std::filesystem;

// What the worker hands back: the parsed scene or the fault.
struct Parsed {
    // Empty when reading or parsing failed; error then holds the text that Activate logs.
    std::optional<ObjectTree> tree;
    std::string error;
};

// Reading takes the first 60 % of a background load's progress, parsing the next 15 %, reading
// the objects up to 90 %; building them on the game thread the rest.
using ProgressReport = std::function<void(float)>;

// Reads the objects into a tree but builds none of them; Activate does that on the game thread. A
// DocumentError is caught here and stored as text, so a fault found on the worker reaches the game
// thread as data.
Parsed ParseScene(const std::string& aName, const std::string& aContent, const ProgressReport& aProgress) {
    Parsed parsed;
    try {
        const JsonValue document = ParseDocument(aName, aContent);
        aProgress(0.75f);
        const DocumentValue top{&aName, &document, ""};
        // Stands in when the document has no "objects" member, which is then read as an empty
        // list. It is declared out here because the DocumentValue is made from its address and
        // must not outlive it.
        const JsonValue noObjects = JsonValue::MakeArray();
        const DocumentValue* objects = nullptr;
        std::optional<DocumentValue> member;
        for (const JsonMember& found : top.Object({"objects"})) member = top.Member(found);
        const DocumentValue none{&aName, &noObjects, "/objects"};
        objects = member ? &*member : &none;
        parsed.tree = ObjectTree::FromArray(*objects);
        aProgress(0.9f);
    } catch (const DocumentError& error) {
        parsed.error = error.what();
    }
    return parsed;
}

// Opens the file at its end so that tellg gives the size. Returns nothing when the file cannot be
// opened or a chunk comes up short; an empty file gives an empty text and no progress report.
std::optional<std::string> ReadInChunks(const fs::path& aFile, const ProgressReport& aProgress) {
    std::ifstream file(aFile, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    file.seekg(0);
    std::string content(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    constexpr std::size_t kChunk = 256 * 1024;
    for (std::size_t done = 0; done < content.size();) {
        const std::size_t part = std::min(kChunk, content.size() - done);
        if (!file.read(content.data() + done, static_cast<std::streamsize>(part))) return std::nullopt;
        done += part;
        // A file of 1 MiB takes four chunks and reports 0.15, 0.3, 0.45 and 0.6.
        aProgress(0.6f * static_cast<float>(done) / static_cast<float>(content.size()));
    }
    return content;
}

// A requested load waiting for the scene phase. Only a background load fills operation, parsed and
// ready, and it shares them with the closure that reads the document, so they live until both
// sides let go.
struct Pending {
    std::string scene;
    fs::path file;
    std::string displayName;
    std::shared_ptr<SceneLoad> operation;  // null for a load at the end of the frame
    std::thread worker;
    std::shared_ptr<Parsed> parsed;
    // Set once parsed is complete; the game thread must not look at parsed before this reads true.
    std::shared_ptr<std::atomic<bool>> ready;
};

struct State {
    std::optional<std::vector<std::string>> buildList;
    std::string active;
    bool backgroundLoading = true;
    std::optional<Pending> pending;
    SceneManager::LoadedHook loadedHook;

    ~State() { Drop(); }
    // Joins the worker before destroying it, because destroying a joinable std::thread terminates
    // the program. Nothing cancels the worker, so this blocks until it has finished reading and
    // parsing.
    void Drop() {
        if (pending && pending->worker.joinable()) pending->worker.join();
        pending.reset();
    }
};

State& TheState() {
    static State state;
    return state;
}

// Reads the list on first use and keeps it until Reset. The reference points into the State, so it
// must not be held across a Reset.
const std::vector<std::string>& BuildList() {
    State& state = TheState();
    if (state.buildList) return *state.buildList;
    // Filled with an empty list before anything can fail, so a missing list is looked for and
    // logged once, not on each call.
    state.buildList.emplace();
    const std::optional<fs::path> file = Resources::Locate("Scenes/BuildList", {".json"});
    if (!file) {
        Log::Warning("[SceneManager] There is no build list (Scenes/BuildList.json): no scene can load.");
        return *state.buildList;
    }
    const std::string name = "Scenes/BuildList.json";
    try {
        const std::optional<std::string> content = ReadWholeFile(*file);
        // A file that cannot be read is parsed as an empty text.
        const JsonValue document = ParseDocument(name, content.value_or(""));
        const DocumentValue top{&name, &document, ""};
        for (const JsonMember& member : top.Object({"scenes"}))
            *state.buildList = top.Member(member).Strings();
    } catch (const DocumentError& error) {
        Log::Error(std::string("[SceneManager] ") + error.what());
        Application::Quit(1);
        state.buildList->clear();
    }
    return *state.buildList;
}

// Compares names exactly, so letter case counts here even though Resources::Locate accepts a file
// that differs only in case.
bool OnBuildList(std::string_view aName) {
    for (const std::string& scene : BuildList())
        if (scene == aName) return true;
    return false;
}

std::optional<fs::path> SceneFile(std::string_view aName) {
    return Resources::Locate("Scenes/" + std::string(aName), {".json"});
}

// The scene's file when it may load; logs why not otherwise.
std::optional<fs::path> Loadable(std::string_view aName) {
    if (!OnBuildList(aName)) {
        Log::Error("[SceneManager] Scene " + std::string(aName) + " is not on the build list.");
        return std::nullopt;
    }
    std::optional<fs::path> file = SceneFile(aName);
    if (!file)
        Log::Error("[SceneManager] Scene " + std::string(aName) + " has no document (Scenes/" +
                   std::string(aName) + ".json).");
    return file;
}

// Keeps at most one load pending. The old operation is finished as failed so that its holder stops
// waiting, and Drop joins its worker before the new load takes the slot.
void Replace(Pending aPending) {
    State& state = TheState();
    if (state.pending) {
        Log::Warning("[SceneManager] Loading " + aPending.scene + " replaces the pending load of " +
                     state.pending->scene + ".");
        if (state.pending->operation) SceneLoadControl::Finish(*state.pending->operation, false);
        state.Drop();
    }
    state.pending = std::move(aPending);
}

// Discards the current scene and builds the parsed one.
bool Activate(const std::string& aScene, const Parsed& aParsed) {
    // Checked before anything is destroyed: a scene that failed to parse leaves the current
    // objects and active name untouched.
    if (!aParsed.tree) {
        Log::Error("[SceneManager] " + aParsed.error);
        Application::Quit(1);
        return false;
    }
    World& world = World::Current();
    world.DestroySceneObjects();
    // Set before Build, so code that runs while the objects are built already sees the new scene's
    // name.
    TheState().active = aScene;
    aParsed.tree->Build();
    Log::Info("[SceneManager] Scene " + aScene + " loaded.");
    if (TheState().loadedHook) TheState().loadedHook(aScene);
    return true;
}

Parsed ReadAndParse(const fs::path& aFile, const std::string& aDisplayName, const ProgressReport& aProgress) {
    const std::optional<std::string> content = ReadInChunks(aFile, aProgress);
    if (!content) return Parsed{std::nullopt, aDisplayName + ": cannot be read"};
    return ParseScene(aDisplayName, *content, aProgress);
}

void NoProgress(float) {}

std::string DisplayName(std::string_view aName) { return "Scenes/" + std::string(aName) + ".json"; }

class SceneFrameSystem final : public SceneSystem {
public:
    // Carries out the pending load, if there is one. Without an operation, the document is read
    // and parsed right here and the frame waits for it.
    void ProcessPendingLoad() override {
        State& state = TheState();
        if (!state.pending) return;
        Pending& pending = *state.pending;
        if (!pending.operation) {
            const Parsed parsed = ReadAndParse(pending.file, pending.displayName, NoProgress);
            const std::string scene = pending.scene;
            // Cleared before Activate, since a hook run by the new scene may request the next
            // load; clearing afterwards would throw that request away. The name is copied first
            // because pending refers into the slot.
            state.pending.reset();
            Activate(scene, parsed);
            return;
        }
        // The document is still being read: the load stays pending and is looked at again in the
        // next scene phase.
        if (!pending.ready->load()) return;
        if (pending.worker.joinable()) pending.worker.join();
        const std::shared_ptr<SceneLoad> operation = pending.operation;
        const std::shared_ptr<Parsed> parsed = pending.parsed;
        const std::string scene = pending.scene;
        state.pending.reset();
        // Finished only after Activate returns, so isDone() turns true once the objects are built
        // and the loaded hook has run.
        SceneLoadControl::Finish(*operation, Activate(scene, *parsed));
    }
};

}  // namespace

void SceneManager::SetSceneLoadedHook(LoadedHook aHook) { TheState().loadedHook = std::move(aHook); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

// With three scenes, positions 0 to 2 give names, while -1 and 3 give an empty text. The overloads
// that take a position treat that empty text as "no such scene".
std::string SceneManager::SceneNameAt(int aBuildIndex) {
    const std::vector<std::string>& scenes = BuildList();
    if (aBuildIndex < 0 || aBuildIndex >= static_cast<int>(scenes.size())) return {};
    return scenes[static_cast<std::size_t>(aBuildIndex)];
}

bool SceneManager::CanLoadScene(std::string_view aName) {
    return OnBuildList(aName) && SceneFile(aName).has_value();
}

bool SceneManager::CanLoadScene(int aBuildIndex) {
    const std::string name = SceneNameAt(aBuildIndex);
    return !name.empty() && CanLoadScene(name);
}

// Only checks and queues. The document is read in the scene phase, so a malformed one is not
// reported until then.
void SceneManager::LoadScene(std::string_view aName) {
    const std::optional<fs::path> file = Loadable(aName);
    if (!file) return;
    Pending pending;
    pending.scene = std::string(aName);
    pending.file = *file;
    pending.displayName = DisplayName(aName);
    Replace(std::move(pending));
}

void SceneManager::LoadScene(int aBuildIndex) {
    const std::string name = SceneNameAt(aBuildIndex);
    if (name.empty()) {
        Log::Error("[SceneManager] No scene is at build position " + std::to_string(aBuildIndex) + ".");
        return;
    }
    LoadScene(name);
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(std::string_view aName) {
    const std::optional<fs::path> file = Loadable(aName);
    if (!file) return nullptr;
    Pending pending;
    pending.scene = std::string(aName);
    pending.file = *file;
    pending.displayName = DisplayName(aName);
    pending.operation = SceneLoadControl::Make(pending.scene);
    pending.parsed = std::make_shared<Parsed>();
    pending.ready = std::make_shared<std::atomic<bool>>(false);
    // Captures copies and shared pointers, no reference to pending, because the closure may still
    // run on the worker after this function has returned.
    auto read = [file = *file, name = pending.displayName, operation = pending.operation,
                 parsed = pending.parsed, ready = pending.ready] {
        *parsed = ReadAndParse(
            file, name, [&operation](float aProgress) { SceneLoadControl::Progress(*operation, aProgress); });
        ready->store(true);
    };
    // When off, the document is read before this call returns and ready is already true, but the
    // scene still waits for the scene phase.
    if (TheState().backgroundLoading) pending.worker = std::thread(std::move(read));
    else read();
    // Copied before pending is moved away in the next step.
    std::shared_ptr<const SceneLoad> result = pending.operation;
    Replace(std::move(pending));
    return result;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(int aBuildIndex) {
    const std::string name = SceneNameAt(aBuildIndex);
    if (name.empty()) {
        Log::Error("[SceneManager] No scene is at build position " + std::to_string(aBuildIndex) + ".");
        return nullptr;
    }
    return LoadSceneAsync(name);
}

// Bypasses the queue: a load that is already pending stays there and is carried out at the next
// scene phase.
bool SceneManager::LoadSceneNow(std::string_view aName) {
    const std::optional<fs::path> file = Loadable(aName);
    if (!file) return false;
    return Activate(std::string(aName), ReadAndParse(*file, DisplayName(aName), NoProgress));
}

const std::string& SceneManager::activeSceneName() { return TheState().active; }

void SceneManager::SetBackgroundLoading(bool aOn) { TheState().backgroundLoading = aOn; }

SceneSystem& SceneManager::FrameSystem() {
    static SceneFrameSystem system;
    return system;
}

// Finishes a pending operation as failed so its holder does not wait for ever. The loaded hook is
// kept, and the objects of the current scene are not touched.
void SceneManager::Reset() {
    State& state = TheState();
    if (state.pending && state.pending->operation) SceneLoadControl::Finish(*state.pending->operation, false);
    state.Drop();
    state.buildList.reset();
    state.active.clear();
    state.backgroundLoading = true;
}

}  // namespace platform
