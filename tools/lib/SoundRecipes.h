#pragma once
// Reading sound recipes and instruments from their JSON sources (their keys: docs/content.md, "Sound
// effects").
#include <vector>

#include "SourceDocument.h"
#include "Synth.h"

namespace tools {

// Every recipe of an effects document: { "Weapons/PistolFire": { "length": 0.6, ... }, ... }.
std::vector<SoundRecipe> ReadEffectRecipes(const SourceDocument& aDocument);
SoundRecipe ReadRecipe(const std::string& aName, const Node& aNode);
Layer ReadLayer(const Node& aNode);
// "A4" is 440 Hz; sharps "#", flats "b"; octaves -1 to 9. Throws through aNode when malformed.
double NoteFrequency(const std::string& aNote, const Node& aNode);
// Notes "C5 0 0.1, E5 0.12 0.1 0.8": pitch, start and length in seconds, optional velocity.
std::vector<Note> ReadNotes(const Node& aNode);

}  // namespace tools
