// The real sound system, heard through OpenAL Soft's WAV writer.
#include <gtest/gtest.h>
#include <AL/alc.h>
#include <chrono>
#include <filesystem>
#include <thread>
#include "Sound/SoundManager.h"
#include "SoundSystemOpenAL.h"
#include "SoundWavCapture.h"

using Platform::SoundSystemOpenAL;
using Tarnwick::Sound::SoundManager;

namespace {

// TEST_FIXTURES is a string literal set by the build and joined to "/sound/" at compile time. The
// tests that use the system directly open files from here; the manager's test goes through the
// links under Data.
const std::string Fixtures = TEST_FIXTURES "/sound/";

// OpenAL Soft reads its configuration once, on the process's first call:
// made before any test, every device of this program plays into the capture's
// file, which each device writes afresh, whichever test opens the first.
struct CaptureFromTheStart : ::testing::Environment {
    // The order counts: the temporary capture prepares the configuration, and the call after it
    // makes the library read it. The name returned is of no interest.
    void SetUp() override {
        SoundWavCapture();
        alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    }
};
::testing::Environment* const captureFromTheStart = ::testing::AddGlobalTestEnvironment(new CaptureFromTheStart);

// Real time has to pass, because the device plays at its own pace and the capture is measured in
// seconds.
void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Runs frames of about 10 ms until the time is up or done says so.
template <typename Step, typename Done>
void Frames(double seconds, Step step, Done done) {
    // A steady clock keeps the length right if the system time is changed. done is asked before
    // each step, so no further step runs once it holds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && !done()) {
        step();
        Wait(0.01);
    }
}

// The sound folders of the working folder hold the fixtures.
void LinkSoundFolders() {
    namespace fs = std::filesystem;
    // Relative to the working folder, where the manager's default "Data/Sound/" and "Data/Music/"
    // lead. Folders and links already there are kept, so the test can be run again.
    fs::create_directories("Data");
    for (const char* folder : {"Sound", "Music"})
        if (!fs::exists(fs::path("Data") / folder))
            fs::create_directory_symlink(Fixtures + folder, fs::path("Data") / folder);
}

// The timeline in seconds: silence to 0.2, the beep from 0.2 to 0.7, a beep at volume 0 from 1.0,
// the tune from 1.8 to 3.3, then the tune again at volume 0 until it is stopped. Two stretches of
// sound should remain.
TEST(SoundOutputTest, SamplesAndMusicAreHeardAndSilentAtGroupVolumeZero) {
    SoundWavCapture capture;
    LinkSoundFolders();
    int finished = 0;
    {
        // The inner block destroys the manager and then the system, which ends the output before
        // the capture is read.
        SoundSystemOpenAL system;
        SoundManager manager(system);
        ASSERT_TRUE(system.IsInitialised());
        manager.MusicFinished.connect([&] { ++finished; });
        auto frame = [&] {
            manager.UpdateListener(Ogre::Vector3(0, 0, 0), Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_Z);
        };
        auto never = [] { return false; };

        Wait(0.2);
        manager.PlaySound("beep", SoundManager::Effect); // 0.5 s
        Frames(0.8, frame, never);
        manager.SetVolume(SoundManager::EffectsGroup, 0);
        manager.PlaySound("beep", SoundManager::Effect);
        Frames(0.8, frame, never);

        manager.PlayMusic("tune"); // 1.5 s
        // Three seconds is a limit, not the length: the loop ends when MusicFinished is raised,
        // after about 1.5 s.
        Frames(3.0, frame, [&] { return finished > 0; });
        EXPECT_EQ(finished, 1);
        Frames(0.2, frame, never);

        manager.SetVolume(SoundManager::MusicGroup, 0);
        manager.PlayMusic("tune");
        Frames(0.6, frame, never);
        manager.StopMusic();
        Frames(0.2, frame, never);
    }
    const auto spans = capture.Sounding();
    ASSERT_EQ(spans.size(), 2u) << "expected the beep and the tune, and nothing at volume 0";
    // A span holds its start and its length, both in seconds. The tolerances allow for the
    // device's buffering and the sleeps between frames.
    EXPECT_NEAR(spans[0].first, 0.2, 0.15);
    EXPECT_NEAR(spans[0].second, 0.5, 0.1);
    EXPECT_NEAR(spans[1].first, 1.8, 0.2);
    EXPECT_NEAR(spans[1].second, 1.5, 0.15);
    // About 1.0 s of frames follows the tune (0.2 + 0.6 + 0.2). This shows that the capture was
    // still running then, so the muted tune was recorded as silence and not merely cut off.
    EXPECT_GT(capture.Seconds(), spans[1].first + spans[1].second + 0.6);
}

