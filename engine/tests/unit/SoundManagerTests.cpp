/*
 * Drives a SoundManager against a recording fake of the sound system and checks both what the
 * manager returns and the calls it makes, which the fake keeps as text such as "SetDistanceFactor
 * 10". The fixture builds the manager on the fake, so the start-up calls are already recorded when
 * a test body begins. Time passes through UpdateListener: a test ends a channel with sound.Finish
 * and then runs a frame, in which the manager forgets ended plays, moves its sound sources on and
 * announces the end of music. Play handles belong to the manager, while sound.LastChannel gives
 * the system's channel behind the newest play.
 */
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include "Fakes/FakeEngine.h"
#include "ProgramWide.h"
#include "Sound/SoundError.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundSource.h"
#include "SoundSystemFake.h"
#include "Tools/Toolbox.h"

using Tarnwick::Sound::SoundError;
using Tarnwick::Sound::SoundManager;
using Tarnwick::Sound::SoundSource;

namespace {

// Gives the message of a SoundError, or an empty string when the action throws nothing, so
// comparing with the expected text also proves that something was thrown. Exceptions of other
// types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const SoundError& e) {
        return e.GetMessage();
    }
    return "";
}

// Member order matters: the settings and the fake are built before the manager, whose constructor
// reads the one and calls the other, and they are destroyed after it.
class SoundManagerTest : public ::testing::Test {
protected:
    ScopedSettings settings; // the volumes and folders the manager reads, none set
    SoundSystemFake sound;
    SoundManager manager{sound};

    // Runs one frame with the listener upright and looking along negative Z; the position defaults
    // to the origin, so tests of distance pass just that.
    void Frame(const Ogre::Vector3& listener = Ogre::Vector3::ZERO) {
        manager.UpdateListener(listener, Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_Z);
    }
};

TEST_F(SoundManagerTest, StartsTheSystemAndTakesTheDefaultFolders) {
    // These three calls come from the constructor, in this order: the minimum of hardware channels
    // is set before Init, the distance factor after it.
    EXPECT_EQ(sound.calls.at(0), "SetMinHardwareChannels 32");
    EXPECT_EQ(sound.calls.at(1), "Init 44100 32 0");
    EXPECT_EQ(sound.calls.at(2), "SetDistanceFactor 10");
    // Indexed by group number: 0 music, 1 effects, 2 ambient, 3 dialogue. Folders keep their
    // closing slash and extensions have no dot, so a path is folder + name + "." + extension.
    const char* folders[] = {"Data/Music/", "Data/Sound/", "Data/Sounds/Environment/", "Data/DIALOGUE/"};
    for (int group = 0; group < 4; ++group) {
        EXPECT_EQ(manager.GetFolder(group), folders[group]);
        EXPECT_EQ(manager.GetExtension(group), "ogg");
        EXPECT_EQ(manager.GetVolume(group), 100);
    }
    EXPECT_TRUE(manager.enabled);
    EXPECT_FALSE(manager.IsMusicPlaying());
}

