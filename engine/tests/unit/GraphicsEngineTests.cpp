// The render loop's actor rules, the engine's save record, its resource
// paths and Ogre's log, driven without a window.
#include <gtest/gtest.h>
#include <OGRE/OgreFrameListener.h>
#include <OGRE/OgreLogManager.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include "BaseActor.h"
#include "EngineProvider.h"
#include "FrameRunner.h"
#include "Graphics/GroupNode.h"
#include "GraphicsHeadless.h"
#include "SequenceManager.h"
#include "Serializer.h"
#include "Sound/SoundManager.h"
#include "SoundSystemFake.h"

using namespace Tarnwick;
using Tarnwick::Graphics::Engine;

namespace {

// An actor that records its updates and reports progress as told.
class FakeActor : public BaseActor {
public:
    // A count of 3 makes UpdateFrame return true three times and false from the fourth call on; a
    // negative count makes it return true every time.
    explicit FakeActor(std::vector<std::string>* log, std::string name, int progressPasses = 0)
        : BaseActor(name), m_log(log), m_name(std::move(name)), m_progress(progressPasses) {}
    // The deletion is logged under the actor's name, which lets tests check when and in what order
    // the engine deletes. A null log is allowed for actors that need no record.
    ~FakeActor() override {
        if (m_log) m_log->push_back("delete " + m_name);
    }
    int CanAccept(SequenceElement*) override { return 0; }
    int Perform(SequenceElement*) override { return 3; }
    void OnElementFinished(SequenceElement*) override {}
    int OnElementAborted(SequenceElement*) override { return 0; }
    SequenceElement* GetCurrentElement() override { return nullptr; }
    void ClearCurrentElement() override {}
    int GetId() override { return 0; }
    bool UpdateFrame() override {
        ++updates;
        // The hook runs after the count is raised, so it sees 1 during the first update; the tests
        // use that to act once.
        if (onUpdate) onUpdate();
        if (m_progress < 0) return true;
        if (m_progress == 0) return false;
        --m_progress;
        return true;
    }
    // Leaves the engine through the queued removal, which is allowed while the actor is being
    // updated.
    void Unregister() override { Engine::GetInstance().RemoveActor(this, false); }
    Point3 GetPosition() override { return {}; }
    void SetPosition(const Point3&) override {}
    void PlayAnimationByNames(const std::string&, const std::string&, const std::string&) override {}
    void FillMovementMode(const std::string&, const std::string&, const std::string&, MovementMode&) override {}

    int updates = 0;
    std::function<void()> onUpdate;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    int m_progress; // passes that report progress; negative: always
};

// Both times get the same value, so a test does not depend on which of them the engine reads.
Ogre::FrameEvent Frame(float seconds) {
    Ogre::FrameEvent e;
    e.timeSinceLastEvent = seconds;
    e.timeSinceLastFrame = seconds;
    return e;
}

// The engine is one object for the whole process, so whatever a test changes in it has to be
// undone here. Actors are made with new and given to the engine, which deletes them on removal.
struct EngineFixture : ::testing::Test {
    EngineFixture() : engine(GraphicsHeadless::Engine()) {}
    ~EngineFixture() override {
        // The remaining actors are deleted here and write to the log while dying; as a member, the
        // log is still alive during the destructor's body.
        engine.UnregisterAllActors();
        engine.SetSpeedFactor(1.0f);
    }
    Engine& engine;
    std::vector<std::string> log;
};

} // namespace

namespace {
// A group that counts its rebuilds; it may report a change while it rebuilds.
class CountingGroup : public Tarnwick::Graphics::GroupNode {
public:
    using GroupNode::GroupNode;
    void Rebuild() override {
        ++rebuilds;
        // Asks for another rebuild from inside the current one, the case that could keep a group
        // in the queue forever.
        if (changesWhileRebuilding) Engine::GetInstance().AddGroupToRebuild(this);
    }
    void Unbatch() override {}
    int rebuilds = 0;
    bool changesWhileRebuilding = false;
};
} // namespace

