#pragma once
// The sound sheet: every generated clip with its length, peak and loudness, and the checks that
// no clip is silent, clipped or undecodable.
#include <filesystem>
#include <string>
#include <vector>

#include "AudioFile.h"

namespace tools {

struct ClipReport {
    std::string path;  // resource path, "Audio/SFX/Weapons/PistolFire_SFX"
    int channels = 0;
    double seconds = 0.0;
    double peakDb = -200.0;
    double rmsDb = -200.0;
    int longestFullScaleRun = 0;  // consecutive samples at the limit of 16 bits
    std::string error;            // decoding error
    std::string problem;          // empty when the clip passes
};

constexpr double kSilentPeakDb = -40.0;

ClipReport AnalyseClip(const std::string& aPath, const DecodedAudio& aAudio);
// Every .wav and .ogg below aAudioRoot, in name order; paths are given from the folder above it.
std::vector<ClipReport> AnalyseFolder(const std::filesystem::path& aAudioRoot);
std::string SoundSheetMarkdown(const std::vector<ClipReport>& aClips);

}  // namespace tools
