/*
 * Turns an Ogg stream into timed pictures and interleaved 16-bit sound. Open finds the first
 * Theora and Vorbis streams and reads their headers, and has to succeed before frames or sound can
 * be had. Pages from the reader are shared out by serial number, so reading for one side also
 * brings in data for the other. Video packets wait undecoded until NextFrame, while sound is
 * decoded at once into m_sound, where TakeSound collects it.
 */
#include "TheoraDecoder.h"
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>
#include <algorithm>
#include <cmath>

namespace Platform {

struct TheoraDecoder::State {
    ogg_sync_state sync{};
    ogg_stream_state video{}, sound{};
    bool hasVideo = false, hasSound = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    vorbis_info vorbisInfo{};
    vorbis_comment vorbisComment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool soundReady = false;

    State() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
    }
    ~State() {
        // The block and the synthesis state exist only once Open has set soundReady, and both are
        // cleared before the vorbisInfo they were set up from.
        if (soundReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (hasVideo) ogg_stream_clear(&video);
        if (hasSound) ogg_stream_clear(&sound);
        ogg_sync_clear(&sync);
    }

    // The next page of the data, whatever its stream.
    bool RawPage(const Reader& reader, ogg_page& page) {
        // The page points into memory owned by sync and holds only until more is read, so it must
        // be routed before the next call.
        while (ogg_sync_pageout(&sync, &page) != 1) {
            char* buffer = ogg_sync_buffer(&sync, 4096);
            const size_t got = reader(buffer, 4096);
            if (got == 0) return false;
            ogg_sync_wrote(&sync, static_cast<long>(got));
        }
        return true;
    }

    void Route(ogg_page& page) {
        const int serial = ogg_page_serialno(&page);
        if (hasVideo && serial == video.serialno) ogg_stream_pagein(&video, &page);
        if (hasSound && serial == sound.serialno) ogg_stream_pagein(&sound, &page);
    }
};

TheoraDecoder::TheoraDecoder() = default;
TheoraDecoder::~TheoraDecoder() = default;

bool TheoraDecoder::Open(Reader reader) {
    m_state = std::make_unique<State>();
    m_reader = std::move(reader);
    State& s = *m_state;
    int videoHeaders = 0, soundHeaders = 0;
    ogg_page page;
    ogg_packet packet;

    // The first pages start the streams: keep the first Theora and Vorbis ones.
    bool more = s.RawPage(m_reader, page);
    while (more && ogg_page_bos(&page)) {
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&page));
        ogg_stream_pagein(&test, &page);
        if (ogg_stream_packetpeek(&test, &packet) > 0) {
            if (!s.hasVideo && th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) > 0) {
                // The copy takes over the memory that test points to, so test is cleared only on
                // the paths that do not keep it.
                s.video = test;
                s.hasVideo = true;
                ogg_stream_packetout(&s.video, &packet);
                videoHeaders = 1;
            } else if (!s.hasSound && vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) == 0) {
                s.sound = test;
                s.hasSound = true;
                ogg_stream_packetout(&s.sound, &packet);
                soundHeaders = 1;
            } else {
                ogg_stream_clear(&test);
            }
        } else {
            ogg_stream_clear(&test);
        }
        more = s.RawPage(m_reader, page);
    }
    if (!s.hasVideo) return false;
    // The page that ended the loop may already hold further headers, and they would be lost if it
    // were not routed here.
    if (more) s.Route(page);

    // The remaining headers: three packets in each stream.
    while (videoHeaders < 3 || (s.hasSound && soundHeaders < 3)) {
        bool progress = false;
        // Counting stops at three, so that a data packet on the same page stays queued for
        // decoding.
        while (videoHeaders < 3 && ogg_stream_packetpeek(&s.video, &packet) > 0) {
            if (th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) <= 0) return false;
            ogg_stream_packetout(&s.video, &packet);
            ++videoHeaders;
            progress = true;
        }
        while (s.hasSound && soundHeaders < 3 && ogg_stream_packetpeek(&s.sound, &packet) > 0) {
            if (vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) != 0) return false;
            ogg_stream_packetout(&s.sound, &packet);
            ++soundHeaders;
            progress = true;
        }
        if (progress) continue;
        if (!s.RawPage(m_reader, page)) return false;
        s.Route(page);
    }

    s.decoder = th_decode_alloc(&s.info, s.setup);
    if (!s.decoder || s.info.pic_width == 0 || s.info.pic_height == 0 || s.info.fps_numerator == 0 ||
        s.info.fps_denominator == 0)
        return false;
    m_width = static_cast<int>(s.info.pic_width);
    m_height = static_cast<int>(s.info.pic_height);
    m_frameRate = double(s.info.fps_numerator) / double(s.info.fps_denominator);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
    if (s.hasSound && vorbis_synthesis_init(&s.dsp, &s.vorbisInfo) == 0) {
        vorbis_block_init(&s.dsp, &s.block);
        s.soundReady = true;
        m_soundRate = static_cast<int>(s.vorbisInfo.rate);
        m_soundChannels = s.vorbisInfo.channels;
        // Sound packets may have come in with the pages read for the headers.
        DrainSound();
    }
    // One frame before zero, so that adding a frame's length brings the first picture to 0: at 25
    // frames a second, -0.04 + 0.04.
    m_frameTime = -1.0 / m_frameRate;
    return true;
}

