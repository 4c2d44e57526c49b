/*
 * Wraps one exception of each kind in an exception_ptr, hands it to ErrorText::Of and checks both
 * ends of the text that comes back. The start must be the introduction for the exception's origin,
 * followed by its message, and the end must be the shutdown notice. The middle is left unchecked,
 * so a text may carry more detail there.
 */
#include <gtest/gtest.h>
#include <OGRE/OgreException.h>
#include <stdexcept>
#include "Core/Shell/ErrorText.h"
#include "Serializer.h"
#include "SequenceError.h"
#include "Settings.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelError.h"

using Build::ErrorText;

// Every kind that can reach the top level gets the introduction of its origin
// and its own message; none gets lost as "unknown".
TEST(ErrorTextTest, EachKindOfExceptionGetsItsIntroductionAndMessage) {
    // The Ogre row expects the introduction alone, because Ogre composes the description from more
    // than the message. The int 42 is no std::exception and has no message to ask for, so it
    // stands for whatever else may be thrown.
    const struct {
        std::exception_ptr error;
        std::string expected;
    } cases[] = {
        {std::make_exception_ptr(Ogre::InvalidParametersException(2, "no window", "Root::initialise", "r.cpp", 7)),
         "Ogre throwed an exception:\n\n"},
        {std::make_exception_ptr(TARNWICK_ERROR(Tarnwick::ZobrelError, "bad tag in UI.xml")),
         "Zobrel, the little mouse, throwed an exception.\n\nbad tag in UI.xml"},
        {std::make_exception_ptr(TARNWICK_ERROR(Tarnwick::Error, "the engine failed")),
         "The Tarnwick engine throwed an exception.\n\nthe engine failed"},
        {std::make_exception_ptr(Tarnwick::Stream::FileError("Unable to open file x.sav")),
         "The Tarnwick engine throwed an exception.\n\nUnable to open file x.sav"},
        {std::make_exception_ptr(Tarnwick::Serializer::InvalidStream()),
         "The Tarnwick engine throwed an exception.\n\nInvalid save stream"},
        {std::make_exception_ptr(Tarnwick::SequenceError("no such sequence")),
         "The Tarnwick engine throwed an exception.\n\nno such sequence"},
        {std::make_exception_ptr(Tarnwick::Settings::UnknownKey()),
         "The Tarnwick engine throwed an exception.\n\nA settings key is missing"},
        {std::make_exception_ptr(std::runtime_error("bad lexical cast")),
         "The game throwed an exception.\n\nbad lexical cast"},
        {std::make_exception_ptr(42), "The game throwed an exception.\n\nAn exception of an unknown kind"},
    };
    for (const auto& c : cases) {
        const std::string text = ErrorText::Of(c.error);
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
        // The closing line is 26 characters long, counting its leading newline; change the number
        // together with the wording. A text shorter than that would wrap the unsigned subtraction
        // and make substr throw.
        EXPECT_EQ(text.substr(text.size() - 26), "\nApplication will shutdown") << text;
    }
}
