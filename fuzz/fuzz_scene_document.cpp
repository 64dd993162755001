// Any bytes as a scene document (the first byte even) or a template document (odd), read the way
// the scene manager and the resource store read them and built into a world with the engine's
// component kinds. A refused document is fine (it names its place); a crash, a leak, a sanitizer
// report or an exception of another kind is not.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/Json.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/DocumentError.h"
#include "platform/resources/DocumentReader.h"
#include "platform/resources/ObjectTree.h"
#include "platform/ui/InterfaceKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    using namespace platform;
    static const bool ready = [] {
        Log::SetTerminalEnabled(false);
        RegisterRenderKinds();
        RegisterPhysicsKinds();
        RegisterInterfaceKinds();
        return true;
    }();
    (void)ready;
    if (aSize < 1) return 0;
    const bool scene = (aData[0] & 1) == 0;
    const std::string name = scene ? "Scenes/Fuzz.json" : "Prefabs/Fuzz_Prefab.json";
    const std::string text(reinterpret_cast<const char*>(aData + 1), aSize - 1);
    World world;
    PhysicsWorld physics(world);
    try {
        const JsonValue document = ParseDocument(name, text);
        const DocumentValue top{&name, &document, ""};
        std::optional<ObjectTree> tree;
        if (scene) {
            const JsonValue noObjects = JsonValue::MakeArray();
            std::optional<DocumentValue> objects;
            for (const JsonMember& member : top.Object({"objects"})) objects = top.Member(member);
            tree = ObjectTree::FromArray(objects ? *objects : DocumentValue{&name, &noObjects, "/objects"});
        } else {
            tree = ObjectTree::FromObject(top);
        }
        tree->Build();
    } catch (const DocumentError&) {}
    world.DestroySceneObjects();
    return 0;
}
