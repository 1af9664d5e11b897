/*
 * Turns float samples into an in-memory Ogg Vorbis stream. Each `EncodeOgg` overload builds a
 * one-use encoder and calls `Start`, `Feed` and `TakeBytes` in that order. Samples pass through
 * libvorbis analysis into packets, libogg gathers the packets into pages, and the pages are
 * appended to one byte vector. If the encoder rejects the settings, the result is an empty vector.
 */
#include "OggWriter.h"

#include "Signal.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <vector>

namespace synth {
namespace {

constexpr std::size_t kBlockFrames = 1024;

// Owns the libvorbis and libogg state of one encode, released in reverse order.
class VorbisEncoder {
public:
    VorbisEncoder() {
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
    }

    // `m_started` tells how far `Start` got: after a refused setup only the info and comment
    // structs from the constructor exist, so only those are cleared.
    ~VorbisEncoder() {
        if (m_started) {
            ogg_stream_clear(&m_stream);
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
        }
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }

    // The library structs hold raw pointers, and the block refers to `m_dsp`, so a copy would free
    // the same memory twice.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool Start(const OggSettings& settings, int channelCount) {
        if (vorbis_encode_init_vbr(&m_info, channelCount, kSampleRate, settings.quality) != 0) {
            return false;
        }
        if (!settings.title.empty()) {
            vorbis_comment_add_tag(&m_comment, "TITLE", settings.title.c_str());
        }
        // The analysis state reads the rate, channels and quality chosen above, and the block
        // needs that state, so this order is fixed.
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, settings.serial);
        m_started = true;
        WriteHeaders();
        return true;
    }

    /// `channels` all hold the same number of samples, one signal a channel as `Start` was told.
    void Feed(const std::vector<const Signal*>& channels) {
        const std::size_t frames = channels.front()->size();
        // A clip of 2500 frames goes in as 1024, 1024 and 452. An empty clip skips the loop and
        // only gets the end mark.
        for (std::size_t start = 0; start < frames; start += kBlockFrames) {
            const std::size_t count = std::min(kBlockFrames, frames - start);
            float** buffers = vorbis_analysis_buffer(&m_dsp, static_cast<int>(count));
            for (std::size_t channel = 0; channel < channels.size(); ++channel) {
                std::copy_n(channels[channel]->begin() + static_cast<std::ptrdiff_t>(start), count,
                            buffers[channel]);
            }
            vorbis_analysis_wrote(&m_dsp, static_cast<int>(count));
            // Draining after each block keeps libvorbis from buffering the whole clip.
            DrainBlocks();
        }
        // Zero frames written marks the end of the stream.
        vorbis_analysis_wrote(&m_dsp, 0);
        DrainBlocks();
    }

    // Moves the bytes out, so call it once, after `Feed` has flushed the last page.
    std::vector<std::uint8_t> TakeBytes() { return std::move(m_bytes); }

private:
    void WriteHeaders() {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &identification);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        // The audio must start on a fresh page.
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0) {
            AppendPage(page);
        }
    }

    void DrainBlocks() {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            // With no packet passed here, the result goes through the bitrate manager, which hands
            // packets back in the inner loop.
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page) != 0) {
                    AppendPage(page);
                }
            }
        }
        // `ogg_stream_pageout` holds back a page until enough data has gathered; once the final
        // packet is in, the flush forces out whatever remains.
        if (m_stream.e_o_s == 0) {
            return;
        }
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0) {
            AppendPage(page);
        }
    }

    // The page points into memory owned by the stream, which later stream calls may reuse, so its
    // bytes are copied at once.
    void AppendPage(const ogg_page& page) {
        m_bytes.insert(m_bytes.end(), page.header, page.header + page.header_len);
        m_bytes.insert(m_bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
    bool m_started = false;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace

std::vector<std::uint8_t> EncodeOgg(const StereoBuffer& loop, const OggSettings& settings) {
    VorbisEncoder encoder;
    if (!encoder.Start(settings, 2)) {
        return {};
    }
    encoder.Feed({&loop.left, &loop.right});
    return encoder.TakeBytes();
}

std::vector<std::uint8_t> EncodeOgg(const Signal& clip, const OggSettings& settings) {
    VorbisEncoder encoder;
    if (!encoder.Start(settings, 1)) {
        return {};
    }
    encoder.Feed({&clip});
    return encoder.TakeBytes();
}

} // namespace synth
