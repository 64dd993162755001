// The scene viewer: draws generated content through the real renderer and writes one picture,
// for looking at models and the city before the engine's kinds read them from documents. It
// reads documents written with every component kind (modelkit/citygen --all-kinds) and builds
// what they draw: primitives and mesh files in palette materials, and the sun.
//
//   sceneview --assets DIR --out FILE.png [--size 1280x720] --camera X,Y,Z,PITCH,YAW
//             (--scene Scenes/Game | --row Prefabs/A,Prefabs/B,... [--spacing M] [--columns N])
//             [--interface Prefabs/Interface/Interface --show MenuPanel,OptionsPanel,...]
//
// With --interface the layout is drawn over the picture with only the named panels shown (a path
// such as GamePanel/MobileButtons shows an element inside one); the mission and shop lists are
// filled with copies of their tile templates placed as those panels place them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>

#include "content/Content.h"
#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/Window.h"
#include "platform/resources/ObjectTree.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceKinds.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using content::Json;
using namespace platform;

class Builder {
public:
    explicit Builder(fs::path aAssets) : pAssets(std::move(aAssets)) {}

    void Build(const Json& aNode, SceneObject* aParent) {
        SceneObject& object = SceneObject::Create(aNode.value("name", "SceneObject"));
        if (aParent) object.transform().SetParent(&aParent->transform(), false);
        object.transform().SetLocalPosition(Vector(aNode, "position", {0, 0, 0}));
        object.transform().SetLocalRotation(Quaternion::Euler(Vector(aNode, "rotation", {0, 0, 0})));
        if (aNode.contains("components")) {
            std::shared_ptr<Mesh> mesh;
            Vector3 scale = Vector3::One();
            std::shared_ptr<Material> material;
            for (const Json& component : aNode["components"]) {
                const std::string kind = component.value("kind", "");
                if (kind == "MeshFilter") mesh = MeshOf(component, scale);
                else if (kind == "MeshRenderer") material = MaterialOf(component.value("material", ""));
                else if (kind == "Light") object.AddComponent<Light>().intensity = component.value("intensity", 1.0f);
            }
            if (mesh && aNode.value("active", true) && object.name() != "Skybox_Prefab") {
                // Primitives are unit shapes scaled to the part's extents on a child of their own.
                SceneObject& shape = SceneObject::Create(object.name() + " (mesh)");
                shape.transform().SetParent(&object.transform(), false);
                shape.transform().SetLocalScale(scale);
                shape.AddComponent<MeshFilter>(mesh);
                shape.AddComponent<MeshRenderer>().SetMaterial(material ? material : MaterialOf(""));
                ++pDrawn;
            }
        }
        if (aNode.contains("children"))
            for (const Json& child : aNode["children"]) Build(child, &object);
        if (!aNode.value("active", true)) object.SetActive(false);
    }
    int drawn() const { return pDrawn; }

private:
    static Vector3 Vector(const Json& aNode, const char* aMember, Vector3 aDefault) {
        if (!aNode.contains(aMember)) return aDefault;
        const Json& v = aNode[aMember];
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    std::shared_ptr<Mesh> MeshOf(const Json& aComponent, Vector3& aScale) {
        if (aComponent.contains("mesh")) {
            const std::string path = aComponent["mesh"];
            auto& mesh = pMeshes[path];
            if (!mesh) mesh = MeshFile::Load(pAssets / (path + ".mesh")).mesh;
            return mesh;
        }
        const Vector3 size = Vector(aComponent, "size", Vector3::One());
        const std::string primitive = aComponent.value("primitive", "Box");
        PrimitiveType type = PrimitiveType::Box;
        MeshPrimitives::ParsePrimitiveType(primitive.c_str(), type);
        // The unit primitives: box 1, sphere 1 across, capsule and cylinder 2 tall, plane 10 wide.
        const float height = type == PrimitiveType::Cylinder || type == PrimitiveType::Capsule ? 0.5f : 1.0f;
        const float across = type == PrimitiveType::Plane ? 0.1f : 1.0f;
        aScale = {size.x * across, type == PrimitiveType::Plane ? 1.0f : size.y * height, size.z * across};
        auto& mesh = pPrimitives[primitive];
        if (!mesh) mesh = MeshPrimitives::Create(type);
        return mesh;
    }
    std::shared_ptr<Material> MaterialOf(const std::string& aPath) {
        auto& material = pMaterials[aPath];
        if (material) return material;
        Color colour = Color::White();
        const fs::path file = pAssets / "Materials" / (aPath + ".material");
        if (!aPath.empty() && fs::exists(file)) {
            const Json document = content::ReadJsonFile(file);
            if (document.contains("color")) {
                const Json& c = document["color"];
                colour = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.0f};
            }
        }
        material = std::make_shared<Material>(aPath, MaterialKind::Lit, colour);
        return material;
    }

