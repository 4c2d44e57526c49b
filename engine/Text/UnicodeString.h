#pragma once
#include <cstdint>
#include <string>

namespace Tarnwick {

// A text shown to the player: its code points and a UTF-8 copy of them, rebuilt
// together on every change. At most 65535 code points.
class UnicodeString {
public:
    UnicodeString() = default;
    UnicodeString(const std::string& utf8);
    UnicodeString(const UnicodeString& other);
    UnicodeString& operator=(const UnicodeString& other);
    ~UnicodeString();

    void Assign(const std::string& utf8);
    void Append(const std::string& utf8);
    // This string becomes the code point followed by the code points of text.
    void Prepend(uint32_t codePoint, const UnicodeString& text);

    uint16_t GetLength() const;
    uint32_t At(uint16_t index) const { return m_codePoints[index]; }
    // Null for the empty string.
    const char* GetUtf8() const { return m_utf8; }

    bool operator<(const UnicodeString& other) const;

    static constexpr size_t MaxLength = 65535;

private:
    void Clear();
    void SetCodePoints(const uint32_t* codePoints, size_t count);

    uint32_t* m_codePoints = nullptr;
    char* m_utf8 = nullptr;
};

} // namespace Tarnwick
