/*
 * Throws a rope at the building in the middle of the view and pulls the hero along it. Update aims
 * every frame, then moves whichever of rope and hero is under way; the Shoot sequence only sets
 * the flags and the target for it. The pShooting, moving and movingRope flags together make up
 * busy(), which keeps a second shot out. A pull ends in Arrive, which gives the hero his
 * components back, or in Cancel when he dies or is gone.
 */
#include "characters/RopeRaycast.h"

#include "audio/AudioManager.h"
#include "characters/CharacterUserInput.h"
#include "characters/Tolvek.h"
#include "data/Data.h"
#include "game/Scripts.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "services/GenericFunctionsScript.h"
#include "services/Loader.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

// A building is tagged on its root; a ray may meet one of its parts.
bool IsBuilding(const SceneObject* anObject) {
    for (const SceneObject* at = anObject; at != nullptr; at = at->parent())
        if (at->CompareTag("Building")) return true;
    return false;
}

AudioManager* Audio() { return Scripts::audioManager.get(); }

// The last part of a sound path: the name the audio manager finds a playing sound by.
std::string ClipName(const std::string& aPath) {
    // "Characters/Tolvek/RopeFly" gives "RopeFly"; a path without a slash is returned whole.
    const std::size_t cut = aPath.rfind('/');
    return cut == std::string::npos ? aPath : aPath.substr(cut + 1);
}

}  // namespace

void RopeRaycast::OnCreate() {
    if (!instance) instance = platform::Ref<RopeRaycast>(this);
}

void RopeRaycast::OnDestroy() {
    // A second rope that goes away must not clear the reference to the first.
    if (instance.Get() == this) instance.Reset();
    if (SceneObject* line = currentRope.Get()) platform::Destroy(*line);
}

void RopeRaycast::FindHero() {
    SceneObject& self = sceneObject();
    tolvek = platform::Ref<Tolvek>(self.GetComponent<Tolvek>());
    characterController =
        platform::Ref<platform::CharacterController>(self.GetComponent<platform::CharacterController>());
    motor = platform::Ref<platform::CharacterMotor>(self.GetComponent<platform::CharacterMotor>());
    userInput = platform::Ref<CharacterUserInput>(self.GetComponent<CharacterUserInput>());
    animator = platform::Ref<platform::Animator>(self.GetComponent<platform::Animator>());
    tolvekHand = GenericFunctionsScript::FindChild(&self, "Tolvek R Hand Mine");
    // Only the hero himself decides whether the search is repeated; the other parts may be
    // missing, and each use checks for them.
    pFound = tolvek.Get() != nullptr;
}

void RopeRaycast::Aim() {
    platform::Camera* view = mainCam.Get();
    // A camera that is gone or switched off is looked up again, and the rope stays unusable for
    // that frame.
    if (view == nullptr || !view->sceneObject().activeInHierarchy()) {
        SceneObject* camera = SceneObject::Find("Camera1");
        mainCam = platform::Ref<platform::Camera>(camera ? camera->GetComponentInChildren<platform::Camera>()
                                                         : nullptr);
        canUseRope = false;
        return;
    }
    const platform::Ray ray = view->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    platform::RaycastHit hit;
    const bool found = platform::Physics::Raycast(ray.origin, ray.direction, hit, kReach,
                                                  platform::Physics::kAllLayers, &sceneObject());
    hitObject = found ? hit.sceneObject : nullptr;
    hitPoint = found ? hit.point : Vector3{};
    canUseRope = found && IsBuilding(hit.sceneObject);
}

void RopeRaycast::Update() {
    if (Data::pause) return;
    // Before the input is read, so that a shot from "Rope" takes this frame's hit point.
    Aim();
    if (!pFound) FindHero();
    // Keyboard and gamepad players shoot it with "Rope" (touch players with the HUD's button).
    if (platform::Input::GetButtonDown("Rope")) ShootTheRope();
    // pFound tells a hero who has been lost from one who has not been found yet.
    if (busy() && pFound && (!tolvek || tolvek->isDead())) {
        Cancel();
        return;
    }
    const float step = platform::Time::deltaTime();
    if (movingRope) {
        timeToTarget += step;
        SceneObject* line = currentRope.Get();
        // Without this a rope that failed to load would leave movingRope set, and busy() would
        // refuse every later shot.
        if (line == nullptr) {
            movingRope = false;
        } else {
            // At 400 units a second the rope covers 240 units in 0.6 s, which is the full reach in
            // the time before the pull starts.
            const Vector3 at =
                Vector3::MoveTowards(line->transform().position(), targetPosition, ropeSpeed * step);
            line->transform().SetPosition(at);
            if (Vector3::Distance(at, targetPosition) < kArrival) movingRope = false;
        }
    }
    if (moving) {
        // The position is set directly because the walking motor is switched off during the pull.
        // At 60 units a second, 120 units take two seconds.
        const Vector3 at = Vector3::MoveTowards(transform().position(), targetPosition, speed * step);
        transform().SetPosition(at);
        if (Vector3::Distance(at, targetPosition) < kArrival) Arrive();
    }
}

