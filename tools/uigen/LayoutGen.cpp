/*
 * Turns short JSON layout sources into full documents of named objects with component lists.
 * AddSource must have taken in all sources before Build runs, since it gathers their templates in
 * one shared pool. Build passes each root to Expand, which merges templates through Resolve and
 * multiplies repeated elements; Element then makes one object and calls Expand again for its label
 * and children. Colours, texts, sprites and motions are looked up in the tables given to the
 * constructor. The lookups use their result right after a failed check, so they rely on
 * Where::Fail not returning.
 */
#include "uigen/LayoutGen.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace layout {
namespace {

// Anchors and pivot as fractions of a rectangle, with y growing upwards, so the top edge is 1.
// Where min and max are equal on an axis the element is pinned there and keeps its own size; where
// they differ it stretches with its parent.
struct Preset {
    double minX, minY, maxX, maxY, pivotX, pivotY;
};

// The table is built on the first call. For example, "top-stretch" spans x from 0 to 1 and pins y
// at 1, with the pivot in the middle of the top edge.
const std::map<std::string, Preset>& Presets() {
    static const std::map<std::string, Preset> presets = {
        {"center", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
        {"top", {0.5, 1, 0.5, 1, 0.5, 1}},
        {"bottom", {0.5, 0, 0.5, 0, 0.5, 0}},
        {"left", {0, 0.5, 0, 0.5, 0, 0.5}},
        {"right", {1, 0.5, 1, 0.5, 1, 0.5}},
        {"top-left", {0, 1, 0, 1, 0, 1}},
        {"top-right", {1, 1, 1, 1, 1, 1}},
        {"bottom-left", {0, 0, 0, 0, 0, 0}},
        {"bottom-right", {1, 0, 1, 0, 1, 0}},
        {"stretch", {0, 0, 1, 1, 0.5, 0.5}},
        {"top-stretch", {0, 1, 1, 1, 0.5, 1}},
        {"bottom-stretch", {0, 0, 1, 0, 0.5, 0}},
        {"left-stretch", {0, 0, 0, 1, 0, 0.5}},
        {"right-stretch", {1, 0, 1, 1, 1, 0.5}},
        {"middle-stretch", {0, 0.5, 1, 0.5, 0.5, 0.5}},
        {"center-stretch", {0.5, 0, 0.5, 1, 0.5, 0.5}},
    };
    return presets;
}

// Element passes this list to CheckMembers, so a member that Element learns to read has to be
// added here as well.
const std::set<std::string> kElementMembers = {
    "name",    "active",     "at",     "pos",      "size",     "inset",      "anchors", "pivot",
    "use",     "repeat",     "image",  "sprite",   "fill",     "fillAmount", "raycast", "text",
    "literal", "type",       "color",  "align",    "bold",     "label",      "button",  "grid",
    "outline", "components", "tweens", "gradient", "children", "tag",        "note"};

// Names are compared exactly and written to the text component unchanged.
const std::set<std::string> kAlignments = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};

// Keeps three decimals so the documents hold short numbers: 128 / 255 = 0.50196... becomes 0.502.
double Rounded(double aValue) { return std::round(aValue * 1000.0) / 1000.0; }

// A null value fails here too, so callers can pass a missing required member as an empty Json and
// get the error at its place.
Json Pair(const Json& aValue, const Where& aWhere) {
    if (!aValue.is_array() || aValue.size() != 2 || !aValue[0].is_number() || !aValue[1].is_number())
        aWhere.Fail("expected an array of 2 numbers");
    return Json::array({Rounded(aValue[0].get<double>()), Rounded(aValue[1].get<double>())});
}

// Every "{i}" of every text in aValue replaced by aNumber.
void Substitute(Json& aValue, const std::string& aNumber) {
    // The search goes on behind the inserted number, so inserted text is not scanned again. Member
    // names of objects are left alone; only their values change.
    if (aValue.is_string()) {
        std::string text = aValue.get<std::string>();
        for (std::size_t at = text.find("{i}"); at != std::string::npos;
             at = text.find("{i}", at + aNumber.size()))
            text.replace(at, 3, aNumber);
        aValue = text;
    } else if (aValue.is_array() || aValue.is_object()) {
        // This reaches the children as well. A child with a repeat of its own therefore gets the
        // outer number wherever it is written with "{i}", before its own copies are made.
        for (Json& member : aValue) Substitute(member, aNumber);
    }
}

}  // namespace

