#pragma once
// Sound files of the generators: 16-bit PCM WAV for effects, Ogg Vorbis for music, and reading
// both back for the sound sheet and the tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct DecodedAudio {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::string error;                  // empty when the file decoded
    double Seconds() const {
        return channels > 0 && rate > 0 ? static_cast<double>(samples.size()) / channels / rate : 0.0;
    }
};

// 16-bit mono WAV; samples beyond -1..1 are limited (the generators normalise below that).
std::vector<unsigned char> EncodeWav(const std::vector<float>& aSamples, int aRate);
// Ogg Vorbis, stereo, variable bit rate at aQuality (0..1); the stream serial number is fixed so
// that the same samples always give the same bytes.
std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& aLeft, const std::vector<float>& aRight,
                                           int aRate, float aQuality);

DecodedAudio DecodeWav(const std::vector<unsigned char>& aBytes);
DecodedAudio DecodeOggVorbis(const std::vector<unsigned char>& aBytes);
// By the file's extension (".wav", ".ogg").
DecodedAudio DecodeAudioFile(const std::filesystem::path& aFile);

}  // namespace tools
