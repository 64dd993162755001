/*
 * Translates JSON nodes into the recipe structures that the synthesizer works from.
 * ReadEffectRecipes walks the document and calls ReadRecipe for each entry, which calls ReadLayer
 * for each layer, which in turn reads waves, ranges and notes. Values are range-checked as they
 * are read, and errors are raised through the node at fault so that the message can point at its
 * source. Keys that are absent leave the structure's default in place.
 */
#include "SoundRecipes.h"

#include <cmath>
#include <sstream>

namespace tools {
namespace {

// Fail does not return, which is why no value follows it.
Wave ReadWave(const Node& aNode) {
    const std::string& name = aNode.String();
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "pulse") return Wave::Pulse;
    if (name == "noise") return Wave::Noise;
    if (name == "crackle") return Wave::Crackle;
    aNode.Fail("unknown wave \"" + name + "\" (sine, triangle, square, saw, pulse, noise, crackle)");
}

// A number or [from, to].
void ReadRange(const Node& aNode, double aMinimum, double aMaximum, double& aFrom, double& aTo) {
    if (aNode.IsArray()) {
        if (aNode.Size() != 2) aNode.Fail("expected a number or [from, to]");
        aFrom = aNode.Element(0).Number(aMinimum, aMaximum);
        aTo = aNode.Element(1).Number(aMinimum, aMaximum);
    } else {
        aFrom = aNode.Number(aMinimum, aMaximum);
        // Marks a plain number, with no end value. The callers pass minimums of 1 and 10, so a
        // real end value cannot be -1.
        aTo = -1.0;
    }
}

}  // namespace

