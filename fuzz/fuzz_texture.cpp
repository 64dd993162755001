// Any bytes as a picture (downloaded pictures are outside input). A refused picture is fine; a
// decoded one has a size within the limit and four bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool quiet = (platform::Log::SetTerminalEnabled(false), true);
    (void)quiet;
    const std::vector<std::uint8_t> bytes(aData, aData + aSize);
    const auto texture = platform::Texture::LoadFromMemory(bytes, "fuzz.png");
    if (!texture) return 0;
    if (texture->width() < 1 || texture->height() < 1 || texture->width() > platform::Texture::kMaximumSize ||
        texture->height() > platform::Texture::kMaximumSize)
        std::abort();
    if (texture->pixels().size() !=
        static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4)
        std::abort();
    return 0;
}