TEST_F(EngineFixture, GroupsAreRebuiltOnceAtTheNextFrameStartHoweverOftenTheyAsked) {
    CountingGroup a, b;
    engine.AddGroupToRebuild(&a);
    // Asking twice before the frame must still give one rebuild.
    engine.AddGroupToRebuild(&a);
    engine.AddGroupToRebuild(&b);
    b.changesWhileRebuilding = true;
    engine.frameStarted(Frame(0.02f));
    EXPECT_EQ(a.rebuilds, 1);
    EXPECT_EQ(b.rebuilds, 1);
    EXPECT_TRUE(engine.GetGroupsToRebuild().empty()) << "what a rebuild reports is not rebuilt again";
    engine.frameStarted(Frame(0.02f));
    // Group b reported itself during the first frame; a count still at 1 shows that the report was
    // dropped, not put off to this frame.
    EXPECT_EQ(b.rebuilds, 1);
}

TEST_F(EngineFixture, BudgetsAreFrameTimeTimesSpeedFactor) {
    struct BudgetActor : FakeActor {
        using FakeActor::FakeActor;
        void BeginFrame() override { BaseActor::BeginFrame(); }
    };
    auto* actor = new BudgetActor(&log, "a");
    engine.AddActor(actor);
    engine.SetSpeedFactor(3.0f);
    engine.frameStarted(Frame(0.02f));
    EXPECT_FLOAT_EQ(engine.GetFrameTime(), 0.02f);
    // 0.02 seconds at speed factor 3 give a budget of 0.06, while the engine's own frame time
    // above stays unscaled.
    EXPECT_FLOAT_EQ(actor->GetFrameBudget(), 0.06f);
    EXPECT_EQ(EngineProvider::GetEngine(), static_cast<IEngine*>(&engine));
}

TEST_F(EngineFixture, PassesRepeatWhileAnActorReportsProgressAndOnceWithoutActors) {
    int passes = 0;
    boost::signals2::scoped_connection connection = engine.UpdatePassSignal.connect([&] { ++passes; });
    engine.frameStarted(Frame(0.02f));
    // Without actors nothing can report progress, yet the first pass still takes place.
    EXPECT_EQ(passes, 1);

    auto* busy = new FakeActor(&log, "busy", 3);
    auto* idle = new FakeActor(&log, "idle");
    engine.AddActor(busy);
    engine.AddActor(idle);
    // The frame above already raised the counter to 1.
    passes = 0;
    engine.frameStarted(Frame(0.02f));
    // The busy actor reports progress in passes 1 to 3 and none in pass 4, which ends the loop.
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(busy->updates, 4);
    EXPECT_EQ(idle->updates, 4) << "every actor is called in every pass";
}

TEST_F(EngineFixture, AnActorThatAlwaysReportsProgressCannotHangTheFrame) {
    auto* stuck = new FakeActor(&log, "stuck", -1);
    engine.AddActor(stuck);
    // The counter runs on for the life of the engine, so the test compares with its value before
    // the frame.
    unsigned hits = engine.GetPassLimitHits();
    engine.frameStarted(Frame(0.02f));
    // The pass limit ends the frame, as the actor itself would go on without end.
    EXPECT_EQ(stuck->updates, Engine::MaxUpdatePasses);
    EXPECT_EQ(engine.GetPassLimitHits(), hits + 1);
}