// Kinds are finer than groups: 0 and 1 share group 1, 2 and 3 share group 2, and 4 goes to group
// 3. Within a pair the odd kind adds 2 to the mode, 0x1002 instead of 0x1000.
TEST_F(SoundManagerTest, KindsChooseFolderModeAndGroup) {
    struct Case {
        int kind;
        const char* path;
        unsigned mode;
        int group;
    } cases[] = {
        {0, "Data/Sound/x.ogg", 0x1000, 1},
        {1, "Data/Sound/x.ogg", 0x1002, 1},
        {2, "Data/Sounds/Environment/x.ogg", 0x1000, 2},
        {3, "Data/Sounds/Environment/x.ogg", 0x1002, 2},
        {4, "Data/DIALOGUE/x.ogg", 0x1000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        unsigned id = manager.LoadSound("x", c.kind);
        // The fake records the mode in decimal, so 0x1000 is looked up as 4096 and 0x1002 as 4098.
        EXPECT_TRUE(sound.Called("SampleLoad -2 " + std::string(c.path) + " " + std::to_string(c.mode)));
        EXPECT_TRUE(sound.Called("SampleSetMinMaxDistance " + std::string(c.path) + " 100 1e+12"));
        ASSERT_NE(manager.FindSet(id), nullptr);
        EXPECT_EQ(manager.FindSet(id)->GetGroup(), c.group);
        // From the second case on, the group volumes have been changed by the case before, yet a
        // new set still reports 100: its own volume is separate from its group's.
        EXPECT_EQ(manager.FindSet(id)->GetVolume(), 100);

        // PlaySound plays on the kind's group: only that group's volume counts.
        for (int g = 1; g < 4; ++g) manager.SetVolume(g, g == c.group ? 50 : 0);
        manager.PlaySound("x", c.kind);
        // 50 percent of 255 is 127.5, cut to 127. The other two groups stand at 0, so playing on a
        // wrong one would give 0 here.
        EXPECT_EQ(sound.channels.at(sound.LastChannel()).volume, 127);
    }
}

// A comma parts the names unless a backslash stands before it or quotes surround it: a\,b,c gives
// the files "a,b" and "c", and the backslash and the quotes do not reach the path.
TEST_F(SoundManagerTest, CommaListsLoadEveryFileAndPlaysPickAmongThem) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
    } cases[] = {
        {"clic", {"clic"}},
        {"a,b,c", {"a", "b", "c"}},
        {"a\\,b,c", {"a,b", "c"}},
        {"\"x,y\",z", {"x,y", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned id = manager.LoadSound(c.name, 0);
        std::vector<std::string> expected;
        for (const auto& f : c.files) expected.push_back("Data/Sound/" + f + ".ogg");
        EXPECT_EQ(manager.FindSet(id)->GetPaths(), expected);

        // With a fixed seed the 60 picks are the same on every run, so a file that is left out
        // points to the picking and not to bad luck.
        Toolbox::SeedRandom(7);
        std::set<std::string> played;
        for (int i = 0; i < 60; ++i) {
            manager.Play(id, 1);
            played.insert(sound.channels.at(sound.LastChannel()).sample->path);
        }
        EXPECT_EQ(played, std::set<std::string>(expected.begin(), expected.end()));
    }
}

// The game's random numbers come out the same whether a sound of one
// sample played or not; a pick among several draws.
TEST_F(SoundManagerTest, PlayingASoundOfOneSampleDrawsNoRandomNumber) {
    // Both seedings start the same sequence, and next is its first number. After playing "clic"
    // that number is still to come; playing "a,b" uses it up for the pick, so the following draw
    // differs.
    for (const char* name : {"clic", "a,b"}) {
        SCOPED_TRACE(name);
        const unsigned id = manager.LoadSound(name, 0);
        Toolbox::SeedRandom(11);
        const int next = Toolbox::Rand();
        Toolbox::SeedRandom(11);
        ASSERT_GT(manager.Play(id, 1), 0);
        EXPECT_EQ(Toolbox::Rand() == next, std::string(name) == "clic");
    }
}

// Loading stops at the first failure: a loads, b fails and c is not tried, which makes two
// SampleLoad calls. The sample of a is freed again and no set remains, but id 1 is spent, so the
// next load gets 2.
TEST_F(SoundManagerTest, AFileThatDoesNotLoadLosesTheIdAndFreesTheOthers) {
    sound.missingFiles.insert("Data/Sound/b.ogg");
    EXPECT_EQ(ErrorOf([&] { manager.LoadSound("a,b,c", 0); }), "Unable to load sound sample Data/Sound/b.ogg");
    EXPECT_EQ(sound.CountCalls("SampleLoad"), 2);
    EXPECT_TRUE(sound.samples.at(0).freed);
    EXPECT_EQ(manager.GetSetCount(), 0u);
    EXPECT_EQ(manager.LoadSound("a", 0), 2u);
}

// Built without the fixture because noDevice has to be set before the manager's constructor runs.
// Loading still gives a valid id, with a set of no samples, and plays answer -1 instead of
// throwing, so callers need no special case for a machine without sound.
TEST(SoundManagerSilentTest, WithoutADeviceSoundsLoadEmptyAndPlayNothing) {
    SoundSystemFake sound;
    sound.noDevice = true;
    SoundManager manager{sound};
    unsigned id = 0;
    EXPECT_NO_THROW(id = manager.LoadSound("clank,hammer", 1));
    ASSERT_NE(manager.FindSet(id), nullptr);
    EXPECT_EQ(manager.FindSet(id)->GetSampleCount(), 0u);
    // rfind with position 0 can match at the start alone, so this asks whether the call begins
    // with SampleLoad.
    for (const std::string& call : sound.calls) EXPECT_NE(call.rfind("SampleLoad", 0), 0u) << call;
    EXPECT_EQ(manager.PlaySound("clic", 0), -1);
    EXPECT_EQ(manager.PlaySound3D(id, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, 1), -1);
}

// Loading by name does not share: two loads of "horn" make two sets with a sample each, and the
// fake lists samples in load order. Removing an id a second time raises an error.
TEST_F(SoundManagerTest, EachLoadGivesItsOwnSetAndRemovingOneKeepsTheOther) {
    unsigned first = manager.LoadSound("horn", 0);
    unsigned second = manager.LoadSound("horn", 0);
    EXPECT_NE(first, second);
    manager.RemoveSound(first);
    EXPECT_TRUE(sound.samples.at(0).freed);
    EXPECT_FALSE(sound.samples.at(1).freed);
    EXPECT_GT(manager.Play(second, 1), 0);
    EXPECT_EQ(ErrorOf([&] { manager.RemoveSound(first); }), "RemoveSound: Unable to find the given ID");
}

// Unlike LoadSound, playing by name keeps the set it loaded and uses it again. Name and kind
// together identify it, so "clic" as kind 4 loads a second sample.
TEST_F(SoundManagerTest, PlaySoundLoadsANameOnceAndReloadsItOnlyAfterRemoval) {
    int a = manager.PlaySound("clic", 0);
    int b = manager.PlaySound("clic", 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(sound.CountCalls("SampleLoad"), 1);
    EXPECT_EQ(manager.GetSetCount(), 1u);
    manager.PlaySound("clic", 4); // another kind is another sound
    EXPECT_EQ(sound.CountCalls("SampleLoad"), 2);

    // Id 1 is the set made by the first play by name. The manager has to drop its note of the name
    // along with the set, or the next play would look for a set that is gone.
    manager.RemoveSound(1);
    manager.PlaySound("clic", 0);
    EXPECT_EQ(sound.CountCalls("SampleLoad"), 3);
}

// A disabled manager answers -1 without reaching the system or registering a channel, and -1 may
// be handed to IsPlaying like a real handle. Music does not look at the flag.
TEST_F(SoundManagerTest, DisabledPlaysNothingButMusicStillPlays) {
    unsigned id = manager.LoadSound("clic", 0);
    manager.enabled = false;
    EXPECT_EQ(manager.Play(id, 1), -1);
    EXPECT_EQ(manager.PlaySoundAtVolume(id, 50), -1);
    EXPECT_EQ(manager.PlaySound3D(id, Ogre::Vector3(1, 2, 3), Ogre::Vector3::ZERO, 2), -1);
    EXPECT_EQ(manager.PlaySound("clic", 0), -1);
    EXPECT_EQ(sound.CountCalls("PlaySound"), 0);
    EXPECT_EQ(manager.GetRegisteredChannelCount(), 0u);
    EXPECT_FALSE(manager.IsPlaying(-1));
    manager.PlayMusic("Menu");
    EXPECT_TRUE(manager.IsMusicPlaying());
}

// Percentages become 0 to 255 by integer arithmetic: 50 * 255 / 100 gives 127 and 40 * 255 / 100
// gives 102.
TEST_F(SoundManagerTest, VolumesScaleInIntegerSteps) {
    unsigned fx = manager.LoadSound("clic", 0);
    manager.SetVolume(1, 50);
    manager.Play(fx, 1);
    EXPECT_EQ(sound.channels.at(sound.LastChannel()).volume, 127);
    manager.PlaySoundAtVolume(fx, 50);
    EXPECT_EQ(sound.channels.at(sound.LastChannel()).volume, 127);
    // The volume given replaces the group's and is not multiplied by it: with effects at 50,
    // asking for 100 still gives 255.
    manager.PlaySoundAtVolume(fx, 100);
    EXPECT_EQ(sound.channels.at(sound.LastChannel()).volume, 255);
    manager.PlayMusic("Menu");
    EXPECT_EQ(sound.channels.at(sound.LastChannel()).volume, 255);
    manager.SetVolume(0, 40);
    EXPECT_EQ(sound.channels.at(sound.LastChannel()).volume, 102);
}

// A new group volume reaches the channels already playing in groups 1 and 2, but a dialogue line
// keeps its volume to its end. The change to 10 shows on the next line played: 10 * 255 / 100 is
// 25.
TEST_F(SoundManagerTest, GroupVolumeAppliesAtOnceExceptForDialogue) {
    unsigned fx = manager.LoadSound("clic", 0);
    unsigned ambient = manager.LoadSound("wind", 2);
    unsigned line = manager.LoadSound("radio", 4);
    manager.Play(fx, 1);
    int fx1 = sound.LastChannel();
    manager.Play(fx, 1);
    int fx2 = sound.LastChannel();
    manager.Play(ambient, 2);
    int amb = sound.LastChannel();
    manager.Play(line, 3);
    int dialogue = sound.LastChannel();

    manager.SetVolume(1, 20);
    EXPECT_EQ(sound.channels.at(fx1).volume, 51);
    EXPECT_EQ(sound.channels.at(fx2).volume, 51);
    EXPECT_EQ(sound.channels.at(amb).volume, 255);
    manager.SetVolume(2, 0);
    EXPECT_EQ(sound.channels.at(amb).volume, 0);
    manager.SetVolume(3, 10);
    EXPECT_EQ(sound.channels.at(dialogue).volume, 255);
    manager.Play(line, 3);
    EXPECT_EQ(sound.channels.at(sound.LastChannel()).volume, 25);
}

// The settings must exist before the manager, which takes its volumes and folders from them when
// built; entries left out keep their defaults, as music does here with 100. The directory is given
// without "Data/" or slashes, which the manager adds.
TEST(SoundManagerSettingsTest, VolumesAndFoldersComeFromAndGoBackToTheSettings) {
    ScopedSettings settings(R"(<SETTINGS><SOUND><FX><VOLUME>30</VOLUME><DIRECTORY>Clicks</DIRECTORY>
                               <EXTENSION>wav</EXTENSION></FX></SOUND></SETTINGS>)");
    SoundSystemFake other;
    SoundManager configured(other);
    EXPECT_EQ(configured.GetVolume(1), 30);
    EXPECT_EQ(configured.GetVolume(0), 100);
    configured.LoadSound("clic", 0);
    EXPECT_TRUE(other.Called("SampleLoad -2 Data/Clicks/clic.wav 4096"));

    configured.SetVolume(2, 0);
    configured.SaveVolumes();
    // The default of -1 tells a saved volume of 0 from an entry that was not written. Music was
    // not changed, yet its 100 is saved as well.
    EXPECT_EQ(settings->GetInt("/SETTINGS/SOUND/AMBIENT/VOLUME", -1), 0);
    EXPECT_EQ(settings->GetInt("/SETTINGS/SOUND/MUSIC/VOLUME", -1), 100);
}

// Handles count up from 1 and are translated to the system's channels inside the manager. Passing
// a channel number where a handle is expected would reach another play or none.
TEST_F(SoundManagerTest, PlayHandlesAreTheManagersOwn) {
    unsigned id = manager.LoadSound("clic", 0);
    int first = manager.Play(id, 1);
    int channel = sound.LastChannel();
    int second = manager.Play(id, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_NE(first, channel);
    EXPECT_TRUE(manager.IsPlaying(first));

    manager.StopSound(first);
    EXPECT_TRUE(sound.Called("StopSound " + std::to_string(channel)));
    EXPECT_FALSE(manager.IsPlaying(first));
    EXPECT_TRUE(manager.IsPlaying(second));
    EXPECT_FALSE(manager.IsPlaying(77));
    manager.StopSound(77); // never given: nothing happens
}

// Without this clearing, the register would grow by one entry with every play, 50 of them here.
TEST_F(SoundManagerTest, FinishedPlaysAreForgottenByTheNextFrame) {
    unsigned id = manager.LoadSound("clic", 0);
    for (int i = 0; i < 50; ++i) {
        int handle = manager.Play(id, 1);
        sound.Finish(sound.LastChannel());
        Frame();
        EXPECT_FALSE(manager.IsPlaying(handle));
    }
    EXPECT_EQ(manager.GetRegisteredChannelCount(), 0u);

    int handle = manager.Play(id, 1);
    sound.Finish(sound.LastChannel());
    Frame();
    // The system may give an ended channel to another sound, so stopping a forgotten handle must
    // make no call at all.
    const int stops = sound.CountCalls("StopSound");
    manager.StopSound(handle);
    EXPECT_EQ(sound.CountCalls("StopSound"), stops);
}

// Covers three points of failure: an unknown id, which is caught before the system is asked for a
// channel; a system with no channel to give; and a channel that is given but refuses its 3D
// position.
TEST_F(SoundManagerTest, FailedPlaysRaiseAndTouchNoChannel) {
    unsigned id = manager.LoadSound("clic", 0);
    EXPECT_EQ(ErrorOf([&] { manager.Play(999, 1); }), "Unable to play sound");
    EXPECT_EQ(ErrorOf([&] { manager.PlaySound3D(999, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, 2); }),
              "Unable to play 3D sound");
    EXPECT_EQ(sound.CountCalls("PlaySound"), 0);

    sound.refuseChannels = true;
    EXPECT_EQ(ErrorOf([&] { manager.Play(id, 1); }), "Unable to play sound");
    EXPECT_EQ(ErrorOf([&] { manager.PlaySoundAtVolume(id, 50); }), "Unable to play sound");
    EXPECT_EQ(ErrorOf([&] { manager.PlaySound3D(id, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, 2); }),
              "Unable to play 3D sound");
    EXPECT_EQ(sound.CountCalls("SetVolume"), 0);
    // The 3D play that was refused a channel does not ask for the error code, so three failed
    // plays add two calls.
    EXPECT_EQ(sound.CountCalls("GetError"), 1 + 2); // the load, then the two flat plays

    sound.refuseChannels = false;
    sound.refuse3D = true;
    EXPECT_EQ(ErrorOf([&] { manager.PlaySound3D(id, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, 2); }),
              "Unable to play 3D sound");
    // The channel had already started when its position was refused, so the manager must stop it
    // itself and leave it unregistered; otherwise it would sound on with no handle to stop it.
    EXPECT_FALSE(sound.IsPlaying(sound.LastChannel()));
    EXPECT_EQ(manager.GetRegisteredChannelCount(), 0u);
}

// Positions are set by the manager's handle, which leads to the channel. A handle of -1, the
// answer of a play that did not happen, is ignored and moves nothing.
TEST_F(SoundManagerTest, ThreeDimensionalPlaysFollowTheirHandle) {
    unsigned id = manager.LoadSound("hammer", 2);
    int handle = manager.PlaySound3D(id, Ogre::Vector3(1, 2, 3), Ogre::Vector3(0, 0, 1), 2);
    int channel = sound.LastChannel();
    EXPECT_TRUE(sound.Called("Set3DAttributes " + std::to_string(channel) + " 1 2 3 0 0 1"));
    manager.Set3DAttributes(handle, Ogre::Vector3(4, 5, 6), Ogre::Vector3::ZERO);
    EXPECT_EQ(sound.channels.at(channel).position[0], 4);
    manager.Set3DAttributes(-1, Ogre::Vector3(7, 7, 7), Ogre::Vector3::ZERO);
    EXPECT_EQ(sound.channels.at(channel).position[0], 4);
}

TEST_F(SoundManagerTest, ListenerFollowsTheCameraOncePerFrame) {
    sound.calls.clear();
    manager.UpdateListener(Ogre::Vector3(1, 2, 3), Ogre::Vector3(0, 1, 0), Ogre::Vector3(0, 0, -1));
    ASSERT_EQ(sound.calls.size(), 2u);
    // The manager takes up before forward, but the system is given forward first: after the
    // position come a null velocity, then 0 0 -1, then 0 1 0.
    EXPECT_EQ(sound.calls[0], "ListenerSetAttributes 1 2 3 null 0 0 -1 0 1 0");
    EXPECT_EQ(sound.calls[1], "Update");
}

// One stream is held at a time: starting "Site" closes "Menu" first. Muted music counts as not
// playing although its stream stays open, and unmuting brings it back.
TEST_F(SoundManagerTest, MusicStreamsFromTheMusicFolder) {
    manager.PlayMusic("Menu");
    int channel = sound.LastChannel();
    EXPECT_TRUE(sound.Called("StreamOpen Data/Music/Menu.ogg 304"));
    EXPECT_TRUE(sound.Called("StreamPlay -1 Data/Music/Menu.ogg"));
    EXPECT_TRUE(sound.Called("SetVolume " + std::to_string(channel) + " 255"));
    EXPECT_TRUE(sound.Called("StreamSetEndCallback Data/Music/Menu.ogg callback"));
    EXPECT_TRUE(manager.IsMusicPlaying());

    manager.MuteMusic();
    EXPECT_FALSE(manager.IsMusicPlaying());
    manager.UnmuteMusic();
    EXPECT_TRUE(manager.IsMusicPlaying());

    manager.PlayMusic("Site");
    EXPECT_TRUE(sound.Called("StreamClose Data/Music/Menu.ogg"));
    manager.StopMusic();
    EXPECT_TRUE(sound.Called("StreamClose Data/Music/Site.ogg"));
    EXPECT_FALSE(manager.IsMusicPlaying());
    manager.MuteMusic(); // no stream: nothing to do
    manager.UnmuteMusic();
    EXPECT_FALSE(manager.IsMusicPlaying());
}

// Music that cannot be opened raises nothing, unlike a sample that cannot be loaded; the manager
// simply has no music.
TEST_F(SoundManagerTest, MissingMusicIsQuietlyNoMusic) {
    sound.missingFiles.insert("Data/Music/Menu.ogg");
    EXPECT_NO_THROW(manager.PlayMusic("Menu"));
    EXPECT_FALSE(manager.IsMusicPlaying());
    EXPECT_EQ(sound.CountCalls("StreamPlay"), 0);
}

// The system reports an end from within its Update, and a stream should not be closed inside its
// own end callback. The manager therefore raises MusicFinished once Update has returned, and a
// handler can call PlayMusic, which closes the old stream.
TEST_F(SoundManagerTest, TheEndOfMusicIsAnnouncedAfterTheSystemUpdateAndThePlaylistGoesOn) {
    const char* playlist[] = {"Menu", "Loading", "Site"};
    int next = 1;
    int finished = 0;
    manager.MusicFinished.connect([&] {
        ++finished;
        // next starts at 1, so the first end moves from "Menu" to "Loading".
        manager.PlayMusic(playlist[next++ % 3]);
    });
    manager.PlayMusic("Menu");
    Frame();
    EXPECT_EQ(finished, 0);

    sound.Finish(sound.LastChannel());
    EXPECT_EQ(finished, 0); // nothing happens outside the frame update
    Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sound.closedInOwnEndCallback);
    EXPECT_TRUE(sound.Called("StreamClose Data/Music/Menu.ogg"));
    EXPECT_TRUE(sound.Called("StreamOpen Data/Music/Loading.ogg 304"));
    EXPECT_TRUE(manager.IsMusicPlaying());

    // An end reported by an update made elsewhere (the movie player's) for a
    // stream that was replaced before the next frame is not announced.
    sound.Finish(sound.LastChannel());
    sound.Update();
    manager.PlayMusic("Site");
    Frame();
    EXPECT_EQ(finished, 1);
}

// A source 10 units from the listener, looping or with delays.
class SoundSourceTest : public SoundManagerTest {
protected:
    Tarnwick::Fakes::FakeEngine clock;
    // The offset is added to the given position: (100, 0, 0) + (-100, 0, 10) puts the source at
    // (0, 0, 10). The reference belongs to the manager and is good until the sources are removed.
    SoundSource& Add(float radius, float minimumDelay, float maximumDelay, bool loop) {
        manager.SetSourceOffset(Ogre::Vector3(100, 0, 0));
        manager.AddSoundSource("birds", Ogre::Vector3(-100, 0, 10), radius, minimumDelay, maximumDelay, loop, &clock);
        return *manager.GetSoundSources().back();
    }
    int Plays() { return sound.CountCalls("PlaySound"); }
};

TEST_F(SoundSourceTest, LoadsAsAmbientAtTheOffsetPosition) {
    SoundSource& once = Add(5, 0, 0, false);
    SoundSource& looped = Add(5, 0, 0, true);
    EXPECT_EQ(once.GetPosition(), Ogre::Vector3(0, 0, 10));
    EXPECT_EQ(manager.FindSet(once.GetSoundId())->GetGroup(), 2);
    EXPECT_TRUE(sound.Called("SampleLoad -2 Data/Sounds/Environment/birds.ogg 4096"));
    EXPECT_TRUE(sound.Called("SampleLoad -2 Data/Sounds/Environment/birds.ogg 4098"));
    // The ids are copied out first, because the two references must not be used once the sources
    // are removed. Their sound sets go with them.
    unsigned a = once.GetSoundId(), b = looped.GetSoundId();
    manager.RemoveAllSoundSources();
    EXPECT_EQ(manager.FindSet(a), nullptr);
    EXPECT_EQ(manager.FindSet(b), nullptr);
}

// At z 20.001 the listener is 10.001 from the source and outside; at z 20 the distance is exactly
// the radius of 10 and the sound starts.
TEST_F(SoundSourceTest, TheRadiusItselfCountsAsInside) {
    Add(10, 0, 0, false);
    Frame(Ogre::Vector3(0, 0, 20.001f));
    EXPECT_EQ(Plays(), 0);
    Frame(Ogre::Vector3(0, 0, 20));
    EXPECT_EQ(Plays(), 1);
    EXPECT_TRUE(sound.Called("Set3DAttributes " + std::to_string(sound.LastChannel()) + " 0 0 10 0 0 0"));
}

// An end takes two frames: the first notices it and leaves the source silent, the second starts
// the sound again.
TEST_F(SoundSourceTest, WithoutDelayASoundReplaysTheFrameAfterItEnds) {
    SoundSource& source = Add(50, 0, 0, false);
    Frame();
    EXPECT_TRUE(source.IsPlaying());
    Frame();
    EXPECT_EQ(Plays(), 1);
    sound.Finish(sound.LastChannel());
    Frame();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Plays(), 1);
    Frame();
    EXPECT_EQ(Plays(), 2);
}

// The delay is drawn when the sound starts and stays at 1 while it plays. The frame that notices
// the end takes nothing off either; the next four take 0.25 each, and the fifth plays. Quarters
// are exact in floating point, so comparing with 0 is sound.
TEST_F(SoundSourceTest, TheDelayCountsFrameTimeOnlyInsideAndWhileSilent) {
    Toolbox::SeedRandom(3);
    SoundSource& source = Add(50, 1.0f, 1.0f, false); // the delay drawn is always 1 s
    clock.frameTime = 0.25f;
    Frame();
    EXPECT_EQ(source.GetRemainingDelay(), 1.0f);
    Frame();
    EXPECT_EQ(source.GetRemainingDelay(), 1.0f); // still playing: no count-down
    sound.Finish(sound.LastChannel());
    Frame(); // notices the end
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Plays(), 1);
        Frame();
    }
    EXPECT_EQ(source.GetRemainingDelay(), 0.0f);
    Frame();
    EXPECT_EQ(Plays(), 2);
}

