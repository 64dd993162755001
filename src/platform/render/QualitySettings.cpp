/*
 * Holds the table of quality levels, the index of the current one and the renderer found at start,
 * as function-local statics shared by the whole program. Levels are addressed by index; names()
 * and IndexOf translate to and from the spelling of the running platform.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

#include <cctype>

namespace platform {
namespace {

// Only SetQualityLevel writes it, after a range check, so current() can index the table unchecked.
int& CurrentIndex() {
    static int index = 2;
    return index;
}

struct Found {
    QualitySettings::Renderer renderer = QualitySettings::Renderer::None;
    std::string name;
};

Found& TheRenderer() {
    static Found found;
    return found;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    // The order matters: the start index 2 and the 1 and 2 in RecommendedLevel are positions in
    // this table.
    static const std::vector<QualityLevel> kLevels = {
        {"Fastest", LightShadows::None, 0, 0.0f, 0, 0.5f, false},
        {"Simple", LightShadows::None, 0, 0.0f, 0, 0.75f, false},
        {"Fantastic", LightShadows::Soft, 2048, 120.0f, 4, 1.0f, true},
    };
    return kLevels;
}

std::vector<std::string> QualitySettings::names() {
    const bool web = Application::platformKind() == RuntimePlatform::WebGL;
    std::vector<std::string> result;
    for (const QualityLevel& level : levels()) result.push_back(web ? "WebGL" + level.name : level.name);
    return result;
}

int QualitySettings::GetQualityLevel() { return CurrentIndex(); }

void QualitySettings::SetQualityLevel(int aIndex, bool) {
    if (aIndex < 0 || aIndex >= static_cast<int>(levels().size())) {
        Log::Warning("[QualitySettings] There is no quality level " + std::to_string(aIndex) + ".");
        return;
    }
    CurrentIndex() = aIndex;
}

const QualityLevel& QualitySettings::current() { return levels()[static_cast<std::size_t>(CurrentIndex())]; }

void QualitySettings::SetRendererFound(Renderer aRenderer, std::string aName) {
    TheRenderer() = {aRenderer, std::move(aName)};
}

QualitySettings::Renderer QualitySettings::rendererFound() { return TheRenderer().renderer; }

const std::string& QualitySettings::rendererName() { return TheRenderer().name; }

int QualitySettings::RecommendedLevel() {
    switch (TheRenderer().renderer) {
        case Renderer::Software: return 1;
        case Renderer::Hardware: return 2;
        case Renderer::None: break;
    }
    return -1;
}

bool QualitySettings::IsSoftwareRendererName(const std::string& aName) {
    std::string lower = aName;
    // tolower is undefined for most negative values, so the char goes through unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A marker may sit anywhere in the lowered name, so new markers must be lower case themselves.
    for (const char* marker : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "lavapipe"})
        if (lower.find(marker) != std::string::npos) return true;
    return false;
}

int QualitySettings::IndexOf(const std::string& aName) {
    const std::vector<std::string> all = names();
    // The match is exact: on the web platform "Simple" gives -1 and "WebGLSimple" gives 1.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == aName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
