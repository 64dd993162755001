// From starting the program to its main menu taking input: the real program, started as a player
// starts it (a fresh data folder each time), with --quit-at-menu so it stops at that moment.
// Headless always; windowed when there is a display (run under Xvfb).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMain.h"

namespace {

namespace fs = std::filesystem;

// Runs the program with its arguments; the exit status (or -1).
int Run(const std::vector<std::string>& aArguments) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> arguments;
        arguments.push_back(const_cast<char*>(TOLVEK_PROGRAM));
        for (const std::string& argument : aArguments)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(TOLVEK_PROGRAM, arguments.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StartToMenu(benchmark::State& aState, bool aHeadless) {
    if (!aHeadless) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            aState.SkipWithError("no display (run under xvfb-run)");
            return;
        }
    }
    const fs::path data = fs::temp_directory_path() / ("tolvek-bench-startup-" + std::to_string(getpid()));
    for (auto _ : aState) {
        fs::remove_all(data);
        std::vector<std::string> arguments = {"--quit-at-menu", "--data-dir", data.string()};
        if (aHeadless) arguments.push_back("--headless");
        const auto start = std::chrono::steady_clock::now();
        const int status = Run(arguments);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (status != 0) {
            aState.SkipWithError("the program failed");
            break;
        }
        aState.SetIterationTime(took.count());
    }
    fs::remove_all(data);
}

void BM_StartToMenuHeadless(benchmark::State& aState) { StartToMenu(aState, true); }
void BM_StartToMenuWindowed(benchmark::State& aState) { StartToMenu(aState, false); }

BENCHMARK(BM_StartToMenuHeadless)
    ->UseManualTime()
    ->Iterations(bench::Count(5, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMenuWindowed)
    ->UseManualTime()
    ->Iterations(bench::Count(3, 1))
    ->Unit(benchmark::kMillisecond);

}  // namespace
