/*
 * Checks animation sources written in terms of bone roles and writes one controller per character,
 * with the roles replaced by that character's bones. BuildControllers reads the sources in sorted
 * order and, for each, collects the parameters, checks the layers against them and only then
 * resolves every character. The checks that do not depend on a character thus run once, before any
 * controller of that source is written. Resolve relies on them: it reads members without testing
 * again that they exist. Bone names can be checked only there, since they differ between
 * characters.
 */
#include "Animations.h"

#include <algorithm>
#include <vector>

#include "content/Content.h"

namespace modelkit {

namespace fs = std::filesystem;
using content::Json;
using content::Where;

namespace {

const std::set<std::string> kParameterTypes{"Float", "Bool", "Trigger"};
const std::set<std::string> kComparisons{"True", "False", "Trigger", "Greater", "Less", "Between"};

// One entry of a source's "characters", which BoneName and Resolve use to fill in the roles and
// event parameters.
struct Character {
    std::string bones;   // bone prefix: "EnemySuit" names "EnemySuit R Hand"
    std::string sounds;  // replaces "{S}" in event parameters
    std::string hand;    // replaces "{H}" in bone roles
    std::map<std::string, std::string> rename;
};

std::string Replace(std::string aText, const std::string& aFrom, const std::string& aTo) {
    // The search goes on behind the inserted text, so a replacement that contains aFrom is not
    // replaced again. aFrom must not be empty, or the loop would not end.
    for (std::size_t at = aText.find(aFrom); at != std::string::npos; at = aText.find(aFrom, at + aTo.size()))
        aText.replace(at, aFrom.size(), aTo);
    return aText;
}

// With the prefix "EnemySuit" and the hand "R", the role "{O} Hand" becomes "L Hand" and then
// "EnemySuit L Hand".
std::string BoneName(const Character& aCharacter, const std::string& aRole) {
    // {H}: the hand the character aims with, {O}: the other one.
    const std::string role =
        Replace(Replace(aRole, "{H}", aCharacter.hand), "{O}", aCharacter.hand == "R" ? "L" : "R");
    // The lookup comes after the hands are filled in, so rename keys carry the actual letter, as
    // in "R Hand", not "{H} Hand". A renamed bone is taken as written, without the prefix.
    const auto renamed = aCharacter.rename.find(role);
    return renamed != aCharacter.rename.end() ? renamed->second : aCharacter.bones + " " + role;
}

// The parameters by name and type; fails on a repeated name or an unknown type.
std::map<std::string, std::string> Parameters(const Json& aSource, const Where& aWhere) {
    std::map<std::string, std::string> parameters;
    // A missing member makes at() throw a Json exception, which BuildControllers reports with the
    // name of the source.
    const Json& list = aSource.at("parameters");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Where where = aWhere.At("parameters").At(i);
        const std::string& name = content::ReadString(list[i].at("name"), where.At("name"));
        const std::string& type = content::ReadString(list[i].at("type"), where.At("type"));
        if (!kParameterTypes.count(type))
            where.At("type").Fail("a parameter is a Float, a Bool or a Trigger");
        // emplace leaves an existing entry alone and returns false, which is how a repeated name
        // is noticed.
        if (!parameters.emplace(name, type).second)
            where.At("name").Fail("\"" + name + "\" is declared twice");
    }
    return parameters;
}

// A 2D blend: two Float parameters and clips placed in their plane.
void CheckBlend(const Json& aBlend, const Where& aWhere, const Json& aClips,
                const std::map<std::string, std::string>& aParameters) {
    content::CheckMembers(aBlend, aWhere, {"x", "y", "motions"});
    for (const char* axis : {"x", "y"}) {
        const std::string& name = content::ReadString(aBlend.at(axis), aWhere.At(axis));
        const auto found = aParameters.find(name);
        // Being declared is not enough: a Bool or Trigger has no range of values to place along an
        // axis.
        if (found == aParameters.end() || found->second != "Float")
            aWhere.At(axis).Fail("\"" + name + "\" is not a Float parameter");
    }
    const Json& motions = aBlend.at("motions");
    if (!motions.is_array() || motions.empty()) aWhere.At("motions").Fail("a blend needs motions");
    for (std::size_t m = 0; m < motions.size(); ++m) {
        const Where at = aWhere.At("motions").At(m);
        const std::string& clip = content::ReadString(motions[m].at("clip"), at.At("clip"));
        if (!aClips.contains(clip)) at.At("clip").Fail("no clip is called \"" + clip + "\"");
        if (!motions[m].at("at").is_array() || motions[m]["at"].size() != 2)
            at.At("at").Fail("expected two numbers");
    }
}

// Checks one source's layers by name: clips against the source's clips, conditions against
// aParameters, and transitions against the states of their own layer. A transition cannot lead
// into another layer.
void CheckLayers(const Json& aSource, const Where& aWhere,
                 const std::map<std::string, std::string>& aParameters) {
    const Json& clips = aSource.at("clips");
    const Json& layers = aSource.at("layers");
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const Where layer = aWhere.At("layers").At(l);
        std::set<std::string> states;
        // The at() here proves that "states" exists. The plain [] below needs that, because on a
        // constant Json it does not check for a missing key.
        for (std::size_t s = 0; s < layers[l].at("states").size(); ++s) {
            const Json& state = layers[l]["states"][s];
            const Where where = layer.At("states").At(s);
            states.insert(content::ReadString(state.at("name"), where.At("name")));
            if (state.contains("blend")) {
                CheckBlend(state["blend"], where.At("blend"), clips, aParameters);
                // A blended state takes its clips from the blend's motions, so it needs no "clip"
                // of its own.
                continue;
            }
            // The member must be present but may be null, for a state that plays no clip.
            if (!state.at("clip").is_null() &&
                !clips.contains(content::ReadString(state["clip"], where.At("clip"))))
                where.At("clip").Fail("no clip is called \"" + state["clip"].get<std::string>() + "\"");
        }
        // Tested after the loop above has gathered all states, so the default and the transitions
        // may name a state from anywhere in the list.
        if (!states.count(content::ReadString(layers[l].at("default"), layer.At("default"))))
            layer.At("default").Fail("the default state is not a state of the layer");
        const Json& transitions = layers[l].at("transitions");
        for (std::size_t t = 0; t < transitions.size(); ++t) {
            const Json& transition = transitions[t];
            const Where where = layer.At("transitions").At(t);
            const std::string& from = content::ReadString(transition.at("from"), where.At("from"));
            // "Any" is accepted as a source without being declared. As a target it gets no such
            // exception and must be a real state.
            if (from != "Any" && !states.count(from))
                where.At("from").Fail("no state is called \"" + from + "\"");
            const std::string& to = content::ReadString(transition.at("to"), where.At("to"));
            if (!states.count(to)) where.At("to").Fail("no state is called \"" + to + "\"");
            if (!transition.contains("when") && !transition.contains("exitTime"))
                where.Fail("a transition needs a condition (\"when\") or an \"exitTime\"");
            // A transition with only an exit time has no conditions left to check.
            if (!transition.contains("when")) continue;
            for (std::size_t c = 0; c < transition["when"].size(); ++c) {
                const Json& condition = transition["when"][c];
                const Where at = where.At("when").At(c);
                // A condition is an array that starts with the parameter's name and the
                // comparison, such as ["Speed", "Greater", 0.1].
                const std::string& parameter = content::ReadString(condition.at(0), at.At(0));
                if (!aParameters.count(parameter))
                    at.At(0).Fail("no parameter is called \"" + parameter + "\"");
                const std::string& test = content::ReadString(condition.at(1), at.At(1));
                if (!kComparisons.count(test)) at.At(1).Fail("\"" + test + "\" is not a comparison");
            }
        }
    }
}

