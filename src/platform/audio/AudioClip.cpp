/*
 * Turns the bytes of a sound file into a clip. Decode tells the format by the first bytes, not by
 * the file name: "OggS" goes to the Vorbis decoder, everything else to ReadWav, which walks the
 * RIFF chunks and converts each sample to 16 bits. Long Ogg clips keep their encoded bytes instead
 * of samples. A failure is logged with the document's name and gives a null pointer, so a
 * half-filled clip never gets out.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/OggVorbisStream.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Rates above this are not sound a device plays; the WAV reader clamps to it, Ogg clips are refused.
constexpr int kMaxSampleRate = 1 << 20;

// Put together byte by byte, lowest first, so the result depends neither on the machine's byte
// order nor on the alignment of aBytes.
std::uint32_t Read32(const std::uint8_t* aBytes) {
    return static_cast<std::uint32_t>(aBytes[0]) | static_cast<std::uint32_t>(aBytes[1]) << 8 |
           static_cast<std::uint32_t>(aBytes[2]) << 16 | static_cast<std::uint32_t>(aBytes[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* aBytes) {
    return static_cast<std::uint16_t>(aBytes[0] | aBytes[1] << 8);
}

struct WavFormat {
    int format = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Reads a WAV file's samples as 16-bit; an empty string on success, else what is wrong.
std::string ReadWav(const std::vector<std::uint8_t>& aBytes, WavFormat& aFormat,
                    std::vector<std::int16_t>& aSamples) {
    // The size field at byte 4 is not looked at; the walk below is bounded by the real number of
    // bytes.
    if (aBytes.size() < 12 || std::memcmp(aBytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(aBytes.data() + 8, "WAVE", 4) != 0)
        return "not a WAV file";
    bool haveFormat = false;
    std::size_t offset = 12;
    // A whole chunk header must be left, which also keeps `available` from wrapping below zero.
    while (offset + 8 <= aBytes.size()) {
        const std::uint8_t* chunk = aBytes.data() + offset;
        const std::uint32_t size = Read32(chunk + 4);
        const std::size_t body = offset + 8;
        const std::size_t available = aBytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return "broken format chunk";
            aFormat.format = Read16(chunk + 8);
            aFormat.channels = Read16(chunk + 10);
            // Clamped while still unsigned: a rate of 2^31 or more would turn negative in an int.
            aFormat.sampleRate =
                static_cast<int>(std::min<std::uint32_t>(Read32(chunk + 12), kMaxSampleRate));
            aFormat.bits = Read16(chunk + 22);
            // The extensible header holds the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk's body; that field ends at byte 40, hence
            // the size check.
            if (aFormat.format == 0xFFFE && size >= 40) aFormat.format = Read16(chunk + 32);  // extensible
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return "data before the format chunk";
            const bool integer = aFormat.format == 1 && (aFormat.bits == 8 || aFormat.bits == 16 ||
                                                         aFormat.bits == 24 || aFormat.bits == 32);
            const bool floating = aFormat.format == 3 && aFormat.bits == 32;
            if (!integer && !floating)
                return "unsupported sample format " + std::to_string(aFormat.format) + " with " +
                       std::to_string(aFormat.bits) + " bits";
            if (aFormat.channels < 1 || aFormat.channels > 2)
                return std::to_string(aFormat.channels) + " channels (1 or 2 are read)";
            if (aFormat.sampleRate < 1000) return "sample rate " + std::to_string(aFormat.sampleRate);
            // A data chunk that claims more than the file holds is read as far as it goes.
            const std::size_t length = std::min<std::size_t>(size, available);
            const std::size_t width = static_cast<std::size_t>(aFormat.bits / 8);
            // Rounded down to whole frames, so a cut-off file leaves no half frame: 11 bytes of
            // 16-bit stereo are 5 samples, of which 4 are kept.
            const std::size_t count = length / width / static_cast<std::size_t>(aFormat.channels) *
                                      static_cast<std::size_t>(aFormat.channels);
            aSamples.resize(count);
            const std::uint8_t* data = aBytes.data() + body;
            for (std::size_t index = 0; index < count; ++index) {
                const std::uint8_t* sample = data + index * width;
                std::int32_t value = 0;
                if (floating) {
                    float real;
                    std::memcpy(&real, sample, 4);
                    // std::clamp passes NaN through, and lround has no defined result for it.
                    if (!std::isfinite(real)) real = 0.0f;
                    value = static_cast<std::int32_t>(std::lround(std::clamp(real, -1.0f, 1.0f) * 32767.0f));
                } else if (aFormat.bits == 8) {
                    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255
                    // becomes 32512.
                    value = (static_cast<std::int32_t>(sample[0]) - 128) << 8;
                } else if (aFormat.bits == 16) {
                    value = static_cast<std::int16_t>(Read16(sample));
                } else if (aFormat.bits == 24) {
                    // The upper two of the three bytes go to the top of the word, and the shift
                    // back down carries the sign along; the lowest byte is dropped. The bytes 00
                    // 00 80 give -32768.
                    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(sample[1]) << 16 |
                                                      static_cast<std::uint32_t>(sample[2]) << 24) >>
                            16;
                } else {
                    value = static_cast<std::int32_t>(Read32(sample)) >> 16;
                }
                aSamples[index] = static_cast<std::int16_t>(value);
            }
            return {};
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a chunk of 5
        // bytes takes 8 + 5 + 1 = 14.
        offset = body + size + (size & 1u);
        if (size > available) break;
    }
    return haveFormat ? "no data chunk" : "no format chunk";
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string aName, std::vector<std::uint8_t> aBytes,
                                             std::string_view aDocument) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->pName = std::move(aName);
    const auto fail = [&](const std::string& aWhat) {
        Log::Error("[AudioClip] " + std::string(aDocument) + ": " + aWhat);
        return std::shared_ptr<AudioClip>();
    };
    if (aBytes.size() >= 4 && std::memcmp(aBytes.data(), "OggS", 4) == 0) {
        std::string error;
        const std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::Open(aBytes, error);
        if (!stream) return fail("not a readable Ogg Vorbis file (" + error + ")");
        if (stream->channels() < 1 || stream->channels() > 2)
            return fail(std::to_string(stream->channels()) + " channels (1 or 2 are read)");
        if (stream->sampleRate() < 1000 || stream->sampleRate() > kMaxSampleRate)
            return fail("sample rate " + std::to_string(stream->sampleRate()));
        clip->pChannels = stream->channels();
        clip->pSampleRate = stream->sampleRate();
        clip->pFrames = stream->frames();
        // length() is worked out from pFrames and pSampleRate, so both must be set by now. A clip
        // of exactly kStreamSeconds is still decoded whole.
        if (clip->length() > kStreamSeconds) {
            clip->pStreamed = true;
            clip->pEncoded = std::move(aBytes);
            return clip;
        }
        // A short clip is decoded whole, never past the length its last page states: a stream
        // that claims little and decodes to much is cut there.
        const auto channels = static_cast<std::size_t>(clip->pChannels);
        // Sized for the stated length up front, so that the loop can decode straight into place.
        clip->pSamples.resize(static_cast<std::size_t>(clip->pFrames) * channels);
        std::int64_t decoded = 0;
        while (decoded < clip->pFrames) {
            const int frames =
                stream->Read(clip->pSamples.data() + static_cast<std::size_t>(decoded) * channels,
                             static_cast<int>(std::min<std::int64_t>(clip->pFrames - decoded, 4096)));
            if (frames <= 0) break;
            decoded += frames;
        }
        if (decoded == 0) return fail("the Ogg Vorbis stream holds no sound that can be decoded");
        // The stream may end before its stated length; samples and frame count are cut to what
        // really came out, so that length() holds.
        clip->pSamples.resize(static_cast<std::size_t>(decoded) * channels);
        clip->pFrames = decoded;
        return clip;
    }
    WavFormat format;
    const std::string problem = ReadWav(aBytes, format, clip->pSamples);
    if (!problem.empty()) return fail(problem + " (WAV or Ogg Vorbis are read)");
    clip->pChannels = format.channels;
    clip->pSampleRate = format.sampleRate;
    // ReadWav succeeds only with 1 or 2 channels, so this never divides by zero. An empty data
    // chunk gives a clip of 0 frames, not an error.
    clip->pFrames = static_cast<std::int64_t>(clip->pSamples.size()) / format.channels;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& aPath) {
    std::ifstream file(aPath, std::ios::binary);
    if (!file) {
        Log::Error("[AudioClip] " + aPath.string() + ": cannot be read");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(aPath.stem().string(), std::move(bytes), aPath.string());
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string aName, int aChannels, int aSampleRate,
                                                  std::vector<std::int16_t> aSamples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->pName = std::move(aName);
    clip->pChannels = std::clamp(aChannels, 1, 2);
    clip->pSampleRate = std::max(1, aSampleRate);
    // Samples that do not fill a last frame are dropped: 5 samples in stereo make 2 frames, and 4
    // samples stay.
    clip->pFrames = static_cast<std::int64_t>(aSamples.size()) / clip->pChannels;
    aSamples.resize(static_cast<std::size_t>(clip->pFrames * clip->pChannels));
    clip->pSamples = std::move(aSamples);
    return clip;
}

}  // namespace platform
