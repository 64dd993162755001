/*
 * Creates the game's cameras and changes their settings while they run. AddCamera builds a camera
 * from the "Default" set and makes the first live one active; the calls without a camera argument
 * then act on that one. Settings change either as a whole set through UpdateSettings or one by one
 * through UpdateSetting and GetSetting, which use the field tables of the records. The manager
 * holds references that turn null when an object is gone, so each use checks them first.
 * Initialize starts with an empty list.
 */
#include "cameras/CameraManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "cameras/CameraScript.h"
#include "cameras/PauseFreeCamera.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessing.h"
#include "services/Loader.h"

using platform::Log;
using platform::SceneObject;

namespace {

constexpr std::string_view kCameraSets = "Cameras";
// The same word as the default of targetName, meaning that no object is to be looked up.
constexpr std::string_view kNoTarget = "None";

// The entry of a camera set, or nullptr when the shared data has none.
const DicEntry* FindSet(std::string_view aSetting) {
    const DicEntry* sets = Data::Shared->Find(kCameraSets);
    if (sets == nullptr || sets->type() != EntryType::DICT) return nullptr;
    return sets->d().Find(aSetting);
}

void WrongType(std::string_view aSetting, const CameraSettingValue& aValue) {
    Log::Warning("[CameraManager] UpdateSetting: " + std::string(aSetting) + " does not take a " +
                 CameraSettingTypeName(aValue) + " value.");
}

}  // namespace

// Forgets the cameras without destroying them; their objects are left as they are.
void CameraManager::Initialize() {
    pCameraList.clear();
    pActiveCamera.Reset();
    pActiveCameraScript.Reset();
    pInitialized = true;
}

void CameraManager::Reset() {
    Initialize();
    // Must follow Initialize, which sets the flag to true.
    pInitialized = false;
}

// Throws DataError when the default set is missing, but returns nullptr when the template cannot
// be loaded, so callers have to handle both.
SceneObject* CameraManager::AddCamera() {
    // Cameras of an earlier scene are gone; numbering and the active camera start from the live ones.
    std::erase_if(pCameraList, [](const platform::Ref<SceneObject>& aCamera) { return !aCamera; });

    // Checked before the template is loaded, so a failure here leaves no object behind.
    const DicEntry* defaults = FindSet("Default");
    if (defaults == nullptr || defaults->type() != EntryType::DICT) {
        throw DataError(std::string(Data::sharedDocumentName) + " has no \"" + std::string(kCameraSets) +
                        "\" record set with a \"Default\" set, which the game camera is made from");
    }
    CameraData data;
    GenericFunctionsScript::ParseDictionaryToClass(defaults->d(), data);
    SceneObject* camera = Loader::LoadSceneObject(kCameraTemplate);
    if (camera == nullptr) {
        Log::Error("[CameraManager] The camera template " + std::string(kCameraTemplate) +
                   " could not be loaded.");
        return nullptr;
    }
    // Counts the live cameras after the clean-up above: with two of them the new one is Camera3
    // and gets id 3.
    const int number = static_cast<int>(pCameraList.size()) + 1;
    camera->SetName("Camera" + std::to_string(number));
    data.id = number;
    CameraScript& script = camera->AddComponent<CameraScript>();
    // If the script cannot start, the half-built object is destroyed before the error goes on to
    // the caller. It is not in the list yet, so nothing there has to be undone.
    try {
        script.Initialize(data);
    } catch (...) {
        platform::DestroyImmediate(camera);
        throw;
    }
    // The first live camera becomes the active one; later ones start switched off.
    if (pCameraList.empty()) {
        pActiveCamera = camera;
        pActiveCameraScript = &script;
        // The developer's screenshot camera flies the game camera (its keys work in debug builds only).
        camera->AddComponent<PauseFreeCamera>().cameraScriptToDisable.emplace_back(&script);
    } else {
        camera->SetActive(false);
    }
    // Comes after the test for an empty list, which would otherwise never hold, and before the two
    // calls below, which do nothing while no camera is listed.
    pCameraList.emplace_back(camera);
    SetPostProcessingEffects(Data::quality == "Fantastic");
    SetCullingDistances(Data::quality);
    return camera;
}

