/*
 * Collects the figures of a run and turns them into JSON text. SetFrameTimes reduces the raw frame
 * times to two figures, SameOutcome compares two runs field by field, and WriteTo saves what
 * ToJson builds. The two helpers keep the text valid: Quoted escapes strings and Number formats
 * doubles.
 */
#include "autoplay/RunReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays UTF-8. The cast to unsigned char
// below keeps such bytes from being negative and being taken for control characters.
std::string Quoted(const std::string& aText) {
    std::string out = "\"";
    for (const char c : aText) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A finite number with at most three decimals (milliseconds and seconds read well so).
std::string Number(double aValue) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(aValue)) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", aValue);
    // Trailing zeros go first, then a bare point: 41.250 becomes 41.25 and 100.000 becomes 100.
    // The point stops the loop, so zeros of the whole part are kept.
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A tiny negative such as -0.0001 is rounded to -0.000 and stripped to -0.
    return out == "-0" ? "0" : out;
}

}  // namespace

// Takes its own copy because nth_element reorders the values.
void RunReport::SetFrameTimes(std::vector<double> aSeconds) {
    if (aSeconds.empty()) {
        medianFrameMs = worstFrameMs = 0.0;
        return;
    }
    // With an even count this is the upper of the two middle values: for 1, 2, 3 and 4 ms the
    // index is 2 and the median 3 ms.
    const std::size_t middle = aSeconds.size() / 2;
    std::nth_element(aSeconds.begin(), aSeconds.begin() + static_cast<std::ptrdiff_t>(middle),
                     aSeconds.end());
    medianFrameMs = aSeconds[middle] * 1000.0;
    worstFrameMs = *std::max_element(aSeconds.begin(), aSeconds.end()) * 1000.0;
}

// The time is compared exactly, without a tolerance. The heap figures are left out as well, while
// every entry of extra counts.
bool RunReport::SameOutcome(const RunReport& aOther) const {
    return mission == aOther.mission && seed == aOther.seed && result == aOther.result &&
           attempts == aOther.attempts && time == aOther.time && score == aOther.score &&
           kills == aOther.kills && cashBefore == aOther.cashBefore && cashAfter == aOther.cashAfter &&
           medals == aOther.medals && frames == aOther.frames && extra == aOther.extra;
}

std::string RunReport::ToJson() const {
    std::ostringstream out;
    out << "{\n"
        << "  \"mission\": " << mission << ",\n"
        << "  \"seed\": " << seed << ",\n"
        << "  \"result\": " << Quoted(result) << ",\n"
        << "  \"attempts\": " << attempts << ",\n"
        << "  \"time\": " << Number(time) << ",\n"
        << "  \"score\": " << score << ",\n"
        << "  \"kills\": {";
    bool first = true;
    // The map iterates in key order, so equal kills give equal text.
    for (const auto& [kind, count] : kills) {
        out << (first ? "" : ", ") << Quoted(kind) << ": " << count;
        first = false;
    }
    out << "},\n"
        << "  \"cashBefore\": " << cashBefore << ",\n"
        << "  \"cashAfter\": " << cashAfter << ",\n"
        << "  \"medals\": [";
    for (std::size_t i = 0; i < medals.size(); ++i) out << (i ? ", " : "") << medals[i];
    out << "],\n"
        << "  \"frames\": " << frames << ",\n"
        << "  \"simulationMs\": {\"median\": " << Number(medianFrameMs)
        << ", \"worst\": " << Number(worstFrameMs) << "}";
    // Each optional section writes the comma before itself, so the object stays valid whether
    // none, one or both follow. The attempt counts are quoted because JSON keys must be strings.
    if (!heapAfterAttempts.empty()) {
        out << ",\n  \"heapAfterAttempts\": {";
        first = true;
        for (const auto& [done, bytes] : heapAfterAttempts) {
            out << (first ? "" : ", ") << "\"" << done << "\": " << bytes;
            first = false;
        }
        out << "}";
    }
    if (!extra.empty()) {
        out << ",\n  \"extra\": {";
        first = true;
        for (const auto& [name, value] : extra) {
            out << (first ? "" : ", ") << Quoted(name) << ": " << Quoted(value);
            first = false;
        }
        out << "}";
    }
    out << "\n}\n";
    return out.str();
}

bool RunReport::WriteTo(const std::filesystem::path& aFile, std::string& aError) const {
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream file(aFile, std::ios::binary | std::ios::trunc);
    if (file) file << ToJson();
    // Flushing before the last test brings out errors of buffered writing, such as a full disk,
    // which the destructor would swallow. After a failure a partial file may remain.
    if (file) file.flush();
    if (!file) {
        aError = "the report " + aFile.string() + " cannot be written";
        return false;
    }
    return true;
}
