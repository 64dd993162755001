// Any bytes through the WAV reader of audio clips. A refused file is fine; a crash, a read past
// the end or a sanitizer report is not. Ogg Vorbis bytes are fuzz_ogg_clip's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool quiet = (platform::Log::SetTerminalEnabled(false), true);
    (void)quiet;
    if (aSize >= 4 && std::memcmp(aData, "OggS", 4) == 0) return 0;
    const auto clip =
        platform::AudioClip::Decode("Fuzz", std::vector<std::uint8_t>(aData, aData + aSize), "fuzz.wav");
    if (clip && static_cast<std::int64_t>(clip->samples().size()) != clip->frames() * clip->channels())
        std::abort();
    return 0;
}
