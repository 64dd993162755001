#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs the program with its command line (argv[0] included) and returns the exit status.
int Run(int argc, char** argv);
int Run(const std::vector<std::string>& aArguments);
// The same, writing what the program prints to the given streams instead of stdout and stderr.
int Run(const std::vector<std::string>& aArguments, std::ostream& aOut, std::ostream& aErr);

}  // namespace cli
