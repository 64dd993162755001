/*
 * Decodes Ogg Vorbis from a memory buffer through vorbisfile, which pulls its bytes by callbacks
 * on Impl as if from a file. Open connects them and notes the channel count, sample rate and
 * length. Read and Seek then share the one decoding position in the handle, so each Read goes on
 * where the last call left it.
 */
#include "platform/audio/OggVorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

// vorbisfile keeps this object's address as its data source, so it lives on the heap and must stay
// there while the stream is open.
struct OggVorbisStream::Impl {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    OggVorbis_File file{};
    bool open = false;

    static std::size_t ReadBytes(void* aTarget, std::size_t aSize, std::size_t aCount, void* aImpl) {
        Impl& impl = *static_cast<Impl*>(aImpl);
        if (aSize == 0) return 0;
        const std::size_t left = impl.bytes.size() - impl.position;
        // Whole items only: with 10 bytes left and items of 4, at most 2 are copied and the
        // position moves by 8.
        const std::size_t count = std::min(aCount, left / aSize);
        std::memcpy(aTarget, impl.bytes.data() + impl.position, count * aSize);
        impl.position += count * aSize;
        return count;
    }
    static int SeekBytes(void* aImpl, ogg_int64_t aOffset, int aWhence) {
        Impl& impl = *static_cast<Impl*>(aImpl);
        const auto size = static_cast<ogg_int64_t>(impl.bytes.size());
        ogg_int64_t base = 0;
        if (aWhence == SEEK_CUR) base = static_cast<ogg_int64_t>(impl.position);
        else if (aWhence == SEEK_END) base = size;
        else if (aWhence != SEEK_SET) return -1;
        // Checked before adding, so a huge offset cannot overflow and the position stays within
        // 0..size. At position 40 of 100, SEEK_CUR accepts -40 to 60.
        if (aOffset < -base || aOffset > size - base) return -1;
        impl.position = static_cast<std::size_t>(base + aOffset);
        return 0;
    }
    static long TellBytes(void* aImpl) { return static_cast<long>(static_cast<Impl*>(aImpl)->position); }
};

namespace {

const char* OpenError(int aCode) {
    switch (aCode) {
        case OV_ENOTVORBIS: return "not an Ogg Vorbis stream";
        case OV_EVERSION: return "a Vorbis version this decoder does not read";
        case OV_EBADHEADER: return "a damaged Vorbis header";
        case OV_EREAD: return "the stream cannot be read";
        default: return "a damaged Ogg stream";
    }
}

}  // namespace

OggVorbisStream::OggVorbisStream(std::unique_ptr<Impl> aImpl) : pImpl(std::move(aImpl)) {}

OggVorbisStream::~OggVorbisStream() {
    if (pImpl->open) ov_clear(&pImpl->file);
}

std::unique_ptr<OggVorbisStream> OggVorbisStream::Open(std::span<const std::uint8_t> aBytes,
                                                       std::string& aError) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = aBytes;
    // There is no close callback because the buffer belongs to the caller.
    const ov_callbacks callbacks{&Impl::ReadBytes, &Impl::SeekBytes, nullptr, &Impl::TellBytes};
    if (const int code = ov_open_callbacks(impl.get(), &impl->file, nullptr, 0, callbacks); code != 0) {
        // A failed open leaves nothing to clear.
        aError = OpenError(code);
        return nullptr;
    }
    // From here on the destructor clears the handle, also when the function returns early below.
    impl->open = true;
    std::unique_ptr<OggVorbisStream> stream(new OggVorbisStream(std::move(impl)));
    const vorbis_info* info = ov_info(&stream->pImpl->file, -1);
    if (info == nullptr) {
        aError = "no stream information";
        return nullptr;
    }
    stream->pChannels = info->channels;
    // A rate that is not positive, or is 2^30 or more, is stored as 0, which keeps the cast within
    // int.
    stream->pSampleRate = info->rate > 0 && info->rate < (1L << 30) ? static_cast<int>(info->rate) : 0;
    const ogg_int64_t total = ov_pcm_total(&stream->pImpl->file, -1);
    // ov_pcm_total reports failure as a negative number, which becomes 0 here.
    stream->pFrames = total > 0 ? total : 0;
    return stream;
}

int OggVorbisStream::Read(std::int16_t* aInterleaved, int aFrames) {
    if (aFrames <= 0 || pChannels <= 0) return 0;
    const int bytesPerFrame = pChannels * 2;
    int frames = 0;
    int holes = 0;
    // ov_read may return less than it is asked for, so blocks are gathered until the request is
    // full. In stereo, if 600 of 1000 frames arrive first, the next call asks for 400 * 4 = 1600
    // bytes, written from sample 1200.
    while (frames < aFrames) {
        int section = 0;
        char* target =
            reinterpret_cast<char*>(aInterleaved + static_cast<std::ptrdiff_t>(frames) * pChannels);
        // Host byte order (little-endian on our targets), 16-bit signed samples.
        const long got = ov_read(&pImpl->file, target, (aFrames - frames) * bytesPerFrame, 0, 2, 1, &section);
        // The limit keeps a badly damaged stream from holding the loop: the 64th gap in one call
        // falls through to the break, and the frames decoded so far are still returned.
        if (got == OV_HOLE && ++holes < 64) continue;  // a gap in the data: go on after it
        if (got <= 0) break;                           // the end, or a stream that breaks off
        // A chained stream whose later part has another channel count is not ours to mix: it ends.
        const vorbis_info* info = ov_info(&pImpl->file, section);
        // The block is already in the buffer, but leaving before the count is raised keeps it out
        // of the result.
        if (info == nullptr || info->channels != pChannels) break;
        frames += static_cast<int>(got / bytesPerFrame);
    }
    return frames;
}

bool OggVorbisStream::Seek(std::int64_t aFrame) {
    return ov_pcm_seek(&pImpl->file, std::max<std::int64_t>(aFrame, 0)) == 0;
}

}  // namespace platform
