// Files of the player's are replaced whole or not at all.
#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "TestFiles.h"
#include "Tools/AtomicFile.h"
#include "Tools/Stream.h"

using namespace Tarnwick;
namespace fs = std::filesystem;
using TestFiles::ReadFile;
using TestFiles::TempDir;

namespace {
const std::string Old = "old contents\n";

// Writes a thousand lines, failing in the way given after the first hundred.
enum class Failure { None, Throw, Kill };
void WriteLines(Stream& stream, Failure failure) {
    for (int i = 0; i < 1000; ++i) {
        if (i == 100 && failure == Failure::Throw) throw std::runtime_error("disk gone");
        if (i == 100 && failure == Failure::Kill) {
            stream.Flush(); // what was written so far is on the disk
            ::kill(::getpid(), SIGKILL);
        }
        stream.WriteLine("line " + std::to_string(i));
    }
}

std::string Lines() {
    std::string all;
    for (int i = 0; i < 1000; ++i) all += "line " + std::to_string(i) + "\n";
    return all;
}

// Counts every direct entry of the folder, so anything left beside the target raises the number
// above 1.
size_t FileCount(const fs::path& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}
} // namespace

TEST(AtomicFile, AFailureMidWriteLeavesTheOldFileAndNothingBeside) {
    for (Failure failure : {Failure::Throw, Failure::Kill}) {
        SCOPED_TRACE(failure == Failure::Throw ? "exception" : "killed");
        TempDir dir;
        const std::string target = dir.File("Settings.xml");
        dir.Write("Settings.xml", Old);
        if (failure == Failure::Throw) {
            // The exception thrown inside the callback has to come out of Write with its type
            // kept.
            EXPECT_THROW(AtomicFile::Write(target, [](Stream& s) { WriteLines(s, Failure::Throw); }),
                         std::runtime_error);
            EXPECT_EQ(FileCount(dir.path), 1u);
        } else {
            // SIGKILL cannot be caught and runs no destructors, so the write has to die in a child
            // process for the test itself to go on.
            pid_t child = fork();
            if (child == 0) {
                AtomicFile::Write(target, [](Stream& s) { WriteLines(s, Failure::Kill); });
                // Reached only if the kill did not happen. _exit skips the exit handlers and
                // static destructors copied from the parent, and the normal exit then fails the
                // WIFSIGNALED check below.
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
        }
        EXPECT_EQ(ReadFile(target), Old);
        // The next write is not hindered by what a killed one left.
        AtomicFile::Write(target, [](Stream& s) { WriteLines(s, Failure::None); });
        EXPECT_EQ(ReadFile(target), Lines());
        // After the killed round this also shows that the later write cleared away whatever the
        // dead child left, since no count was taken before it.
        EXPECT_EQ(FileCount(dir.path), 1u);
    }
}

TEST(AtomicFile, ANewFileAppearsWholeAndAReplacedOneKeepsItsPermissions) {
    TempDir dir;
    const std::string fresh = dir.File("new.sav");
    AtomicFile::Write(fresh, [](Stream& s) { WriteLines(s, Failure::None); });
    EXPECT_EQ(ReadFile(fresh), Lines());

    const std::string kept = dir.File("profile.xml");
    dir.Write("profile.xml", Old);
    // 0600 is narrower than the usual default for new files, so a replacement made with default
    // permissions would show.
    ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
    AtomicFile::Write(kept, [](Stream& s) { s.WriteLine("new"); });
    EXPECT_EQ(ReadFile(kept), "new\n");
    struct stat st;
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, ALinkIsFollowedAndStaysALink) {
    TempDir dir;
    dir.Write("real.xml", Old);
    fs::create_symlink(dir.path / "real.xml", dir.path / "link.xml");
    AtomicFile::Write(dir.File("link.xml"), [](Stream& s) { s.WriteLine("new"); });
    // Renaming a new file onto the link's own name would turn it into a regular file, so both the
    // link and the file behind it are checked.
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.xml"));
    EXPECT_EQ(ReadFile(dir.path / "real.xml"), "new\n");
}

TEST(AtomicFile, AFolderThatCannotTakeTheFileIsAFileError) {
    TempDir dir;
    // The callback does nothing, so the error can only come from Write itself.
    EXPECT_THROW(AtomicFile::Write(dir.File("no/such/folder/file.xml"), [](Stream&) {}), Stream::FileError);
    EXPECT_EQ(FileCount(dir.path), 0u);
}
