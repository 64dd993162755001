/*
 * Chooses the command from the first words of the command line and returns its exit status. The
 * overloads feed into the last one, which tries help, then the data tools, and takes what remains
 * as play options, with or without the word "play". Usage errors go to aErr with status 2.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <iostream>

#include "cli/DataCommands.h"
#include "cli/PlayCommand.h"

namespace cli {
namespace {

constexpr const char* kUsage =
    "usage: tolvek [play] [--headless] [--mission N] [--autoplay] [--frames N] [--seed S]\n"
    "              [--data-dir DIR] [--screenshot-dir DIR] [--screenshot-after N FILE] [--stats FILE]\n"
    "              [--record FILE] [--replay FILE]\n"
    "       tolvek data check FILE...\n"
    "       tolvek data dump FILE\n";

}  // namespace

int Run(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    return Run(arguments);
}

int Run(const std::vector<std::string>& aArguments) { return Run(aArguments, std::cout, std::cerr); }

int Run(const std::vector<std::string>& aArguments, std::ostream& aOut, std::ostream& aErr) {
    if (aArguments.size() >= 2 && (aArguments[1] == "--help" || aArguments[1] == "-h")) {
        aOut << kUsage;
        return 0;
    }
    // A known tool with the wrong number of files, such as "data dump" with two, matches neither
    // line and falls through to the usage message below.
    if (aArguments.size() >= 3 && aArguments[1] == "data") {
        const std::vector<std::string> files(aArguments.begin() + 3, aArguments.end());
        if (aArguments[2] == "check" && !files.empty()) return DataCheck(files, aOut, aErr);
        if (aArguments[2] == "dump" && files.size() == 1) return DataDump(files.front(), aOut, aErr);
    }
    if (aArguments.size() >= 2 && aArguments[1] == "data") {
        aErr << kUsage;
        return 2;
    }
    const bool playNamed = aArguments.size() >= 2 && aArguments[1] == "play";
    // The minimum keeps the iterator in range when the list is empty: size 0 gives 0, not 1.
    const std::size_t firstOption = std::min<std::size_t>(playNamed ? 2 : 1, aArguments.size());
    const std::vector<std::string> options(aArguments.begin() + static_cast<std::ptrdiff_t>(firstOption),
                                           aArguments.end());
    const std::optional<PlayOptions> play = ParsePlayOptions(options, aErr);
    // ParsePlayOptions has already printed the reason, so the usage text follows it.
    if (!play) {
        aErr << kUsage;
        return 2;
    }
    return Play(*play, aOut, aErr);
}

}  // namespace cli
