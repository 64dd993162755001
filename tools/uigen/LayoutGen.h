#pragma once
// The interface layout generator: turns the layout sources (a theme and element trees written in
// a compact form, see docs/content.md) into interface template documents of RectTransform, Image,
// Text, Button and layout components. Every colour, type size and button style comes from the
// theme by name, every text from the localization document by key, every sprite from the sprite
// sheet descriptions by name; a source naming one that does not exist is an error.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"

namespace layout {

using content::Json;
using content::Where;

// "key = text" lines; "\n" in a text is a line break; the first of two equal keys wins.
std::map<std::string, std::string> ReadLocalization(const std::filesystem::path& aFile);

class LayoutGen {
public:
    // Components of kinds aKinds does not hold are left out (the kinds the engine registers).
    LayoutGen(Json aTheme, std::map<std::string, std::string> aTexts,
              std::map<std::string, std::set<std::string>> aSheets, content::Kinds aKinds);
    const content::Kinds& kinds() const { return pKinds; }

    // Reads one layout source: its templates join those of the sources read before. The source's
    // document is made by Build once every source is read (a source may use another's templates).
    void AddSource(const std::filesystem::path& aFile);
    // The documents: resource path ("Prefabs/Interface/Interface") to the template document.
    std::vector<std::pair<std::string, Json>> Build();

private:
    struct Source {
        std::string file;
        Json document;
    };
    Json Element(const Json& aSource, const Where& aWhere);
    void Expand(const Json& aSource, const Where& aWhere, Json& aSiblings);
    Json Resolve(const Json& aSource, const Where& aWhere, int aDepth = 0) const;
    Json ColorValue(const Json& aValue, const Where& aWhere) const;
    std::string TextValue(const Json& aElement, const Where& aWhere) const;
    std::string Sprite(const std::string& aName, const Where& aWhere) const;
    double TypeSize(const std::string& aName, const Where& aWhere) const;
    Json Tween(const Json& aSource, const Where& aWhere) const;

    Json pTheme;
    std::map<std::string, std::string> pTexts;
    std::map<std::string, std::set<std::string>> pSheets;
    content::Kinds pKinds;
    std::map<std::string, std::pair<Json, Where>> pTemplates;
    std::vector<Source> pSources;
};

}  // namespace layout
