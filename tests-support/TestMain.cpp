// Test entry shared by every test executable. Each test process runs in a
// fresh working folder of its own, so files written relative to the working
// folder (tovl.log, Ogre.log, screenshots) never race between tests run in parallel.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tervane-test-XXXXXX").string();
    char* dir = mkdtemp(pattern.data());
    if (!dir || chdir(dir) != 0) return 2;
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    if (!std::getenv("TERVANE_KEEP_TEST_DIR")) fs::remove_all(dir, ec);
    return result;
}
