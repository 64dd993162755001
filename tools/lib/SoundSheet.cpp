/*
 * Measures decoded clips and writes the results as a Markdown page. AnalyseFolder finds the audio
 * files, decodes each one and passes it to AnalyseClip; SoundSheetMarkdown then formats the
 * reports in the order it receives them. A clip that fails a check is not dropped or thrown on:
 * its problem text travels in the report and ends up beside its row.
 */
#include "SoundSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Synth.h"

namespace tools {

ClipReport AnalyseClip(const std::string& aPath, const DecodedAudio& aAudio) {
    ClipReport report;
    report.path = aPath;
    // Returns before measuring, so the levels stay at their -200 defaults.
    if (!aAudio.error.empty()) {
        report.error = aAudio.error;
        report.problem = "cannot be decoded: " + aAudio.error;
        return report;
    }
    report.channels = aAudio.channels;
    report.seconds = aAudio.Seconds();
    int peak = 0, run = 0;
    double sum = 0.0;
    for (const std::int16_t sample : aAudio.samples) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        const int magnitude = std::abs(static_cast<int>(sample));
        peak = std::max(peak, magnitude);
        sum += static_cast<double>(sample) * sample;
        // The limit of 32767 catches both ends of the range; a quieter sample restarts the count.
        run = magnitude >= 32767 ? run + 1 : 0;
        report.longestFullScaleRun = std::max(report.longestFullScaleRun, run);
    }
    if (!aAudio.samples.empty()) {
        report.peakDb = GainToDb(peak / 32768.0);
        report.rmsDb = GainToDb(std::sqrt(sum / static_cast<double>(aAudio.samples.size())) / 32768.0);
    }
    // Emptiness is tested first, since an empty clip keeps -200 dB and would otherwise be called
    // silent. One full-scale sample alone passes; two in a row count as clipped.
    if (aAudio.samples.empty()) report.problem = "holds no samples";
    else if (report.peakDb < kSilentPeakDb) report.problem = "is silent";
    else if (report.longestFullScaleRun >= 2) report.problem = "is clipped";
    return report;
}

std::vector<ClipReport> AnalyseFolder(const std::filesystem::path& aAudioRoot) {
    std::vector<std::filesystem::path> files;
    // With an error code, a missing folder gives an empty list instead of an exception.
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(aAudioRoot, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string extension = entry->path().extension().string();
        if (entry->is_regular_file() && (extension == ".wav" || extension == ".ogg"))
            files.push_back(entry->path());
    }
    // Directory iteration has no fixed order; sorting keeps the page the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<ClipReport> reports;
    // For a root of "out/Audio" the base is "out", so paths begin with "Audio/".
    const std::filesystem::path base = aAudioRoot.parent_path();
    for (const std::filesystem::path& file : files) {
        std::filesystem::path relative = std::filesystem::relative(file, base);
        relative.replace_extension();
        reports.push_back(AnalyseClip(relative.generic_string(), DecodeAudioFile(file)));
    }
    return reports;
}

std::string SoundSheetMarkdown(const std::vector<ClipReport>& aClips) {
    std::ostringstream out;
    out << "# Sound sheet\n\n"
           "Every sound effect and music track the build generates (`tools/soundgen`), as analysed by\n"
           "`tools/soundsheet` from the generated files. The build rewrites this page and fails when a clip\n"
           "is silent (peak below "
        << kSilentPeakDb
        << " dBFS), clipped (samples held at the 16-bit limit) or cannot be\n"
           "decoded. Levels are in dBFS: the peak is the loudest sample, RMS the average loudness.\n\n";
    std::string folder;
    double totalSeconds = 0.0;
    for (const ClipReport& clip : aClips) totalSeconds += clip.seconds;
    char line[256];
    std::snprintf(line, sizeof line, "%zu clips, %.1f seconds of sound in all.\n", aClips.size(),
                  totalSeconds);
    out << line;
    for (const ClipReport& clip : aClips) {
        const std::size_t slash = clip.path.rfind('/');
        const std::string clipFolder = clip.path.substr(0, slash);
        // Starts a new table whenever the folder differs from the previous clip's, so clips of one
        // folder must be adjacent to share a table.
        if (clipFolder != folder) {
            folder = clipFolder;
            out << "\n## " << folder
                << "\n\n| Clip | Length (s) | Channels | Peak | RMS |\n|---|---:|---:|---:|---:|\n";
        }
        // The temporary problem string lives until the end of this statement, long enough for
        // snprintf to read it.
        std::snprintf(line, sizeof line, "| %s | %.2f | %d | %.1f | %.1f |%s\n",
                      clip.path.substr(slash + 1).c_str(), clip.seconds, clip.channels, clip.peakDb,
                      clip.rmsDb, clip.problem.empty() ? "" : (" " + clip.problem).c_str());
        out << line;
    }
    return out.str();
}

}  // namespace tools
