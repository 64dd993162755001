// The tween kinds and their document fields: every tween has the timing fields of VTweener and
// its own `from` and `to`.
#include "tweens/TweenKinds.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"
#include "tweens/VGradient.h"
#include "tweens/VTweenBlink.h"
#include "tweens/VTweenTransform.h"
#include "tweens/ValueTweens.h"

using platform::KindFields;
using platform::TypeRegistry;

namespace {

// Taking the concrete tween as T gives a field list bound to that class, so callers can chain T's
// own members onto the result. A timing field added here reaches each tween kind registered below.
template <class T>
KindFields<T> TweenerFields() {
    KindFields<T> fields;
    // The `.template` before AddEnum is required: the type of `fields` depends on T, and without
    // it the `<` would be read as less-than. The quoted style names are the texts a document uses,
    // independent of the enumerators' own names.
    fields.Add("tweenerVisible", &T::tweenerVisible)
        .template AddEnum<VTweener::Style>("playStyle", &T::playStyle,
                                           {{"Once", VTweener::Style::Once},
                                            {"Loop", VTweener::Style::Loop},
                                            {"PingPong", VTweener::Style::PingPong}})
        .Add("animationCurve", &T::animationCurve)
        .Add("duration", &T::duration)
        .Add("startDelay", &T::startDelay)
        .Add("ignoreTimescale", &T::ignoreTimescale)
        .Add("tweenTimer", &T::tweenTimer)
        .Add("reverse", &T::reverse)
        .Add("playing", &T::playing)
        .Add("resetAndPlayOnEnable", &T::resetAndPlayOnEnable);
    return fields;
}

// A tween of one value: the timing fields, `from` and `to`.
template <class T>
KindFields<T> ValueTweenFields() {
    // Starts from the shared timing list and extends it, so the timing fields are written down in
    // one place.
    KindFields<T> fields = TweenerFields<T>();
    // The field types are deduced from T's own members, so one template can serve tweens whose
    // `from` and `to` differ in type.
    fields.Add("from", &T::from).Add("to", &T::to);
    return fields;
}

// A tween between two marker objects.
template <class T>
KindFields<T> MarkerTweenFields() {
    KindFields<T> fields = TweenerFields<T>();
    // SceneObject is named explicitly because these two fields refer to objects in the scene;
    // ValueTweenFields registers the same two names as plain values.
    fields.template Add<platform::SceneObject>("from", &T::from)
        .template Add<platform::SceneObject>("to", &T::to);
    return fields;
}

}  // namespace

// The string, not the class name, is what a document asks for. A tween class missing from this
// list cannot be created by name through these registrations.
void RegisterTweenKinds() {
    // Options particular to one tween are chained after the shared fields, which keeps them out of
    // the other kinds.
    TypeRegistry::RegisterComponent<VTweenAlpha>(
        "VTweenAlpha", ValueTweenFields<VTweenAlpha>().Add("includeChildren", &VTweenAlpha::includeChildren));
    TypeRegistry::RegisterComponent<VTweenColor>(
        "VTweenColor", ValueTweenFields<VTweenColor>().Add("includeChildren", &VTweenColor::includeChildren));
    TypeRegistry::RegisterComponent<VTweenPosition>(
        "VTweenPosition",
        ValueTweenFields<VTweenPosition>().Add("relativeToObject", &VTweenPosition::relativeToObject));
    TypeRegistry::RegisterComponent<VTweenRotation>("VTweenRotation", ValueTweenFields<VTweenRotation>());
    TypeRegistry::RegisterComponent<VTweenScale>("VTweenScale", ValueTweenFields<VTweenScale>());
    TypeRegistry::RegisterComponent<VTweenSize>("VTweenSize", ValueTweenFields<VTweenSize>());
    TypeRegistry::RegisterComponent<VTweenWidth>("VTweenWidth", ValueTweenFields<VTweenWidth>());
    TypeRegistry::RegisterComponent<VTweenHeight>("VTweenHeight", ValueTweenFields<VTweenHeight>());
    TypeRegistry::RegisterComponent<VTweenFOV>("VTweenFOV", ValueTweenFields<VTweenFOV>());
    // Adds `from` and `to` itself instead of going through ValueTweenFields; a document sees the
    // same names either way, plus the two fields particular to blinking.
    TypeRegistry::RegisterComponent<VTweenBlink>(
        "VTweenBlink", TweenerFields<VTweenBlink>()
                           .Add("from", &VTweenBlink::from)
                           .Add("to", &VTweenBlink::to)
                           .Add("count", &VTweenBlink::count)
                           .Add("deactivateWhenDone", &VTweenBlink::deactivateWhenDone));
    // In a document `from` and `to` must name marker objects here, unlike in the value tweens
    // above.
    TypeRegistry::RegisterComponent<VTweenTransform>("VTweenTransform", MarkerTweenFields<VTweenTransform>());
    TypeRegistry::RegisterComponent<VTweenTransformCamera>("VTweenTransformCamera",
                                                           MarkerTweenFields<VTweenTransformCamera>());
    // Begins with an empty field list rather than TweenerFields, so a document can set its two
    // colours but no timing such as `duration`.
    TypeRegistry::RegisterComponent<VGradient>("VGradient", KindFields<VGradient>()
                                                                .Add("topColor", &VGradient::topColor)
                                                                .Add("bottomColor", &VGradient::bottomColor));
}