// Reads lines of the form "key = text". The first " = " separates them, so the text may contain
// another one. Lines without it are skipped.
std::map<std::string, std::string> ReadLocalization(const std::filesystem::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    if (!in) throw content::ContentError(aFile.string() + ": cannot be read");
    std::map<std::string, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the carriage return of a Windows line ending is
        // still there and would end up in the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find(" = ");
        if (equals == std::string::npos) continue;
        std::string text = line.substr(equals + 3);
        // The document writes a line break as a backslash and an n; these two characters become
        // one newline.
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
            text.replace(at, 2, "\n");
        // emplace keeps an existing entry, so the first of two lines with the same key wins.
        texts.emplace(line.substr(0, equals), std::move(text));
    }
    return texts;
}

LayoutGen::LayoutGen(Json aTheme, std::map<std::string, std::string> aTexts,
                     std::map<std::string, std::set<std::string>> aSheets, content::Kinds aKinds)
    : pTheme(std::move(aTheme)),
      pTexts(std::move(aTexts)),
      pSheets(std::move(aSheets)),
      pKinds(std::move(aKinds)) {
    const Where where{"theme", ""};
    content::CheckMembers(pTheme, where,
                          {"colors", "type", "margin", "text", "buttons", "motion", "curves", "note"});
    // Later code indexes these sections without asking whether they exist, so they have to be
    // objects from the start. The margin and the note may be missing.
    for (const char* member : {"colors", "type", "text", "buttons", "motion", "curves"})
        if (!pTheme.contains(member) || !pTheme[member].is_object())
            where.At(member).Fail("expected an object");
}

// Takes in one source: a document with its root, a set of templates, or both. Templates are looked
// up during Build, so the order in which files are added does not matter to them.
void LayoutGen::AddSource(const std::filesystem::path& aFile) {
    const std::string file = aFile.filename().string();
    Json document = content::ReadJsonFile(aFile);
    const Where where{file, ""};
    content::CheckMembers(document, where, {"document", "root", "templates", "note"});
    if (document.contains("templates")) {
        for (const auto& [name, element] : document["templates"].items()) {
            // Template names are shared by all sources, so the same name in two files is an error
            // rather than a silent override.
            if (pTemplates.count(name))
                where.At("templates").At(name).Fail("a template of this name exists already");
            // The template keeps the place it was written, so a wrong "use" inside it is reported
            // in its own file.
            pTemplates.emplace(name, std::make_pair(element, where.At("templates").At(name)));
        }
    }
    if (document.contains("document") != document.contains("root"))
        where.Fail("a source with a document needs its root, and a root its document");
    pSources.push_back({file, std::move(document)});
}

// Returns pairs of document path and finished object, in the order the sources were added.
std::vector<std::pair<std::string, Json>> LayoutGen::Build() {
    std::vector<std::pair<std::string, Json>> documents;
    for (const Source& source : pSources) {
        // A source that holds just templates makes no document.
        if (!source.document.contains("root")) continue;
        const Where where{source.file, "/root"};
        Json roots = Json::array();
        Expand(source.document["root"], where, roots);
        // A root goes through Expand like any element, so a repeat with count 2 would give two
        // objects here.
        if (roots.size() != 1) where.Fail("the root must make one object");
        const std::string& path =
            content::ReadString(source.document["document"], {source.file, "/document"});
        // The build expects each source's document under the source's own name.
        const std::string stem = std::filesystem::path(source.file).stem().string();
        // The path must be the stem itself or end in a slash and the stem. For Menu.json, "Menu"
        // and "UI/Menu" pass, while "UI/MainMenu" fails because an n stands before the match. The
        // length is compared first so that the subtraction cannot wrap around.
        if (path.size() < stem.size() || path.compare(path.size() - stem.size(), stem.size(), stem) != 0 ||
            (path.size() > stem.size() && path[path.size() - stem.size() - 1] != '/'))
            Where{source.file, "/document"}.Fail("the document of " + source.file + " must be named .../" +
                                                 stem);
        documents.emplace_back(path, roots[0]);
    }
    return documents;
}

