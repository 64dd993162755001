#pragma once
// A decoder of Ogg Vorbis bytes held in memory, on the reference decoder library: open, read 16-bit
// interleaved blocks, seek. Safe on any bytes: a stream that cannot be read fails to open, and a
// stream that breaks off later just ends. The bytes must outlive the decoder.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class OggVorbisStream {
public:
    // An open stream, or nullptr with what is wrong in aError.
    static std::unique_ptr<OggVorbisStream> Open(std::span<const std::uint8_t> aBytes, std::string& aError);
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    int channels() const { return pChannels; }
    int sampleRate() const { return pSampleRate; }
    // Frames of the whole stream as its last page states them (0 when it does not say).
    std::int64_t frames() const { return pFrames; }

    // Decodes up to aFrames frames into aInterleaved (channels() samples a frame); the frames
    // decoded, 0 at the end of the stream or where it breaks off.
    int Read(std::int16_t* aInterleaved, int aFrames);
    // Goes to frame aFrame (0: the start); false when the stream cannot seek there.
    bool Seek(std::int64_t aFrame);

private:
    struct Impl;
    explicit OggVorbisStream(std::unique_ptr<Impl> aImpl);

    std::unique_ptr<Impl> pImpl;
    int pChannels = 0;
    int pSampleRate = 0;
    std::int64_t pFrames = 0;
};

}  // namespace platform
