#pragma once
// Small real files for loader tests.
#include <cstdint>
#include <string>

namespace test {

// A 4 x 2 RGBA picture: the top row red, the bottom row blue.
inline const std::string kRedOverBluePng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x06"
    "\x00"
    "\x00\x00\x7f\xa8\x7d\x63\x00\x00\x00\x13\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x19\x33\xa0\xf1"
    "\xff"
    "\x03\x00\x07\x29\x0f\xf1\xb3\xf3\x35\x5a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    76);

// A mono 16-bit PCM WAV file of aFrames silent frames at 8000 Hz.
inline std::string SilentWav(std::uint32_t aFrames) {
    auto u32 = [](std::uint32_t aValue) {
        return std::string{static_cast<char>(aValue & 0xff), static_cast<char>((aValue >> 8) & 0xff),
                           static_cast<char>((aValue >> 16) & 0xff),
                           static_cast<char>((aValue >> 24) & 0xff)};
    };
    auto u16 = [](std::uint16_t aValue) {
        return std::string{static_cast<char>(aValue & 0xff), static_cast<char>((aValue >> 8) & 0xff)};
    };
    const std::uint32_t bytes = aFrames * 2;
    return "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) +
           u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

}  // namespace test