// Without a target argument, the target is looked up by the name in the settings.
void CameraManager::UpdateSettings(std::string_view aSetting) {
    if (SceneObject* camera = activeCamera()) {
        UpdateSettings(*camera, aSetting, nullptr);
    } else {
        Log::Warning("[CameraManager] No camera for the set " + std::string(aSetting) + ".");
    }
}

void CameraManager::UpdateSettings(std::string_view aSetting, SceneObject& aTarget) {
    if (SceneObject* camera = activeCamera()) {
        UpdateSettings(*camera, aSetting, &aTarget);
    } else {
        Log::Warning("[CameraManager] No camera for the set " + std::string(aSetting) + ".");
    }
}

// Both shorter forms end here. The set and the script are checked before anything is written, so
// an unknown set or an object that is not a camera leaves all settings as they were.
void CameraManager::UpdateSettings(SceneObject& aCamera, std::string_view aSetting, SceneObject* aTarget) {
    const DicEntry* entry = FindSet(aSetting);
    if (entry == nullptr) {
        Log::Warning("[CameraManager] Set does not exist. Please check SharedData.txt");
        return;
    }
    CameraScript* script = ScriptOf(aCamera);
    if (script == nullptr) {
        Log::Warning("[CameraManager] " + aCamera.name() + " is not a camera.");
        return;
    }
    GenericFunctionsScript::ParseDictionaryToClass(entry->d(), script->cameraData);
    // Written after the parsing, so a "settings" key inside the set cannot replace the name of the
    // set actually in use.
    script->cameraData.settings = std::string(aSetting);
    script->InitializeSettings();

    // The target belongs to the camera being switched (the active one's fields stay its own).
    SceneObject& camera = script->sceneObject();
    // A target given by the caller wins over the one named in the set. Both its name and its
    // reference are stored, so the two agree, and the search by name is skipped.
    if (aTarget != nullptr) {
        UpdateSetting("targetName", aTarget->name(), camera);
        UpdateSetting("target", aTarget, camera);
        return;
    }
    // Outside the Follow state this yields nothing, so a set that switches the camera to Free, for
    // example, ends here without a search or a warning.
    const std::optional<CameraSettingValue> name = GetSetting("targetName", camera);
    const std::string* targetName = name ? std::get_if<std::string>(&*name) : nullptr;
    if (targetName == nullptr || *targetName == kNoTarget) return;
    if (SceneObject* found = SceneObject::Find(*targetName)) {
        UpdateSetting("target", found, camera);
    } else {
        Log::Warning("[CameraManager] Target " + *targetName + " of the set " + std::string(aSetting) +
                     " not found.");
    }
}

void CameraManager::UpdateSetting(std::string_view aSetting, const CameraSettingValue& aValue) {
    if (SceneObject* camera = activeCamera()) UpdateSetting(aSetting, aValue, *camera);
}

// Looks in CameraData first and then in the follow settings, so a name present in both would reach
// CameraData. A value of the wrong type is logged and changes nothing, while an unknown name is
// ignored silently. For example, "fov" accepts the integer 60 as 60.0, but "lerp" refuses the
// integer 1 because it is a bool.
void CameraManager::UpdateSetting(std::string_view aSetting, const CameraSettingValue& aValue,
                                  SceneObject& aCamera) {
    CameraScript* script = ScriptOf(aCamera);
    if (script == nullptr) return;
    if (const auto* field = CameraData::Named().Find(aSetting)) {
        if (!field->set(script->cameraData, aValue)) WrongType(aSetting, aValue);
        return;
    }
    // Follow settings can be changed only in the Follow state. Code that changes both must
    // therefore set "state" to Follow first, or the other value is dropped.
    if (script->cameraData.state != CameraStates::Follow) return;
    if (const auto* field = CameraSettingsFollow::Named().Find(aSetting)) {
        if (!field->set(script->follow, aValue)) WrongType(aSetting, aValue);
    }
}

std::optional<CameraSettingValue> CameraManager::GetSetting(std::string_view aSetting) {
    SceneObject* camera = activeCamera();
    if (camera == nullptr) return std::nullopt;
    return GetSetting(aSetting, *camera);
}

