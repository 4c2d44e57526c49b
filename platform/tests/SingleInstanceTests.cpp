/*
 * Checks that one running instance per name and runtime folder is the first, and that later ones
 * pass it their command line through a shared memory record. The fixture gives each test its own
 * name and folder, then reads the raw record as an outsider would: four bytes of owner id, then
 * the command line ended by a zero byte. Tests start instances in nested scopes, so a later one is
 * gone before its hand-over is checked, and fork where a second process matters. The last test
 * covers the screen saver without a display.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "ScreenSaver.h"
#include "SingleInstance.h"

using Platform::SingleInstance;

namespace {

// Each test gets a segment name of its own and a private runtime folder (the
// test's working folder), and removes the segment afterwards.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps names apart between test processes running at once, the counter
        // between tests in one process.
        static int counter = 0;
        name = "tervane-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        runtime = std::filesystem::current_path() / ("run" + std::to_string(counter));
        std::filesystem::create_directory(runtime);
        // Only the owner may have access, because a folder that others can write to is passed over
        // and the tests would then share another one.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override { shm_unlink(SingleInstance::SegmentName(name).c_str()); }

    // The shared record as another process would see it.
    std::string Record() {
        // Without O_CREAT, looking never creates a segment, so a missing one reads as an empty
        // string.
        int fd = shm_open(SingleInstance::SegmentName(name).c_str(), O_RDONLY, 0);
        if (fd < 0) return std::string();
        std::string bytes(SingleInstance::RecordSize, '\0');
        ssize_t n = pread(fd, bytes.data(), bytes.size(), 0);
        close(fd);
        // A short read leaves a shorter string and a failed one (-1) an empty string, so the size
        // tells how much was really there.
        bytes.resize(n > 0 ? size_t(n) : 0);
        return bytes;
    }
    // Puts the id together from the lowest byte up: bytes 34 12 00 00 (hex) give 0x1234. The
    // unsigned cast keeps bytes from 0x80 up from spreading their sign into the higher bits. The
    // record must hold at least four bytes.
    static uint32_t OwnerOf(const std::string& record) {
        uint32_t id = 0;
        for (int i = 0; i < 4; ++i) id |= uint32_t(static_cast<unsigned char>(record[i])) << (8 * i);
        return id;
    }
    static std::string CommandLineOf(const std::string& record) { return std::string(record.c_str() + 4); }

    std::string name;
    std::filesystem::path runtime;
};

TEST_F(SingleInstanceTest, FirstInstanceOwnsAPrivateRecordOfItsProcess) {
    SingleInstance first(name, "game");
    ASSERT_TRUE(first.IsFirstInstance());
    ASSERT_TRUE(first.HasView());
    std::string record = Record();
    ASSERT_EQ(record.size(), SingleInstance::RecordSize);
    EXPECT_EQ(OwnerOf(record), uint32_t(getpid()));
    // The first instance's own command line, "game", is not put in the record; the text there is
    // empty until a later start fills it.
    EXPECT_EQ(record[4], '\0');

    struct stat info;
    int fd = shm_open(SingleInstance::SegmentName(name).c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fstat(fd, &info), 0);
    close(fd);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, geteuid());
    // Nothing was handed over yet.
    std::string line;
    EXPECT_FALSE(first.TakeHandOver(line));
}

TEST_F(SingleInstanceTest, LaterInstanceHandsItsCommandLineToTheRunningOne) {
    SingleInstance first(name, "game");
    {
        SingleInstance second(name, "/usr/bin/game -l level002 -mute");
        EXPECT_FALSE(second.IsFirstInstance());
        // A later instance never collects hand-overs.
        std::string none;
        EXPECT_FALSE(second.TakeHandOver(none));
    }
    std::string record = Record();
    EXPECT_EQ(OwnerOf(record), uint32_t(getpid()));
    EXPECT_EQ(CommandLineOf(record), "/usr/bin/game -l level002 -mute");

    std::string line;
    ASSERT_TRUE(first.TakeHandOver(line));
    EXPECT_EQ(line, "/usr/bin/game -l level002 -mute");
    // One wake-up, one hand-over.
    EXPECT_FALSE(first.TakeHandOver(line));

    // Two starts before the running instance looks: it sees the latest line once.
    { SingleInstance a(name, "a"); }
    { SingleInstance b(name, "b"); }
    // Both starts wrote to the same record, so "b" replaced "a", and one take uses up both
    // wake-ups.
    ASSERT_TRUE(first.TakeHandOver(line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(first.TakeHandOver(line));
}

TEST_F(SingleInstanceTest, LongCommandLineIsCutTo2047Characters) {
    SingleInstance first(name, "game");
    std::string longLine(3000, 'x');
    // A repeating alphabet instead of one letter, so that text shifted by a few characters would
    // not compare equal.
    for (size_t i = 0; i < longLine.size(); ++i) longLine[i] = char('a' + i % 26);
    { SingleInstance second(name, longLine); }
    std::string record = Record();
    EXPECT_EQ(CommandLineOf(record), longLine.substr(0, 2047));
    // Index 2051 follows the 4 id bytes and the 2047 characters kept: the closing zero.
    EXPECT_EQ(record[4 + 2047], '\0');
    std::string line;
    ASSERT_TRUE(first.TakeHandOver(line));
    EXPECT_EQ(line.size(), 2047u);
}

TEST_F(SingleInstanceTest, EndedInstanceRemovesItsSegmentAndRuntimeFoldersAreSeparate) {
    { SingleInstance first(name, "game"); }
    EXPECT_EQ(Record(), "");
    SingleInstance first(name, "game");
    EXPECT_TRUE(first.IsFirstInstance());

    std::filesystem::path other = runtime.string() + "-other";
    std::filesystem::create_directory(other);
    std::filesystem::permissions(other, std::filesystem::perms::owner_all);
    // The first instance is still alive under the same name; only the folder differs, and that
    // alone makes the next one a first instance again.
    setenv("XDG_RUNTIME_DIR", other.c_str(), 1);
    {
        SingleInstance elsewhere(name, "game");
        EXPECT_TRUE(elsewhere.IsFirstInstance());
    }
    // A runtime folder others can write to is not used.
    std::filesystem::permissions(other, std::filesystem::perms::all);
    EXPECT_NE(SingleInstance::RuntimeFolder(), other.string());
    // Back to the folder where the first instance still runs, so the next start must find it.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    SingleInstance second(name, "second");
    EXPECT_FALSE(second.IsFirstInstance());
}

TEST_F(SingleInstanceTest, SegmentOfACrashedInstanceIsTakenOver) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends without releasing anything, as a crash would.
        new SingleInstance(name, "crashed");
        // _exit runs no destructors, so the segment stays behind with the child's id in it, and
        // the child does not go on into the rest of the test run.
        _exit(0);
    }
    int status = 0;
    // The child must have ended before the next instance starts, or its segment would still belong
    // to a live process.
    waitpid(child, &status, 0);
    ASSERT_EQ(OwnerOf(Record()), uint32_t(child));

    SingleInstance next(name, "game");
    EXPECT_TRUE(next.IsFirstInstance());
    EXPECT_EQ(OwnerOf(Record()), uint32_t(getpid()));
    {
        SingleInstance later(name, "later");
        EXPECT_FALSE(later.IsFirstInstance());
    }
    std::string line;
    ASSERT_TRUE(next.TakeHandOver(line));
    EXPECT_EQ(line, "later");
}

TEST_F(SingleInstanceTest, RunningInstanceInAnotherProcessSurvivesTheHandOver) {
    // Two pipes set the order: the child reports on the first that its instance exists, and the
    // parent says on the second that the later start is over. Exit codes 3 to 5 tell which step
    // failed in the child.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance first(name, "game");
        char c = first.IsFirstInstance() ? 1 : 0;
        if (write(ready[1], &c, 1) != 1) _exit(3);
        if (read(done[0], &c, 1) != 1) _exit(4);
        std::string line;
        bool got = first.TakeHandOver(line);
        _exit(got && line == "second start" ? 0 : 5);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1);
    {
        SingleInstance second(name, "second start");
        EXPECT_FALSE(second.IsFirstInstance());
    }
    // Sent only after the second instance is destroyed, so the child looks for a hand-over that is
    // already complete.
    ASSERT_EQ(write(done[1], &c, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the running instance was killed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(SingleInstanceTest, SegmentOpenToOthersIsNeitherTrustedNorWritten) {
    int fd = shm_open(SingleInstance::SegmentName(name).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // fchmod is not subject to the umask, so the segment really is open to everyone.
    ASSERT_EQ(fchmod(fd, 0666), 0);
    ASSERT_EQ(ftruncate(fd, SingleInstance::RecordSize), 0);
    close(fd);
    SingleInstance guard(name, "game");
    EXPECT_TRUE(guard.IsFirstInstance());
    EXPECT_FALSE(guard.HasView());
    // ftruncate filled the segment with zeros, so an owner of 0 shows that the guard wrote nothing
    // into it.
    EXPECT_EQ(OwnerOf(Record()), 0u);
}

TEST(ScreenSaverTest, WithoutADisplayNothingHappens) {
    // Copied into a string before unsetenv, which may invalidate the pointer getenv returned.
    std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    auto saver = Platform::ScreenSaver::CreateSystem();
    EXPECT_FALSE(saver->IsActive());
    saver->SetActive(false);
    saver->SetActive(true);
    EXPECT_FALSE(saver->IsActive());
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

} // namespace
