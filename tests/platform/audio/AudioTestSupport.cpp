/*
 * Makes audio clips in memory for the tests, so no sound files are needed on disk. Tone produces
 * interleaved 16-bit samples; Wav converts them to bytes and hands them to WavWith, which puts the
 * header in front. OggTone feeds the same kind of samples through the Vorbis encoder and collects
 * the finished Ogg pages. The results are plain byte vectors owned by the caller.
 */
#include "AudioTestSupport.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace test {
namespace {

// Appends the low byte first, as WAV requires, whatever the byte order of the machine: 0x01020304
// becomes 04 03 02 01.
void Put32(std::vector<std::uint8_t>& aOut, std::uint32_t aValue) {
    for (int shift = 0; shift < 32; shift += 8) aOut.push_back(static_cast<std::uint8_t>(aValue >> shift));
}
void Put16(std::vector<std::uint8_t>& aOut, std::uint16_t aValue) {
    aOut.push_back(static_cast<std::uint8_t>(aValue));
    aOut.push_back(static_cast<std::uint8_t>(aValue >> 8));
}
// Reads exactly four characters and no terminator, so shorter tags need padding, as the trailing
// space in "fmt " shows.
void PutTag(std::vector<std::uint8_t>& aOut, const char* aTag) {
    for (int index = 0; index < 4; ++index) aOut.push_back(static_cast<std::uint8_t>(aTag[index]));
}

}  // namespace

std::vector<std::int16_t> Tone(double aSeconds, int aSampleRate, int aChannels, double aFrequency) {
    // Rounds down, so a fraction of a frame at the end is dropped.
    const auto frames = static_cast<std::size_t>(aSeconds * aSampleRate);
    std::vector<std::int16_t> samples;
    samples.reserve(frames * static_cast<std::size_t>(aChannels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double value =
            0.5 * std::sin(2.0 * M_PI * aFrequency * static_cast<double>(frame) / aSampleRate);
        // Each channel gets the same value. The peak is about 16384, far enough inside the 16-bit
        // range that the cast cannot overflow.
        for (int channel = 0; channel < aChannels; ++channel)
            samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767.0)));
    }
    return samples;
}

// Writes the numbers as given without checking them against each other, so a test can build a
// header that contradicts its data. UINT32_MAX as the claimed size stands for the real size.
std::vector<std::uint8_t> WavWith(int aFormat, int aChannels, int aSampleRate, int aBits,
                                  const std::vector<std::uint8_t>& aData, std::uint32_t aClaimedDataSize) {
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The size after this field: 4 bytes for WAVE, 8 + 16 for the format chunk and 8 for the data
    // header make 36. It follows the real data even when the data chunk claims another size.
    Put32(out, static_cast<std::uint32_t>(36 + aData.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, static_cast<std::uint16_t>(aFormat));
    Put16(out, static_cast<std::uint16_t>(aChannels));
    Put32(out, static_cast<std::uint32_t>(aSampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz, two channels and 16 bits give 176400 and
    // 4.
    Put32(out, static_cast<std::uint32_t>(aSampleRate * aChannels * aBits / 8));
    Put16(out, static_cast<std::uint16_t>(aChannels * aBits / 8));
    Put16(out, static_cast<std::uint16_t>(aBits));
    PutTag(out, "data");
    Put32(out, aClaimedDataSize == UINT32_MAX ? static_cast<std::uint32_t>(aData.size()) : aClaimedDataSize);
    out.insert(out.end(), aData.begin(), aData.end());
    return out;
}

std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& aSamples, int aChannels, int aSampleRate,
                              int aBits) {
    std::vector<std::uint8_t> data;
    for (std::int16_t sample : aSamples) {
        // 8-bit WAV samples are unsigned with silence at 128: -32768 becomes 0, 0 becomes 128 and
        // 32767 becomes 255.
        if (aBits == 8) data.push_back(static_cast<std::uint8_t>((sample >> 8) + 128));
        else Put16(data, static_cast<std::uint16_t>(sample));
    }
    // Format 1 is plain integer PCM.
    return WavWith(1, aChannels, aSampleRate, aBits, data);
}

// Encodes with variable bit rate. The length of the file varies with the encoder, so tests should
// rely on the decoded sound and not on the bytes.
std::vector<std::uint8_t> OggTone(double aSeconds, int aChannels, int aSampleRate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, aChannels, aSampleRate, 0.1f) != 0)
        throw std::runtime_error("vorbis encoder set-up");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The serial number tells streams in one file apart; with a single stream the value doesn't
    // matter.
    ogg_stream_init(&stream, 7);

    std::vector<std::uint8_t> out;
    ogg_page page;
    ogg_packet packet;
    // Copies the page at once, because its header and body point into memory of the stream that
    // later calls reuse.
    const auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A decoder needs the three header packets first and in this order. Flushing them afterwards
    // makes the audio begin on a fresh page, as the format demands.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    const std::vector<std::int16_t> samples = Tone(aSeconds, aSampleRate, aChannels);
    const long frames = static_cast<long>(samples.size() / static_cast<std::size_t>(aChannels));
    long done = 0;
    bool ended = false;
    // Runs until the page marked as the last has been written. Once the samples are used up, chunk
    // is 0 and the else branch tells the encoder so, which makes it emit the remaining blocks and
    // the end mark.
    while (!ended) {
        const long chunk = std::min<long>(1024, frames - done);
        if (chunk > 0) {
            // The encoder wants one array per channel, so the interleaved samples are taken apart
            // and scaled to the range from -1 to 1.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (long frame = 0; frame < chunk; ++frame)
                for (int channel = 0; channel < aChannels; ++channel)
                    buffer[channel][frame] =
                        static_cast<float>(
                            samples[static_cast<std::size_t>((done + frame) * aChannels + channel)]) /
                        32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is requested here because the bitrate manager hands packets out in the
            // loop below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    // Torn down in reverse order of set-up: the block and the encoder state refer to info, which
    // therefore goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace test