// Works out a MIDI note number from letter, accidental and octave, then converts it in equal
// temperament from A4 = 440 Hz.
double NoteFrequency(const std::string& aNote, const Node& aNode) {
    // Semitones above C, indexed from A. Octaves start at C, so A and B have the highest values.
    static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (aNote.size() < 2 || aNote[0] < 'A' || aNote[0] > 'G')
        aNode.Fail("\"" + aNote + "\" is not a note like A4");
    int semitone = kSemitones[aNote[0] - 'A'];
    std::size_t at = 1;
    // The length check above guarantees a character here. For "A#" nothing is left after the sign,
    // and stoi then throws on the empty text.
    if (aNote[at] == '#') ++semitone, ++at;
    else if (aNote[at] == 'b') --semitone, ++at;
    int octave = 0;
    try {
        std::size_t used = 0;
        octave = std::stoi(aNote.substr(at), &used);
        // Comparing the characters used rejects trailing text such as "A4x". The throw sends a bad
        // octave to the same message as a failed stoi.
        if (at + used != aNote.size() || octave < -1 || octave > 9) throw std::invalid_argument("octave");
    } catch (const std::exception&) {
        aNode.Fail("\"" + aNote + "\" is not a note like A4");
    }
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, about 261.6 Hz. Cb4 gives 59, the same
    // as B3, because the octave is taken before the flat.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Splits at commas, then at white space within each item. An empty item between two commas is an
// error, as is a list without notes.
std::vector<Note> ReadNotes(const Node& aNode) {
    std::vector<Note> notes;
    std::stringstream list(aNode.String());
    std::string item;
    while (std::getline(list, item, ',')) {
        std::stringstream fields(item);
        std::string pitch;
        Note note;
        if (!(fields >> pitch >> note.time >> note.duration))
            aNode.Fail("\"" + item + "\" is not \"NOTE START LENGTH [VELOCITY]\"");
        // A velocity that is missing or not a number becomes full velocity.
        if (!(fields >> note.velocity)) note.velocity = 1.0;
        note.frequency = NoteFrequency(pitch, aNode);
        if (note.time < 0.0 || note.duration <= 0.0)
            aNode.Fail("\"" + item + "\": a note starts at 0 or later and lasts");
        notes.push_back(note);
    }
    if (notes.empty()) aNode.Fail("no notes");
    return notes;
}

// Fills a layer key by key, in whatever order the members come. The final branch takes any key not
// matched before it, so a key added to the list without its own branch would be read as notes; the
// nested blocks end the same way.
Layer ReadLayer(const Node& aNode) {
    Layer layer;
    for (const auto& [key, value] :
         aNode.Members({"wave", "freq", "sweep", "ratio", "fixed", "duty", "detune", "am", "vibrato", "fm",
                        "crackle", "env", "filter", "drive", "gain", "start", "duration", "notes"})) {
        if (key == "wave") layer.wave = ReadWave(value);
        else if (key == "freq") ReadRange(value, 1.0, 20000.0, layer.frequency, layer.frequencyTo);
        else if (key == "sweep") layer.sweepTime = value.Number(0.001, 60.0);
        else if (key == "ratio") layer.ratio = value.Number(0.01, 100.0);
        else if (key == "fixed") layer.fixedPitch = value.Bool();
        else if (key == "duty") layer.duty = value.Number(0.01, 0.99);
        else if (key == "detune")
            for (const Node& cents : value.Elements()) layer.detune.push_back(cents.Number(-2400.0, 2400.0));
        else if (key == "am") {
            for (const auto& [k, v] : value.Members({"rate", "depth", "pulse"})) {
                if (k == "rate") layer.amRate = v.Number(0.01, 5000.0);
                else if (k == "depth") layer.amDepth = v.Number(0.0, 1.0);
                else layer.amPulse = v.Bool();
            }
        } else if (key == "vibrato") {
            layer.vibratoRate = value.Get("rate").Number(0.01, 200.0);
            layer.vibratoDepth = value.Get("depth").Number(0.0, 24.0);
            value.Members({"rate", "depth"});
        } else if (key == "fm") {
            for (const auto& [k, v] : value.Members({"ratio", "index", "indexTo"})) {
                if (k == "ratio") layer.fmRatio = v.Number(0.01, 50.0);
                else if (k == "index") layer.fmIndex = v.Number(0.0, 100.0);
                else layer.fmIndexTo = v.Number(0.0001, 100.0);
            }
        } else if (key == "crackle") layer.crackleRate = value.Number(0.1, 5000.0);
        else if (key == "env") {
            // Set by the block's presence, so even an empty "env" switches the envelope on with
            // its default times.
            layer.hasEnvelope = true;
            for (const auto& [k, v] : value.Members({"attack", "hold", "decay", "sustain", "release"})) {
                if (k == "attack") layer.envelope.attack = v.Number(0.0001, 30.0);
                else if (k == "hold") layer.envelope.hold = v.Number(0.0, 30.0);
                else if (k == "decay") layer.envelope.decay = v.Number(0.0001, 30.0);
                else if (k == "sustain") layer.envelope.sustain = v.Number(0.0, 1.0);
                else layer.envelope.release = v.Number(0.0001, 30.0);
            }
        } else if (key == "filter") {
            for (const auto& [k, v] : value.Members({"type", "cutoff", "q"})) {
                if (k == "type") {
                    const std::string& type = v.String();
                    if (type == "lowpass") layer.filter = FilterType::Lowpass;
                    else if (type == "highpass") layer.filter = FilterType::Highpass;
                    else if (type == "bandpass") layer.filter = FilterType::Bandpass;
                    else v.Fail("unknown filter \"" + type + "\" (lowpass, highpass, bandpass)");
                } else if (k == "cutoff") ReadRange(v, 10.0, 20000.0, layer.cutoff, layer.cutoffTo);
                else layer.resonance = v.Number(0.1, 30.0);
            }
            // Checked after the loop because "type" may come after "cutoff" or "q". It relies on a
            // new layer starting with FilterType::None.
            if (layer.filter == FilterType::None) value.Fail("a filter needs a \"type\"");
        } else if (key == "drive") layer.drive = value.Number(0.0, 100.0);
        else if (key == "gain") layer.gain = value.Number(0.0, 10.0);
        else if (key == "start") layer.start = value.Number(0.0, 600.0);
        else if (key == "duration") layer.duration = value.Number(0.001, 600.0);
        else layer.notes = ReadNotes(value);
    }
    return layer;
}

// Reads one sound, keeping its layers in source order. Here the final branch stands for "layers".
SoundRecipe ReadRecipe(const std::string& aName, const Node& aNode) {
    SoundRecipe recipe;
    recipe.name = aName;
    for (const auto& [key, value] :
         aNode.Members({"length", "loop", "peak", "layers", "echo", "variants", "vary"})) {
        if (key == "length") recipe.length = value.Number(0.01, 120.0);
        else if (key == "loop") recipe.loop = value.Bool();
        else if (key == "peak") recipe.peakDb = value.Number(-40.0, -0.5);
        else if (key == "variants") recipe.variants = value.Integer(1, 9);
        else if (key == "vary") recipe.vary = value.Number(0.0, 0.5);
        else if (key == "echo") {
            recipe.echo.delay = value.Get("delay").Number(0.001, 2.0);
            recipe.echo.feedback = value.Get("feedback").Number(0.0, 0.95);
            recipe.echo.mix = value.Get("mix").Number(0.0, 1.0);
            value.Members({"delay", "feedback", "mix"});
        } else {
            for (const Node& layer : value.Elements()) recipe.layers.push_back(ReadLayer(layer));
        }
    }
    // Looks at the node and not at recipe.length, whose default could not be told from a given
    // value. The check on layers covers both a missing and an empty list.
    if (!aNode.Has("length")) aNode.Fail("a sound needs a \"length\"");
    if (recipe.layers.empty()) aNode.Fail("a sound needs at least one layer");
    return recipe;
}

std::vector<SoundRecipe> ReadEffectRecipes(const SourceDocument& aDocument) {
    std::vector<SoundRecipe> recipes;
    for (const auto& [name, value] : aDocument.Root().Members()) {
        // The name serves as a relative path, so it may not start at the root, climb with ".." or
        // use backslashes. The test for ".." matches anywhere, so "a..b" is refused too.
        if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
            name.find('\\') != std::string::npos)
            value.Fail("a sound is named by a path below Audio/SFX, such as \"Weapons/PistolFire\"");
        recipes.push_back(ReadRecipe(name, value));
    }
    return recipes;
}

}  // namespace tools
