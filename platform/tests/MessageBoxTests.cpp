/*
 * Checks that a headless message box returns at once and writes the same "title: text" line to
 * stderr and to the log sink, with a final newline only on stderr.
 */
#include <gtest/gtest.h>
#include "MessageBox.h"

TEST(MessageBoxTest, HeadlessBoxesGoToStderrAndTheLogWithoutBlocking) {
    Platform::MessageBox::SetHeadless(true);
    std::vector<std::string> logged;
    Platform::MessageBox::SetLogSink([&](const std::string& text) { logged.push_back(text); });
    testing::internal::CaptureStderr();
    Platform::MessageBox::Show("Error", "Cannot read UI.xml\nApplication will shutdown");
    std::string err = testing::internal::GetCapturedStderr();
    // The sink refers to the local vector, so it is removed before the test ends.
    Platform::MessageBox::SetLogSink(nullptr);
    EXPECT_EQ(err, "Error: Cannot read UI.xml\nApplication will shutdown\n");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Error: Cannot read UI.xml\nApplication will shutdown");
}