// The controller with the character's own bone names and sounds.
Json Resolve(const Json& aSource, const Character& aCharacter, const std::set<std::string>& aNames,
             const Where& aWhere) {
    Json controller;
    controller["parameters"] = aSource["parameters"];
    if (aSource.contains("rootBone")) {
        const std::string root = BoneName(aCharacter, aSource["rootBone"].get<std::string>());
        if (!aNames.count(root)) aWhere.At("rootBone").Fail("the template has no bone \"" + root + "\"");
        controller["rootBone"] = root;
    }
    controller["layers"] = aSource["layers"];
    for (Json& layer : controller["layers"]) {
        if (!layer.contains("mask")) continue;
        // Overwrites the roles in the copied layer; the loop at the end then checks the finished
        // names.
        for (Json& role : layer["mask"]) role = BoneName(aCharacter, role.get<std::string>());
    }
    // Starts as an object so that a source without clips yields {} and not null.
    Json clips = Json::object();
    for (const auto& [name, clip] : aSource["clips"].items()) {
        Json resolved{{"length", clip.at("length")}, {"loop", clip.at("loop")}};
        for (const char* channel : {"bones", "positions"}) {
            if (!clip.contains(channel)) continue;
            Json keys = Json::object();
            for (const auto& [role, frames] : clip[channel].items()) {
                const std::string bone = BoneName(aCharacter, role);
                if (!aNames.count(bone))
                    aWhere.At("clips").At(name).At(channel).At(role).Fail("the template has no bone \"" +
                                                                          bone + "\"");
                // Two roles can lead to the same bone, such as "{H} Hand" and "R Hand" for a
                // right-handed character; the one visited last then replaces the other's keys.
                keys[bone] = frames;
            }
            // The source's "bones" channel is called "rotations" in the controller. The comparison
            // goes through std::string because two character pointers would be compared by
            // address.
            resolved[channel == std::string("bones") ? "rotations" : "positions"] = keys;
        }
        if (clip.contains("events")) {
            Json events = clip["events"];
            // With the sounds "Robot", a parameter "{S}Step" becomes "RobotStep". Parameters
            // without the mark stay as they are.
            for (Json& event : events)
                event["parameter"] = Replace(event["parameter"], "{S}", aCharacter.sounds);
            resolved["events"] = events;
        }
        clips[name] = resolved;
    }
    controller["clips"] = clips;
    // Layers without a mask yield an empty array here and are passed over.
    for (Json& layer : controller["layers"])
        for (const Json& bone : layer.value("mask", Json::array()))
            if (!aNames.count(bone.get<std::string>()))
                aWhere.At("layers").Fail("the template has no bone \"" + bone.get<std::string>() + "\"");
    return controller;
}

}  // namespace

