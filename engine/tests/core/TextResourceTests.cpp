/*
 * Loads text tables from XML and looks texts up by number or by the trailing digits of a widget
 * name. The tests depend on which failure takes which path: a file that is missing or malformed
 * makes Load return false, a bad id in the file throws out of Load, and an unknown number throws
 * BadID at lookup. The last test goes through the search folders to load the texts of two locales
 * and compares their characters with the glyph list of the same file.
 */
#include <gtest/gtest.h>
#include "LogReader.h"
#include <boost/lexical_cast.hpp>
#include <fstream>
#include <set>
#include <sstream>
#include "ProgramWide.h"
#include "Text/TextResourceReader.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"

using namespace Tarnwick;

namespace {
const std::string Fixtures = std::string(TEST_FIXTURES) + "/xml";
const std::string SourceRoot = std::string(TEST_FIXTURES) + "/../../..";

// GetUtf8 can return null, as it does for an empty string, and a std::string must not be built
// from a null pointer.
std::string Utf8(const UnicodeString& s) { return s.GetUtf8() ? s.GetUtf8() : ""; }
} // namespace

TEST(TextResource, LoadsTextsAndGlyphs) {
    TextResourceReader texts;
    ASSERT_TRUE(texts.Load(Fixtures + "/texts.xml"));
    EXPECT_EQ(Utf8(texts.GetText(12)), "second"); // a later item replaces the earlier
    EXPECT_EQ(Utf8(texts.GetText(13)), "line one\n\t\tline two");
    EXPECT_EQ(Utf8(texts.GetText(14)), "D\xC3\xA9j\xC3\xA0 vu & \xE2\x82\xAC");
    // At counts code points and not bytes, so index 1 is the whole accented letter, although it
    // takes two bytes in UTF-8.
    EXPECT_EQ(texts.GetText(14).At(1), 0xE9u);
    EXPECT_STREQ(texts.GetDefinedGlyphs(), "abc\xC3\xA9\xE2\x82\xAC");
}

TEST(TextResource, UnknownIdsAreBadIDs) {
    TextResourceReader texts;
    ASSERT_TRUE(texts.Load(Fixtures + "/texts.xml"));
    bool caughtAsError = false;
    try {
        // The inner handler shows that BadID is not derived from Error. If it were, the inner
        // handler would swallow it and control would reach FAIL. Code that catches only Error
        // therefore lets an unknown id through.
        try {
            texts.GetText(77);
        } catch (const Error&) {
            caughtAsError = true;
        }
        FAIL() << "no BadID";
    } catch (const TextResourceReader::BadID& e) {
        EXPECT_EQ(e.GetMessage(), "The text resource #77 doesn't exist in file");
    }
    EXPECT_FALSE(caughtAsError);
    EXPECT_NE(ReadLog().find("Reason is The text resource #77 doesn't exist in file \r\n"), std::string::npos);
}

TEST(TextResource, WidgetNamesGiveTheirTrailingDigits) {
    TextResourceReader texts;
    ASSERT_TRUE(texts.Load(Fixtures + "/texts.xml"));
    EXPECT_EQ(Utf8(texts.GetTextForWidget(UnicodeString("12"))), "second");
    EXPECT_EQ(Utf8(texts.GetTextForWidget(UnicodeString("Options_14"))), Utf8(texts.GetText(14)));
    // The first three names do not end in a digit, 99999999999 is beyond the 32-bit maximum of
    // 4294967295, and 77 is a valid number without a text. All of them end in the same exception.
    for (const char* name : {"", "Button", "12_Button", "99999999999", "Options_77"}) {
        try {
            texts.GetTextForWidget(UnicodeString(name));
            ADD_FAILURE() << name;
        } catch (const TextResourceReader::BadID& e) {
            EXPECT_NE(e.GetMessage().find("doesn't exist in file"), std::string::npos) << name;
        }
    }
}

TEST(TextResource, FailedLoads) {
    {
        TextResourceReader texts;
        // The inner handler checks the message and throws again, so that EXPECT_THROW still sees
        // the exception and checks its type.
        EXPECT_THROW(
            {
                try {
                    texts.GetDefinedGlyphs();
                } catch (const Error& e) {
                    EXPECT_EQ(e.GetMessage(), "The TextResourcer has not been initialized");
                    throw;
                }
            },
            Error);
    }
    for (const char* file : {"/no-such-texts.xml", "/malformed.xml"}) {
        TextResourceReader texts;
        EXPECT_FALSE(texts.Load(Fixtures + file)) << file;
        // After a failed load the two getters differ: a text lookup throws BadID, while the glyph
        // list throws Error as it does on a reader that was never loaded.
        EXPECT_THROW(texts.GetText(1), TextResourceReader::BadID);
        EXPECT_THROW(texts.GetDefinedGlyphs(), Error);
    }
    EXPECT_NE(ReadLog().find("The text file " + Fixtures + "/no-such-texts.xml could not be opened"),
              std::string::npos);

    // An id that is not a plain decimal number stops the load with the conversion's own exception.
    TextResourceReader texts;
    // Unlike a missing or malformed file, this is not turned into a false result, so a caller that
    // only tests the return value will not stop it. The reader stays unloaded.
    EXPECT_THROW(texts.Load(Fixtures + "/texts_badid.xml"), boost::bad_lexical_cast);
    EXPECT_FALSE(texts.IsLoaded());
}

TEST(TextResource, DemoTextsOfBothLanguages) {
    const uint32_t engineIds[] = {1865, 1866, 1869, 1896, 1897, 1898, 1900, 1901, 1902, 1903,
                                  1904, 1905, 1906, 1909, 1921, 1922, 1923, 1924, 1925};
    ScopedSearchPaths paths;
    for (const char* locale : {"1033", "1036"}) {
        // The folders of the previous locale have to go first, or its texts could be found in
        // place of the current ones.
        Stream::ClearSearchPaths();
        Stream::AddSearchDirectory(SourceRoot + "/Data");
        Stream::AddSearchDirectory(SourceRoot + "/" + locale + "/Data");
        TextResourceReader texts;
        ASSERT_TRUE(texts.Load("Text/locatedTexts.xml")) << locale;
        for (uint32_t id : engineIds) EXPECT_GT(texts.GetText(id).GetLength(), 0u) << locale << " " << id;
        // Every character of every text is among the defined glyphs.
        const UnicodeString glyphs(texts.GetDefinedGlyphs());
        std::set<uint32_t> defined;
        // A 16-bit index is enough, since a UnicodeString holds at most 65535 characters and the
        // index can still reach that length and end the loop.
        for (uint16_t i = 0; i < glyphs.GetLength(); ++i) defined.insert(glyphs.At(i));
        // A character used in a text but absent from the list is reported with its locale, id and
        // code point. Only the ids listed above are checked.
        for (uint32_t id : engineIds) {
            const UnicodeString text = texts.GetText(id);
            for (uint16_t i = 0; i < text.GetLength(); ++i)
                EXPECT_TRUE(defined.count(text.At(i))) << locale << " " << id << " " << text.At(i);
        }
    }
}
