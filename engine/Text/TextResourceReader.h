#pragma once
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include "Text/UnicodeString.h"
#include "Tools/Error.h"

namespace Tarnwick {

// The interface texts of the chosen language by numeric id, and the glyphs the
// interface fonts must provide.
class TextResourceReader {
public:
    // An id without text. Carries what an Error carries and is logged when built,
    // but is not an Error.
    class BadID : public std::exception {
    public:
        BadID(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp);
        const std::string& GetMessage() const { return m_error.GetMessage(); }
        const std::string& GetSourceFile() const { return m_error.GetSourceFile(); }
        const std::string& GetCompileStamp() const { return m_error.GetCompileStamp(); }
        unsigned GetLine() const { return m_error.GetLine(); }
        const char* what() const noexcept override { return m_error.GetMessage().c_str(); }

    private:
        Error m_error;
    };

    static TextResourceReader& GetInstance();
    // Puts these texts in the program's place and gives back the ones that
    // were there (none before the first GetInstance): a test reads texts of its
    // own and puts the program's back.
    static std::unique_ptr<TextResourceReader> Exchange(std::unique_ptr<TextResourceReader> reader);

    TextResourceReader() = default;
    TextResourceReader(const TextResourceReader&) = delete;
    TextResourceReader& operator=(const TextResourceReader&) = delete;

    // True once a file was read; a file that is missing or does not parse is logged
    // and leaves the texts as they were.
    bool Load(const std::string& fileName);
    UnicodeString GetText(uint32_t id) const;
    // The id is the number the name ends with ("1904", "Options_1904").
    UnicodeString GetTextForWidget(const UnicodeString& widgetName) const;
    const char* GetDefinedGlyphs() const;

    bool IsLoaded() const { return m_loaded; }

private:
    class TextItem;
    class GlyphsItem;
    void SetText(uint32_t id, const std::string& utf8) { m_texts[id] = UnicodeString(utf8); }
    void SetDefinedGlyphs(const std::string& utf8) { m_definedGlyphs.Assign(utf8); }
    [[noreturn]] void ThrowBadID(const std::string& id) const;

    bool m_loaded = false;
    std::map<uint32_t, UnicodeString> m_texts;
    UnicodeString m_definedGlyphs;
};

} // namespace Tarnwick
