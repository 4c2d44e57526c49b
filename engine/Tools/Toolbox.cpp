/*
 * Free helpers for random numbers, angles, text encoding, name tables, parsing of coordinates and
 * hashing. The random functions share one process-wide state, so results depend on the seed and on
 * the order of all draws. The rest keep no state, and the text parsers read missing or non-numeric
 * fields as 0.
 */
#include "Tools/Toolbox.h"
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Toolbox {

ConversionError::ConversionError(const std::string& value, const char* sourceFile, unsigned line,
                                 const char* compileStamp)
    : Tarnwick::Error(value, sourceFile, line, compileStamp) {
    // The message is set before LogNow so that the log entry can carry the full text.
    SetMessage("Unable to convert XML token where value is " + value);
    LogNow();
}

namespace {
uint32_t g_state = 1;
const float K = 3.0518509e-05f; // 1/32767 as a float

// Any one character of the separators splits, and empty fields are dropped: "3,,5" gives "3" and
// "5".
std::vector<std::string> Split(const std::string& text, const char* separators) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}
short Field(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? static_cast<short>(std::atoi(f[i].c_str())) : 0;
}
} // namespace

void SeedRandom(uint32_t seed) { g_state = seed; }

// A linear congruential step that relies on 32-bit wrap-around. The result comes from bits 16 to
// 30, as the low bits of such a generator repeat quickly. Seed 1 gives the state 2745024 and
// returns 41.
int Rand() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

float RandomFloat(float min, float max) { return min + float(Rand()) * K * (max - min); }

// For 0 <= min < max the result runs from min to max - 1. With 10 and 20, a draw of 16384 scales
// to just over 5 and gives 15; the top draw, 32767, scales to just under 10 and gives 19.
int32_t RandomInt(int32_t min, int32_t max) {
    uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    long double t = static_cast<long double>(Rand()) * static_cast<long double>(K) * static_cast<long double>(range);
    uint32_t low = static_cast<uint32_t>(static_cast<int64_t>(t));
    uint32_t v = static_cast<uint32_t>(min) + low;
    uint32_t top = static_cast<uint32_t>(max) - 1u;
    if (v > top) v = top;
    return static_cast<int32_t>(v);
}

float RadiansToDegrees(float x) { return x * 57.295776f; }
float DegreesToRadians(float x) { return x * 0.017453292f; }

// Signed shortest turn from b to a: 350 and 10 differ by 340, which becomes -20. One correction is
// enough for angles within the same full turn.
float AngleDifference(float a, float b) {
    float d = a - b;
    if (d > 180.f) return d - 360.f;
    if (d < -180.f) return d + 360.f;
    return d;
}

// Writes one to four bytes and a NUL, and returns the length without the NUL. 0x20AC becomes E2 82
// AC and returns 3.
int CodePointToUtf8(uint32_t c, char* b) {
    int n;
    if (c < 0x80) {
        b[0] = char(c);
        n = 1;
    } else if (c < 0x800) {
        b[0] = char(0xC0 | (c >> 6));
        b[1] = char(0x80 | (c & 0x3F));
        n = 2;
    } else if (c <= 0xFFFF) {
        b[0] = char(0xE0 | (c >> 12));
        b[1] = char(0x80 | ((c >> 6) & 0x3F));
        b[2] = char(0x80 | (c & 0x3F));
        n = 3;
    } else {
        b[0] = char(0xF0 | ((c >> 18) & 0x07));
        b[1] = char(0x80 | ((c >> 12) & 0x3F));
        b[2] = char(0x80 | ((c >> 6) & 0x3F));
        b[3] = char(0x80 | (c & 0x3F));
        n = 4;
    }
    b[n] = 0;
    return n;
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    char buffer[5];
    // Appending by the returned length keeps a character 0, which a C-string append would lose.
    for (wchar_t c : text) out.append(buffer, CodePointToUtf8(static_cast<uint32_t>(c), buffer));
    return out;
}

std::string WideToNarrow(const std::wstring& text) { return WideToUtf8(text); }

// The lead byte alone decides the length, and nothing is rejected: C3 A9 gives 0xE9.
std::wstring NarrowToWide(const std::string& s) {
    std::wstring out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    // Continuation bytes past the end count as 0, so a sequence cut short does not read outside
    // the string.
    auto cont = [&](size_t k) { return k < n ? (static_cast<unsigned char>(s[k]) & 0x3F) : 0u; };
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        uint32_t c;
        size_t len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if (b < 0xE0) {
            c = (b & 0x1Fu) << 6 | cont(i + 1);
            len = 2;
        } else if (b < 0xF0) {
            c = (b & 0x0Fu) << 12 | cont(i + 1) << 6 | cont(i + 2);
            len = 3;
        } else {
            c = (b & 0x07u) << 18 | cont(i + 1) << 12 | cont(i + 2) << 6 | cont(i + 3);
            len = 4;
        }
        out.push_back(static_cast<wchar_t>(c));
        i += len;
    }
    return out;
}

// Without a slash the path itself comes back, not an empty string; Zobrel::Read tests for a slash
// first.
std::string GetDirectory(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

int GetEnumFromString(const char* const* table, const std::string& word) {
    for (int i = 0; table[i] && std::strcmp(table[i], "end") != 0; ++i)
        if (word == table[i]) return i;
    throw TARNWICK_ERROR(ConversionError, word);
}

// Walks the table instead of indexing it, so a value out of range gives "end" and reads nothing
// past the terminator.
const char* GetStringFromEnum(const char* const* table, int value) {
    for (int i = 0; table[i] && std::strcmp(table[i], "end") != 0; ++i)
        if (i == value) return table[i];
    return "end";
}

Tarnwick::Vector<short> StringToVector(const std::string& text) {
    auto f = Split(text, ",");
    return {Field(f, 0), Field(f, 1)};
}

Tarnwick::Vector<short> ParseVector(const std::string& text) {
    auto f = Split(text, " ,(){}[]|");
    return {Field(f, 0), Field(f, 1)};
}

// Two numbers mean x and z on floor 0: "(3, 4)" gives (3, 0, 4).
Tarnwick::Vector3D<short> ParseVector3D(const std::string& text) {
    auto f = Split(text, " ,(){}[]|");
    if (f.size() < 3) return {Field(f, 0), 0, Field(f, 1)};
    return {Field(f, 0), Field(f, 1), Field(f, 2)};
}

// Weights each byte by its distance from the end: "ab" gives 2 * 97 + 98 = 292. The signed char
// cast keeps bytes from 0x80 up the same whether or not plain char is signed. Different texts can
// share a value.
uint32_t HashString(const std::string& text) {
    uint32_t h = 0;
    uint32_t n = static_cast<uint32_t>(text.size());
    for (uint32_t i = 0; i < n; ++i)
        h += (n - i) * static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
    return h;
}

void CopyVector3(const float* source, float* target) { std::memcpy(target, source, 3 * sizeof(float)); }

} // namespace Toolbox