int BuildControllers(const fs::path& aSources, const TemplateNames& aTemplates, const fs::path& aOut) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(aSources))
        if (entry.path().extension() == ".json") sources.push_back(entry.path());
    // Directory order is not specified. Sorting makes the order of writing, and the error met
    // first, the same on every system.
    std::sort(sources.begin(), sources.end());
    int written = 0;
    for (const fs::path& file : sources) {
        const Json source = content::ReadJsonFile(file);
        const Where where{"animations/" + file.filename().string(), ""};
        content::CheckMembers(source, where, {"parameters", "layers", "clips", "characters", "rootBone"});
        // Missing members and wrong types surface as Json exceptions anywhere inside this block
        // and are turned into a failure that names the source. Controllers written before a
        // failure stay on disk.
        try {
            const auto parameters = Parameters(source, where);
            CheckLayers(source, where, parameters);
            for (const auto& [path, settings] : source.at("characters").items()) {
                const Where at = where.At("characters").At(path);
                content::CheckMembers(settings, at, {"bones", "sounds", "hand", "rename"});
                // Only "bones" is required; without the others a character has no sound prefix,
                // aims with the right hand and renames nothing.
                Character character{
                    settings.at("bones"), settings.value("sounds", ""), settings.value("hand", "R"), {}};
                if (settings.contains("rename"))
                    for (const auto& [role, name] : settings["rename"].items()) character.rename[role] = name;
                // The character "Tolvek/Tolvek" is looked up as "Tolvek/Tolvek_Prefab", so the
                // templates must be built before the controllers.
                const auto names = aTemplates.find(path + "_Prefab");
                if (names == aTemplates.end()) at.Fail("no template Prefabs/" + path + "_Prefab was built");
                const Json controller = Resolve(source, character, names->second, where);
                content::WriteFile(aOut, "Animations/" + path + "_Controller.json",
                                   content::Dump(controller, false));
                ++written;
            }
        } catch (const Json::exception& error) {
            where.Fail(std::string("a member is missing or of the wrong kind: ") + error.what());
        }
    }
    return written;
}

}  // namespace modelkit
