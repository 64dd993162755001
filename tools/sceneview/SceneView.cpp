// The scene viewer: loads generated content as the game loads it (scenes by name, templates by
// resource path, the render and physics kinds registered) and writes one picture through the GL
// renderer, or reports the frame rate of drawing it.
//
//   sceneview --assets GENERATED_DIR --out FILE.png [--size 1280x720] --camera X,Y,Z,PITCH,YAW
//             (--scene Game [--skip A,B] | --row Prefabs/A,Prefabs/B,... [--spacing M] [--columns N])
//             [--frames N] [--quality Fastest|Simple|Fantastic] [--turn DEGREES (the row's heading)]
//             [--interface Prefabs/Interface/Interface --show MenuPanel,OptionsPanel,...]
//             [--pose STATE[/LAYER1STATE][:H,V][+BOOL...][@SECONDS];... [--set BOOL,BOOL]]
//             [--ragdoll SECONDS[,PUSH]] [--collapse BUILDING,SECONDS (with --scene)]
//
// With --pose each model of the row plays one of the poses (the k-th model the k-th, round the
// list): its animator plays the state (and the layer-1 state), with the floats Horizontal and
// Vertical, the Bool parameters of --set and those named inside the state names set, for the
// given seconds; the picture shows that moment. With --ragdoll every model of the row goes limp,
// is pushed at its chest (PUSH newton-seconds, 40 by default, towards the camera's left, every
// second model the other way) and is simulated for the seconds given before the picture.
// With --collapse the level's destructibles are registered as a mission registers them, the named
// building under "Buildings" takes a lethal hit and the scene is simulated for the seconds given
// (60 frames a second, physics included) before the picture.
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
#include "combat/AreaDamageManager.h"
#include "combat/DestructibleBuilding.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/HitData.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileData.h"
#include "data/Data.h"
#include "localization/VLocalization.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Ragdoll.h"
#include "platform/app/RealtimeDriver.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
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
#include "pools/PoolManager.h"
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

// Poses a model's animator: "Locomotion:0,1@0.3", "Locomotion/FireAK47@0.05", "TolvekDeath2@1".
void Pose(SceneObject& aModel, const std::string& aPose, const std::vector<std::string>& aFlags) {
    Animator* animator = aModel.GetComponent<Animator>();
    if (!animator || !animator->controller()) throw std::runtime_error(aModel.name() + " has no animator");
    std::string text = aPose;
    float seconds = 0.0f;
    if (const auto at = text.find('@'); at != std::string::npos) {
        seconds = std::stof(text.substr(at + 1));
        text = text.substr(0, at);
    }
    if (const auto colon = text.find(':'); colon != std::string::npos) {
        const std::vector<std::string> axes = Split(text.substr(colon + 1), ',');
        animator->SetFloat("Horizontal", std::stof(axes.at(0)));
        animator->SetFloat("Vertical", std::stof(axes.at(1)));
        text = text.substr(0, colon);
    }
    std::vector<std::string> flags = aFlags;
    if (const auto plus = text.find('+'); plus != std::string::npos) {
        for (const std::string& flag : Split(text.substr(plus + 1), '+')) flags.push_back(flag);
        text = text.substr(0, plus);
    }
    const std::vector<std::string> states = Split(text, '/');
    for (const std::string& flag : flags) animator->SetBool(flag, true);
    for (const AnimatorParameter& parameter : animator->controller()->parameters)
        for (const std::string& state : states)
            if (parameter.type == AnimatorParameterType::Bool &&
                state.find(parameter.name) != std::string::npos)
                animator->SetBool(parameter.name, true);
    for (std::size_t layer = 0; layer < states.size(); ++layer)
        animator->Play(states[layer], static_cast<int>(layer));
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.01f) animator->Evaluate(std::min(0.01f, seconds - t));
    animator->Evaluate(0.0f);
}

