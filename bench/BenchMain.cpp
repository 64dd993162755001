#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace bench {
namespace {
bool pTiny = false;
}  // namespace

bool Tiny() { return pTiny; }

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
