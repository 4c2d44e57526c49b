/*
 * Runs the movie sound driver against a fake sound system that records calls as text, so stream
 * creation, mixing and pausing can be checked without audio hardware. Samples go in through Write
 * and come out when the fake asks for a block. The clock checks use real time and leave 150 ms of
 * slack.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "Graphics/MovieAudioDriver.h"
#include "SoundSystemFake.h"

using Tarnwick::Graphics::MovieAudioDriver;

namespace {

TEST(MovieAudioDriverTest, OpenMakesAStreamInTheClipsFormatOnce) {
    // Format 1 adds 0x10 to the mode and flag 8 turns 0x20 into 0x40; the extra flag 1 in the last
    // case changes nothing.
    struct Case {
        int format, flags;
        unsigned mode;
    } cases[] = {{1, 8, 0x150}, {1, 0, 0x130}, {0, 0, 0x120}, {0, 8 | 1, 0x140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SoundSystemFake sound;
        MovieAudioDriver driver(sound);
        EXPECT_TRUE(driver.Open(22050, c.format, 77, c.flags, 0));
        EXPECT_TRUE(driver.Open(44100, c.format, 0, c.flags, 0)); // already open: unchanged
        ASSERT_EQ(sound.CountCalls("StreamCreate"), 1);
        // The mode is compared in decimal: 0x150 is expected as 336.
        EXPECT_TRUE(sound.Called("StreamCreate 16384 " + std::to_string(c.mode) + " 22050"));
    }
}

TEST(MovieAudioDriverTest, FillTakesTheRingBufferAndPadsWithSilence) {
    SoundSystemFake sound;
    MovieAudioDriver driver(sound);
    ASSERT_TRUE(driver.Open(22050, 1, 0, 0, 0));
    // Both bytes of 0x0101 are 1, so the check holds in either byte order: 300 samples give 600
    // ones, and the other 400 bytes of the block must be zero.
    std::vector<int16_t> samples(300, 0x0101);
    driver.Write(samples.data(), samples.size());
    auto block = sound.Fill(sound.streams.at(0), 1000);
    EXPECT_EQ(std::count(block.begin(), block.begin() + 600, 1), 600);
    EXPECT_EQ(std::count(block.begin() + 600, block.end(), 0), 400);
    EXPECT_EQ(driver.GetBuffered(), 0u);
}

TEST(MovieAudioDriverTest, PlayPauseAndCloseDriveTheStream) {
    SoundSystemFake sound;
    MovieAudioDriver driver(sound);
    driver.Open(22050, 1, 0, 0, 250);
    EXPECT_TRUE(driver.Play());
    const int channel = sound.LastChannel();
    EXPECT_EQ(driver.GetChannel(), channel);
    EXPECT_GE(driver.GetTime(), 250.0f); // starts at the time offset
    EXPECT_LT(driver.GetTime(), 400.0f);

    driver.SetPaused(true);
    driver.SetPaused(true); // no change, no call
    EXPECT_EQ(sound.CountCalls("SetPaused " + std::to_string(channel) + " 1"), 1);
    // Were these 300 ms counted, the clock would read at least 550 and fail the limit of 400
    // below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    driver.SetPaused(false);
    EXPECT_TRUE(sound.Called("SetPaused " + std::to_string(channel) + " 0"));
    // The pause is taken out of the clock.
    EXPECT_GE(driver.GetTime(), 250.0f);
    EXPECT_LT(driver.GetTime(), 400.0f);

    EXPECT_TRUE(driver.Close());
    EXPECT_TRUE(sound.Called("StreamStop user"));
    EXPECT_TRUE(sound.Called("StreamClose user"));
    EXPECT_EQ(driver.GetChannel(), 0);
    EXPECT_TRUE(driver.IsPaused());
    EXPECT_TRUE(driver.Open(22050, 1, 0, 0, 0)); // a closed driver opens a new stream
    EXPECT_EQ(sound.CountCalls("StreamCreate"), 2);
}

} // namespace
