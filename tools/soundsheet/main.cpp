// soundsheet: analyses every generated clip, writes the sound sheet (Markdown) and fails when a
// clip is silent, clipped or cannot be decoded.
// usage: soundsheet --audio AUDIO_DIR --sheet FILE.md
#include <iostream>
#include <string>

#include "SoundSheet.h"
#include "SourceDocument.h"

int main(int aCount, char** aArguments) {
    std::string audio, sheet;
    for (int i = 1; i + 1 < aCount; i += 2) {
        const std::string argument = aArguments[i];
        if (argument == "--audio") audio = aArguments[i + 1];
        else if (argument == "--sheet") sheet = aArguments[i + 1];
    }
    if (audio.empty() || sheet.empty()) {
        std::cerr << "usage: soundsheet --audio AUDIO_DIR --sheet FILE.md\n";
        return 2;
    }
    const std::vector<tools::ClipReport> clips = tools::AnalyseFolder(audio);
    if (clips.empty()) {
        std::cerr << "soundsheet: no clips below " << audio << "\n";
        return 1;
    }
    try {
        tools::WriteFileIfChanged(sheet, tools::SoundSheetMarkdown(clips));
    } catch (const std::exception& error) {
        std::cerr << "soundsheet: " << error.what() << "\n";
        return 1;
    }
    int failures = 0;
    for (const tools::ClipReport& clip : clips) {
        if (clip.problem.empty()) continue;
        std::cerr << "soundsheet: " << clip.path << " " << clip.problem << "\n";
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
