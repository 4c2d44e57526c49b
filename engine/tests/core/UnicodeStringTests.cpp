#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <vector>
#include "Text/UnicodeString.h"

using namespace Tarnwick;

namespace {
std::vector<uint32_t> CodePoints(const UnicodeString& s) {
    std::vector<uint32_t> out;
    for (uint16_t i = 0; i < s.GetLength(); ++i) out.push_back(s.At(i));
    return out;
}
std::string Utf8(const UnicodeString& s) { return s.GetUtf8() ? s.GetUtf8() : ""; }
} // namespace

TEST(UnicodeString, DecodesAndEncodes) {
    struct Case {
        std::string bytes;
        std::vector<uint32_t> points;
        std::string encoded;
    } cases[] = {
        {"\xC3\xA9", {0xE9}, "\xC3\xA9"},
        {"\xE2\x82\xAC", {0x20AC}, "\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80", {0x1F600}, "\xF0\x9F\x98\x80"},
        {"a\xC3\xA9z", {'a', 0xE9, 'z'}, "a\xC3\xA9z"},
        {"\xC0\xAF", {0x2F}, "/"},                    // overlong form taken as it decodes
        {"\x80\x41", {0x01}, "\x01"},                 // a stray continuation byte eats the next byte
        {std::string("ab\0cd", 5), {'a', 'b'}, "ab"}, // stops at a zero byte
    };
    for (const auto& c : cases) {
        UnicodeString s(c.bytes);
        EXPECT_EQ(CodePoints(s), c.points);
        EXPECT_EQ(Utf8(s), c.encoded);
    }
}

TEST(UnicodeString, NeverReadsPastItsInput) {
    // A sequence cut short by the end of the input is dropped. The long prefix puts the
    // bytes on the heap with nothing after them, where the address sanitizer sees an
    // over-read.
    const std::string prefix(24, 'x');
    for (const char* cut : {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xF0", "\xE2"}) {
        UnicodeString s(prefix + cut);
        EXPECT_EQ(s.GetLength(), prefix.size()) << cut;
        EXPECT_EQ(Utf8(s), prefix);
    }
    UnicodeString s(std::string("\xC3\xA9\xE2\x82", 4));
    EXPECT_EQ(CodePoints(s), std::vector<uint32_t>{0xE9});
}

TEST(UnicodeString, EmptyAndEditing) {
    UnicodeString empty{std::string()};
    EXPECT_EQ(empty.GetLength(), 0u);
    EXPECT_EQ(empty.GetUtf8(), nullptr);

    UnicodeString s("d\xC3\xA9");
    s.Append("j\xC3\xA0");
    EXPECT_EQ(Utf8(s), "d\xC3\xA9j\xC3\xA0");
    EXPECT_EQ(s.GetLength(), 4u);

    UnicodeString p;
    p.Prepend(0x20AC, s);
    EXPECT_EQ(Utf8(p), "\xE2\x82\xAC"
                       "d\xC3\xA9j\xC3\xA0");
    p.Prepend('<', p); // from itself
    EXPECT_EQ(Utf8(p), "<\xE2\x82\xAC"
                       "d\xC3\xA9j\xC3\xA0");

    UnicodeString copy(p);
    UnicodeString assigned;
    assigned = copy;
    copy.Assign("x");
    EXPECT_EQ(Utf8(assigned), Utf8(p));
    EXPECT_EQ(Utf8(copy), "x");
    assigned = empty;
    EXPECT_EQ(assigned.GetUtf8(), nullptr);
}

TEST(UnicodeString, LengthIsBoundedTo65535) {
    UnicodeString s(std::string(70000, 'a'));
    EXPECT_EQ(s.GetLength(), 65535u);
    EXPECT_EQ(std::strlen(s.GetUtf8()), 65535u);
}

TEST(UnicodeString, Order) {
    const UnicodeString e, a("a"), ab("ab"), b("b"), eacute("\xC3\xA9");
    EXPECT_TRUE(e < a);
    EXPECT_TRUE(a < ab);
    EXPECT_TRUE(ab < b);
    EXPECT_TRUE(b < eacute); // by code point, not by byte
    EXPECT_FALSE(a < a);
    EXPECT_FALSE(e < e);
    EXPECT_FALSE(a < e);
    EXPECT_FALSE(ab < a);
    std::map<UnicodeString, int> m{{b, 3}, {e, 0}, {ab, 2}, {a, 1}};
    int expected = 0;
    for (const auto& entry : m) EXPECT_EQ(entry.second, expected++);
}
