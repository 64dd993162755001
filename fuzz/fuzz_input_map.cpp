// Any text as the input document. A refused document (InputMapError) is fine; any other exception,
// a crash or a sanitizer report is not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/input/InputMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool quiet = (platform::Log::SetTerminalEnabled(false), true);
    (void)quiet;
    try {
        const platform::InputMap map = platform::InputMap::Parse(
            std::string_view(reinterpret_cast<const char*>(aData), aSize), "fuzz.json");
        for (const platform::InputDefinition& input : map.inputs())
            if (input.name.empty() || (input.buttonSources.empty() && input.axes.empty())) std::abort();
    } catch (const platform::InputMapError&) {}
    return 0;
}
