#pragma once
#include <string>
#include <vector>

namespace cli {

// Runs the program with its command line (argv[0] included) and returns the exit status.
int Run(int argc, char** argv);
int Run(const std::vector<std::string>& aArguments);

}  // namespace cli