// Registers the level's destructibles, brings the building down and simulates aSeconds.
void Collapse(World& aWorld, PhysicsWorld& aPhysics, const std::string& aBuilding, float aSeconds) {
    const auto globals = Resources::LoadText("Data/Globals");
    const auto shared = Resources::LoadText("Data/SharedData");
    if (!globals || !shared) throw std::runtime_error("the data documents are not found");
    Data::Initialize(globals->text, shared->text);
    PoolManager::Initialize();
    ExplosionManager::Initialize();
    ImpactManager::Initialize();
    AreaDamageManager::Initialize();
    DestructibleManager::Initialize();
    DestructibleManager::AddDestructiblesFromChildren(SceneObject::Find("Street"), "Dynamic", "Street");
    DestructibleManager::AddDestructiblesFromChildren(SceneObject::Find("Buildings"), "Building", "None",
                                                      "DestructibleBuilding");
    DestructibleManager::AddDestructiblesFromChildren(SceneObject::Find("Misc"), "Dynamic", "None",
                                                      "Destructible", true);
    SceneObject* object = SceneObject::Find("Buildings/" + aBuilding);
    auto* building = object ? object->GetComponent<DestructibleBuilding>() : nullptr;
    if (building == nullptr) throw std::runtime_error("no building " + aBuilding + " under Buildings");
    ProjectileData shot;
    shot.damage = building->destructibleData.health + 1.0f;
    shot.templateName = "RpgRocket";
    building->Damage(shot, HitData());
    FrameSystems physicsOnly;
    physicsOnly.physics = &aPhysics;
    FrameLoop simulation(aWorld, physicsOnly);
    const int frames = static_cast<int>(aSeconds * 60.0f);
    for (int frame = 0; frame < frames; ++frame) simulation.RunFrame(1.0 / 60.0);
    const Vector3 at = object->transform().position();
    std::cout << "[SceneView] " << aBuilding << " at " << at.x << "," << at.y << "," << at.z << ", "
              << building->floorsCollapsed << " of " << building->floors << " floors down\n";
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
        std::unique_ptr<PhysicsWorld> collapsePhysics;
        if (options.count("--scene")) {
            if (!SceneManager::LoadSceneNow(options["--scene"]))
                throw std::runtime_error("the scene does not load");
            // --skip A,B: switch those top-level branches off (to see what each costs to draw).
            for (const std::string& name : Split(options.count("--skip") ? options["--skip"] : "", ','))
                if (SceneObject* branch = SceneObject::Find(name)) branch->SetActive(false);
            // The city's streets, buildings and props stand still: merged as the game merges them.
            for (const char* branch : {"Street", "Buildings", "Misc"})
                if (SceneObject* root = SceneObject::Find(branch)) StaticBatching::Combine(*root);
            if (options.count("--collapse")) {
                const std::vector<std::string> collapse = Split(options["--collapse"], ',');
                if (collapse.size() != 2) throw std::runtime_error("--collapse BUILDING,SECONDS");
                collapsePhysics = std::make_unique<PhysicsWorld>(world);
                Collapse(world, *collapsePhysics, collapse[0], std::stof(collapse[1]));
            }
        } else {
            const std::vector<std::string> row = Split(options["--row"], ',');
            const float spacing = std::stof(options["--spacing"]);
            const std::size_t columns =
                options.count("--columns") ? std::stoul(options["--columns"]) : row.size();
            for (std::size_t k = 0; k < row.size(); ++k) {
                const auto found = Resources::LoadTemplate(row[k]);
                if (!found) throw std::runtime_error("no template " + row[k]);
                SceneObject& model = Instantiate(*found);
                if (options.count("--pose")) {
                    const std::vector<std::string> poses = Split(options["--pose"], ';');
                    Pose(model, poses[k % poses.size()],
                         Split(options.count("--set") ? options["--set"] : "", ','));
                }
                const float column = static_cast<float>(k % columns) - (static_cast<float>(columns) - 1) / 2;
                model.transform().SetPositionAndRotation(
                    {column * spacing, 0, static_cast<float>(k / columns) * spacing * 1.6f},
                    Quaternion::Euler(0, options.count("--turn") ? std::stof(options["--turn"]) : 150.0f, 0));
            }
            if (options.count("--ragdoll")) {
                const std::vector<std::string> limp = Split(options["--ragdoll"], ',');
                const float push = limp.size() > 1 ? std::stof(limp[1]) : 40.0f;
                PhysicsWorld physics(world);
                SceneObject& floor = SceneObject::Create("Floor", {0, -0.5f, 0});
                floor.AddComponent<BoxCollider>().SetSize({400, 1, 400});
                FrameSystems physicsOnly;
                physicsOnly.physics = &physics;
                FrameLoop simulation(world, physicsOnly);
                int k = 0;
                for (SceneObject* object : world.Objects()) {
                    if (!object->GetComponent<Animator>() || object->parent()) continue;
                    Ragdoll& ragdoll = object->AddComponent<Ragdoll>();
                    ragdoll.SetActive(true);
                    const float side = k++ % 2 ? 1.0f : -1.0f;
                    ragdoll.AddImpulse({side * push, push * 0.25f, push * 0.5f},
                                       object->transform().position() + Vector3{0, 1.3f, 0});
                }
                const int steps = static_cast<int>(std::stof(limp[0]) * 50.0f);
                for (int step = 0; step < steps; ++step) simulation.RunFrame(0.02);
                DestroyImmediate(&floor);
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
        systems.physics = collapsePhysics.get();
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
        std::cout << "[SceneView] " << Renderer::Live().size() << " renderers, "
                  << window->renderer().stats().drawCalls << " draw calls, " << drawn << " frames at "
                  << drawn / seconds << " frames per second\n";
    } catch (const std::exception& error) {
        std::cerr << "[SceneView] " << error.what() << "\n";
        return 1;
    }
    return 0;
}