void RopeRaycast::Arrive() {
    moving = false;
    if (platform::Animator* anim = animator.Get()) anim->SetBool("RopeSwing", false);
    ChangeStateOfTolvekComponents(true);
    // Off the ground: the motor takes over in the air and lets him fall from the wall.
    if (platform::CharacterMotor* walker = motor.Get()) {
        walker->grounded = false;
        walker->velocity = Vector3{};
    }
    if (AudioManager* audio = Audio()) audio->StopSFX(ClipName(ropeFlyClip));
    // The object lives on until its trail has faded, but the reference is dropped at once so that
    // the next shot gets a rope of its own.
    if (SceneObject* line = currentRope.Get()) platform::Destroy(*line, kTrailTime);
    currentRope.Reset();
}

void RopeRaycast::Cancel() {
    // Stops a Shoot that is still waiting; otherwise it would wake up and start the pull after
    // all.
    StopAllSequences();
    pShooting = moving = movingRope = false;
    if (AudioManager* audio = Audio()) audio->StopSFX(ClipName(ropeFlyClip));
    if (SceneObject* line = currentRope.Get()) platform::Destroy(*line);
    currentRope.Reset();
}

bool RopeRaycast::TryShootTheRope() {
    if (!canUseRope || busy() || !sceneObject().activeInHierarchy()) return false;
    // Only a live hero who takes input (not before the mission starts, not once it has ended).
    if (!pFound) FindHero();
    const Tolvek* hero = tolvek.Get();
    if (hero == nullptr || hero->isDead() || !hero->allowInput) return false;
    platform::Log::Info("[RopeRaycast] The Rope Was Shot");
    // Set before the sequence starts, so that another call is refused from here on.
    pShooting = true;
    StartSequence(Shoot());
    return true;
}

platform::Sequence RopeRaycast::Shoot() {
    const SceneObject* hand = tolvekHand.Get();
    // Without a hand bone the rope starts 1.5 units above the hero's own position.
    const Vector3 from =
        hand ? hand->transform().position() : transform().position() + Vector3{0.0f, 1.5f, 0.0f};
    if (SceneObject* line = Loader::LoadSceneObject(rope)) {
        line->transform().SetPosition(from);
        currentRope = *line;
    } else {
        platform::Log::Error("[RopeRaycast] The rope template " + rope + " could not be loaded.");
    }
    if (AudioManager* audio = Audio()) audio->PlaySFX3D(ropeShootClip, &sceneObject(), "Default");
    ChangeStateOfTolvekComponents(false);
    // A copy, because Aim overwrites hitPoint every frame while the rope is flying.
    targetPosition = hitPoint;
    movingRope = true;
    if (platform::Animator* anim = animator.Get()) anim->SetTrigger("Stop");
    co_await platform::WaitSeconds(kFlyOut);

    if (SceneObject* line = currentRope.Get()) {
        for (platform::TrailRenderer* trail : line->GetComponentsInChildren<platform::TrailRenderer>(true))
            trail->time = kTrailTime;
    }
    // Both flags change in the same step, so busy() has no gap between the shot and the pull.
    pShooting = false;
    moving = true;
    // This sound is ended by its clip name, in Arrive or in Cancel.
    if (AudioManager* audio = Audio()) audio->PlaySFX(ropeFlyClip, 1.0f, -1);
    if (platform::Animator* anim = animator.Get()) anim->SetBool("RopeSwing", true);
    timeToTarget = 0.0f;
}

// Shoot passes false and Arrive true. While the parts are off, nothing but Update's own pull
// should steer the hero; a part he lacks is passed over.
void RopeRaycast::ChangeStateOfTolvekComponents(bool aState) {
    if (Tolvek* hero = tolvek.Get()) hero->SetEnabled(aState);
    if (platform::CharacterController* capsule = characterController.Get()) capsule->SetEnabled(aState);
    if (platform::CharacterMotor* walker = motor.Get()) walker->SetEnabled(aState);
    if (CharacterUserInput* input = userInput.Get()) input->SetEnabled(aState);
}
