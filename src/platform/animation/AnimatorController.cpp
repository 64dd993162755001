/*
 * Builds animator controllers from JSON documents and caches them by path. Load finds the
 * document's file, parses it and passes it through Parse to a Reader, which fills one controller:
 * parameters and clips first, then the root bone, then the layers. That order matters because
 * layers name parameters and clips, and those names are turned into indices as they are read.
 * Clips, root bone and layer masks share one bone numbering, given out at first mention. A mistake
 * in the document throws an error naming its place; Load logs it, calls for the application to
 * quit and keeps a null result.
 */
#include "platform/animation/AnimatorController.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

// A place in the document being read, for messages: "Animations/X.json: /layers/0/default: ...".
struct Place {
    // Only a reference, so the document's name must outlive every Place made from it. The pointer
    // is an own copy, which lets At extend it without changing the parent.
    const std::string& document;
    std::string pointer;

    Place At(std::string_view aName) const { return {document, pointer + "/" + std::string(aName)}; }
    Place At(std::size_t aIndex) const { return {document, pointer + "/" + std::to_string(aIndex)}; }
    // The noreturn mark matters to the callers: they use a value straight after its check, and
    // StateIndex ends in a Fail with no return after it.
    [[noreturn]] void Fail(const std::string& aWhat) const {
        throw AnimatorControllerError(document + ": " + (pointer.empty() ? "/" : pointer) + ": " + aWhat);
    }
};

// A missing member is reported at the object that lacks it, while a member of the wrong type is
// reported at its own place by the helpers below. The result refers into the document and is not a
// copy.
const JsonValue& Member(const JsonValue& aObject, std::string_view aName, const Place& aPlace) {
    if (!aObject.IsObject()) aPlace.Fail("expected an object");
    const JsonValue* value = aObject.Find(aName);
    if (!value) aPlace.Fail("\"" + std::string(aName) + "\" is missing");
    return *value;
}

const std::string& String(const JsonValue& aValue, const Place& aPlace) {
    if (!aValue.IsString()) aPlace.Fail("expected a string");
    return aValue.AsString();
}

// Narrowed to float, the type in which times, weights and keys are kept here.
float Number(const JsonValue& aValue, const Place& aPlace) {
    if (!aValue.IsNumber()) aPlace.Fail("expected a number");
    return static_cast<float>(aValue.AsFloat());
}

const JsonValue::Array& Array(const JsonValue& aValue, const Place& aPlace) {
    if (!aValue.IsArray()) aPlace.Fail("expected an array");
    return aValue.AsArray();
}

// Exactly three numbers are required; a bad one is reported by its own index, such as ".../1" for
// the second.
Vector3 Three(const JsonValue& aValue, const Place& aPlace) {
    const auto& items = Array(aValue, aPlace);
    if (items.size() != 3) aPlace.Fail("expected three numbers");
    return {Number(items[0], aPlace.At(0)), Number(items[1], aPlace.At(1)), Number(items[2], aPlace.At(2))};
}

// Holds references to the document, its name and the controller, so all three must outlive it.
// Items are only appended to the controller's lists, so an index handed out earlier stays right
// while reading goes on. An error leaves the controller half filled; Parse then never returns it.
class Reader {
public:
    Reader(const JsonValue& aDocument, const std::string& aName, AnimatorController& aOut)
        : pDocument(aDocument), pName(aName), pOut(aOut) {}