TEST_F(EngineFixture, AdditionsAndRemovalsAreDeferredAsTheFrameRuns) {
    auto* early = new FakeActor(&log, "early");
    auto* late = new FakeActor(&log, "late");
    auto* gone = new FakeActor(&log, "gone");
    auto* lateGone = new FakeActor(&log, "lateGone");
    engine.AddActor(gone);
    engine.AddActor(lateGone);
    // In the frame-started slot: joins and leaves in this frame.
    auto started = engine.FrameStartedSignal.connect([&](const Ogre::FrameEvent&) {
        engine.AddActor(early);
        engine.RemoveActor(gone, false);
    });
    // During the passes: joins and leaves at the next frame start.
    lateGone->onUpdate = [&] {
        // The guard queues the change once, however many passes the frame has.
        if (lateGone->updates == 1) {
            engine.AddActor(late);
            engine.RemoveActor(lateGone, false);
        }
    };
    engine.frameStarted(Frame(0.02f));
    // Connected any longer, the slot would add early again and remove the deleted actor in the
    // second frame.
    started.disconnect();
    EXPECT_EQ(early->updates, 1);
    EXPECT_EQ(late->updates, 0);
    EXPECT_EQ(lateGone->updates, 1) << "still updated for the rest of the frame";
    EXPECT_EQ(log, (std::vector<std::string>{"delete gone"}));
    // After the first frame the list holds lateGone and early at 0 and 1, so the waiting actor
    // counts as 2.
    EXPECT_EQ(engine.GetActorIndex(late), 2) << "a pending actor's index counts after the list";
    EXPECT_EQ(engine.GetActorAt(2), late);

    engine.frameStarted(Frame(0.02f));
    EXPECT_EQ(late->updates, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"delete gone", "delete lateGone"}));
    // Early and late remain.
    EXPECT_EQ(engine.GetActorCount(), 2u);
    EXPECT_EQ(engine.GetActorIndex(lateGone), -1);
}

// An actor both added and removed during the passes is in two queues at once. The next frame start
// must delete it once and must not leave its pointer in the list.
TEST_F(EngineFixture, AnActorAddedAndRemovedDuringThePassesLeavesNoGhost) {
    auto* host = new FakeActor(&log, "host");
    FakeActor* ghost = nullptr;
    host->onUpdate = [&] {
        if (host->updates == 1) {
            ghost = new FakeActor(&log, "ghost");
            engine.AddActor(ghost);
            engine.RemoveActor(ghost, false);
            // If this entry were carried out as well, the actor would be deleted twice and the log
            // would show two lines.
            engine.RemoveActor(ghost, false); // queued twice: dropped the second time
        }
    };
    engine.AddActor(host);
    engine.frameStarted(Frame(0.02f));
    // The first frame fills the queues during its passes; this one works them off.
    engine.frameStarted(Frame(0.02f));
    EXPECT_EQ(log, (std::vector<std::string>{"delete ghost"}));
    EXPECT_EQ(engine.GetActors(), (std::vector<BaseActor*>{host}));
    EXPECT_TRUE(engine.GetPendingAdditions().empty());
}

TEST_F(EngineFixture, ImmediateRemovalOutsideTheFrameDeletesAtOnce) {
    auto* a = new FakeActor(&log, "a");
    engine.AddActor(a);
    // With true the actor is deleted inside the call, so no frame has to run before the checks.
    engine.RemoveActor(a, true);
    EXPECT_EQ(log, (std::vector<std::string>{"delete a"}));
    EXPECT_EQ(engine.GetActorCount(), 0u);
}

namespace {
// Actors made in one slot of memory: each takes the address of the one before.
class SlotActor : public FakeActor {
public:
    using FakeActor::FakeActor;
    static void* operator new(size_t size);
    // The memory is static, so there is nothing to give back; the destructor still runs and writes
    // its log line.
    static void operator delete(void*) {}
};
// Room for one actor at a time: the one before must be deleted before the next is made.
alignas(SlotActor) unsigned char g_slot[sizeof(SlotActor)];
void* SlotActor::operator new(size_t size) {
    // A larger class derived from this one would not fit the slot.
    if (size > sizeof(g_slot)) throw std::bad_alloc();
    return g_slot;
}
} // namespace

// Removals are queued by address. An entry left behind by the first actor would hit whichever
// actor is later made at that address, so the immediate removal must clear the queue as well.
TEST_F(EngineFixture, AnActorRemovedAtOnceAfterItWasQueuedLeavesNothingQueued) {
    auto* first = new SlotActor(&log, "first");
    engine.AddActor(first);
    engine.RemoveActor(first, false);
    engine.RemoveActor(first, true);
    EXPECT_EQ(log, (std::vector<std::string>{"delete first"}));
    EXPECT_TRUE(engine.GetPendingRemovals().empty());

    // Takes the address of the deleted first actor; the frame below would delete it if the old
    // entry had survived.
    auto* second = new SlotActor(&log, "second");
    engine.AddActor(second);
    engine.frameStarted(Frame(0.02f));
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"delete first"})) << "the actor made at the same address lives on";
}

