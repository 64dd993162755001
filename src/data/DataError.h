#pragma once
// The error raised by broken data: a malformed document, a missing key, a value of the wrong
// kind. It ends the current operation; the message is what the player's log shows.
#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& aMessage, int aLine = 0)
        : std::runtime_error(aMessage), line(aLine) {}

    DataError(const std::string& aMessage, int aLine, std::string aKey)
        : std::runtime_error(aMessage), line(aLine), key(std::move(aKey)) {}

    // 1-based line of the document where reading stopped; 0 when no document is involved.
    int line;
    // The top-level key being read when it stopped; empty when none.
    std::string key;
};