    void Read() {
        // An unknown top-level member is an error and not skipped, so a misspelt optional
        // "rootBone" is noticed.
        const Place top{pName, ""};
        if (!pDocument.IsObject()) top.Fail("a controller is an object");
        for (const JsonMember& member : pDocument.AsObject())
            if (member.name != "parameters" && member.name != "layers" && member.name != "clips" &&
                member.name != "rootBone")
                top.At(member.name).Fail("unknown member (parameters, layers, clips, rootBone)");
        // Parameters and clips must both be complete before the layers: conditions and blend axes
        // look up parameters, and states look up clips. Their names are not resolved again later.
        ReadParameters(Member(pDocument, "parameters", top), top.At("parameters"));
        ReadClips(Member(pDocument, "clips", top), top.At("clips"));
        // The root bone may be one that no clip moves; Bone then adds it to the list.
        if (const JsonValue* root = pDocument.Find("rootBone"))
            pOut.rootBone = Bone(String(*root, top.At("rootBone")));
        const Place layers = top.At("layers");
        const auto& list = Array(Member(pDocument, "layers", top), layers);
        if (list.empty()) layers.Fail("a controller needs at least one layer");
        for (std::size_t i = 0; i < list.size(); ++i) ReadLayer(list[i], layers.At(i));
    }

private:
    // Gives a bone's index, adding the bone at first mention. The offered index is the present
    // size of the list, and emplace ignores it for a known name: "Hips", "Spine", "Hips" give 0,
    // 1, 0. The map and the list must grow together, or later indices would point at the wrong
    // names.
    int Bone(const std::string& aName) {
        const auto [at, added] = pBones.emplace(aName, static_cast<int>(pOut.bones.size()));
        if (added) pOut.bones.push_back(aName);
        return at->second;
    }