TEST_F(EngineFixture, UnregisterAllActorsEmptiesTheListAtOnce) {
    for (const char* name : {"a", "b", "c"}) engine.AddActor(new FakeActor(&log, name));
    engine.UnregisterAllActors();
    EXPECT_EQ(engine.GetActorCount(), 0u);
    // Deletion follows the order of adding.
    EXPECT_EQ(log, (std::vector<std::string>{"delete a", "delete b", "delete c"}));
}

TEST_F(EngineFixture, BadActorIndicesAreNotYetAvailable) {
    EXPECT_THROW(engine.GetActorAt(0), Serializer::DataNotYetAvailable);
    EXPECT_THROW(engine.GetActorByIndex(-1), Serializer::DataNotYetAvailable);
    // Lives on the stack and is not given to the engine, which would otherwise delete it; its null
    // log keeps its end out of the record.
    FakeActor stranger(nullptr, "stranger");
    EXPECT_EQ(engine.GetActorIndex(&stranger), -1);
}

TEST_F(EngineFixture, TheEngineRecordOfASaveIsWrittenAndReadBack) {
    engine.SetSpeedFactor(2.5f);
    const std::string file = "engine.sav";
    {
        Serializer out;
        uint32_t version = 99;
        // The 1 opens the file for writing and the 0 further down for reading. The version passed
        // in is written here and filled in there.
        out.Open(file, 1, version);
        bool marks = true;
        // The flag comes before the record in both directions, since the record's marks depend on
        // it and the file is read in the order it was written.
        out.SerializeMarksFlag(marks);
        engine.Serialize(out);
        // Closed before its size is taken, so that all bytes have reached the file.
        out.Close();
    }
    // The sum is 17 bytes; a change here means that the layout of the saved record has changed.
    EXPECT_EQ(std::filesystem::file_size(file), 4u + 1u + 4u + 4u + 4u) << "version, marks flag, mark, float, mark";
    // Moved away from 2.5, so that the final check can pass only with the value read back.
    engine.SetSpeedFactor(1.0f);
    Serializer in;
    uint32_t version = 0;
    in.Open(file, 0, version);
    bool marks = false;
    in.SerializeMarksFlag(marks);
    engine.Serialize(in);
    in.Close();
    EXPECT_FLOAT_EQ(engine.GetSpeedFactor(), 2.5f);
}

TEST(GraphicsEngine, ResourcePathsTakeTheTextureQualityAndTheArchiveType) {
    EXPECT_EQ(Engine::ResolveResourcePath("Data/Textures/?(TEXTURE_QUALITY)", "High"), "Data/Textures/High");
    // Each occurrence of the placeholder is replaced, not just the first.
    EXPECT_EQ(Engine::ResolveResourcePath("a/?(TEXTURE_QUALITY)/b/?(TEXTURE_QUALITY)", "Low"), "a/Low/b/Low");
    // The extension is compared without regard to case.
    EXPECT_EQ(Engine::ArchiveType("Data/Packs/Meshes.ZIP"), "Zip");
    EXPECT_EQ(Engine::ArchiveType("Data/Packs/Meshes.zip"), "Zip");
    EXPECT_EQ(Engine::ArchiveType("Data/Meshes"), "FileSystem");
    // The dot belongs to a folder's name, so it does not start an extension.
    EXPECT_EQ(Engine::ArchiveType("Data/v1.2/Meshes"), "FileSystem");
}

