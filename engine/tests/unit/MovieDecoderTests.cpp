/*
 * Decodes real clips and damaged input through the Theora decoder, which pulls its bytes from a
 * callback supplied by the test. A successful Open gives access to size, rate and sound format,
 * then NextFrame steps through the pictures while TakeSound collects the samples decoded so far. A
 * callback result of 0 stands for the end of the data.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <string>
#include "TheoraDecoder.h"

namespace {

const std::string Movies = TEST_FIXTURES "/../../../Data/Movies/";

struct File {
    explicit File(const std::string& path) : handle(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (handle) std::fclose(handle);
    }
    // The callback keeps a pointer to this File, so the File must outlive the decoder that reads
    // from it. A file that failed to open reads as empty.
    Platform::TheoraDecoder::Reader Reader() {
        return [this](char* buffer, size_t size) { return handle ? std::fread(buffer, 1, size, handle) : 0; };
    }
    FILE* handle;
};

TEST(MovieDecoderTest, DecodesTheDemoClipsFrameByFrameWithTheirSound) {
    struct Case {
        const char* name;
        int frames;
        bool sound;
    } cases[] = {{"intro.ogg", 45, true}, {"menu.ogg", 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file(Movies + c.name);
        Platform::TheoraDecoder decoder;
        ASSERT_TRUE(decoder.Open(file.Reader()));
        EXPECT_EQ(decoder.GetWidth(), 160);
        EXPECT_EQ(decoder.GetHeight(), 128);
        EXPECT_DOUBLE_EQ(decoder.GetFrameRate(), 15.0);
        EXPECT_EQ(decoder.HasSound(), c.sound);
        int frames = 0, changes = 0;
        std::vector<uint8_t> previous;
        std::vector<int16_t> sound;
        while (decoder.NextFrame()) {
            EXPECT_NEAR(decoder.GetFrameTime(), frames / 15.0, 1e-9);
            // The first frame differs from the empty buffer, so the count equals the number of
            // frames only if each picture differs from the one before.
            changes += decoder.GetPixels() != previous;
            previous = decoder.GetPixels();
            decoder.TakeSound(sound);
            ++frames;
        }
        // Collects sound still waiting after the last picture. The total must match the clip's
        // length: 45 frames at 15 per second are 3 s, or 66150 samples.
        decoder.TakeSound(sound);
        EXPECT_TRUE(decoder.IsFinished());
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(changes, c.frames);
        EXPECT_EQ(previous.size(), 160u * 128u * 4u);
        if (c.sound) {
            EXPECT_EQ(decoder.GetSoundRate(), 22050);
            EXPECT_EQ(decoder.GetSoundChannels(), 1);
            EXPECT_NEAR(double(sound.size()), 3.0 * 22050, 100);
        } else {
            EXPECT_TRUE(sound.empty());
        }
    }
}

TEST(MovieDecoderTest, DataWithoutTheoraVideoDoesNotOpen) {
    File sound(TEST_FIXTURES "/sound/Music/tune.ogg");
    Platform::TheoraDecoder vorbisOnly;
    EXPECT_FALSE(vorbisOnly.Open(sound.Reader()));
    EXPECT_FALSE(vorbisOnly.NextFrame());

    std::string junk(10000, 'x');
    size_t at = 0;
    Platform::TheoraDecoder garbage;
    EXPECT_FALSE(garbage.Open([&](char* buffer, size_t size) {
        size_t n = std::min(size, junk.size() - at);
        std::copy_n(junk.data() + at, n, buffer);
        at += n;
        return n;
    }));

    // A clip cut short decodes what is there.
    File clip(Movies + "intro.ogg");
    // Only the first 12000 bytes are handed out; after that each read asks for 0 bytes and the
    // decoder sees the end.
    size_t left = 12000;
    Platform::TheoraDecoder cut;
    ASSERT_TRUE(cut.Open([&](char* buffer, size_t size) {
        size_t n = std::fread(buffer, 1, std::min(size, left), clip.handle);
        left -= n;
        return n;
    }));
    int frames = 0;
    while (cut.NextFrame()) ++frames;
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 45);
}

} // namespace
