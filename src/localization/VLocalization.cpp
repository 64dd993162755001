/*
 * Keeps the texts of one language and picks that language at start. Languages::Init settles on a
 * name and passes it to SetLanguage, which forces a load; LoadLocalization reads the document and
 * Parse splits it into pTexts. pIndex maps each key to its position in pTexts, so the two must
 * change together. Get with a scene object also records that object in pRegistered, the list
 * SetLanguage walks to fill the labels again.
 */
#include "localization/VLocalization.h"

#include "data/Data.h"
#include "localization/VLocalize.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/Resources.h"

using platform::Log;

namespace {
constexpr std::string_view kSeparator = " = ";
}  // namespace

// Texts already in aTexts count as seen, so parsing a second document into the same list adds new
// keys but leaves the old texts as they are.
void VLocalization::Parse(std::string_view aDocument,
                          std::vector<std::pair<std::string, std::string>>& aTexts, std::string_view aName) {
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < aTexts.size(); ++i) seen.emplace(aTexts[i].first, i);
    if (aDocument.starts_with("\xEF\xBB\xBF")) aDocument.remove_prefix(3);  // a byte-order mark
    std::size_t start = 0;
    int number = 0;
    const auto where = [&] { return std::string(aName) + " line " + std::to_string(number); };
    // The <= lets the loop visit the empty line after a final line feed. For "a = b" plus a line
    // feed (6 characters) the second pass starts at 6, finds a blank line, skips it without a
    // warning, and start becomes 7, which ends the loop.
    while (start <= aDocument.size()) {
        std::size_t end = aDocument.find('\n', start);
        if (end == std::string_view::npos) end = aDocument.size();
        std::string_view line = aDocument.substr(start, end - start);
        start = end + 1;
        ++number;
        // Only the first separator splits the line: "a = b = c" gives the key "a" and the text "b
        // = c". Spaces beyond those of the separator stay part of the key or the text.
        const std::size_t separator = line.find(kSeparator);
        if (separator == std::string_view::npos) {
            if (line.find_first_not_of(" \t\r") != std::string_view::npos)
                Log::Warning("[Localization] " + where() +
                             ": no \" = \" between a key and its text; the line is left out");
            continue;
        }
        std::string key(line.substr(0, separator));
        std::string_view rest = line.substr(separator + kSeparator.size());
        // A document saved with CR LF line ends would otherwise end every text with a CR.
        if (rest.ends_with('\r')) rest.remove_suffix(1);
        std::string value;
        value.reserve(rest.size());
        for (std::size_t k = 0; k < rest.size(); ++k) {
            // Only a backslash followed by n is turned into a line break; before another
            // character, or at the end of the text, the backslash is kept as written.
            if (rest[k] == '\\' && k + 1 < rest.size() && rest[k + 1] == 'n') {
                value += '\n';
                ++k;
            } else {
                value += rest[k];
            }
        }
        if (seen.count(key)) {
            Log::Warning("[Localization] Identical keys (" + key + ") found while loading localization " +
                         where() + "; the first text is kept");
            continue;
        }
        // The size before the append is the position the new text is about to take, so this must
        // come before emplace_back.
        seen.emplace(key, aTexts.size());
        aTexts.emplace_back(std::move(key), std::move(value));
    }
}

// The tables are emptied before the document is looked up. When it is not found they stay empty
// and localizationLoaded stays false, so the next Load tries again.
void VLocalization::LoadLocalization() {
    if (localizationLoaded) return;
    pTexts.clear();
    pIndex.clear();
    const auto document = platform::Resources::LoadText(filePath + pCurrentLanguage);
    if (!document) {
        Log::Warning("[Localization] Localization not found: " + filePath + pCurrentLanguage);
        return;
    }
    // The ".txt" belongs only to the name shown in warnings; the lookup above goes without an
    // extension.
    Parse(document->text, pTexts, filePath + pCurrentLanguage + ".txt");
    for (std::size_t i = 0; i < pTexts.size(); ++i) pIndex.emplace(pTexts[i].first, i);
    localizationLoaded = true;
}

void VLocalization::Load() { LoadLocalization(); }

void VLocalization::SetLanguage(std::string aLanguage) {
    pCurrentLanguage = std::move(aLanguage);
    // Load returns at once while this flag is true, so it must be cleared for the new document to
    // be read.
    localizationLoaded = false;
    Load();
    // Relabelling may register more objects; walk the ones known now.
    const std::vector<platform::Ref<platform::SceneObject>> registered = pRegistered;
    // Objects that are gone stay in the list as empty references, hence the test before use. An
    // object without a VLocalize component is passed over: code that asked for its text has to ask
    // again.
    for (const auto& object : registered)
        if (object)
            if (VLocalize* localize = object->GetComponent<VLocalize>()) localize->LoadKey();
}

// Returns a copy, so the caller's text survives a later Set or change of language.
std::string VLocalization::Get(std::string_view aKey) {
    if (!localizationLoaded) {
        Log::Warning("[Localization] Localization hasn't been loaded yet.");
        return std::string(aKey);
    }
    const auto found = pIndex.find(std::string(aKey));
    if (found == pIndex.end()) {
        Log::Warning("[Localization] Could not find the key " + std::string(aKey));
        return std::string(aKey);
    }
    return pTexts[found->second].second;
}

std::string VLocalization::Get(platform::SceneObject& aSceneObject, std::string_view aKey) {
    bool known = false;
    // The search keeps each object in the list once, although LoadKey comes through here on every
    // relabelling, up to twice for an image.
    for (const auto& object : pRegistered) known = known || object == &aSceneObject;
    if (!known) pRegistered.emplace_back(aSceneObject);
    return Get(aKey);
}

void VLocalization::Set(const std::string& aKey, std::string aValue) {
    // Loading has to come first: a load after the text was stored would clear the tables and lose
    // it.
    Load();
    const auto found = pIndex.find(aKey);
    if (found != pIndex.end()) {
        pTexts[found->second].second = std::move(aValue);
        return;
    }
    pIndex.emplace(aKey, pTexts.size());
    pTexts.emplace_back(aKey, std::move(aValue));
}

void VLocalization::Reset() {
    filePath = "Localization/";
    localizationLoaded = false;
    pCurrentLanguage = "Example";
    pTexts.clear();
    pIndex.clear();
    pRegistered.clear();
}

std::string Languages::ForBranding(std::string_view aBranding) {
    if (aBranding == "None") return "English (US)";
    if (aBranding == "Vantu") return "English (US) Vantu";
    if (aBranding == "VantuMobile") return "English (US) VantuMobile";
    if (aBranding == "OstrandAssetStore") return "English (US) OstrandAssetStore";
    return "";
}

void Languages::Init() {
    Log::Info("[Languages] Init called.");
    Log::Info("[Languages] Branding is: " + Data::branding);
    // The branding gives the default, and a string entry "Language" other than "None" replaces it
    // afterwards. The entry's type is tested before its string is read.
    std::string language = ForBranding(Data::branding);
    if (language.empty()) {
        Log::Warning("[Languages] Unknown branding! Using language: English (US).");
        language = "English (US)";
    }
    // The player's choice of language (the globals' `Language`), when it names one.
    if (const DicEntry* chosen = Data::GetGlobals().Find("Language");
        chosen && chosen->type() == EntryType::STRING && chosen->s() != "None")
        language = chosen->s();
    VLocalization::SetLanguage(language);
    Log::Info("[Languages] Language set to: " + language);
}
