/*
 * Checks the way from a JSON document to live objects: Resources reads a template once,
 * Instantiate builds a tree from it, and Clone copies a tree that already exists. The tests look
 * at three things above all: that fields are set before OnCreate runs, that references between
 * objects of the tree end up inside the new copy, and that a bad document gives one warning with
 * the exact place of the fault. Turret from the fixtures serves as the component, since it has
 * fields of many types and records what its hook saw.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/SceneManager.h"

namespace {

using platform::LogLevel;
using platform::Resources;
using platform::SceneObject;
using test::Turret;

// Sets the Turret fields that its kind declares. References are written as paths from the object
// that holds them, the range is negative to pass through the setter's clamp, and the last child is
// inactive so that its hook must not run.
const char* kTank = R"({
  "name": "Tank_Prefab", "layer": "Vehicles", "tag": "Enemy",
  "components": [ { "kind": "Turret", "armed": true, "ammunition": 12, "mass": 2, "sound": "Weapons/TankShot",
                    "offset": [1, 2], "aim": [0, 1, 5], "tint": [1, 0, 0], "targets": ["Tolvek", "Traffic"],
                    "mode": "Attack", "barrel": "TankTurret/TankBarrel", "partner": "TankTurret", "range": -5,
                    "recoil": [[0, 0], [0.5, 1, 0, 0], [1, 0]] } ],
  "children": [
    { "name": "TankTurret", "position": [0, 2, 0], "rotation": [0, 90, 0],
      "components": [ { "kind": "Turret", "barrel": ".", "enabled": false } ],
      "children": [ { "name": "TankBarrel", "layer": 2, "scale": [1, 1, 3] } ] },
    { "name": "TankSmoke", "active": false, "components": [ { "kind": "Turret" } ] }
  ]
})";

struct Templates : test::AssetsFixture {};

TEST_F(Templates, ACloneCarriesTheTreeFieldsAndReferencesBeforeItsHooksRun) {
    Write("Prefabs/Vehicles/Tank_Prefab.json", kTank);
    const auto tank = Resources::LoadTemplate("Prefabs/Vehicles/Tank_Prefab");
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank, Resources::LoadTemplate("Prefabs/Vehicles/Tank_Prefab"));  // read once, shared

    SceneObject& clone = platform::Instantiate(*tank);
    EXPECT_EQ(clone.name(), "Tank_Prefab");
    EXPECT_EQ(clone.layer(), platform::Layer::Vehicles);
    EXPECT_EQ(clone.tag(), "Enemy");
    ASSERT_EQ(clone.childCount(), 2);
    SceneObject& turret = *clone.GetChild(0);
    SceneObject& barrel = *turret.GetChild(0);
    // This layer is given as a number, while the root's is given by name; both forms are accepted.
    EXPECT_EQ(barrel.layer(), 2);
    EXPECT_FLOAT_EQ(barrel.transform().localScale().z, 3.0f);
    EXPECT_FLOAT_EQ(turret.transform().localEulerAngles().y, 90.0f);
    EXPECT_FALSE(clone.GetChild(1)->activeSelf());

    const Turret& root = *clone.GetComponent<Turret>();
    EXPECT_TRUE(root.armed);
    EXPECT_EQ(root.ammunition, 12);
    EXPECT_FLOAT_EQ(root.mass, 2.0f);
    EXPECT_EQ(root.sound, "Weapons/TankShot");
    EXPECT_FLOAT_EQ(root.offset.y, 2.0f);
    EXPECT_FLOAT_EQ(root.aim.z, 5.0f);
    EXPECT_EQ(root.tint, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(root.targets, (std::vector<std::string>{"Tolvek", "Traffic"}));
    EXPECT_EQ(root.mode, test::Mode::Attack);
    // Keys without tangents are joined by straight lines; the middle key is a smooth peak.
    EXPECT_NEAR(root.recoil.Evaluate(0.1f), 0.232f, 1e-6f);
    EXPECT_FLOAT_EQ(root.recoil.Evaluate(0.5f), 1.0f);
    // Past the last key, at time 1, the curve keeps that key's value.
    EXPECT_FLOAT_EQ(root.recoil.Evaluate(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(root.range(), 0.0f);  // set through the kind's setter
    EXPECT_EQ(root.barrel.Get(), &barrel);
    EXPECT_EQ(root.partner.Get(), turret.GetComponent<Turret>());
    EXPECT_EQ(turret.GetComponent<Turret>()->barrel.Get(), &clone);  // "." is the root
    EXPECT_FALSE(turret.GetComponent<Turret>()->enabled());

    // OnCreate ran inside Instantiate, with fields and references set; never on the inactive child.
    EXPECT_EQ(root.createdWithAmmunition, 12);
    EXPECT_TRUE(root.createdWithBarrel);
    // A disabled component still gets OnCreate, as TankTurret shows; an inactive object's does
    // not, so TankSmoke is missing. The parent comes before the child.
    EXPECT_EQ(Turret::created, (std::vector<std::string>{"Tank_Prefab", "TankTurret"}));

    SceneObject& second = platform::Instantiate(*tank);
    EXPECT_NE(&second, &clone);
    EXPECT_EQ(second.name(), "Tank_Prefab");
    // Climbs from the barrel through the turret to the root. Reaching the second clone shows that
    // its references do not lead into the first one or into the template.
    EXPECT_EQ(second.GetComponent<Turret>()->barrel->parent()->parent(), &second);
}

TEST_F(Templates, ARelativeReferenceMeansTheSameInATemplateAndInASceneThatEmbedsIt) {
    // The paths use all three relative forms: a child of the holder, a sibling by way of the
    // parent, and the parent itself. None may depend on how deep the stick sits in its document.
    const std::string stick = R"({"name": "Stick", "children": [
        {"name": "Base", "components": [{"kind": "Turret", "barrel": "./Knob", "partner": "../Other"}],
         "children": [{"name": "Knob"}]},
        {"name": "Other", "components": [{"kind": "Turret", "barrel": ".."}]}]})";
    Write("Prefabs/Stick.json", stick);
    Write("Scenes/BuildList.json", R"({"scenes": ["Embed"]})");
    // The same text is placed one level below a scene object, so a path wrongly taken from the
    // document's root would fail here.
    Write("Scenes/Embed.json", R"({"objects": [{"name": "Interface", "children": [)" + stick + "]}]}");

    // Used for both trees, so the template and the scene are held to the same result.
    const auto check = [](SceneObject& aStick) {
        SceneObject& base = *aStick.GetChild(0);
        const Turret& holder = *base.GetComponent<Turret>();
        EXPECT_EQ(holder.barrel.Get(), base.GetChild(0));
        EXPECT_EQ(holder.partner.Get(), aStick.GetChild(1)->GetComponent<Turret>());
        EXPECT_EQ(aStick.GetChild(1)->GetComponent<Turret>()->barrel.Get(), &aStick);
    };
    const auto stickTemplate = Resources::LoadTemplate("Prefabs/Stick");
    ASSERT_TRUE(stickTemplate);
    check(platform::Instantiate(*stickTemplate));

    platform::SceneManager::Reset();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Embed"));
    SceneObject* top = nullptr;
    for (SceneObject* object : world.RootObjects())
        if (object->name() == "Interface") top = object;
    ASSERT_NE(top, nullptr);
    check(*top->GetChild(0));
    // This fixture's TearDown does not reset the scene manager, which is static, so the test does
    // it itself.
    platform::SceneManager::Reset();
}

TEST_F(Templates, CloningAnObjectCopiesDeclaredFieldsAndPointsInnerReferencesAtTheCopy) {
    SceneObject& outside = SceneObject::Create("Outside");
    SceneObject& original = SceneObject::Create("Original", {1, 2, 3});
    SceneObject& child = SceneObject::Create("Child");
    child.SetParent(&original, false);
    child.SetActive(false);
    auto& turret = original.AddComponent<Turret>();
    turret.ammunition = 7;
    // One reference points inside the tree being copied and the other outside it. The first must
    // move to the copy's own child, and the second must still point at the same outside turret.
    turret.barrel = &child;
    turret.partner = &outside.AddComponent<Turret>();
    turret.SetEnabled(false);
    turret.runtimeState = {3, 1};
    turret.SetRange(25.0f);

    SceneObject& copy = platform::Clone(original);
    EXPECT_EQ(copy.name(), "Original");
    EXPECT_EQ(copy.transform().position(), platform::Vector3(1, 2, 3));
    ASSERT_EQ(copy.childCount(), 1);
    EXPECT_FALSE(copy.GetChild(0)->activeSelf());
    const Turret& copied = *copy.GetComponent<Turret>();
    EXPECT_EQ(copied.ammunition, 7);
    EXPECT_EQ(copied.barrel.Get(), copy.GetChild(0));
    EXPECT_EQ(copied.partner.Get(), turret.partner.Get());
    EXPECT_FALSE(copied.enabled());
    // The values were already in place when the copy's OnCreate ran; copying them afterwards would
    // have left 0 here.
    EXPECT_EQ(copied.createdWithAmmunition, 7);
    EXPECT_EQ(copied.runtimeState, (std::vector<int>{3, 1}));
    // The range lives in a private member and is copied through the declared property. A copy that
    // missed it would show the default of 10.
    EXPECT_FLOAT_EQ(copied.range(), 25.0f);
}

TEST_F(Templates, ACopyPointsAtTheCopiesOfComponentsOnItsOwnChildren) {
    SceneObject& original = SceneObject::Create("Holder");
    SceneObject& child = SceneObject::Create("Gun");
    child.SetParent(&original);
    auto& gun = child.AddComponent<Turret>();
    auto& holder = original.AddComponent<Turret>();
    // The holder is copied before the gun exists in the new tree, so references can be redirected
    // only once all the copies have been made.
    holder.partner = &gun;  // the child's component, copied after the holder's

    SceneObject& copy = platform::Clone(original);
    const Turret* copiedGun = copy.GetChild(0)->GetComponent<Turret>();
    ASSERT_NE(copiedGun, nullptr);
    EXPECT_NE(copiedGun, &gun);
    EXPECT_EQ(copy.GetComponent<Turret>()->partner.Get(), copiedGun);
}

TEST_F(Templates, AMalformedDocumentIsOneWarningNamingTheFileAndThePlaceAndTheRunGoesOn) {
    // The message is searched for as a part of the logged text, so some cases give the whole file
    // path and others only the place and the reason.
    struct Case {
        const char* document;
        const char* message;
    };
    // Each document has one fault. Places count from 0: in the first case, weight is in the first
    // component of the third child, hence /children/2/components/0/weight.
    const Case cases[] = {
        {R"({"name": "T", "children": [{}, {}, {"components": [{"kind": "Turret", "mass": 1, "weight": 2}]}]})",
         "Prefabs/Vehicles/Tank_Prefab.json: /children/2/components/0/weight: unknown field"},
        {R"({"name": "T", "colour": 1})", "Prefabs/Vehicles/Tank_Prefab.json: /colour: unknown field"},
        {R"({"components": [{"kind": "Turret", "mass": "heavy"}]})",
         "Tank_Prefab.json: /components/0/mass: expected a number, found string"},
        {R"({"components": [{"kind": "Turret", "ammunition": 1.5}]})",
         "/components/0/ammunition: expected an integer, found float"},
        {R"({"components": [{"kind": "Turret", "aim": [1, 2]}]})",
         "/components/0/aim: expected an array of 3 numbers"},
        {R"({"components": [{"kind": "Turret", "mode": "Sleep"}]})",
         "/components/0/mode: \"Sleep\" is not one of Idle, Attack"},
        {R"({"components": [{"kind": "Tunnel"}]})",
         "/components/0/kind: no component kind is called \"Tunnel\""},
        {R"({"components": [{"mass": 1}]})", "/components/0: a component needs a \"kind\""},
        {R"({"components": [{"kind": "Turret", "barrel": "Nowhere/Barrel"}]})",
         "/components/0/barrel: no object of this document is at \"Nowhere/Barrel\""},
        {R"({"components": [{"kind": "Turret", "barrel": "../Above"}]})",
         "/components/0/barrel: no object of this document is at \"../Above\""},
        {R"({"components": [{"kind": "Turret", "recoil": [[0, 0], [0, 1]]}]})",
         "/components/0/recoil/1: the keys' times must increase"},
        {R"({"components": [{"kind": "Turret", "recoil": [[0, 0, 1]]}]})",
         "/components/0/recoil/0: a key has both tangents or neither"},
        {R"({"layer": "Skyscrapers"})", "/layer: no layer is called \"Skyscrapers\""},
        {R"({"layer": 40})", "/layer: layers run from 0 to 31"},
        {R"({"name": "T", "name": "U"})", "/name: repeated member"},
        {R"({"children": {}})", "/children: expected an array, found object"},
        {R"([1, 2])", "Tank_Prefab.json: /: expected an object, found array"},
        {"{\"name\": \"T\",\n  \"layer\": }", "Tank_Prefab.json: "},
    };
    for (const Case& test : cases) {
        // All cases use the same path, and the store remembers a failed load. Without clearing it,
        // the second case would get the first one's result and log nothing.
        Resources::Clear();
        platform::Application::ResetQuit();
        Write("Prefabs/Vehicles/Tank_Prefab.json", test.document);
        platform::LogCapture log;
        EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Vehicles/Tank_Prefab")) << test.document;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << test.document;
        // The entry is shown only if there is one, so a case that logged nothing fails with a
        // readable message instead of reading past the end.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, test.message))
            << test.document << "\n"
            << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_FALSE(platform::Application::isQuitRequested()) << "what uses it goes on without it";
        // Loads again with the same capture still open: the result is still empty and the count
        // has to stay at one.
        EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Vehicles/Tank_Prefab"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a broken document is reported once";
    }
    // A failed load must not leave half-built objects behind in the world.
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Templates, ASyntaxFaultNamesTheLine) {
    // The value is missing after the line break, so the fault is on the second line. A text that
    // is not valid JSON has no place inside the document to name, which is why the line is given
    // instead.
    Write("Prefabs/Broken.json", "{\"name\": \"T\",\n  \"layer\": }");
    platform::LogCapture log;
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Prefabs/Broken.json: ")) << log.Entries().at(0).message;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 2")) << log.Entries().at(0).message;
}

}  // namespace
