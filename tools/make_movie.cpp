// Encodes a small synthetic Ogg Theora clip, optionally with a Vorbis tone:
//   make_movie OUT.ogg SECONDS SOUND(0|1) [STYLE]
// The picture is a moving colour field with a bright block crossing it, so
// that every frame differs from the one before. Built and run by make_movie.sh.
#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Theora codes frames in blocks of 16 by 16, so both sides are multiples of 16 (10 and 8 blocks)
// and no cropping is needed. 22050 / 15 gives exactly 1470 sound samples per frame.
constexpr int Width = 160, Height = 128, Fps = 15, AudioRate = 22050;

FILE* out = nullptr;

void WritePage(const ogg_page& page) {
    fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
    fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
}

// Forces out what the stream holds even when a page is not full, which lets main decide where
// pages begin and end.
void Flush(ogg_stream_state& stream) {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) > 0) WritePage(page);
}

// Fills the three planes for one frame from the frame number and style alone, so the same
// arguments give the same picture. The luma plane is full size; the chroma planes have half the
// width and half the height.
void Picture(int frame, int style, std::vector<unsigned char>& y, std::vector<unsigned char>& cb,
             std::vector<unsigned char>& cr) {
    const int shift = frame * 4;
    for (int row = 0; row < Height; ++row)
        for (int col = 0; col < Width; ++col) {
            // Stays between 40 and 218 (40 + 139 + 39), darker than the block's 235. The shift of
            // 4 pixels a frame brings the ramp round after 40 frames.
            int value = 40 + ((col + shift) % Width) * 140 / Width + row * 40 / Height;
            y[static_cast<size_t>(row * Width + col)] = static_cast<unsigned char>(value);
        }
    // A bright block moving right.
    const int bx = (frame * 7) % (Width - 24), by = Height / 2 - 12;
    // The block's left edge is at most 135, so its last column is 158 and it never leaves the row.
    // It wraps to the left after frame 19: frame 20 gives 140 % 136 = 4.
    for (int row = by; row < by + 24; ++row)
        for (int col = bx; col < bx + 24; ++col) y[static_cast<size_t>(row * Width + col)] = 235;
    for (int row = 0; row < Height / 2; ++row)
        for (int col = 0; col < Width / 2; ++col) {
            const size_t at = static_cast<size_t>(row * (Width / 2) + col);
            const double t = frame * 0.15;
            // Swings between 68 and 188. The style only shifts the phase, so it changes the
            // colours and leaves the luma plane alone.
            cb[at] = static_cast<unsigned char>(128 + 60 * std::sin(t + col * 0.05 + style));
            cr[at] = static_cast<unsigned char>(128 + 60 * std::cos(t * 0.7 + row * 0.08 + style));
        }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.ogg SECONDS SOUND(0|1) [STYLE]\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    const bool sound = std::atoi(argv[3]) != 0;
    const int style = argc > 4 ? std::atoi(argv[4]) : 0;
    // Cut to whole frames: 2.5 seconds give 37. A length that is not a number reads as 0 and ends
    // the program below.
    const int frames = static_cast<int>(seconds * Fps);
    out = std::fopen(argv[1], "wb");
    if (!out || frames < 1) return 1;

    ogg_stream_state video, audio;
    ogg_stream_init(&video, 1001); // fixed serials: the same clip on every run
    // Set up without sound too, because it is cleared at the end in either case.
    ogg_stream_init(&audio, 1002);

    th_info info;
    th_info_init(&info);
    info.frame_width = info.pic_width = Width;
    info.frame_height = info.pic_height = Height;
    info.pic_x = info.pic_y = 0;
    info.fps_numerator = Fps;
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 32;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    // The encoder has taken what it needs from the info by now.
    th_info_clear(&info);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;

    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    if (sound) {
        vorbis_info_init(&vi);
        if (vorbis_encode_init_vbr(&vi, 1, AudioRate, 0.1f) != 0) return 1;
        vorbis_comment_init(&vc);
        vorbis_analysis_init(&vd, &vi);
        vorbis_block_init(&vd, &vb);
    }

    // Each stream's first header alone on a page, Theora first; then the other headers.
    if (th_encode_flushheader(encoder, &comment, &packet) <= 0) return 1;
    ogg_stream_packetin(&video, &packet);
    Flush(video);
    ogg_packet header, headerComment, headerCode;
    if (sound) {
        // Vorbis hands out its three headers in one call; the last two wait until the first
        // headers of both streams are written.
        vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&audio, &header);
        Flush(audio);
    }
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) ogg_stream_packetin(&video, &packet);
    Flush(video);
    if (sound) {
        ogg_stream_packetin(&audio, &headerComment);
        ogg_stream_packetin(&audio, &headerCode);
        // Ends the header pages here, so that the first sound packet starts on a fresh page, as
        // Vorbis in Ogg requires.
        Flush(audio);
    }

    std::vector<unsigned char> y(Width * Height), cb(Width * Height / 4), cr(Width * Height / 4);
    long audioDone = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (sound) {
            // The sound up to the end of this frame: a tone that rises through the clip.
            const long until = static_cast<long>((frame + 1) * static_cast<double>(AudioRate) / Fps);
            // Taken from the running total, not added up per frame, so rounding could not build up
            // at other rates. The first frame asks for samples 0 to 1469, the second for 1470 to
            // 2939.
            const int count = static_cast<int>(until - audioDone);
            float** buffer = vorbis_analysis_buffer(&vd, count);
            for (int i = 0; i < count; ++i) {
                // Time counts from the start of the clip, so the wave runs on without a click from
                // one frame's samples to the next.
                const double t = double(audioDone + i) / AudioRate;
                // f goes from 300 to 500, but it is multiplied by t in the phase, so the pitch
                // heard climbs from 300 towards 700 Hz.
                const double f = 300 + 200 * t / seconds;
                buffer[0][i] = static_cast<float>(0.3 * std::sin(2 * M_PI * f * t));
            }
            vorbis_analysis_wrote(&vd, count);
            audioDone = until;
            // Writing 0 samples marks the end of the sound. It must follow the last real samples
            // and come before the loop below, which then also gets the final packets.
            if (frame == frames - 1) vorbis_analysis_wrote(&vd, 0);
            while (vorbis_analysis_blockout(&vd, &vb) == 1) {
                vorbis_analysis(&vb, nullptr);
                vorbis_bitrate_addblock(&vb);
                while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) ogg_stream_packetin(&audio, &packet);
            }
            // Sound goes out before the picture of the same frame, which keeps the two streams
            // interleaved in the file.
            Flush(audio);
        }
        Picture(frame, style, y, cb, cr);
        th_ycbcr_buffer planes;
        // Width, height, stride and data; the rows are packed, so the stride equals the width.
        planes[0] = {Width, Height, Width, y.data()};
        planes[1] = {Width / 2, Height / 2, Width / 2, cb.data()};
        planes[2] = {Width / 2, Height / 2, Width / 2, cr.data()};
        if (th_encode_ycbcr_in(encoder, planes) != 0) return 1;
        while (th_encode_packetout(encoder, frame == frames - 1, &packet) > 0) ogg_stream_packetin(&video, &packet);
        Flush(video);
    }

    th_encode_free(encoder);
    th_comment_clear(&comment);
    ogg_stream_clear(&video);
    if (sound) {
        // Taken down in reverse order of set-up, as the block refers to the analysis state and
        // that to the info.
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
    ogg_stream_clear(&audio);
    std::fclose(out);
    return 0;
}
