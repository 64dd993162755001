// The scene viewer: loads generated content as the game loads it (scenes by name, templates by
// resource path, the render and physics kinds registered) and writes one picture through the GL
// renderer, or reports the frame rate of drawing it.
//
//   sceneview --assets GENERATED_DIR --out FILE.png [--size 1280x720] --camera X,Y,Z,PITCH,YAW
//             (--scene Game [--skip A,B] | --row Prefabs/A,Prefabs/B,... [--spacing M] [--columns N])
//             [--frames N] [--quality Fastest|Simple|Fantastic]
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

#include "app/GameKinds.h"
#include "localization/VLocalization.h"
#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/resources/ObjectTree.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "services/Loader.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Meshes and materials by resource path through the resource store, each mesh file read once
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
void FillList(SceneObject* aPanel, const std::string& aTemplate, const std::string& aLocked,
              const std::string& aList, int aCount, int aUnlocked, const std::string& aPrefix, float aScale,
              Place aPlace) {
    SceneObject* tile = Below(aPanel, aTemplate);
    SceneObject* locked = aLocked.empty() ? tile : Below(aPanel, aLocked);
    SceneObject* list = Below(aPanel, aList);
    if (!tile || !locked || !list)
        throw std::runtime_error("the panel " + aPanel->name() + " lacks its list or tiles");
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
        FillList(missions, "MissionButtonTemplate", "MissionLockedButtonTemplate", "MissionList", 10, 4, "",
                 0.8f, [](int aK) {
                     return Vector3(aK < 5 ? -190.0f : 190.0f, 150.0f - 83.0f * static_cast<float>(aK % 5),
                                    0);
                 });
    }
    if (SceneObject* medals = Below(&root, "AchievementsPanel")) {
        FillList(medals, "AchievementTemplate", "", "AchievementsOverview", 10, 10, "Achievement", 1.0f,
                 [](int aK) {
                     return Vector3(aK < 5 ? -190.0f : 190.0f, 150.0f - 80.0f * static_cast<float>(aK % 5),
                                    0);
                 });
    }
    if (SceneObject* shop = Below(&root, "ShopPanel")) {
        const float rows[] = {146.0f, 42.0f, -58.0f};
        FillList(shop, "ShopItemTemplate", "", "ShopItems", 15, 15, "ShopItem", 1.0f, [&](int aK) {
            return Vector3(-256.0f + 128.0f * static_cast<float>(aK % 5), rows[aK / 5], 0);
        });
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
        Resources::SetRoot(Resources::FindAssetsDirectory());
        Resources::SetGeneratedRoot(options["--assets"]);
        RegisterGameKinds();
        VLocalization::SetLanguage("English (US)");
        Loader::InstallEngineLoaders();
        World world;
        if (options.count("--scene")) {
            if (!SceneManager::LoadSceneNow(options["--scene"]))
                throw std::runtime_error("the scene does not load");
            // --skip A,B: switch those top-level branches off (to see what each costs to draw).
            for (const std::string& name : Split(options.count("--skip") ? options["--skip"] : "", ','))
                if (SceneObject* branch = SceneObject::Find(name)) branch->SetActive(false);
            // The city's streets, buildings and props stand still: merged as the game merges them.
            for (const char* branch : {"Street", "Buildings", "Misc"})
                if (SceneObject* root = SceneObject::Find(branch)) StaticBatching::Combine(*root);
        } else {
            const std::vector<std::string> row = Split(options["--row"], ',');
            const float spacing = std::stof(options["--spacing"]);
            const std::size_t columns =
                options.count("--columns") ? std::stoul(options["--columns"]) : row.size();
            for (std::size_t k = 0; k < row.size(); ++k) {
                const auto found = Resources::LoadTemplate(row[k]);
                if (!found) throw std::runtime_error("no template " + row[k]);
                SceneObject& model = Instantiate(*found);
                const float column = static_cast<float>(k % columns) - (static_cast<float>(columns) - 1) / 2;
                model.transform().SetPositionAndRotation(
                    {column * spacing, 0, static_cast<float>(k / columns) * spacing * 1.6f},
                    Quaternion::Euler(0, 150, 0));
            }
            SceneObject& ground = SceneObject::Create("Ground");
            ground.AddComponent<MeshFilter>(MeshPrimitives::Box({400, 0.1f, 400}));
            ground.AddComponent<MeshRenderer>().SetMaterial(
                std::make_shared<Material>("Ground", MaterialKind::Lit, Color(0.45f, 0.46f, 0.48f)));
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
        // The game camera's distances per layer: enemies, projectiles, props, vehicles, pick-ups
        // (buildings are never culled).
        for (const auto& [layer, distance] : std::initializer_list<std::pair<int, float>>{
                 {11, 150}, {12, 500}, {14, 200}, {15, 275}, {16, 75}})
            camera.layerCullDistances[static_cast<std::size_t>(layer)] = distance;
        camera.fieldOfView = 50.0f;
        // As the game camera: where the scene has a sky camera, it draws the sky behind the city.
        if (SceneObject::Find("SkyboxCamera")) camera.clearFlags = CameraClearFlags::Depth;
        QualitySettings::SetQualityLevel(
            QualitySettings::IndexOf(options.count("--quality") ? options["--quality"] : "Fantastic"));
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
            // The scene's own interface gives way to the one drawn with only the chosen panels.
            if (SceneObject* own = SceneObject::Find("Interface")) own->SetActive(false);
            ShowInterface(options["--interface"],
                          Split(options.count("--show") ? options["--show"] : "", ','));
            canvasRenderer = std::make_unique<GlCanvasRenderer>();
            interfaceRender = std::make_unique<InterfaceRender>(&window->renderer(), canvasRenderer.get());
            systems.render = interfaceRender.get();
        }
        FrameLoop loop(world, systems);
        Application::SetTargetFrameRate(-1);
        RealtimeDriver driver(window.get());
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t drawn = driver.Run(loop);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "[SceneView] " << Renderer::All().size() << " renderers, "
                  << window->renderer().stats().drawCalls << " draw calls, " << drawn << " frames at "
                  << drawn / seconds << " frames per second\n";
    } catch (const std::exception& error) {
        std::cerr << "[SceneView] " << error.what() << "\n";
        return 1;
    }
    return 0;
}
