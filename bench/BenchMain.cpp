#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {
namespace {
bool pTiny = false;
}  // namespace

namespace {

// The console's report, remembering whether a benchmark stopped with an error (Google Benchmark
// itself still ends with success then).
class Reporter final : public benchmark::ConsoleReporter {
public:
    explicit Reporter(OutputOptions aOptions) : ConsoleReporter(aOptions) {}
    void ReportRuns(const std::vector<Run>& aRuns) override {
        for (const Run& run : aRuns) failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(aRuns);
    }
    bool failed = false;
};

}  // namespace

bool Tiny() {
    static const bool fromEnvironment = std::getenv("TOLVEK_BENCH_TINY") != nullptr;
    return pTiny || fromEnvironment;
}

}  // namespace bench

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--tiny") == 0) bench::pTiny = true;
        else arguments.push_back(argv[i]);
    }
    std::string once = "--benchmark_min_time=0";
    if (bench::pTiny) arguments.push_back(once.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
    // The console's options as Google Benchmark sets them for its own reporter: colour on a
    // terminal, tabular counters when asked.
    int options =
        isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None;
    for (char* argument : arguments)
        if (std::strcmp(argument, "--benchmark_counters_tabular=true") == 0)
            options |= benchmark::ConsoleReporter::OO_Tabular;
    bench::Reporter reporter(static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
