// Any text through the reader, what it read through the writer, and that text through the
// reader again. Errors of bad data are fine; a crash, a sanitizer report or a broken promise
// of the writer is not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataDictionary.h"
#include "data/DataError.h"
#include "data/TextLoader.h"
#include "platform/core/Log.h"

namespace {

std::vector<std::string> Keys(const DataDictionary& aDictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : aDictionary) keys.push_back(key);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool quiet = [] {
        platform::Log::SetTerminalEnabled(false);  // the writer's complaints are expected here
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    DataDictionary dictionary;
    try {
        TextLoader::LoadText(text, dictionary);
    } catch (const DataError&) {
        // The entries read before the error are written below all the same.
    }

    const std::vector<std::string> keys = Keys(dictionary);
    std::string saved;
    platform::LogCapture log;
    try {
        saved = TextLoader::SaveText(dictionary, keys);
    } catch (const DataError&) {
        return 0;
    }
    const bool writerComplained = log.Count(platform::LogLevel::Error) > 0;

    DataDictionary reread;
    try {
        TextLoader::LoadText(saved, reread);
    } catch (const DataError&) {
        // The writer only produces text the reader rejects after it logged why.
        if (!writerComplained) std::abort();
        return 0;
    }
    if (!writerComplained && Keys(reread) != keys) std::abort();
    return 0;
}