    fs::path pAssets;
    std::map<std::string, std::shared_ptr<Mesh>> pMeshes, pPrimitives;
    std::map<std::string, std::shared_ptr<Material>> pMaterials;
    int pDrawn = 0;
};

std::vector<std::string> Split(const std::string& aText, char aSeparator) {
    std::vector<std::string> parts;
    std::stringstream in(aText);
    for (std::string part; std::getline(in, part, aSeparator);) parts.push_back(part);
    return parts;
}

SceneObject* Below(SceneObject* aParent, const std::string& aPath) {
    SceneObject* at = aParent;
    for (const std::string& name : Split(aPath, '/')) {
        SceneObject* next = nullptr;
        for (SceneObject* child : at ? at->children() : std::vector<SceneObject*>())
            if (child->name() == name) next = child;
        at = next;
    }
    return at;
}

// Copies of a tile template in a list, named 1, 2, ... (or aPrefix + number), at aPlace(k).
template <class Place>
void FillList(SceneObject* aPanel, const std::string& aTemplate, const std::string& aLocked, const std::string& aList,
              int aCount, int aUnlocked, const std::string& aPrefix, float aScale, Place aPlace) {
    SceneObject* tile = Below(aPanel, aTemplate);
    SceneObject* locked = aLocked.empty() ? tile : Below(aPanel, aLocked);
    SceneObject* list = Below(aPanel, aList);
    if (!tile || !locked || !list) throw std::runtime_error("the panel " + aPanel->name() + " lacks its list or tiles");
    for (int k = 0; k < aCount; ++k) {
        SceneObject& copy = Clone(k < aUnlocked ? *tile : *locked, list);
        copy.SetName(aPrefix + std::to_string(k + 1));
        copy.SetActive(true);
        copy.transform().SetLocalScale({aScale, aScale, aScale});
        copy.transform().SetLocalPosition(aPlace(k));
        if (SceneObject* number = Below(&copy, "Number"))
            if (auto* text = number->GetComponent<Text>()) text->SetText(std::to_string(k + 1));
    }
}

// The interface template over the scene, showing only the panels of aShow.
void ShowInterface(const std::string& aTemplate, const std::vector<std::string>& aShow) {
    RegisterInterfaceKinds();
    const auto layout = Resources::LoadTemplate(aTemplate);
    if (!layout) throw std::runtime_error("no interface template " + aTemplate);
    SceneObject& root = Instantiate(*layout);
    for (SceneObject* panel : root.children())
        panel->SetActive(panel->name() == "EventSystem" || panel->name() == "FadePanel" ||
                         panel->name() == "AchievementPanel" || panel->name() == "OverlayPanel");
    for (const std::string& path : aShow) {
        SceneObject* at = &root;
        for (const std::string& name : Split(path, '/')) {
            at = Below(at, name);
            if (!at) throw std::runtime_error("the interface has no " + path);
            at->SetActive(true);
        }
    }
    if (SceneObject* missions = Below(&root, "MissionSelectPanel")) {
        FillList(missions, "MissionButtonTemplate", "MissionLockedButtonTemplate", "MissionList", 10, 4, "", 0.8f,
                 [](int aK) { return Vector3(aK < 5 ? -190.0f : 190.0f, 150.0f - 83.0f * static_cast<float>(aK % 5), 0); });
    }
    if (SceneObject* medals = Below(&root, "AchievementsPanel")) {
        FillList(medals, "AchievementTemplate", "", "AchievementsOverview", 10, 10, "Achievement", 1.0f,
                 [](int aK) { return Vector3(aK < 5 ? -190.0f : 190.0f, 150.0f - 80.0f * static_cast<float>(aK % 5), 0); });
    }
    if (SceneObject* shop = Below(&root, "ShopPanel")) {
        const float rows[] = {146.0f, 42.0f, -58.0f};
        FillList(shop, "ShopItemTemplate", "", "ShopItems", 15, 15, "ShopItem", 1.0f,
                 [&](int aK) { return Vector3(-256.0f + 128.0f * static_cast<float>(aK % 5), rows[aK / 5], 0); });
        for (int k = 1; k <= 15; ++k)
            if (SceneObject* picture = Below(shop, "ShopItems/ShopItem" + std::to_string(k) + "/Picture"))
                if (auto* image = picture->GetComponent<Image>())
                    image->SetSpriteKey("Sprites/Tolvek2ShopItems#ShopItem" + std::to_string(k));
    }
}

}  // namespace

