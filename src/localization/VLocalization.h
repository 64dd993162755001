#pragma once
// The texts the player reads, by key, from the localization document of the current language
// ("Localization/English (US)"): one "key = text" a line, "\n" in a text a line break, the first of
// two equal keys kept. A text asked for with its scene object registers that object, so that its
// VLocalize label is filled again when the language changes. A missing document or key shows the
// key itself, with a warning.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
}

class VLocalization {
public:
    VLocalization() = delete;

    static inline std::string filePath = "Localization/";
    static inline bool localizationLoaded = false;

    static const std::string& language() { return pCurrentLanguage; }
    // Sets the language, loads its document and relabels every registered element still alive.
    static void SetLanguage(std::string aLanguage);
    // Loads the document of the current language unless one is loaded.
    static void Load();
    static std::string Get(std::string_view aKey);
    // As Get, after registering aSceneObject for relabelling on language changes.
    static std::string Get(platform::SceneObject& aSceneObject, std::string_view aKey);
    // Stores a text in the loaded table (loading first): a known key keeps its place.
    static void Set(const std::string& aKey, std::string aValue);

    // The loaded texts in document order.
    static const std::vector<std::pair<std::string, std::string>>& dictionary() { return pTexts; }
    static std::size_t registeredCount() { return pRegistered.size(); }
    // Back to the state before any language was set (tests).
    static void Reset();

    // Reads a localization document into aTexts (document order, first of equal keys kept); the
    // warnings about repeated keys and lines without a text name aName and the line.
    static void Parse(std::string_view aDocument, std::vector<std::pair<std::string, std::string>>& aTexts,
                      std::string_view aName = "the localization document");

private:
    static void LoadLocalization();

    static inline std::string pCurrentLanguage = "Example";
    static inline std::vector<std::pair<std::string, std::string>> pTexts;
    static inline std::unordered_map<std::string, std::size_t> pIndex;
    static inline std::vector<platform::Ref<platform::SceneObject>> pRegistered;
};

// Chooses the language once at start: the globals' `Language` when it names one, otherwise the one
// the branding gives.
class Languages {
public:
    Languages() = delete;
    static void Init();
    // The language of a branding ("None" gives "English (US)"); "" for a branding not in the table.
    static std::string ForBranding(std::string_view aBranding);
};