// A frame that Ogre does not run, run by a frame runner: the same steps, the
// frame-started slots given an event of the frame's length, the frame's own
// update after them, and the frame's end.
TEST_F(EngineFixture, AFrameRunWithoutOgreRaisesTheFrameSignalsInTheirOrder) {
    std::vector<std::string> events;
    // The connections are scoped because the engine outlives the test and the slots refer to its
    // local variables.
    boost::signals2::scoped_connection started = engine.FrameStartedSignal.connect([&](const Ogre::FrameEvent& e) {
        events.push_back("started " + std::to_string(e.timeSinceLastFrame) + " " +
                         std::to_string(e.timeSinceLastEvent));
    });
    boost::signals2::scoped_connection update = engine.FrameUpdateSignal.connect([&] { events.push_back("update"); });
    boost::signals2::scoped_connection pass = engine.UpdatePassSignal.connect([&] { events.push_back("pass"); });
    boost::signals2::scoped_connection ended = engine.FrameEndedSignal.connect([&] { events.push_back("ended"); });
    Tarnwick::FrameRunner runner(engine, 0.25f);
    runner.RunFrame();
    // Six decimals are what std::to_string gives for 0.25. There is a single pass because no actor
    // is registered.
    EXPECT_EQ(events, (std::vector<std::string>{"started 0.250000 0.250000", "update", "pass", "ended"}));
    EXPECT_FLOAT_EQ(engine.GetFrameTime(), 0.25f);
}

TEST(GraphicsEngine, OgresLogGoesToOgreLogAloneWithoutColourCodesOnTheConsole) {
    GraphicsHeadless::Engine();
    Ogre::Log* log = Ogre::LogManager::getSingleton().getDefaultLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->getName(), "Ogre.log");
    EXPECT_FALSE(log->isFileOutputSuppressed());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // One line is critical and the next has the default level, and both output streams are
    // captured, so neither level may reach the console.
    log->logMessage("a line for the file alone", Ogre::LML_CRITICAL);
    log->logMessage("another line for the file alone");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The log is still open in Ogre while it is read here, so the line must already have been
    // flushed to the file.
    std::ifstream file("Ogre.log");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("another line for the file alone"), std::string::npos);
}

// The end of the music reaches the game from every frame of the engine, also
// in the menus, whose frame update does not move the sound listener; once
// running, either kind of frame updates the sound system once.
TEST_F(EngineFixture, EveryFrameDeliversTheSoundNotificationsOnce) {
    static SoundSystemFake sound; // the manager made below keeps it to the end of the process
    struct Installed {
        ~Installed() { Platform::SetSoundSystem(previous); }
        // The initialiser installs the fake and remembers the system it replaces, which the
        // destructor puts back even when a check ends the test early.
        Platform::SoundSystem* previous = Platform::SetSoundSystem(&sound);
    } installed;
    // Fetched after the fake is installed, so that a manager first made here starts out with it.
    Sound::SoundManager& manager = Sound::SoundManager::GetInstance();
    int finished = 0;
    boost::signals2::scoped_connection counted = manager.MusicFinished.connect([&] { ++finished; });
    // The first round plays a menu, where the engine itself has to update the sound; in the second
    // the listener update comes in the same frame.
    for (bool listenerMoved : {false, true}) {
        SCOPED_TRACE(listenerMoved ? "in a level" : "in a menu");
        // Declared inside the loop, so each round drops its slot before the next connects its own.
        boost::signals2::scoped_connection level = engine.FrameStartedSignal.connect([&](const Ogre::FrameEvent&) {
            if (listenerMoved)
                manager.UpdateListener(Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_Y, Ogre::Vector3::UNIT_Z);
        });
        finished = 0;
        manager.PlayMusic("Menu");
        engine.frameStarted(Frame(0.02f));
        // The music ends between two frames: the next frame must report it, and the one after must
        // not report it again.
        sound.Finish(sound.LastChannel());
        const int updates = sound.CountCalls("Update");
        engine.frameStarted(Frame(0.02f));
        EXPECT_EQ(finished, 1);
        // The calls add up over the rounds, hence the difference. In a level both the listener
        // update and the engine could update the system, yet the total must stay at one.
        EXPECT_EQ(sound.CountCalls("Update") - updates, 1);
        engine.frameStarted(Frame(0.02f));
        EXPECT_EQ(finished, 1);
    }
}
