/*
 * Pins the exact layout of the error and warning blocks, and checks which errors reach the log: a
 * plain Error does not, while one made by ConstructLogged and a failed enum conversion do. The log
 * checks search for one message each, so text written by other tests does not disturb them. The
 * last test checks that stream failures need a handler of their own.
 */
#include <gtest/gtest.h>
#include "LogReader.h"
#include <fstream>
#include <sstream>
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"

using namespace Tarnwick;

TEST(ExceptionLog, ErrorBlockLayout) {
    Error e("boom", "Module.cpp", 42, "Mon Oct  8 17:20:15 2007");
    EXPECT_EQ(ExceptionLog::ComposeError(e),
              std::string(121, '=') +
                  "\r\n\t\t\t\tCaught exception in module Module.cpp at line 42 compiled Mon Oct  8 17:20:15 2007 "
                  "\r\n Reason is boom \r\n");
    // The stamp is passed before the line number here, the reverse of Error's constructor, yet
    // both blocks print the line first.
    EXPECT_EQ(ExceptionLog::ComposeWarning("careful", "W.cpp", "stamp", 7),
              std::string(121, '=') +
                  "\r\n\t\t\t\tWarning in module W.cpp at line 7 compiled stamp \r\n Reason is careful \r\n");
}

TEST(ExceptionLog, PlainErrorDoesNotLogButLoggedErrorsDo) {
    size_t before = ReadLog().size();
    Error plain("plain-not-logged", "a.cpp", 1, "s");
    EXPECT_EQ(ReadLog().size(), before);

    Error logged = Error::ConstructLogged("logged-now", "b.cpp", 2, "s");
    std::string log = ReadLog();
    EXPECT_NE(log.find("Reason is logged-now"), std::string::npos);
    EXPECT_EQ(log.find("plain-not-logged"), std::string::npos);
}

TEST(ExceptionLog, ConversionErrorLogsTheComposedMessage) {
    try {
        // "abc" equals no entry of the table, so the conversion has to throw.
        static const char* const table[] = {"end"};
        Toolbox::GetEnumFromString(table, "abc");
        FAIL();
    } catch (const Toolbox::ConversionError& e) {
        EXPECT_EQ(e.GetMessage(), "Unable to convert XML token where value is abc");
    }
    EXPECT_NE(ReadLog().find("Reason is Unable to convert XML token where value is abc \r\n"), std::string::npos);
}

TEST(ExceptionLog, StreamErrorsAreNotErrors) {
    bool caughtAsError = false, caughtAsFileError = false;
    try {
        // The inner handler gets the first chance, so the outer one is reached only if FileError
        // does not derive from Error.
        try {
            Stream s;
            s.Open("/nonexistent/dir/file.bin", 0);
        } catch (const Error&) {
            caughtAsError = true;
        }
    } catch (const Stream::FileError& e) {
        caughtAsFileError = true;
        EXPECT_EQ(e.GetText(), "Unable to open file /nonexistent/dir/file.bin");
        EXPECT_EQ(e.GetCode(), -1);
    }
    EXPECT_FALSE(caughtAsError);
    EXPECT_TRUE(caughtAsFileError);
}