// Returns the element with its template merged in, as an object without "use". The template is
// resolved first and the element's own members are laid over it, so the outermost user of a chain
// has the last word.
Json LayoutGen::Resolve(const Json& aSource, const Where& aWhere, int aDepth) const {
    if (!aSource.is_object()) aWhere.Fail("expected an element (an object)");
    if (!aSource.contains("use")) return aSource;
    // A circle of templates would never reach an element without "use", so the depth ends it.
    // Straight chains are held to the same limit.
    if (aDepth > 16) aWhere.Fail("templates use each other in a circle");
    const std::string& name = content::ReadString(aSource["use"], aWhere.At("use"));
    const auto found = pTemplates.find(name);
    if (found == pTemplates.end()) aWhere.At("use").Fail("no template is named " + name);
    Json merged = Resolve(found->second.first, found->second.second, aDepth + 1);
    Json children = merged.value("children", Json::array());
    for (const auto& [key, value] : aSource.items()) {
        if (key == "use") continue;
        // Children are added behind the template's instead of replacing them: a template with
        // [Icon] used with [Badge] gives [Icon, Badge]. A name present in both is refused later by
        // Element.
        if (key == "children") {
            for (const Json& child : value) children.push_back(child);
        } else {
            // Other members are replaced whole. A "label" object given here drops the template's
            // label entirely, with no merging inside it.
            merged[key] = value;
        }
    }
    if (!children.empty()) merged["children"] = children;
    return merged;
}

// Appends the finished object, or one for each copy, to aSiblings. The template is merged before
// "repeat" is looked at, so a template can bring the repeat with it.
void LayoutGen::Expand(const Json& aSource, const Where& aWhere, Json& aSiblings) {
    const Json source = Resolve(aSource, aWhere);
    if (!source.contains("repeat")) {
        aSiblings.push_back(Element(source, aWhere));
        return;
    }
    const Json& repeat = source["repeat"];
    const Where where = aWhere.At("repeat");
    content::CheckMembers(repeat, where, {"count", "from", "step"});
    const int count = static_cast<int>(content::ReadNumber(repeat.value("count", Json()), where.At("count")));
    const int from =
        repeat.contains("from") ? static_cast<int>(content::ReadNumber(repeat["from"], where.At("from"))) : 0;
    const Json step = repeat.contains("step") ? Pair(repeat["step"], where.At("step")) : Json::array({0, 0});
    if (count < 1 || count > 100) where.At("count").Fail("expected 1 to 100 copies");
    for (int k = 0; k < count; ++k) {
        Json copy = source;
        // The copy must lose its repeat, as Element builds exactly one object and does not handle
        // it.
        copy.erase("repeat");
        Substitute(copy, std::to_string(from + k));
        const Json pos = copy.contains("pos") ? Pair(copy["pos"], aWhere.At("pos")) : Json::array({0, 0});
        // The offset counts copies from 0, whatever "from" says. With pos [10, 0], step [0, -40],
        // from 1 and count 3, the copies numbered 1, 2 and 3 stand at y 0, -40 and -80.
        copy["pos"] = Json::array({pos[0].get<double>() + k * step[0].get<double>(),
                                   pos[1].get<double>() + k * step[1].get<double>()});
        // The copy is already resolved, so it goes straight to Element.
        aSiblings.push_back(Element(copy, aWhere.At(static_cast<std::size_t>(k))));
    }
}

