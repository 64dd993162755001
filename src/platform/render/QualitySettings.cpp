/*
 * Keeps one process-wide index into a fixed table of levels; the setter checks the range, so
 * current can index without a check.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// The start value 2 is the third level, "Fantastic", so the table must keep at least three
// entries.
int& CurrentIndex() {
    static int index = 2;
    return index;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> kLevels = {
        {"Fastest", LightShadows::None, 0, 0.0f, 0, 0.5f},
        {"Simple", LightShadows::None, 0, 0.0f, 0, 0.75f},
        {"Fantastic", LightShadows::Soft, 2048, 120.0f, 4, 1.0f},
    };
    return kLevels;
}

// Keeps the order of levels(), so a position in this list is also a valid level index.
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

// Compares with the platform's spelling: on the web "Fastest" gives -1 and "WebGLFastest" gives 0.
int QualitySettings::IndexOf(const std::string& aName) {
    const std::vector<std::string> all = names();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == aName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