bool TheoraDecoder::ReadPage() {
    ogg_page page;
    if (!m_state->RawPage(m_reader, page)) return false;
    m_state->Route(page);
    DrainSound();
    return true;
}

void TheoraDecoder::DrainSound() {
    State& s = *m_state;
    if (!s.soundReady) return;
    ogg_packet packet;
    int got;
    while ((got = ogg_stream_packetout(&s.sound, &packet)) != 0) {
        if (got < 0) continue; // a gap in the data
        if (vorbis_synthesis(&s.block, &packet) == 0) vorbis_synthesis_blockin(&s.dsp, &s.block);
        float** pcm = nullptr;
        int frames;
        while ((frames = vorbis_synthesis_pcmout(&s.dsp, &pcm)) > 0) {
            for (int i = 0; i < frames; ++i)
                for (int c = 0; c < m_soundChannels; ++c) {
                    // Decoded values can pass 1.0, which would not fit 16 bits after scaling; 1.2
                    // is held at 1.0 and gives 32767.
                    const float v = std::clamp(pcm[c][i], -1.0f, 1.0f);
                    m_sound.push_back(static_cast<int16_t>(std::lrint(v * 32767.0f)));
                }
            // Marks these frames as taken; without it the loop would be given the same ones again
            // without end.
            vorbis_synthesis_read(&s.dsp, frames);
        }
    }
}

bool TheoraDecoder::NextFrame() {
    if (!m_state || !m_state->decoder || m_finished) return false;
    State& s = *m_state;
    for (;;) {
        ogg_packet packet;
        const int got = ogg_stream_packetout(&s.video, &packet);
        if (got > 0) {
            ogg_int64_t granule = -1;
            const int result = th_decode_packetin(s.decoder, &packet, &granule);
            // A packet that fails to decode is skipped. A duplicate frame counts as a frame and
            // moves the time on, but leaves m_pixels as they are.
            if (result != 0 && result != TH_DUPFRAME) continue;
            if (granule >= 0)
                m_frameTime = double(th_granule_frame(s.decoder, granule)) / m_frameRate;
            else
                m_frameTime += 1.0 / m_frameRate;
            if (result == 0) Convert();
            return true;
        }
        if (got < 0) continue;
        if (!ReadPage()) {
            m_finished = true;
            return false;
        }
    }
}

void TheoraDecoder::Convert() {
    State& s = *m_state;
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(s.decoder, planes) != 0) return;
    // 4:2:0 halves the colour planes both ways and 4:2:2 only across: the pixel at 5, 3 of a 4:2:0
    // frame takes its colour from 2, 1.
    const int xShift = s.info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int yShift = s.info.pixel_fmt == TH_PF_420 ? 1 : 0;
    // The picture may be a window inside a larger coded frame, so its offset is added before the
    // planes are read.
    const int left = static_cast<int>(s.info.pic_x), top = static_cast<int>(s.info.pic_y);
    for (int y = 0; y < m_height; ++y) {
        const int fy = top + y;
        const unsigned char* luma = planes[0].data + fy * planes[0].stride;
        const unsigned char* cb = planes[1].data + (fy >> yShift) * planes[1].stride;
        const unsigned char* cr = planes[2].data + (fy >> yShift) * planes[2].stride;
        uint8_t* out = m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width) * 4;
        for (int x = 0; x < m_width; ++x) {
            const int fx = left + x;
            // Luma 81, Cb 90 and Cr 240 give l = 19370, u = -38 and v = 112: blue comes to -1 and
            // is clamped to 0, green to 0 and red to 255. The bytes are stored as blue, green,
            // red, alpha.
            const int l = (luma[fx] - 16) * 298;
            const int u = cb[fx >> xShift] - 128, v = cr[fx >> xShift] - 128;
            // Studio-range BT.601 to RGB, in fixed point.
            out[0] = static_cast<uint8_t>(std::clamp((l + 516 * u + 128) >> 8, 0, 255));
            out[1] = static_cast<uint8_t>(std::clamp((l - 100 * u - 208 * v + 128) >> 8, 0, 255));
            out[2] = static_cast<uint8_t>(std::clamp((l + 409 * v + 128) >> 8, 0, 255));
            out[3] = 255;
            out += 4;
        }
    }
}

void TheoraDecoder::ReadSoundAhead(double seconds) {
    if (!m_state || !m_state->soundReady) return;
    // Counts single samples over all channels: half a second of 44100 Hz stereo is 44100. Video
    // packets met on the way stay queued for NextFrame, and the loop ends early when the data
    // does.
    const size_t wanted = static_cast<size_t>(seconds * m_soundRate) * static_cast<size_t>(m_soundChannels);
    while (m_sound.size() < wanted && ReadPage()) {}
}

void TheoraDecoder::TakeSound(std::vector<int16_t>& samples) {
    samples.insert(samples.end(), m_sound.begin(), m_sound.end());
    m_sound.clear();
}

} // namespace Platform
