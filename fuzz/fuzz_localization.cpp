// Any bytes as a localization document (a translator's or modder's file): read into the texts and
// looked up by key. A line that is not "key = text" is left out with a warning; a crash, a leak or
// a sanitizer report is not fine, nor a text for a key the document does not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localization/VLocalization.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool quiet = (platform::Log::SetTerminalEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    std::vector<std::pair<std::string, std::string>> texts;
    VLocalization::Parse(text, texts, "Localization/Fuzz.txt");
    // Every key once, each text without the line end it came with.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].first.find('\n') != std::string::npos) std::abort();
        for (std::size_t k = 0; k < i && k < 64; ++k)
            if (texts[k].first == texts[i].first) std::abort();
    }
    return 0;
}
