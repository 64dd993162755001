/*
 * Converts between sample vectors and the bytes of sound files. The encoders build the whole file
 * in memory and return it, while the decoders return a DecodedAudio whose error text, not an
 * exception, tells the caller that the input was refused. A caller must test error first, because
 * channels and rate may already be filled in when a later check fails. WAV is written and parsed
 * by hand with the little-endian helpers; Vorbis goes through libvorbis and libogg on the way out
 * and stb_vorbis on the way back.
 */
#include "AudioFile.h"

#include <stb_vorbis.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "SourceDocument.h"

namespace tools {
namespace {

// Lowest byte first, as RIFF wants, whatever the byte order of the machine: 0x12345678 becomes 78
// 56 34 12.
void Put32(std::vector<unsigned char>& aOut, std::uint32_t aValue) {
    for (int i = 0; i < 4; ++i) aOut.push_back(static_cast<unsigned char>((aValue >> (8 * i)) & 0xFF));
}

void Put16(std::vector<unsigned char>& aOut, std::uint16_t aValue) {
    aOut.push_back(static_cast<unsigned char>(aValue & 0xFF));
    aOut.push_back(static_cast<unsigned char>(aValue >> 8));
}

std::uint32_t Get32(const unsigned char* aData) {
    return static_cast<std::uint32_t>(aData[0]) | (static_cast<std::uint32_t>(aData[1]) << 8) |
           (static_cast<std::uint32_t>(aData[2]) << 16) | (static_cast<std::uint32_t>(aData[3]) << 24);
}

std::uint16_t Get16(const unsigned char* aData) {
    return static_cast<std::uint16_t>(aData[0] | (aData[1] << 8));
}

// The page only points into buffers owned by the ogg stream, which later calls on that stream may
// reuse, so its bytes are copied out at once.
void AppendPage(std::vector<unsigned char>& aOut, const ogg_page& aPage) {
    aOut.insert(aOut.end(), aPage.header, aPage.header + aPage.header_len);
    aOut.insert(aOut.end(), aPage.body, aPage.body + aPage.body_len);
}

}  // namespace

std::vector<unsigned char> EncodeWav(const std::vector<float>& aSamples, int aRate) {
    std::vector<unsigned char> out;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(aSamples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(aRate));
    // Bytes per second: one channel of two bytes per sample.
    Put32(out, static_cast<std::uint32_t>(aRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (const float s : aSamples) {
        // Scaling by 32767 keeps both ends in range and symmetric: 1.0 gives 32767 and -1.0 gives
        // -32767.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

// The length of aLeft drives the encoding, so aRight must hold at least as many samples.
std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& aLeft, const std::vector<float>& aRight,
                                           int aRate, float aQuality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, aRate, aQuality) != 0) {
        vorbis_info_clear(&info);
        throw SourceError("the Vorbis encoder refuses its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "tolvek soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x546F6C76);  // fixed serial: the same input gives the same file
    std::vector<unsigned char> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The three header packets come first, in this order, and flushing them here makes the sound
    // start on a fresh page, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    const std::size_t chunk = 4096;
    std::size_t position = 0;
    bool done = false;
    while (!done) {
        const std::size_t count = std::min(chunk, aLeft.size() - position);
        // Writing zero samples tells the encoder that the input has ended, so it releases its last
        // blocks. Empty input gets here on the first round.
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::memcpy(buffer[0], aLeft.data() + position, count * sizeof(float));
            std::memcpy(buffer[1], aRight.data() + position, count * sizeof(float));
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            position += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page) != 0) done = true;
                }
            }
        }
        // The input is used up but no end-of-stream page came out above: write what is still
        // buffered and stop, or the loop would not end.
        if (count == 0 && !done) {
            while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
            done = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

DecodedAudio DecodeWav(const std::vector<unsigned char>& aBytes) {
    DecodedAudio audio;
    if (aBytes.size() < 12 || std::memcmp(aBytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(aBytes.data() + 8, "WAVE", 4) != 0) {
        audio.error = "not a RIFF WAVE file";
        return audio;
    }
    int bits = 0, format = 0;
    std::size_t at = 12;
    while (at + 8 <= aBytes.size()) {
        const std::uint32_t size = Get32(aBytes.data() + at + 4);
        const unsigned char* body = aBytes.data() + at + 8;
        // The loop condition guarantees that the subtraction cannot wrap, whereas adding a huge
        // size to the offset could.
        if (size > aBytes.size() - at - 8) {
            audio.error = "a chunk runs past the end of the file";
            return audio;
        }
        if (std::memcmp(aBytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            format = Get16(body);
            audio.channels = Get16(body + 2);
            audio.rate = static_cast<int>(Get32(body + 4));
            bits = Get16(body + 14);
        } else if (std::memcmp(aBytes.data() + at, "data", 4) == 0) {
            // The format must be known by now: a data chunk ahead of fmt finds format 0 and is
            // refused. Several channels are accepted and stay interleaved.
            if (format != 1 || bits != 16 || audio.channels < 1) {
                audio.error = "not 16-bit PCM";
                return audio;
            }
            // An odd last byte is dropped. Get16 is unsigned, so the cast restores the sign:
            // 0xFFFF becomes -1.
            audio.samples.resize(size / 2);
            for (std::size_t i = 0; i < audio.samples.size(); ++i)
                audio.samples[i] = static_cast<std::int16_t>(Get16(body + 2 * i));
            return audio;
        }
        // Chunks are padded to an even length that their size does not count: a 5-byte chunk
        // advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    audio.error = "no sound data";
    return audio;
}

DecodedAudio DecodeOggVorbis(const std::vector<unsigned char>& aBytes) {
    DecodedAudio audio;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(aBytes.data(), static_cast<int>(aBytes.size()),
                                                &audio.channels, &audio.rate, &samples);
    if (frames < 0 || samples == nullptr) {
        audio.error = "not an Ogg Vorbis stream";
        return audio;
    }
    // frames counts samples per channel, so the interleaved total is frames times channels.
    audio.samples.assign(
        samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(audio.channels));
    // stb_vorbis allocates this buffer with malloc and leaves it to the caller.
    std::free(samples);
    return audio;
}

DecodedAudio DecodeAudioFile(const std::filesystem::path& aFile) {
    std::vector<unsigned char> bytes;
    try {
        const std::string text = ReadTextFile(aFile);
        bytes.assign(text.begin(), text.end());
    } catch (const SourceError& error) {
        DecodedAudio audio;
        audio.error = error.what();
        return audio;
    }
    // The comparison is exact, so any extension other than ".ogg" is tried as WAV and has to pass
    // its header check.
    if (aFile.extension() == ".ogg") return DecodeOggVorbis(bytes);
    return DecodeWav(bytes);
}

}  // namespace tools