    void ReadParameters(const JsonValue& aList, const Place& aPlace) {
        const auto& list = Array(aList, aPlace);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Place at = aPlace.At(i);
            AnimatorParameter parameter;
            parameter.name = String(Member(list[i], "name", at), at.At("name"));
            const std::string& type = String(Member(list[i], "type", at), at.At("type"));
            if (type == "Float") parameter.type = AnimatorParameterType::Float;
            else if (type == "Bool") parameter.type = AnimatorParameterType::Bool;
            else if (type == "Trigger") parameter.type = AnimatorParameterType::Trigger;
            else at.At("type").Fail("a parameter is a Float, a Bool or a Trigger");
            // Values of all types are stored as floats, true as 1 and false as 0. A number is
            // taken as it stands, whatever the parameter's type.
            if (const JsonValue* value = list[i].Find("default")) {
                if (value->IsBool()) parameter.defaultValue = value->AsBool() ? 1.0f : 0.0f;
                else parameter.defaultValue = Number(*value, at.At("default"));
            }
            // Looked up before the parameter is appended, since afterwards it would find itself.
            if (pOut.FindParameter(parameter.name) >= 0)
                at.At("name").Fail("\"" + parameter.name + "\" is declared twice");
            pOut.parameters.push_back(std::move(parameter));
        }
    }

    // Reads one bone's keys for one channel. aConvert turns the three numbers into the stored
    // type, so rotations and plain vectors share the same checks. Keys are returned in the
    // document's order.
    template <class V, class Convert>
    std::vector<AnimationClip::Key<V>> ReadKeys(const JsonValue& aKeys, const Place& aPlace, Convert aConvert,
                                                float aLength) {
        std::vector<AnimationClip::Key<V>> keys;
        const auto& list = Array(aKeys, aPlace);
        if (list.empty()) aPlace.Fail("a track needs at least one key");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Place at = aPlace.At(i);
            const auto& key = Array(list[i], at);
            if (key.size() != 2) at.Fail("a key is [time, [x, y, z]]");
            const float time = Number(key[0], at.At(0));
            // The small allowance lets a key at the very end pass despite rounding: in a clip of
            // length 0.5, a time of 0.50005 is accepted and 0.51 is refused. The accepted time is
            // kept as written and not clamped.
            if (time < 0.0f || time > aLength + 1e-4f) at.At(0).Fail("the time is outside the clip");
            keys.push_back({time, aConvert(Three(key[1], at.At(1)))});
        }
        return keys;
    }

    void ReadClips(const JsonValue& aClips, const Place& aPlace) {
        if (!aClips.IsObject()) aPlace.Fail("expected an object of clips by name");
        for (const JsonMember& member : aClips.AsObject()) {
            const Place at = aPlace.At(member.name);
            const JsonValue& source = member.value;
            AnimationClip clip;
            clip.name = member.name;
            // Length is read ahead of the other members because key and event times are checked
            // against it, wherever it stands in the document. This call also proves that the
            // source is an object, which the loop over its members relies on.
            clip.length = Number(Member(source, "length", at), at.At("length"));
            // Written as a negation, the test also refuses NaN, which a test for 0 or less would
            // let through.
            if (!(clip.length > 0.0f)) at.At("length").Fail("a clip's length is more than 0");
            if (const JsonValue* loop = source.Find("loop")) {
                if (!loop->IsBool()) at.At("loop").Fail("expected true or false");
                clip.loop = loop->AsBool();
            }
            // Maps a bone's index to its track's place within this clip. A bone listed under both
            // "rotations" and "positions" thus gets one track holding both key lists.
            std::map<int, std::size_t> trackOf;
            auto track = [&](const std::string& aBone) -> AnimationClip::Track& {
                const int bone = Bone(aBone);
                // The track's index is the size before the push, so it is right only because the
                // push follows at once for a new bone.
                const auto [found, added] = trackOf.emplace(bone, clip.tracks.size());
                if (added) clip.tracks.push_back({bone, {}, {}, {}});
                return clip.tracks[found->second];
            };
            // Channels may come in any order; the first one to name a bone creates its track, and
            // later ones fill in further key lists.
            for (const JsonMember& channel : source.AsObject()) {
                const Place where = at.At(channel.name);
                if (channel.name == "length" || channel.name == "loop") continue;
                if (channel.name == "events") {
                    ReadEvents(channel.value, where, clip);
                    continue;
                }
                if (channel.name != "rotations" && channel.name != "positions" && channel.name != "scales")
                    where.Fail("unknown member (length, loop, rotations, positions, scales, events)");
                if (!channel.value.IsObject()) where.Fail("expected an object of key lists by bone");
                for (const JsonMember& bone : channel.value.AsObject()) {
                    // This reference is good only until another track is added, which may move the
                    // vector's items. Reading the keys adds none, so it holds through the
                    // assignments below.
                    AnimationClip::Track& keys = track(bone.name);
                    const Place place = where.At(bone.name);
                    if (channel.name == "rotations")
                        keys.rotations = ReadKeys<Quaternion>(
                            bone.value, place, [](Vector3 aEuler) { return Quaternion::Euler(aEuler); },
                            clip.length);
                    else if (channel.name == "positions")
                        keys.positions = ReadKeys<Vector3>(
                            bone.value, place, [](Vector3 aValue) { return aValue; }, clip.length);
                    else
                        keys.scales = ReadKeys<Vector3>(
                            bone.value, place, [](Vector3 aValue) { return aValue; }, clip.length);
                }
            }
            // Called once all tracks and events are in, and before the clip is moved into the
            // controller.
            clip.Finish();
            pOut.clips.push_back(std::move(clip));
        }
    }

    // Event times are in the clip's own time, with the same allowance at the end as keys. The
    // clip's length must therefore be set before this is called.
    void ReadEvents(const JsonValue& aEvents, const Place& aPlace, AnimationClip& aClip) {
        const auto& list = Array(aEvents, aPlace);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Place at = aPlace.At(i);
            AnimationEvent event;
            event.time = Number(Member(list[i], "time", at), at.At("time"));
            if (event.time < 0.0f || event.time > aClip.length + 1e-4f)
                at.At("time").Fail("the time is outside the clip");
            event.function = String(Member(list[i], "function", at), at.At("function"));
            if (const JsonValue* parameter = list[i].Find("parameter"))
                event.parameter = String(*parameter, at.At("parameter"));
            aClip.events.push_back(std::move(event));
        }
    }

    // Resolves a parameter's name to its index. Blend axes pass true for aFloat because they need
    // a Float; conditions pass false and take a parameter of any type.
    int Parameter(const JsonValue& aName, const Place& aPlace, bool aFloat) {
        const std::string& name = String(aName, aPlace);
        const int index = pOut.FindParameter(name);
        if (index < 0) aPlace.Fail("no parameter is called \"" + name + "\"");
        if (aFloat && pOut.parameters[static_cast<std::size_t>(index)].type != AnimatorParameterType::Float)
            aPlace.Fail("\"" + name + "\" is not a Float");
        return index;
    }

    // Reads a state as either a blend or a single clip. When "blend" is present it decides, and
    // "clip" is not looked at.
    void ReadState(const JsonValue& aState, const Place& aPlace, AnimatorLayer& aLayer) {
        AnimatorState state;
        state.name = String(Member(aState, "name", aPlace), aPlace.At("name"));
        if (const JsonValue* speed = aState.Find("speed")) state.speed = Number(*speed, aPlace.At("speed"));
        if (const JsonValue* interruptible = aState.Find("interruptible")) {
            if (!interruptible->IsBool()) aPlace.At("interruptible").Fail("expected true or false");
            state.interruptible = interruptible->AsBool();
        }
        if (const JsonValue* blend = aState.Find("blend")) {
            const Place at = aPlace.At("blend");
            state.blendX = Parameter(Member(*blend, "x", at), at.At("x"), true);
            state.blendY = Parameter(Member(*blend, "y", at), at.At("y"), true);
            const Place motions = at.At("motions");
            const auto& list = Array(Member(*blend, "motions", at), motions);
            if (list.empty()) motions.Fail("a blend needs at least one motion");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Place m = motions.At(i);
                BlendMotion motion;
                // Several motions may use the same clip; each has its own point on the plane
                // spanned by the two blend parameters.
                motion.clip = ClipIndex(Member(list[i], "clip", m), m.At("clip"));
                const auto& point = Array(Member(list[i], "at", m), m.At("at"));
                if (point.size() != 2) m.At("at").Fail("expected two numbers");
                motion.at = {Number(point[0], m.At("at").At(0)), Number(point[1], m.At("at").At(1))};
                state.motions.push_back(motion);
            }
        } else {
            // The member must be there, but may be null: that makes a state without a clip, and
            // the index keeps its initial value.
            const JsonValue& clip = Member(aState, "clip", aPlace);
            if (!clip.IsNull()) state.clip = ClipIndex(clip, aPlace.At("clip"));
        }
        // State names must be unique within their layer only; another layer may use the same name.
        // The check runs before the state is appended, so it does not meet itself.
        for (const AnimatorState& other : aLayer.states)
            if (other.name == state.name) aPlace.At("name").Fail("\"" + state.name + "\" is declared twice");
        aLayer.states.push_back(std::move(state));
    }

    int ClipIndex(const JsonValue& aName, const Place& aPlace) {
        const std::string& name = String(aName, aPlace);
        const int index = pOut.FindClip(name);
        if (index < 0) aPlace.Fail("no clip is called \"" + name + "\"");
        return index;
    }

    // Looks only in the given layer, so a transition cannot lead to another one. With aAny set,
    // "Any" gives -1, meaning no particular source state; that is tested before the names, so
    // "Any" as a source never means a state called so. As a target it is looked up like other
    // names.
    int StateIndex(const AnimatorLayer& aLayer, const JsonValue& aName, const Place& aPlace, bool aAny) {
        const std::string& name = String(aName, aPlace);
        if (aAny && name == "Any") return -1;
        for (std::size_t i = 0; i < aLayer.states.size(); ++i)
            if (aLayer.states[i].name == name) return static_cast<int>(i);
        aPlace.Fail("no state is called \"" + name + "\"");
    }

    // Needs the layer's states to be complete, which lets a transition name a state declared after
    // others that lead to it.
    void ReadTransition(const JsonValue& aSource, const Place& aPlace, AnimatorLayer& aLayer) {
        AnimatorTransition transition;
        transition.from = StateIndex(aLayer, Member(aSource, "from", aPlace), aPlace.At("from"), true);
        transition.to = StateIndex(aLayer, Member(aSource, "to", aPlace), aPlace.At("to"), false);
        if (const JsonValue* exit = aSource.Find("exitTime"))
            transition.exitTime = Number(*exit, aPlace.At("exitTime"));
        if (const JsonValue* duration = aSource.Find("duration")) {
            transition.duration = Number(*duration, aPlace.At("duration"));
            if (transition.duration < 0.0f) aPlace.At("duration").Fail("a duration is 0 or more");
        }
        const JsonValue* when = aSource.Find("when");
        // A negative exit time counts as none. Without "when" there would then be nothing to start
        // the transition, so it is refused.
        if (!when && transition.exitTime < 0.0f)
            aPlace.Fail("a transition needs a condition (\"when\") or an \"exitTime\"");
        if (when) {
            const Place conditions = aPlace.At("when");
            const auto& list = Array(*when, conditions);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Place at = conditions.At(i);
                const auto& parts = Array(list[i], at);
                if (parts.size() < 2) at.Fail("a condition is [parameter, test, values...]");
                AnimatorCondition condition;
                condition.parameter = Parameter(parts[0], at.At(0), false);
                const std::string& test = String(parts[1], at.At(1));
                using Test = AnimatorCondition::Test;
                // How many values the test takes after its name. In the chain below the comma
                // joins two assignments into one statement, so both belong to their branch.
                std::size_t values = 0;
                if (test == "True") condition.test = Test::True;
                else if (test == "False") condition.test = Test::False;
                else if (test == "Trigger") condition.test = Test::Trigger;
                else if (test == "Greater") condition.test = Test::Greater, values = 1;
                else if (test == "Less") condition.test = Test::Less, values = 1;
                else if (test == "Between") condition.test = Test::Between, values = 2;
                else at.At(1).Fail("\"" + test + "\" is not a comparison");
                // The parameter and the test are the first two parts. ["Speed", "Between", 0.1, 2]
                // has 4 parts, which matches 2 + 2, and sets a to 0.1 and b to 2; with one value
                // left out it fails here, before parts[3] is touched.
                if (parts.size() != 2 + values)
                    at.Fail("\"" + test + "\" takes " + std::to_string(values) + " value(s)");
                if (values >= 1) condition.a = Number(parts[2], at.At(2));
                if (values == 2) condition.b = Number(parts[3], at.At(3));
                transition.when.push_back(condition);
            }
        }
        // Transitions keep the document's order, which matters because the animator takes the
        // first one that holds.
        aLayer.transitions.push_back(std::move(transition));
    }

    void ReadLayer(const JsonValue& aSource, const Place& aPlace) {
        AnimatorLayer layer;
        layer.name = String(Member(aSource, "name", aPlace), aPlace.At("name"));
        if (const JsonValue* weight = aSource.Find("weight"))
            layer.weight = Number(*weight, aPlace.At("weight"));
        const Place states = aPlace.At("states");
        const auto& list = Array(Member(aSource, "states", aPlace), states);
        if (list.empty()) states.Fail("a layer needs at least one state");
        // All states come first: the default state and the transitions are found by name among
        // them.
        for (std::size_t i = 0; i < list.size(); ++i) ReadState(list[i], states.At(i), layer);
        layer.defaultState =
            StateIndex(layer, Member(aSource, "default", aPlace), aPlace.At("default"), false);
        if (const JsonValue* transitions = aSource.Find("transitions")) {
            const auto& items = Array(*transitions, aPlace.At("transitions"));
            for (std::size_t i = 0; i < items.size(); ++i)
                ReadTransition(items[i], aPlace.At("transitions").At(i), layer);
        }
        // Bone indices are kept aside because the flags cannot have their final size yet: a later
        // layer's mask may still add bones.
        std::vector<int> masked;
        if (const JsonValue* mask = aSource.Find("mask")) {
            // An empty mask list is not the same as no mask: it marks the layer as masked with
            // every flag false, while a layer without the member keeps no flags at all.
            layer.masked = true;
            const auto& names = Array(*mask, aPlace.At("mask"));
            for (std::size_t i = 0; i < names.size(); ++i)
                masked.push_back(Bone(String(names[i], aPlace.At("mask").At(i))));
        }
        // Pushed for unmasked layers too, so that the list at index l belongs to layer l.
        pLayerMasks.push_back(std::move(masked));
        pOut.layers.push_back(std::move(layer));
        // Masks are sized once every bone is known (after the last layer).
        for (std::size_t l = 0; l < pOut.layers.size(); ++l) {
            // The loop runs after each layer, over all layers so far, and the last run leaves the
            // final sizes. If layer 0 was given 20 flags and layer 1's mask names a 21st bone,
            // layer 0 is rebuilt with 21 flags, the new one false.
            AnimatorLayer& each = pOut.layers[l];
            if (!each.masked) continue;
            each.mask.assign(pOut.bones.size(), false);
            for (const int bone : pLayerMasks[l]) each.mask[static_cast<std::size_t>(bone)] = true;
        }
    }

    const JsonValue& pDocument;
    const std::string& pName;
    AnimatorController& pOut;
    // Index by name for the bones already in the controller's list, so a mention does not search
    // that list.
    std::map<std::string, int> pBones;
    std::vector<std::vector<int>> pLayerMasks;
};