int main(int aCount, char** aArguments) {
    std::map<std::string, std::string> options{{"--size", "1280x720"}, {"--spacing", "8"}};
    for (int i = 1; i + 1 < aCount; i += 2) options[aArguments[i]] = aArguments[i + 1];
    if (!options.count("--assets") || !options.count("--out") || !options.count("--camera") ||
        (!options.count("--scene") && !options.count("--row"))) {
        std::cerr << "usage: sceneview --assets DIR --out FILE.png [--size WxH] --camera X,Y,Z,PITCH,YAW "
                     "(--scene PATH | --row PATH,PATH,... [--spacing M] [--columns N]) [--frames N]\n";
        return 2;
    }
    try {
        const fs::path assets = options["--assets"];
        World world;
        Builder builder(assets);
        if (options.count("--scene")) {
            const Json scene = content::ReadJsonFile(assets / (options["--scene"] + ".json"));
            // --skip A,B: leave those top-level branches out (to see what each costs to draw).
            std::vector<std::string> skip = Split(options.count("--skip") ? options["--skip"] : "", ',');
            // The interface is drawn by the canvas below, never as scene objects.
            skip.push_back("Interface");
            for (const Json& object : scene["objects"])
                if (std::find(skip.begin(), skip.end(), object.value("name", "")) == skip.end()) builder.Build(object, nullptr);
            // The city's streets, buildings and props never move: merged as the game merges them.
            for (const char* branch : {"Street", "Buildings", "Misc"}) {
                SceneObject* root = SceneObject::Find(branch);
                if (!root) continue;
                for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) renderer->isStatic = true;
                StaticBatching::Combine(*root);
            }
        } else {
            const std::vector<std::string> row = Split(options["--row"], ',');
            const float spacing = std::stof(options["--spacing"]);
            const std::size_t columns = options.count("--columns") ? std::stoul(options["--columns"]) : row.size();
            for (std::size_t k = 0; k < row.size(); ++k) {
                Json model = content::ReadJsonFile(assets / (row[k] + ".json"));
                const float column = static_cast<float>(k % columns) - (static_cast<float>(columns) - 1) / 2;
                model["position"] = Json::array({column * spacing, 0, static_cast<float>(k / columns) * spacing * 1.6f});
                model["rotation"] = Json::array({0, 150, 0});
                builder.Build(model, nullptr);
            }
            SceneObject& ground = SceneObject::Create("Ground");
            ground.AddComponent<MeshFilter>(MeshPrimitives::Box({400, 0.1f, 400}));
            ground.AddComponent<MeshRenderer>().SetMaterial(std::make_shared<Material>("Ground", MaterialKind::Lit, Color(0.45f, 0.46f, 0.48f)));
            ground.transform().SetPosition({0, -0.05f, 0});
        }
        if (!Light::sun()) {
            SceneObject& sun = SceneObject::Create("SunLight", {0, 100, 0}, Quaternion::Euler(50, 330, 0));
            sun.AddComponent<Light>();
        }
        RenderSettings::ambientLight = {0.42f, 0.44f, 0.48f, 1};
        const std::vector<std::string> c = Split(options["--camera"], ',');
        SceneObject& eye = SceneObject::Create("Camera", {std::stof(c[0]), std::stof(c[1]), std::stof(c[2])},
                                               Quaternion::Euler(std::stof(c[3]), std::stof(c[4]), 0));
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.farClipPlane = 3000.0f;
        camera.fieldOfView = 50.0f;
        QualitySettings::SetQualityLevel(QualitySettings::IndexOf(options.count("--quality") ? options["--quality"] : "Fantastic"));
        const std::vector<std::string> size = Split(options["--size"], 'x');
        Window::Settings settings;
        settings.width = std::stoi(size[0]);
        settings.height = std::stoi(size[1]);
        settings.resizable = false;
        settings.vsync = false;
        // --frames N: draw N frames before the picture and report the frame rate of the drawing.
        const long frames = options.count("--frames") ? std::stol(options["--frames"]) : 2;
        settings.screenshots.afterFrames = frames;
        settings.screenshots.afterFile = options["--out"];
        std::unique_ptr<Window> window = Window::Open(settings);
        if (!window) {
            std::cerr << "[SceneView] no window (run under Xvfb)\n";
            return 1;
        }
        FrameSystems systems;
        systems.render = &window->renderer();
        std::unique_ptr<GlCanvasRenderer> canvasRenderer;
        std::unique_ptr<InterfaceRender> interfaceRender;
        if (options.count("--interface")) {
            Resources::SetRoot(Resources::FindAssetsDirectory());
            Resources::SetGeneratedRoot(assets);
            ShowInterface(options["--interface"], Split(options.count("--show") ? options["--show"] : "", ','));
            canvasRenderer = std::make_unique<GlCanvasRenderer>();
            interfaceRender = std::make_unique<InterfaceRender>(&window->renderer(), canvasRenderer.get());
            systems.render = interfaceRender.get();
        }
        FrameLoop loop(world, systems);
        Application::SetTargetFrameRate(-1);
        RealtimeDriver driver(window.get());
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t drawn = driver.Run(loop);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "[SceneView] " << builder.drawn() << " meshes, " << window->renderer().stats().drawCalls
                  << " draw calls, " << drawn << " frames at " << drawn / seconds << " frames per second\n";
    } catch (const std::exception& error) {
        std::cerr << "[SceneView] " << error.what() << "\n";
        return 1;
    }
    return 0;
}
