/*
 * Builds the tables that tie text names to members of the camera records. Fields() lists what a
 * record can take from a data dictionary, and Named() extends that list with members that only
 * code may reach by name. Each table is a local static, built on the first call and shared from
 * then on, so the references returned stay valid. A new member has to be added here before it can
 * be reached by name.
 */
#include "cameras/CameraData.h"

// Names the type a value holds now, for use in messages.
const char* CameraSettingTypeName(const CameraSettingValue& aValue) {
    // The order must match the alternatives of CameraSettingValue, because the variant's index
    // picks the name: a float has index 2, a scene object index 7. A new alternative needs its
    // name at the same place.
    static constexpr const char* kNames[] = {"bool",     "int",      "float", "string",
                                             "2-vector", "3-vector", "state", "scene object"};
    return kNames[aValue.index()];
}

const RecordFields<CameraData>& CameraData::Fields() {
    // The state is spelled as a word in the data, so it needs the list of names next to its
    // member.
    static const auto fields = RecordFields<CameraData>()
                                   .Add("allowInput", &CameraData::allowInput)
                                   .Add("id", &CameraData::id)
                                   .AddEnum<CameraStates>("state", &CameraData::state,
                                                          {{"None", CameraStates::None},
                                                           {"Follow", CameraStates::Follow},
                                                           {"Mimic", CameraStates::Mimic},
                                                           {"Free", CameraStates::Free}})
                                   .Add("settings", &CameraData::settings)
                                   .Add("useUnscaledDeltaTime", &CameraData::useUnscaledDeltaTime)
                                   .Add("deltaTime", &CameraData::deltaTime)
                                   .Add("lastframe", &CameraData::lastframe)
                                   .Add("currentframe", &CameraData::currentframe)
                                   .Add("myDelta", &CameraData::myDelta)
                                   .Add("shake", &CameraData::shake)
                                   .Add("shakeIntensity", &CameraData::shakeIntensity);
    return fields;
}

const CameraFieldTable<CameraData>& CameraData::Named() {
    // AddRecordFields skips enumerations, so the state is added by hand. By name it is therefore
    // read and written as a CameraStates value and not as a word.
    static const auto named =
        CameraFieldTable<CameraData>().AddRecordFields(Fields()).Add("state", &CameraData::state);
    return named;
}

// The object references and the layer mask are absent here and appear only in Named(), which is
// what keeps a camera set from touching them.
const RecordFields<CameraSettingsFollow>& CameraSettingsFollow::Fields() {
    using F = CameraSettingsFollow;
    static const auto fields = RecordFields<F>()
                                   .Add("parentToTarget", &F::parentToTarget)
                                   .Add("useTargetUp", &F::useTargetUp)
                                   .Add("previousUp", &F::previousUp)
                                   .Add("targetUpLerp", &F::targetUpLerp)
                                   .Add("targetName", &F::targetName)
                                   .Add("targetOffset", &F::targetOffset)
                                   .Add("lookAtOffset", &F::lookAtOffset)
                                   .Add("positionOffset", &F::positionOffset)
                                   .Add("lerpMultiplier", &F::lerpMultiplier)
                                   .Add("lerp", &F::lerp)
                                   .Add("fov", &F::fov)
                                   .Add("mouseSettings", &F::mouseSettings)
                                   .Add("rayCasting", &F::rayCasting);
    return fields;
}

const CameraFieldTable<CameraSettingsFollow>& CameraSettingsFollow::Named() {
    using F = CameraSettingsFollow;
    // The added members pick other overloads of Add: references travel as plain object pointers,
    // and the mask as a signed integer with the same bits. The default mask with bits 0, 13 and 14
    // reads as 24577. The members ray, rayHit and hit are in neither table, so they cannot be
    // reached by name.
    static const auto named = CameraFieldTable<F>()
                                  .AddRecordFields(Fields())
                                  .Add("target", &F::target)
                                  .Add("lookAt", &F::lookAt)
                                  .Add("position", &F::position)
                                  .Add("rayCastLayers", &F::rayCastLayers)
                                  .Add("cameraTarget", &F::cameraTarget)
                                  .Add("cameraLookAt", &F::cameraLookAt)
                                  .Add("cameraPosition", &F::cameraPosition);
    return named;
}

// There is no Named() for this record, so UpdateSetting and GetSetting do not reach its members.
// The running values x and y are listed too, so a data entry may give them.
const RecordFields<CameraMouseSettings>& CameraMouseSettings::Fields() {
    using M = CameraMouseSettings;
    static const auto fields = RecordFields<M>()
                                   .Add("invertMouse", &M::invertMouse)
                                   .Add("mouseLookX", &M::mouseLookX)
                                   .Add("mouseLookY", &M::mouseLookY)
                                   .Add("mouseLookYLimit", &M::mouseLookYLimit)
                                   .Add("mouseSensitivity", &M::mouseSensitivity)
                                   .Add("x", &M::x)
                                   .Add("y", &M::y);
    return fields;
}
