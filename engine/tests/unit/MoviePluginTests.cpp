/*
 * Checks that movies are refused with a plain error when no Ogre root, and so no video plug-in,
 * exists. Both the explicit check and Play must give the same message, Stop must be harmless when
 * idle, and the exception log must be absent or empty afterwards.
 */
#include <gtest/gtest.h>
#include <OgreRoot.h>
#include <filesystem>
#include <functional>
#include "Graphics/TheoraMovie.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

using Tarnwick::Graphics::TheoraMovie;

namespace {

// Returns an empty string when nothing is thrown; exceptions of other types pass through and fail
// the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Tarnwick::Error& e) {
        return e.GetMessage();
    }
    return "";
}

TEST(MoviePluginTest, WithoutTheVideoSourceNothingPlays) {
    if (Ogre::Root::getSingletonPtr()) GTEST_SKIP() << "Ogre runs in this process";
    TheoraMovie movie;
    EXPECT_EQ(ErrorOf([&] { movie.CheckPlugin(); }), "Ogg Theora plug-in not available");
    EXPECT_EQ(ErrorOf([&] { movie.Play(true, "intro.ogg", "CinematicWindow", "", ""); }),
              "Ogg Theora plug-in not available");
    EXPECT_FALSE(movie.IsPlaying());
    movie.Stop(); // idle: nothing to do
    // A plain error: not written to the exception log.
    EXPECT_FALSE(std::filesystem::exists(Tarnwick::ExceptionLog::FileName()) &&
                 std::filesystem::file_size(Tarnwick::ExceptionLog::FileName()) > 0);
}

} // namespace