Json LayoutGen::ColorValue(const Json& aValue, const Where& aWhere) const {
    std::string text = content::ReadString(aValue, aWhere);
    // -1 means that no opacity was given, since 0 is a valid one.
    double alpha = -1;
    if (const std::size_t at = text.find('@'); at != std::string::npos) {
        try {
            alpha = std::stod(text.substr(at + 1));
        } catch (const std::exception&) {
            aWhere.Fail("expected an opacity after @ in " + text);
        }
        if (alpha < 0 || alpha > 1) aWhere.Fail("an opacity is 0 to 1: " + text);
        text = text.substr(0, at);
    }
    // The name is looked up once, so the theme's entry has to be hex digits itself, without @ or
    // another name.
    if (text.front() != '#') {
        const Json& colors = pTheme["colors"];
        if (!colors.contains(text)) aWhere.Fail("the theme has no colour " + text);
        text = colors[text].get<std::string>();
    }
    if (text.size() != 7 && text.size() != 9) aWhere.Fail("a colour is #rrggbb or #rrggbbaa: " + text);
    Json rgba = Json::array();
    for (std::size_t i = 1; i < text.size(); i += 2) {
        // stoi stops at the first character that is no hex digit and reports how far it came. For
        // "1g" that is 1, and when it throws the count stays 0; both are refused below.
        std::size_t used = 0;
        int byte = 0;
        try {
            byte = std::stoi(text.substr(i, 2), &used, 16);
        } catch (const std::exception&) {}
        if (used != 2) aWhere.Fail("a colour is #rrggbb or #rrggbbaa: " + text);
        rgba.push_back(Rounded(byte / 255.0));
    }
    if (rgba.size() == 3) rgba.push_back(1.0);
    // Comes after the alpha was filled in, so rgba[3] exists. An opacity after @ replaces the last
    // two digits of #rrggbbaa.
    if (alpha >= 0) rgba[3] = Rounded(alpha);
    return rgba;
}

// A literal wins over a localization key when both are given. The caller makes sure that one of
// them is there.
std::string LayoutGen::TextValue(const Json& aElement, const Where& aWhere) const {
    if (aElement.contains("literal")) return content::ReadString(aElement["literal"], aWhere.At("literal"));
    const std::string& key = content::ReadString(aElement["text"], aWhere.At("text"));
    const auto found = pTexts.find(key);
    if (found == pTexts.end()) aWhere.At("text").Fail("the localization document has no text " + key);
    return found->second;
}

// "Icons#Coin" is split at the first #, checked against the names of the sheet Icons, and returned
// as "Sprites/Icons#Coin".
std::string LayoutGen::Sprite(const std::string& aName, const Where& aWhere) const {
    const std::size_t mark = aName.find('#');
    if (mark == std::string::npos) aWhere.Fail("a sprite is named Sheet#Sprite, not " + aName);
    const std::string sheet = aName.substr(0, mark);
    const auto found = pSheets.find(sheet);
    if (found == pSheets.end()) aWhere.Fail("no sprite sheet is named " + sheet);
    if (!found->second.count(aName.substr(mark + 1)))
        aWhere.Fail("the sheet " + sheet + " has no sprite " + aName.substr(mark + 1));
    return "Sprites/" + aName;
}