// A static inside a function is built at its first use, so the cache also works when called during
// the start-up of other static objects.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

}  // namespace

// Returns -1 for an unknown name. The Reader calls this on the half-filled controller too, to find
// duplicates and resolve names.
int AnimatorController::FindParameter(std::string_view aName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == aName) return static_cast<int>(i);
    return -1;
}

// A layer out of range gives -1, just like an unknown name, so callers need only one test.
int AnimatorController::FindState(int aLayer, std::string_view aName) const {
    if (aLayer < 0 || aLayer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<std::size_t>(aLayer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == aName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view aName) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == aName) return static_cast<int>(i);
    return -1;
}

// Works without files or the cache: aName serves only as the controller's path and in error
// messages. Errors are thrown to the caller, and the unfinished controller is freed on the way.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const JsonValue& aDocument,
                                                                    const std::string& aName) {
    auto controller = std::make_shared<AnimatorController>();
    controller->path = aName;
    Reader(aDocument, aName, *controller).Read();
    return controller;
}

// Returns null when there is no such document or it is faulty. The extension is not part of aPath
// or of the cache key: "Tolvek/Tolvek_Controller" is kept as
// "Animations/Tolvek/Tolvek_Controller", while the controller's own path ends in ".json".
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view aPath) {
    const std::string path = "Animations/" + std::string(aPath);
    const auto cached = Cache().find(path);
    // The entry found may be null from an earlier failed load; it is returned as it is, without
    // another search or message.
    if (cached != Cache().end()) return cached->second;
    std::shared_ptr<const AnimatorController> controller;
    const auto file = Resources::Locate(path, {".json"});
    if (!file) {
        // A missing controller is only a warning and the program goes on, unlike a faulty one
        // below.
        Log::Warning("[AnimatorController] No controller at " + path + ".");
    } else {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        try {
            // Parsing the text and reading the controller throw different errors: the first knows
            // a line, the second a place within the document. In both cases the assignment does
            // not happen and the controller stays null.
            controller = Parse(ParseJson(text.str()), path + ".json");
        } catch (const JsonError& error) {
            Log::Error("[AnimatorController] " + path + ".json: line " + std::to_string(error.Line()) + ": " +
                       error.what());
            Application::Quit(1);
        } catch (const AnimatorControllerError& error) {
            Log::Error(std::string("[AnimatorController] ") + error.what());
            Application::Quit(1);
        }
    }
    // Null is stored as well, so a missing file is searched for and reported once until the cache
    // is cleared. The cache shares ownership, which keeps a controller loaded after its last
    // animator is gone.
    Cache().emplace(path, controller);
    return controller;
}

// Drops only the cache's share: animators holding a controller keep it. The next Load of the same
// path reads the file again and makes a separate object.
void AnimatorController::ClearCache() { Cache().clear(); }

}  // namespace platform