// Searches in the same order as UpdateSetting. An empty result can mean no camera script, an
// unknown name, or a follow setting asked for in another state.
std::optional<CameraSettingValue> CameraManager::GetSetting(std::string_view aSetting, SceneObject& aCamera) {
    const CameraScript* script = ScriptOf(aCamera);
    if (script == nullptr) return std::nullopt;
    if (const auto* field = CameraData::Named().Find(aSetting)) return field->get(script->cameraData);
    if (script->cameraData.state != CameraStates::Follow) return std::nullopt;
    if (const auto* field = CameraSettingsFollow::Named().Find(aSetting)) return field->get(script->follow);
    return std::nullopt;
}

void CameraManager::AllowInput(bool aState) {
    if (SceneObject* camera = activeCamera()) AllowInput(*camera, aState);
}

void CameraManager::AllowInput(SceneObject& aCamera, bool aState) {
    CameraScript* script = ScriptOf(aCamera);
    if (script == nullptr) return;
    script->cameraData.allowInput = aState;
    // Runs on every call, whether input is switched on or off and even if the flag was already so.
    script->Reset();
}

void CameraManager::SetPostProcessingEffects(bool aState) {
    if (SceneObject* camera = activeCamera()) SetPostProcessingEffects(*camera, aState);
}

void CameraManager::SetPostProcessingEffects(SceneObject& aCamera, bool aState) {
    if (!HasCameras()) return;
    // Switches every effect on the object, not just the first.
    for (platform::PostProcessing* effect : aCamera.GetComponents<platform::PostProcessing>()) {
        effect->SetEnabled(aState);
    }
}

void CameraManager::SetCullingDistances(std::string_view aQualitySetting) {
    if (SceneObject* camera = activeCamera()) SetCullingDistances(*camera, aQualitySetting);
}

void CameraManager::SetCullingDistances(SceneObject& aCamera, std::string_view /*aQualitySetting*/) {
    if (!HasCameras()) return;
    platform::Camera* camera = aCamera.GetComponent<platform::Camera>();
    if (camera == nullptr) return;
    camera->layerCullSpherical = true;
    // One table serves every quality: the low-quality distances keep the city cheap to draw.
    Log::Info("[CameraManager] SetCullingDistances. Quality = Fastest");
    // All 32 entries are replaced at once, and layers without an entry in the table get 0. The
    // layer number is used as an index without a check, so the table must keep to 0 through 31.
    std::array<float, 32> distances{};
    for (const CullingDistance& layer : kCullingDistances)
        distances[static_cast<std::size_t>(layer.layer)] = layer.distance;
    camera->layerCullDistances = distances;
}

// Leaves out cameras that are gone. The pointers do not own the objects, so they should not be
// kept beyond their lifetime.
std::vector<SceneObject*> CameraManager::cameraList() {
    std::vector<SceneObject*> cameras;
    for (const auto& camera : pCameraList) {
        if (SceneObject* live = camera.Get()) cameras.push_back(live);
    }
    return cameras;
}

SceneObject* CameraManager::activeCamera() { return pActiveCamera.Get(); }
CameraScript* CameraManager::activeCameraScript() { return pActiveCameraScript.Get(); }

// Null without an active camera script; otherwise it points into the script and is valid only as
// long as that is.
CameraData* CameraManager::activeCameraData() {
    CameraScript* script = pActiveCameraScript.Get();
    return script ? &script->cameraData : nullptr;
}

CameraScript* CameraManager::ScriptOf(SceneObject& aCamera) {
    // The active camera's script is already known, so no component search is needed. Any other
    // object is searched, and one without a camera script gives null.
    if (&aCamera == pActiveCamera.Get()) return pActiveCameraScript.Get();
    return aCamera.GetComponent<CameraScript>();
}

// An entry whose object is gone does not count, so the answer can be false although the list is
// not empty. It is also false after Reset until Initialize runs again.
bool CameraManager::HasCameras() {
    return pInitialized &&
           std::any_of(pCameraList.begin(), pCameraList.end(),
                       [](const platform::Ref<SceneObject>& aCamera) { return bool(aCamera); });
}