// A user stream: its fill is made from Update, on the updating thread.
struct Feed {
    std::thread::id thread;
    int calls = 0;
    int length = 0;
    // Kept from one fill to the next, so that the sine runs on without a jump where two buffers
    // meet.
    double phase = 0;
    static bool Fill(Platform::SoundStream*, void* buffer, int length, void* data) {
        auto* feed = static_cast<Feed*>(data);
        feed->thread = std::this_thread::get_id();
        feed->length = length;
        ++feed->calls;
        auto* samples = static_cast<int16_t*>(buffer);
        // length counts bytes and a sample takes two, so 8192 bytes hold 4096 samples.
        for (int i = 0; i < length / 2; ++i) {
            samples[i] = static_cast<int16_t>(8000 * std::sin(feed->phase));
            // One sample's step of a 440 Hz tone at 22050 samples a second, about 0.125 radians.
            feed->phase += 2 * M_PI * 440 / 22050;
        }
        return true;
    }
};

TEST(SoundOutputTest, UserStreamsAreFedFromUpdateOnTheCallersThread) {
    SoundWavCapture capture;
    // Declared outside the block so that it outlives the system that fills from it and can be read
    // afterwards.
    Feed feed;
    {
        SoundSystemOpenAL system;
        ASSERT_TRUE(system.Init(44100, 32, 0));
        using namespace Platform::SoundMode;
        Platform::SoundStream* stream = system.StreamCreate(&Feed::Fill, 16384, Signed | Bits16 | Mono, 22050, &feed);
        ASSERT_NE(stream, nullptr);
        Wait(0.2);
        const int channel = system.StreamPlay(Platform::FreeChannel, stream);
        EXPECT_GT(channel, 0);
        Frames(
            1.0, [&] { system.Update(); }, [] { return false; });
        system.StreamStop(stream);
        system.StreamClose(stream);
        Wait(0.3);
    }
    EXPECT_EQ(feed.thread, std::this_thread::get_id());
    // Half of the 16384 asked for in StreamCreate: one fill covers 4096 samples, about 0.19 s, so
    // updates every 10 ms keep well ahead.
    EXPECT_EQ(feed.length, 8192);
    const auto spans = capture.Sounding();
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_NEAR(spans[0].second, 1.0, 0.15);
}

// Handed to the end callback through its data pointer, since a plain function pointer can carry no
// state of its own.
struct Ending {
    SoundSystemOpenAL* system = nullptr;
    std::thread::id thread;
    int ends = 0;
    Platform::SoundStream* next = nullptr;
    static bool End(Platform::SoundStream* stream, void*, int length, void* data) {
        auto* ending = static_cast<Ending*>(data);
        ending->thread = std::this_thread::get_id();
        ++ending->ends;
        EXPECT_EQ(length, 0);
        // The callback closes its own stream and starts the next, as a playlist does.
        ending->system->StreamClose(stream);
        // The new stream gets no end callback, so ends stays at 1. It is left in next for the test
        // to close.
        ending->next = ending->system->StreamOpen(Fixtures + "Music/tune.ogg", 0x130, 0, 0);
        ending->system->StreamPlay(Platform::FreeChannel, ending->next);
        return false;
    }
};