Json LayoutGen::Tween(const Json& aSource, const Where& aWhere) const {
    // A motion of the theme by name, or {"use": name, ...changes}, or a whole tween component.
    Json tween = aSource.is_string() ? Json{{"use", aSource}} : aSource;
    if (!tween.is_object()) aWhere.Fail("expected the name of a motion or a tween component");
    if (tween.contains("use")) {
        const std::string& name = content::ReadString(tween["use"], aWhere.At("use"));
        const Json& motion = pTheme["motion"];
        if (!motion.contains(name)) aWhere.At("use").Fail("the theme has no motion " + name);
        // The named motion is the base and the tween's own members replace its members one by one,
        // so a tween can change the duration alone.
        Json merged = motion[name];
        for (const auto& [key, value] : tween.items())
            if (key != "use") merged[key] = value;
        tween = merged;
    }
    // Checked after the merge because the kind may come from the motion.
    if (!tween.contains("kind")) aWhere.Fail("a tween needs a kind");
    // A string names a curve of the theme; a curve written out in the tween passes through
    // unchanged.
    if (tween.contains("animationCurve") && tween["animationCurve"].is_string()) {
        const std::string& name = tween["animationCurve"].get<std::string>();
        const Json& curves = pTheme["curves"];
        if (!curves.contains(name)) aWhere.At("animationCurve").Fail("the theme has no curve " + name);
        tween["animationCurve"] = curves[name];
    }
    // Colours of colour tweens by the palette's names.
    for (const char* end : {"from", "to"})
        if (tween.contains(end) && tween[end].is_string())
            tween[end] = ColorValue(tween[end], aWhere.At(end));
    return tween;
}

double LayoutGen::TypeSize(const std::string& aName, const Where& aWhere) const {
    const Json& scale = pTheme["type"];
    if (!scale.contains(aName)) aWhere.Fail("the theme's type scale has no size " + aName);
    return scale[aName].get<double>();
}

