#pragma once
// Clips made in the test: tones as samples, WAV files and Ogg Vorbis files.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A sine tone, interleaved over aChannels, at half of full scale.
std::vector<std::int16_t> Tone(double aSeconds, int aSampleRate = 44100, int aChannels = 1,
                               double aFrequency = 441.0);

// A WAV file of 16-bit (or 8-bit) integer samples.
std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& aSamples, int aChannels, int aSampleRate,
                              int aBits = 16);
// A WAV file with a format chunk and data given as they are.
std::vector<std::uint8_t> WavWith(int aFormat, int aChannels, int aSampleRate, int aBits,
                                  const std::vector<std::uint8_t>& aData,
                                  std::uint32_t aClaimedDataSize = UINT32_MAX);

// An Ogg Vorbis file of a tone.
std::vector<std::uint8_t> OggTone(double aSeconds, int aChannels = 1, int aSampleRate = 22050);

}  // namespace test
