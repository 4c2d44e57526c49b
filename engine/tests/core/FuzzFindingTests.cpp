// Inputs on which the fuzzers found a fault, kept and replayed through the
// fuzzers' own checks, so that every build (the sanitizer one included) holds
// the mends. A finding is kept by copying its input into the folder named after
// its harness under engine/tests/fixtures/fuzz.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "TestFiles.h"
#include "fuzz/SaveStreamCheck.h"
#include "fuzz/SettingsCheck.h"
#include "fuzz/TextResourceCheck.h"
#include "fuzz/ZobrelCheck.h"

namespace {

struct Harness {
    const char* folder;
    void (*check)(const uint8_t*, size_t);
};

const Harness Harnesses[] = {
    {"save_stream", &FuzzChecks::CheckSaveStream},
    {"zobrel", &FuzzChecks::CheckZobrel},
    {"settings", &FuzzChecks::CheckSettings},
    {"text_resource", &FuzzChecks::CheckTextResource},
};

} // namespace

TEST(FuzzFindings, KeptInputsPassTheChecksTheyOnceFailed) {
    namespace fs = std::filesystem;
    for (const Harness& harness : Harnesses) {
        const fs::path folder = fs::path(TEST_FIXTURES) / "fuzz" / harness.folder;
        if (!fs::is_directory(folder)) continue; // no finding yet
        std::vector<fs::path> inputs;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
        for (const fs::path& input : inputs) {
            const TestFiles::Bytes bytes = TestFiles::ReadBytes(input);
            EXPECT_EQ(FuzzSupport::RunCase(harness.check, bytes.data(), bytes.size()), "") << input;
        }
    }
}