TEST(SoundOutputTest, AStreamMayBeClosedFromItsOwnEndNotification) {
    SoundSystemOpenAL system;
    ASSERT_TRUE(system.Init(44100, 32, 0));
    Ending ending;
    ending.system = &system;
    Platform::SoundStream* first = system.StreamOpen(Fixtures + "Music/tune.ogg", 0x130, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(system.StreamOpen(Fixtures + "Music/none.ogg", 0x130, 0, 0), nullptr);
    system.StreamSetEndCallback(first, &Ending::End, &ending);
    const int channel = system.StreamPlay(Platform::FreeChannel, first);
    EXPECT_EQ(system.GetVolume(channel), 255);
    // Decoded by the feeder: no update for half the tune, and it is still playing.
    Wait(0.8);
    EXPECT_TRUE(system.IsPlaying(channel));
    EXPECT_EQ(ending.ends, 0);
    // After the wait of 0.8 s about 0.7 s of the tune is left, so two seconds leave room for a
    // slow machine.
    Frames(
        2.0, [&] { system.Update(); }, [&] { return ending.ends > 0; });
    EXPECT_EQ(ending.ends, 1);
    EXPECT_EQ(ending.thread, std::this_thread::get_id());
    // The old handle must not report on the stream that the callback started: it reads as not
    // playing, with volume 0, while next is open.
    EXPECT_FALSE(system.IsPlaying(channel));
    EXPECT_EQ(system.GetVolume(channel), 0);
    ASSERT_NE(ending.next, nullptr);
    system.Update();
    EXPECT_EQ(ending.ends, 1);
    system.StreamClose(ending.next);
}

TEST(SoundOutputTest, ChannelHandlesGoStaleWhenTheirChannelIsTaken) {
    SoundSystemOpenAL system;
    // Two channels are few enough to fill, which forces the reuse of a channel that this test is
    // about. Nothing waits in between, as the beep lasts just 0.5 s and the channels must stay
    // busy.
    ASSERT_TRUE(system.Init(44100, 2, 0));
    Platform::SoundSample* beep = system.SampleLoad(-2, Fixtures + "Sound/beep.ogg", 0x1000, 0, 0);
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(system.SampleLoad(-2, Fixtures + "Sound/none.ogg", 0x1000, 0, 0), nullptr);
    // Reading the error also clears it, so the second call gives 0.
    EXPECT_NE(system.GetError(), 0);
    EXPECT_EQ(system.GetError(), 0);

    const int first = system.PlaySound(Platform::FreeChannel, beep);
    const int second = system.PlaySound(Platform::FreeChannel, beep);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_EQ(system.PlaySound(Platform::FreeChannel, beep), -1); // both channels busy
    EXPECT_TRUE(system.SetVolume(first, 100));
    EXPECT_EQ(system.GetVolume(first), 100);
    EXPECT_EQ(system.GetCurrentSample(first), beep);

    system.StopSound(first);
    EXPECT_FALSE(system.IsPlaying(first));
    // The only free channel is the one first had, yet the new handle differs. A late call with
    // first therefore fails and cannot change the volume of the sound now playing there.
    const int third = system.PlaySound(Platform::FreeChannel, beep);
    EXPECT_GT(third, 0);
    EXPECT_NE(third, first);
    EXPECT_FALSE(system.SetVolume(first, 10));
    EXPECT_EQ(system.GetVolume(first), 0);
    EXPECT_EQ(system.GetCurrentSample(first), nullptr);
    EXPECT_TRUE(system.IsPlaying(third));

    const float position[3] = {5, 0, 0}, velocity[3] = {0, 0, 0};
    EXPECT_TRUE(system.Set3DAttributes(third, position, velocity));
    // Freeing a sample stops the channels that play it.
    system.SampleFree(beep);
    EXPECT_FALSE(system.IsPlaying(second));
    EXPECT_FALSE(system.IsPlaying(third));
    EXPECT_EQ(system.PlaySound(Platform::FreeChannel, beep), -1);
}

} // namespace
