/*
 * Frames are summed up until the run's clock has covered a second; Close then turns the sums into
 * one record, clears them and appends the record to the file if one is open. Each object remembers
 * the one that was current before it and puts it back when it is destroyed while current.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace platform {
namespace {

FrameStats*& CurrentStats() {
    static FrameStats* current = nullptr;
    return current;
}

}  // namespace

FrameStats::FrameStats() : pPrevious(CurrentStats()) { CurrentStats() = this; }

FrameStats::~FrameStats() {
    if (pFrames > 0 && pFile.is_open()) Close();
    if (CurrentStats() == this) CurrentStats() = pPrevious;
}

FrameStats* FrameStats::Current() { return CurrentStats(); }

bool FrameStats::WriteTo(const std::filesystem::path& aFile, std::string& aError) {
    // Closing a stream that has no open file sets its fail bit, so the state is cleared before the
    // new file is opened and checked.
    pFile.close();
    pFile.clear();
    pFile.open(aFile, std::ios::out | std::ios::trunc);
    if (!pFile) {
        aError = aFile.string() + ": the frame statistics cannot be written there";
        return false;
    }
    pFileName = aFile;
    pReportedFault = false;
    return true;
}

void FrameStats::Frame(double aFrameSeconds, int aDrawCalls, long long aTriangles, double aClockSeconds) {
    // A NaN, infinite or negative time counts as 0, so one bad measurement cannot spoil the sums;
    // the frame itself is still counted.
    const double seconds = std::isfinite(aFrameSeconds) && aFrameSeconds > 0.0 ? aFrameSeconds : 0.0;
    pLastFrameMs = seconds * 1000.0;
    pLastDrawCalls = aDrawCalls;
    pLastTriangles = aTriangles;
    ++pFrames;
    pElapsed += seconds;
    pClock += aClockSeconds >= 0.0 && std::isfinite(aClockSeconds) ? aClockSeconds : seconds;
    pWorst = std::max(pWorst, pLastFrameMs);
    // The small tolerance absorbs rounding: sixty steps of 1/60 may add up to a hair under 1, and
    // the second would then take a 61st frame.
    if (pClock < 1.0 - 1e-9) return;
    Close();
}

void FrameStats::Close() {
    Second second;
    second.second = ++pSeconds;
    second.frames = pFrames;
    second.framesPerSecond = pElapsed > 0.0 ? pFrames / pElapsed : 0.0;
    // pFrames is at least 1 here: Frame counts before it calls Close, and the destructor checks
    // for it.
    second.frameMs = pElapsed * 1000.0 / pFrames;
    second.worstMs = pWorst;
    second.drawCalls = pLastDrawCalls;
    second.triangles = pLastTriangles;
    pLast = second;
    pFrames = 0;
    pElapsed = 0.0;
    pClock = 0.0;
    pWorst = 0.0;
    if (!pFile.is_open()) return;
    pFile << ToJsonLine(second) << '\n';
    pFile.flush();
    if (!pFile && !pReportedFault) {
        pReportedFault = true;
        Log::Error("[FrameStats] Writing " + pFileName.string() + " failed: later seconds are lost.");
    }
}

std::string FrameStats::ToJsonLine(const Second& aSecond) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"second\":%lld,\"frames\":%d,\"fps\":%.1f,\"frameMs\":%.2f,\"worstMs\":%.2f,"
                  "\"drawCalls\":%d,\"triangles\":%lld}",
                  static_cast<long long>(aSecond.second), aSecond.frames, aSecond.framesPerSecond,
                  aSecond.frameMs, aSecond.worstMs, aSecond.drawCalls, aSecond.triangles);
    return line;
}

}  // namespace platform
