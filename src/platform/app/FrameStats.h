#pragma once
// Frame statistics of a run: the host reports every frame (what it took on the wall clock, how
// long it lasts on the run's clock, and the renderer's draw calls and triangles); each second of
// the run's clock becomes one record, which the statistics overlay shows and `--stats FILE`
// writes as one JSON object per line (the seconds of a headless run are those of its fixed
// frames, while fps and frame times are always measured on the wall clock):
//
//   {"second":3,"frames":58,"fps":57.8,"frameMs":17.3,"worstMs":24.1,"drawCalls":146,"triangles":30308}
//
// (frameMs is the mean frame time of the second; draw calls and triangles are the last frame's.)
// A run that ends inside a second writes that part as its last line.
// The host that owns one makes it current, for the overlay to find. Game thread only.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

class FrameStats {
public:
    struct Second {
        std::int64_t second = 0;  // 1 for the first second of the run; 0 before it has ended
        int frames = 0;
        double framesPerSecond = 0.0;
        double frameMs = 0.0;
        double worstMs = 0.0;
        int drawCalls = 0;
        long long triangles = 0;
    };

    FrameStats();
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // The newest live one, or nullptr.
    static FrameStats* Current();

    // Writes every finished second to aFile from now on (created or replaced). False, with
    // aError naming the file, when it cannot be written.
    bool WriteTo(const std::filesystem::path& aFile, std::string& aError);

    // aClockSeconds: the frame's length on the run's clock (by default its wall time).
    void Frame(double aFrameSeconds, int aDrawCalls, long long aTriangles, double aClockSeconds = -1.0);
    // The last finished second.
    const Second& lastSecond() const { return pLast; }
    // The frame just reported.
    double lastFrameMs() const { return pLastFrameMs; }
    int lastDrawCalls() const { return pLastDrawCalls; }
    long long lastTriangles() const { return pLastTriangles; }

    static std::string ToJsonLine(const Second& aSecond);

private:
    void Close();

    FrameStats* pPrevious;
    std::ofstream pFile;
    std::filesystem::path pFileName;
    bool pReportedFault = false;
    Second pLast;
    std::int64_t pSeconds = 0;
    int pFrames = 0;
    double pElapsed = 0.0;  // wall time of the second's frames
    double pClock = 0.0;    // run time of the second's frames
    double pWorst = 0.0;
    double pLastFrameMs = 0.0;
    int pLastDrawCalls = 0;
    long long pLastTriangles = 0;
};

}  // namespace platform
