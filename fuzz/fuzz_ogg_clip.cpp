// Any bytes as an Ogg Vorbis clip (a modder's music or sound effect), decoded whole or, for a long
// clip, opened and streamed block by block the way a voice plays it. A refused clip is fine; a
// crash, a leak, a sanitizer report or more samples than the clip says it holds is not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisStream.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    static const bool quiet = (platform::Log::SetTerminalEnabled(false), true);
    (void)quiet;
    std::vector<std::uint8_t> bytes(aData, aData + aSize);
    if (bytes.size() < 4) bytes.resize(4);
    bytes[0] = 'O', bytes[1] = 'g', bytes[2] = 'g', bytes[3] = 'S';  // always the Ogg path
    const auto clip = platform::AudioClip::Decode("Fuzz", bytes, "fuzz.ogg");
    if (clip && !clip->isStreamed() &&
        static_cast<std::int64_t>(clip->samples().size()) != clip->frames() * clip->channels())
        std::abort();
    // The streaming path: open, read a few blocks, seek back to the start, read again.
    std::string error;
    const auto stream = platform::OggVorbisStream::Open(bytes, error);
    if (!stream) return 0;
    if (stream->channels() < 1 || stream->channels() > 255) return 0;
    std::vector<std::int16_t> block(static_cast<std::size_t>(stream->channels()) * 4096);
    for (int pass = 0; pass < 2; ++pass) {
        for (int blocks = 0; blocks < 16; ++blocks) {
            const int frames = stream->Read(block.data(), 4096);
            if (frames < 0 || frames > 4096) std::abort();
            if (frames == 0) break;
        }
        if (!stream->Seek(0)) break;
    }
    return 0;
}