// Builds one object from an element that Expand has already resolved. The components are added in
// a fixed order beginning with the RectTransform, and the label and children follow through
// Expand, which calls back into this method.
Json LayoutGen::Element(const Json& aSource, const Where& aWhere) {
    content::CheckMembers(aSource, aWhere, kElementMembers);
    Json object;
    object["name"] = content::ReadString(aSource.value("name", Json()), aWhere.At("name"));
    object["layer"] = 5;
    if (aSource.contains("tag")) object["tag"] = content::ReadString(aSource["tag"], aWhere.At("tag"));
    if (aSource.contains("active")) {
        if (!aSource["active"].is_boolean()) aWhere.At("active").Fail("expected true or false");
        // The member is written for inactive objects alone; leaving it out and writing true give
        // the same result.
        if (!aSource["active"].get<bool>()) object["active"] = false;
    }
    Json components = Json::array();

    // Placement: an anchor preset (or explicit anchors) with a position and a size.
    const bool isText = aSource.contains("text") || aSource.contains("literal");
    Json rect{{"kind", "RectTransform"}};
    // A text fills its parent unless told otherwise, so its alignment works against the parent's
    // edges; anything else sits in the centre.
    const std::string at = aSource.value("at", std::string(isText ? "stretch" : "center"));
    const auto preset = Presets().find(at);
    if (preset == Presets().end()) aWhere.At("at").Fail("no anchor preset is named " + at);
    Preset p = preset->second;
    // Explicit anchors replace the preset's four anchor values but not its pivot, which still
    // comes from "at" unless "pivot" is given.
    if (aSource.contains("anchors")) {
        const Json& anchors = aSource["anchors"];
        if (!anchors.is_array() || anchors.size() != 4)
            aWhere.At("anchors").Fail("expected [minX, minY, maxX, maxY]");
        p.minX = anchors[0].get<double>(), p.minY = anchors[1].get<double>();
        p.maxX = anchors[2].get<double>(), p.maxY = anchors[3].get<double>();
    }
    rect["anchorMin"] = Json::array({p.minX, p.minY});
    rect["anchorMax"] = Json::array({p.maxX, p.maxY});
    rect["pivot"] = aSource.contains("pivot") ? Pair(aSource["pivot"], aWhere.At("pivot"))
                                              : Json::array({p.pivotX, p.pivotY});
    Json size = aSource.contains("size") ? Pair(aSource["size"], aWhere.At("size")) : Json::array({0, 0});
    // sizeDelta is measured against the distance between the anchors. On a stretched axis an inset
    // of 4 gives -8, so in a parent 200 wide the element is 192 wide. On a pinned axis the given
    // size stays.
    if (aSource.contains("inset")) {
        const double inset = content::ReadNumber(aSource["inset"], aWhere.At("inset"));
        if (p.minX != p.maxX) size[0] = -2 * inset;
        if (p.minY != p.maxY) size[1] = -2 * inset;
    }
    rect["sizeDelta"] = size;
    rect["anchoredPosition"] =
        aSource.contains("pos") ? Pair(aSource["pos"], aWhere.At("pos")) : Json::array({0, 0});
    components.push_back(rect);

    if (aSource.contains("image") || aSource.contains("sprite")) {
        Json image{{"kind", "Image"}};
        // A sprite without a colour is tinted white, which leaves its own colours as they are. The
        // name is looked up like any other, so the theme has to define "white".
        image["color"] = ColorValue(aSource.value("image", Json("white")), aWhere.At("image"));
        if (aSource.contains("sprite"))
            image["sprite"] =
                Sprite(content::ReadString(aSource["sprite"], aWhere.At("sprite")), aWhere.At("sprite"));
        if (aSource.contains("fill")) {
            image["type"] = "Filled";
            image["fillMethod"] = content::ReadString(aSource["fill"], aWhere.At("fill"));
            image["fillAmount"] = aSource.value("fillAmount", 1.0);
        }
        if (aSource.contains("sprite") && !aSource.contains("fill")) image["preserveAspect"] = true;
        // Unless "raycast" says otherwise, an image catches the pointer just when its element is a
        // button, so decoration does not block what lies behind it.
        image["raycastTarget"] = aSource.value("raycast", aSource.contains("button"));
        components.push_back(image);
    }
    if (isText) {
        Json text{{"kind", "Text"}};
        const Json& style = pTheme["text"];
        text["text"] = TextValue(aSource, aWhere);
        text["font"] = aSource.value("bold", false) ? "DejaVuSans-Bold" : "DejaVuSans";
        text["fontSize"] = TypeSize(aSource.value("type", std::string("body")), aWhere.At("type"));
        const std::string align = aSource.value("align", std::string("MiddleCenter"));
        if (!kAlignments.count(align)) aWhere.At("align").Fail("no alignment is named " + align);
        text["alignment"] = align;
        // The element's colour comes first, then the theme's text colour, then white.
        text["color"] =
            ColorValue(aSource.value("color", style.value("color", Json("white"))), aWhere.At("color"));
        // Text does not catch the pointer, so the image behind it still does.
        text["raycastTarget"] = false;
        components.push_back(text);
        // A text of the localization document follows the player's language.
        if (aSource.contains("text"))
            components.push_back({{"kind", "VLocalize"}, {"Key", aSource["text"].get<std::string>()}});
        // The element can switch this on or off against the theme's default. It adds a drop
        // shadow, 1.5 to the right and 1.5 down.
        if (aSource.value("outline", style.value("outline", false)))
            components.push_back({{"kind", "Shadow"},
                                  {"effectColor", ColorValue(style.value("shadow", Json("#000000")), aWhere)},
                                  {"effectDistance", Json::array({1.5, -1.5})}});
    }
    if (aSource.contains("button")) {
        const std::string& styleName = content::ReadString(aSource["button"], aWhere.At("button"));
        const Json& buttons = pTheme["buttons"];
        if (!buttons.contains(styleName))
            aWhere.At("button").Fail("the theme has no button style " + styleName);
        const Json& style = buttons[styleName];
        // A button needs a graphic to tint and to catch the pointer. If the element brings its own
        // image or sprite, that one serves and the style's fill is not used.
        if (!aSource.contains("image") && !aSource.contains("sprite")) {
            components.push_back({{"kind", "Image"},
                                  {"color", ColorValue(style.value("fill", Json("white")), aWhere)},
                                  {"raycastTarget", true}});
        }
        Json button{{"kind", "Button"}, {"transition", "ColorTint"}};
        // States missing from the style are left out of the component. The name is extended, so
        // "pressed" is written as "pressedColor".
        for (const char* state : {"normal", "highlighted", "pressed", "selected", "disabled"})
            if (style.contains(state))
                button[std::string(state) + "Color"] = ColorValue(style[state], aWhere);
        button["fadeDuration"] = 0.08;
        components.push_back(button);
    }
    if (aSource.contains("grid")) {
        const Json& grid = aSource["grid"];
        const Where where = aWhere.At("grid");
        content::CheckMembers(grid, where, {"cell", "spacing", "columns"});
        // "cell" is required, since Pair refuses the null that stands in for it. Spacing defaults
        // to 0 and the grid to one column.
        components.push_back(
            {{"kind", "GridLayoutGroup"},
             {"cellSize", Pair(grid.value("cell", Json()), where.At("cell"))},
             {"spacing", Pair(grid.value("spacing", Json::array({0, 0})), where.At("spacing"))},
             {"constraint", "FixedColumnCount"},
             {"constraintCount", grid.value("columns", 1)},
             {"childAlignment", "UpperCenter"}});
    }
    if (aSource.contains("components")) {
        if (!aSource["components"].is_array())
            aWhere.At("components").Fail("expected an array of components");
        // Components written out in the source are appended as they stand, after the ones built
        // above.
        for (const Json& component : aSource["components"]) components.push_back(component);
    }
    if (aSource.contains("tweens")) {
        const Json& tweens = aSource["tweens"];
        if (!tweens.is_array()) aWhere.At("tweens").Fail("expected an array of tweens");
        for (std::size_t i = 0; i < tweens.size(); ++i)
            components.push_back(Tween(tweens[i], aWhere.At("tweens").At(i)));
    }
    if (aSource.contains("gradient")) {
        const Json& gradient = aSource["gradient"];
        const Where where = aWhere.At("gradient");
        if (!gradient.is_array() || gradient.size() != 2) where.Fail("expected [top colour, bottom colour]");
        components.push_back({{"kind", "VGradient"},
                              {"topColor", ColorValue(gradient[0], where.At(std::size_t{0}))},
                              {"bottomColor", ColorValue(gradient[1], where.At(std::size_t{1}))}});
    }
    // Filter sees the whole list at once, including the components written out by hand. Children
    // have their own lists filtered when they are built.
    object["components"] = pKinds.Filter(components);

    Json children = Json::array();
    if (aSource.contains("label")) {
        // A label: a localization key, or an element of its own ({"literal": "10"}, "type", ...).
        Json label{{"name", "Label"}, {"bold", true}, {"inset", 4}};
        // The label's members are set in layers: the defaults, then the button style's label
        // colour and type size, then whatever the label object itself says.
        const Json& buttons = pTheme["buttons"];
        const std::string styleName = aSource.value("button", std::string());
        if (buttons.contains(styleName)) {
            const Json& style = buttons[styleName];
            if (style.contains("label")) label["color"] = style["label"];
            if (style.contains("type")) label["type"] = style["type"];
        }
        if (aSource["label"].is_object()) {
            for (const auto& [key, value] : aSource["label"].items()) label[key] = value;
        } else {
            label["text"] = aSource["label"];
        }
        // The label is expanded before the children and so comes first among them. Unless it is
        // renamed, no other child may be called "Label".
        Expand(label, aWhere.At("label"), children);
    }
    if (aSource.contains("children")) {
        const Json& sources = aSource["children"];
        if (!sources.is_array()) aWhere.At("children").Fail("expected an array of elements");
        // The index counts the merged list, so the template's children come before the element's
        // own in error places.
        for (std::size_t i = 0; i < sources.size(); ++i)
            Expand(sources[i], aWhere.At("children").At(i), children);
    }
    // Copies of a repeated child count as siblings too, so with two or more copies its name needs
    // an "{i}" to pass.
    std::set<std::string> names;
    for (const Json& child : children)
        if (!names.insert(child["name"].get<std::string>()).second)
            aWhere.At("children").Fail("two children are named " + child["name"].get<std::string>());
    if (!children.empty()) object["children"] = children;
    return object;
}

}  // namespace layout
