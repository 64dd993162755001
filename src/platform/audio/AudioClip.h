#pragma once
// A sound: its name (the last component of its resource path, "LowHealth_SFX"), its samples and
// length. WAV files (8-, 16-, 24- or 32-bit integer or 32-bit float PCM) and Ogg Vorbis files (through
// the reference decoder, safe on damaged or crafted files) are read. Ogg clips longer than kStreamSeconds
// (music) keep their encoded bytes and are decoded while they play; everything else is decoded once into
// 16-bit samples. Clips are shared by the sources that play them and never change after loading.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr double kStreamSeconds = 10.0;

    // nullptr, with an error naming aDocument, for bytes that are not a readable WAV or Ogg Vorbis
    // file.
    static std::shared_ptr<AudioClip> Decode(std::string aName, std::vector<std::uint8_t> aBytes,
                                             std::string_view aDocument);
    // The clip of a file, named after the file without its extension; nullptr (logged) when the file
    // cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& aPath);
    // A clip made of given samples (interleaved, 16-bit).
    static std::shared_ptr<AudioClip> FromSamples(std::string aName, int aChannels, int aSampleRate,
                                                  std::vector<std::int16_t> aSamples);

    const std::string& name() const { return pName; }
    int channels() const { return pChannels; }
    int sampleRate() const { return pSampleRate; }
    std::int64_t frames() const { return pFrames; }
    // Seconds.
    double length() const { return pSampleRate > 0 ? static_cast<double>(pFrames) / pSampleRate : 0.0; }
    bool isStreamed() const { return pStreamed; }
    // Decoded samples, interleaved; empty for a streamed clip.
    const std::vector<std::int16_t>& samples() const { return pSamples; }
    // The Ogg Vorbis bytes of a streamed clip.
    const std::vector<std::uint8_t>& encoded() const { return pEncoded; }

private:
    AudioClip() = default;

    std::string pName;
    int pChannels = 0;
    int pSampleRate = 0;
    std::int64_t pFrames = 0;
    bool pStreamed = false;
    std::vector<std::int16_t> pSamples;
    std::vector<std::uint8_t> pEncoded;
};

}  // namespace platform
