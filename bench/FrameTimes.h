#pragma once
// The measured frames of a whole-game benchmark: each frame's wall-clock time (what a player
// waits) and the thread's own processor time (what the frame cost, without preemption on a
// shared machine), reported as median, 99th percentile and worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "platform/core/FrameLoop.h"

namespace bench {

class FrameTimes {
public:
    // Runs one frame of aLoop, records it, and hands its wall-clock time to the manual timer.
    void Run(platform::FrameLoop& aLoop, benchmark::State& aState, double aStep = 1.0 / 60.0) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        aLoop.RunFrame(aStep);
        pCpu.push_back(ThreadSeconds() - cpuStart);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        pWall.push_back(took.count());
        aState.SetIterationTime(took.count());
    }
    std::size_t size() const { return pWall.size(); }
    bool empty() const { return pWall.empty(); }
    double firstMs() const { return pWall.front() * 1000.0; }
    // median_ms, p99_ms, worst_ms, cpu_median_ms and cpu_worst_ms.
    void Report(benchmark::State& aState) const {
        if (empty()) return;
        std::vector<double> wall = pWall;
        std::vector<double> cpu = pCpu;
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        const double frames = static_cast<double>(wall.size());
        aState.counters["median_ms"] = wall[wall.size() / 2] * 1000.0;
        aState.counters["p99_ms"] = wall[static_cast<std::size_t>(frames * 0.99)] * 1000.0;
        aState.counters["worst_ms"] = wall.back() * 1000.0;
        aState.counters["cpu_median_ms"] = cpu[cpu.size() / 2] * 1000.0;
        aState.counters["cpu_worst_ms"] = cpu.back() * 1000.0;
    }

private:
    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    std::vector<double> pWall;
    std::vector<double> pCpu;
};

}  // namespace bench
