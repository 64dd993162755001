/*
 * Builds a small standing figure out of bones, lets an animator bend its spine, and then hands the
 * skeleton to a Ragdoll and back to check each handover. The scene struct owns the world, the
 * physics, the animation and the frame loop, and simulated time passes only through its Seconds
 * method. The long test is one story in which each stage starts from the state the last one left,
 * so its steps cannot be reordered. The short test uses the same scene without the figure.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/animation/AnimationWorld.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/net/Json.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

struct RagdollScene {
    World world;
    PhysicsWorld physics{world};
    AnimationWorld animation;
    // Systems() runs while this member is being built and hands out the addresses of physics and
    // animation, so both must stay declared above it. The loop keeps working on those members,
    // which is why a scene has to stay where it was made.
    FrameLoop loop{world, Systems()};
    SceneObject* man = nullptr;
    CapsuleCollider* capsule = nullptr;

    FrameSystems Systems() {
        FrameSystems systems;
        systems.physics = &physics;
        systems.animation = &animation;
        return systems;
    }

    // The position is an offset from the parent bone, and every bone gets the prefix "Man ", which
    // the clip and Part() both rely on.
    SceneObject& Bone(const std::string& aName, SceneObject& aParent, Vector3 aAt) {
        SceneObject& bone = SceneObject::Create("Man " + aName);
        bone.transform().SetParent(&aParent.transform(), false);
        bone.transform().SetLocalPosition(aAt);
        return bone;
    }

    // The character generator's skeleton, with the body capsule beside it and an animator that
    // bends the spine.
    SceneObject& Man(Vector3 aAt) {
        // Centred at -0.5 and 1 high, the box has its top face at y = 0, the level the height
        // checks below are measured from.
        SceneObject& ground = SceneObject::Create("Ground", {0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({50, 1, 50});
        man = &SceneObject::Create("Man", aAt);
        // This object shares the plain name "Man" with the root, so a ray that hits the capsule
        // reports "Man" while a bone would report "Man Pelvis" or the like. At 0.9 with a height
        // of 1.8 the capsule reaches from the ground to 1.8.
        SceneObject& body = SceneObject::Create("Man");
        body.transform().SetParent(&man->transform(), false);
        body.transform().SetLocalPosition({0, 0.9f, 0});
        capsule = &body.AddComponent<CapsuleCollider>();
        capsule->SetHeight(1.8f);
        SceneObject& bip = SceneObject::Create("Man Bip");
        bip.transform().SetParent(&man->transform(), false);
        SceneObject& pelvis = Bone("Pelvis", bip, {0, 0.95f, 0});
        SceneObject& spine1 = Bone("Spine1", pelvis, {0, 0.08f, 0});
        SceneObject& spine2 = Bone("Spine2", spine1, {0, 0.22f, 0});
        Bone("Head", Bone("Neck", spine2, {0, 0.3f, 0}), {0, 0.1f, 0});
        for (const char* side : {"R", "L"}) {
            // Mirrors the sideways offsets: the right upper arm sits at x = 0.24, the left one at
            // -0.24.
            const float x = side[0] == 'R' ? 1.0f : -1.0f;
            SceneObject& upper = Bone(std::string(side) + " UpperArm", spine2, {0.24f * x, 0.2f, 0});
            Bone(std::string(side) + " Hand", Bone(std::string(side) + " Forearm", upper, {0, -0.3f, 0}),
                 {0, -0.3f, 0});
            Bone(std::string(side) + " Calf",
                 Bone(std::string(side) + " Thigh", pelvis, {0.11f * x, -0.05f, 0}), {0, -0.42f, 0});
        }
        auto& animator = man->AddComponent<Animator>();
        // The clip has a single key at time 0, so it holds Spine1 at 30 degrees about x for as
        // long as it plays. It names the bone by its full name and carries no positions.
        animator.SetController(AnimatorController::Parse(ParseJson(R"({
          "parameters": [], "clips": {"Bend": {"length": 1, "loop": true,
            "rotations": {"Man Spine1": [[0, [30, 0, 0]]]}}},
          "layers": [{"name": "Base", "default": "Bend", "states": [{"name": "Bend", "clip": "Bend"}]}]})"),
                                                         "Man.json"));
        return *man;
    }

    // Man() must have run first, since the search starts at its root. A misspelt bone throws
    // instead of giving back a null that a caller would dereference.
    SceneObject& Part(const std::string& aName) {
        for (SceneObject* object : man->Subtree())
            if (object->name() == "Man " + aName) return *object;
        throw std::runtime_error("no bone " + aName);
    }

    // Runs 50 frames of 0.02 s for each second, so 0.1 gives 5 frames; a fraction of a frame is
    // cut off.
    void Seconds(double aSeconds) {
        for (int i = 0; i < static_cast<int>(aSeconds * 50); ++i) loop.RunFrame(0.02);
    }
};

}  // namespace

TEST(Ragdoll, GoesLimpIsPushedSettlesSleepsAndComesBack) {
    RagdollScene scene;
    SceneObject& man = scene.Man({0, 0, 0});
    auto& ragdoll = man.AddComponent<Ragdoll>();
    scene.Seconds(0.1);
    const Quaternion bent = Quaternion::Euler(30, 0, 0);
    EXPECT_LT(Quaternion::Angle(scene.Part("Spine1").transform().localRotation(), bent), 0.01f);

    ragdoll.SetActive(true);
    // The skeleton has 15 bones but 12 parts are expected, so not every bone gets a part of its
    // own.
    ASSERT_EQ(ragdoll.partCount(), 12);
    ASSERT_TRUE(ragdoll.root());
    EXPECT_FALSE(scene.capsule->enabled()) << "the body capsule does not hold the limbs up";
    // Pushed at the head, forwards: the body falls on its back's other side, ahead of where it stood.
    const Vector3 head = scene.Part("Neck").transform().TransformPoint({0, 0.22f, 0});
    ragdoll.AddImpulse({0, 0, 60}, head);
    scene.Seconds(0.5);
    for (SceneObject* bone : man.Subtree())
        if (bone->GetComponent<Joint>()) {
            EXPECT_TRUE(bone->GetComponent<Joint>()->isConnected()) << bone->name();
        }
    // The bend alone already puts the neck at z = (0.22 + 0.3) * sin 30 = 0.26, so 0.3 is passed
    // only if the body has really moved.
    EXPECT_GT(scene.Part("Neck").transform().position().z, 0.3f) << "the push threw it forwards";
    scene.Seconds(3.0);
    EXPECT_LT(scene.Part("Pelvis").transform().position().y, 0.45f) << "it lies on the ground";

    // The limbs stay on their joints and nothing sinks through the ground.
    for (const char* pair : {"R Forearm|R UpperArm", "L Calf|L Thigh", "Spine2|Spine1", "Neck|Spine2"}) {
        const std::string text(pair);
        const std::string child = text.substr(0, text.find('|')), parent = text.substr(text.find('|') + 1);
        const Transform& c = scene.Part(child).transform();
        const Vector3 joint = scene.Part(parent).transform().TransformPoint(c.localPosition());
        EXPECT_LT(Vector3::Distance(joint, c.position()), 0.06f) << pair;
    }
    for (SceneObject* bone : man.Subtree()) EXPECT_GT(bone->transform().position().y, -0.1f) << bone->name();
    // The animator leaves the limp bones alone.
    EXPECT_GT(Quaternion::Angle(scene.Part("Spine1").transform().localRotation(), bent), 0.5f);

    // How long the body takes to settle is not fixed, so it is asked every half second. The limit
    // of 15 simulated seconds makes a body that never rests fail the test instead of hanging it.
    double waited = 0.0;
    while (!ragdoll.IsSleeping() && waited < 15.0) {
        scene.Seconds(0.5);
        waited += 0.5;
    }
    EXPECT_TRUE(ragdoll.IsSleeping()) << "still moving after " << waited << " s";
    const Vector3 rest = scene.Part("Pelvis").transform().position();
    scene.Seconds(1.0);
    // Compared exactly: a sleeping body may not creep at all, and a tolerance would hide that.
    EXPECT_EQ(scene.Part("Pelvis").transform().position(), rest);

    // Off again (a pooled character used again): the skeleton is back in its place under the
    // animator, the body capsule is back and the parts no longer take part.
    ragdoll.SetActive(false);
    scene.Seconds(0.1);
    // The clip turns bones but never moves them, so this position can only come back through
    // switching the ragdoll off.
    EXPECT_EQ(scene.Part("Pelvis").transform().localPosition(), (Vector3{0, 0.95f, 0}));
    EXPECT_LT(Quaternion::Angle(scene.Part("Spine1").transform().localRotation(), bent), 0.01f);
    EXPECT_FALSE(ragdoll.root()->enabled());
    EXPECT_TRUE(scene.capsule->enabled());
    RaycastHit hit;
    // The ray runs along z at height 0.9, through the middle of the capsule and close to the
    // pelvis at 0.95, where a limb left switched on could be hit instead.
    EXPECT_TRUE(Physics::Raycast({0, 0.9f, -5}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Man") << "the capsule, not a limb";

    // And limp once more, from the standing pose.
    ragdoll.SetActive(true);
    scene.Seconds(2.0);
    EXPECT_LT(scene.Part("Pelvis").transform().position().y, 0.5f);
}

// Switching on a ragdoll whose object has no bones must leave it inactive and unbuilt, and later
// calls and frames must cope with that state.
TEST(Ragdoll, ASkeletonWithoutAPelvisMakesNone) {
    RagdollScene scene;
    SceneObject& thing = SceneObject::Create("Thing");
    auto& ragdoll = thing.AddComponent<Ragdoll>();
    ragdoll.SetActive(true);
    EXPECT_FALSE(ragdoll.isActive());
    EXPECT_FALSE(ragdoll.isBuilt());
    ragdoll.AddImpulse({0, 100, 0}, {});  // harmless
    scene.Seconds(0.1);
}
