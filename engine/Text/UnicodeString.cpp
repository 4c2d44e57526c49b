/*
 * Keeps a text as a zero-terminated array of code points together with its UTF-8 form. Assigning,
 * appending, prepending and copying all end in SetCodePoints, which builds both buffers anew. The
 * length is not stored but counted up to the terminator, and an empty text has null for both
 * pointers.
 */
#include "Text/UnicodeString.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace Tarnwick {

namespace {
// Lenient decoding: continuation bytes are not checked and overlong forms are taken
// as they decode. A sequence cut short by the end of the input is dropped; nothing
// past the input is read.
void Decode(const std::string& bytes, std::vector<uint32_t>& out) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    // A zero byte ends the text, since zero is the terminator of the array. The limit counts what
    // out already holds, so Append stays within it for the old and new text together.
    while (i < n && b[i] != 0 && out.size() < UnicodeString::MaxLength) {
        const uint32_t lead = b[i];
        // The lead byte alone decides the length. E2 82 AC has lead E2, so three bytes are joined
        // as 0x2000, 0x80 and 0x2C to give 0x20AC.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length > n - i) break;
        switch (length) {
        case 1: out.push_back(lead); break;
        case 2: out.push_back((lead & 0x1F) << 6 | (b[i + 1] & 0x3Fu)); break;
        case 3: out.push_back((lead & 0x0F) << 12 | (b[i + 1] & 0x3Fu) << 6 | (b[i + 2] & 0x3Fu)); break;
        default:
            out.push_back((lead & 0x07) << 18 | (b[i + 1] & 0x3Fu) << 12 | (b[i + 2] & 0x3Fu) << 6 |
                          (b[i + 3] & 0x3Fu));
        }
        i += length;
    }
}

// Writes one to four bytes without a terminator and returns how many. 0xE9 becomes C3 A9: 0xE9 >>
// 6 is 3, and the low six bits are 0x29.
size_t Encode(uint32_t c, char* b) {
    if (c < 0x80) {
        b[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        b[0] = char(0xC0 | (c >> 6));
        b[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c <= 0xFFFF) {
        b[0] = char(0xE0 | (c >> 12));
        b[1] = char(0x80 | ((c >> 6) & 0x3F));
        b[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    // Four bytes carry 21 bits, as many as Decode can produce; higher bits are dropped.
    b[0] = char(0xF0 | ((c >> 18) & 0x07));
    b[1] = char(0x80 | ((c >> 12) & 0x3F));
    b[2] = char(0x80 | ((c >> 6) & 0x3F));
    b[3] = char(0x80 | (c & 0x3F));
    return 4;
}
} // namespace

UnicodeString::UnicodeString(const std::string& utf8) { Assign(utf8); }

UnicodeString::UnicodeString(const UnicodeString& other) { SetCodePoints(other.m_codePoints, other.GetLength()); }

UnicodeString& UnicodeString::operator=(const UnicodeString& other) {
    if (this != &other) SetCodePoints(other.m_codePoints, other.GetLength());
    return *this;
}

UnicodeString::~UnicodeString() { Clear(); }

void UnicodeString::Clear() {
    delete[] m_codePoints;
    delete[] m_utf8;
    m_codePoints = nullptr;
    m_utf8 = nullptr;
}

void UnicodeString::SetCodePoints(const uint32_t* codePoints, size_t count) {
    count = std::min(count, MaxLength);
    uint32_t* points = nullptr;
    char* utf8 = nullptr;
    if (count) {
        points = new uint32_t[count + 1];
        std::copy(codePoints, codePoints + count, points);
        points[count] = 0;
        try {
            // Room for the longest encoding of each code point plus the terminator; shorter
            // encodings leave the end of the buffer unused.
            utf8 = new char[count * 4 + 1];
        } catch (...) {
            delete[] points;
            throw;
        }
        size_t at = 0;
        for (size_t i = 0; i < count; ++i) at += Encode(points[i], utf8 + at);
        utf8[at] = 0;
    }
    // The old buffers go only when both new ones are complete, so a failed allocation leaves the
    // text as it was.
    Clear();
    m_codePoints = points;
    m_utf8 = utf8;
}

void UnicodeString::Assign(const std::string& utf8) {
    std::vector<uint32_t> points;
    Decode(utf8, points);
    SetCodePoints(points.data(), points.size());
}

void UnicodeString::Append(const std::string& utf8) {
    std::vector<uint32_t> points(m_codePoints, m_codePoints + GetLength());
    Decode(utf8, points);
    SetCodePoints(points.data(), points.size());
}

void UnicodeString::Prepend(uint32_t codePoint, const UnicodeString& text) {
    std::vector<uint32_t> points;
    // Collecting into a vector first lets text be this very string. If text is already at
    // MaxLength, its last code point is cut off.
    points.reserve(size_t(text.GetLength()) + 1);
    points.push_back(codePoint);
    points.insert(points.end(), text.m_codePoints, text.m_codePoints + text.GetLength());
    SetCodePoints(points.data(), points.size());
}

uint16_t UnicodeString::GetLength() const {
    if (!m_codePoints) return 0;
    size_t n = 0;
    while (m_codePoints[n] != 0) ++n;
    // Fits, because SetCodePoints stores at most 65535 code points.
    return static_cast<uint16_t>(n);
}

bool UnicodeString::operator<(const UnicodeString& other) const {
    const uint32_t* a = m_codePoints;
    const uint32_t* b = other.m_codePoints;
    // A null array counts as the empty text, which sorts before every non-empty one and is not
    // less than another empty one.
    if (!a) return b != nullptr && b[0] != 0;
    if (!b) return false;
    while (*a && *a == *b) ++a, ++b;
    // Where one text is the start of the other, its terminator decides: "ab" comes before "abc"
    // because 0 is less than 'c'.
    return *a < *b;
}

} // namespace Tarnwick
