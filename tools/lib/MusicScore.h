#pragma once
// The music: a score of instruments and parts over a chord progression, rendered as a stereo loop
// whose end joins its start (notes and reverb that ring past the end sound again at the start).
#include <string>
#include <vector>

#include "SourceDocument.h"
#include "Synth.h"

namespace tools {

struct StereoTrack {
    std::string name;
    std::vector<float> left;
    std::vector<float> right;
};

// aDocument: { "name": "MainTheme", "tempo": 120, "bars": 16, "chords": [...], "instruments": {...},
// "parts": [...] } (its keys: docs/content.md, "Music").
StereoTrack RenderScore(const SourceDocument& aDocument);

}  // namespace tools
