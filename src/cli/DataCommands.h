#pragma once
// The content authors' tools for documents in the text data format.
#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Reads each document; prints "FILE: ok" per good one on aOut and "FILE:LINE: message" per
// error on aErr. Returns 1 when any document could not be read or is malformed, else 0.
int DataCheck(const std::vector<std::string>& aFiles, std::ostream& aOut, std::ostream& aErr);

// Prints the document's dictionary as JSON on aOut, keys in document order, each value tagged
// with its kind ({"Speed": {"INT": 5}}). Returns 1 with the error on aErr when it cannot be read.
int DataDump(const std::string& aFile, std::ostream& aOut, std::ostream& aErr);

}  // namespace cli
