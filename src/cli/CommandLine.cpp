#include "cli/CommandLine.h"

#include <cstdio>

namespace cli {
namespace {

constexpr const char* kUsage =
    "usage: tolvek [play] [--headless] [--mission N] [--autoplay] [--frames N] [--seed S]\n"
    "              [--data-dir DIR]\n"
    "       tolvek data check FILE...\n"
    "       tolvek data dump FILE\n";

}  // namespace

int Run(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    return Run(arguments);
}

int Run(const std::vector<std::string>& aArguments) {
    if (aArguments.size() >= 2 && (aArguments[1] == "--help" || aArguments[1] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace cli