// Leaving the radius stops even a looping sound. If the 5 s delay were kept, a listener who came
// back would hear nothing until it had run out.
TEST_F(SoundSourceTest, LeavingStopsAndClearsTheDelaySoAReturnPlaysAtOnce) {
    SoundSource& source = Add(50, 5.0f, 5.0f, true);
    Frame();
    int channel = sound.LastChannel();
    EXPECT_TRUE(source.IsPlaying());
    Frame(Ogre::Vector3(0, 0, 500));
    EXPECT_TRUE(sound.Called("StopSound " + std::to_string(channel)));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetRemainingDelay(), 0.0f);
    Frame(Ogre::Vector3(0, 0, 500));
    EXPECT_EQ(Plays(), 1);
    Frame();
    EXPECT_EQ(Plays(), 2);
    EXPECT_TRUE(source.IsPlaying());
}

// Both sources fail, since the refusal is set before the first frame: each gets a channel and then
// has its position refused. Two PlaySound calls prove that the first error did not end the loop,
// and the listener call that it did not end the frame.
TEST_F(SoundSourceTest, AFailingSourceLeavesTheOthersAndTheListenerRunning) {
    Add(50, 0, 0, false);
    sound.refuse3D = true;
    Add(50, 0, 0, false);
    sound.calls.clear();
    Frame();
    EXPECT_EQ(sound.CountCalls("PlaySound"), 2);
    EXPECT_EQ(sound.CountCalls("ListenerSetAttributes"), 1);
}

} // namespace
