/*
 * Brings up the shipped content for tests that load scenes directly, and finds objects by name in
 * what was loaded. SetUp fills process-wide state (resource roots, language, scene manager, data
 * documents, key-value store) before a test loads its scene, and TearDown closes or resets much of
 * it afterwards. The lookups keep no state of their own. Those that walk below an object accept a
 * null parent and answer with null or an empty list, so calls can be nested without a check in
 * between.
 */
#include "content/LevelContent.h"

#include "app/GameKinds.h"
#include "cameras/CameraManager.h"
#include "data/Data.h"
#include "localization/VLocalization.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "services/Loader.h"

namespace content {

using platform::SceneObject;

namespace {}  // namespace

void LevelFixture::SetUp() {
    RegisterGameKinds();
    Loader::InstallEngineLoaders();
    platform::Resources::SetRoot(platform::Resources::FindAssetsDirectory());
    platform::Resources::SetGeneratedRoot(platform::Resources::FindGeneratedDirectory());
    // As at start-up: the labels of the scenes read their texts in the default language.
    VLocalization::SetLanguage("English (US)");
    platform::SceneManager::Reset();
    platform::Application::ResetQuit();
    // As in the game, the start-up has run when the later scenes load: the shipped documents are
    // read and the start-up object is there (the scenes return to the start-up scene without it).
    const auto globals = platform::Resources::LoadText("Data/Globals");
    const auto shared = platform::Resources::LoadText("Data/SharedData");
    // Both texts are dereferenced in the next step, so a missing document has to end SetUp here.
    ASSERT_TRUE(globals && shared);
    ASSERT_NO_THROW(Data::Initialize(globals->text, shared->text));
    SceneObject::Create("StartUp").MarkPersistent();
    platform::KeyValueStore::OpenInMemory();
    ASSERT_FALSE(platform::Resources::generatedRoot().empty())
        << "the build's generated content is not found";
}

void LevelFixture::TearDown() {
    platform::KeyValueStore::Close();
    CameraManager::Reset();
    VLocalization::Reset();
    platform::SceneManager::Reset();
    platform::Resources::SetRoot(std::filesystem::path());
    platform::Application::ResetQuit();
}

void LevelFixture::LoadScene(std::string_view aName) {
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow(aName)) << "scene " << aName;
    ASSERT_FALSE(platform::Application::isQuitRequested());
}

SceneObject* Root(const platform::World& aWorld, std::string_view aName) {
    for (SceneObject* object : aWorld.RootObjects())
        if (object->name() == aName) return object;
    return nullptr;
}

SceneObject* Child(const SceneObject* aParent, std::string_view aName) {
    if (!aParent) return nullptr;
    for (SceneObject* child : aParent->children())
        if (child->name() == aName) return child;
    return nullptr;
}

SceneObject* Path(const SceneObject* aParent, std::string_view aPath) {
    const SceneObject* at = aParent;
    while (at && !aPath.empty()) {
        // "Tank/TankTurret" splits at 4: the child "Tank" is looked up, then the rest has no slash
        // and is taken whole, which empties the path and ends the loop. An empty path gives back
        // aParent itself, and a missing step gives null.
        const std::size_t slash = aPath.find('/');
        at = Child(at, aPath.substr(0, slash));
        aPath = slash == std::string_view::npos ? std::string_view() : aPath.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* Search(const SceneObject* aParent, std::string_view aName) {
    if (!aParent) return nullptr;
    for (SceneObject* child : aParent->children()) {
        if (child->name() == aName) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child.
        if (SceneObject* found = Search(child, aName)) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Descendants(const SceneObject* aParent) {
    std::vector<SceneObject*> all;
    if (!aParent) return all;
    for (SceneObject* child : aParent->children()) {
        all.push_back(child);
        // Each child is followed by its own subtree before the next child; aParent itself is not
        // in the list.
        for (SceneObject* below : Descendants(child)) all.push_back(below);
    }
    return all;
}

// "Tank_01" gives "Tank"; without an underscore find returns npos and the whole name is kept.
std::string Prefix(std::string_view aName) { return std::string(aName.substr(0, aName.find('_'))); }

}  // namespace content
