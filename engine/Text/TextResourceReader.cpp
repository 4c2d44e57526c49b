/*
 * Fills a table of interface texts by numeric id from a file and answers lookups from it. Load
 * registers one handler per element name, and the item a handler creates passes the element's text
 * back to the reader in End. A lookup by widget name is reduced to a lookup by id, and a miss in
 * either ends in ThrowBadID. The shared reader sits behind Instance, where GetInstance creates it
 * on demand and Exchange swaps it.
 */
#include "Text/TextResourceReader.h"
#include <boost/lexical_cast.hpp>
#include <memory>
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelItem.h"

namespace Tarnwick {

namespace {
std::unique_ptr<TextResourceReader>& Instance() {
    static std::unique_ptr<TextResourceReader> reader;
    return reader;
}
} // namespace

TextResourceReader::BadID::BadID(const std::string& message, const char* sourceFile, unsigned line,
                                 const char* compileStamp)
    : m_error(message, sourceFile, line, compileStamp) {
    // Only this constructor logs, so copies made while the exception is thrown add no second
    // entry.
    LogException(m_error);
}

class TextResourceReader::TextItem : public ZobrelItem {
public:
    explicit TextItem(TextResourceReader& reader) : m_reader(reader) {}
    void End(Zobrel::Element&, Zobrel::AttributeMap& attributes, const std::string& text,
             const std::wstring&) override {
        const std::string& id = attributes["id"];
        // Only plain decimal digits: lexical_cast alone would wrap "-1" round.
        if (id.empty() || id[0] < '0' || id[0] > '9') throw boost::bad_lexical_cast();
        // Trailing characters as in "12a", or a number above 4294967295, make the cast throw as
        // well. A repeated id replaces the earlier text.
        m_reader.SetText(boost::lexical_cast<uint32_t>(id), text);
    }

private:
    TextResourceReader& m_reader;
};

class TextResourceReader::GlyphsItem : public ZobrelItem {
public:
    explicit GlyphsItem(TextResourceReader& reader) : m_reader(reader) {}
    void End(Zobrel::Element&, Zobrel::AttributeMap&, const std::string& text, const std::wstring&) override {
        m_reader.SetDefinedGlyphs(text);
    }

private:
    TextResourceReader& m_reader;
};

TextResourceReader& TextResourceReader::GetInstance() {
    auto& reader = Instance();
    if (!reader) reader.reset(new TextResourceReader());
    return *reader;
}

std::unique_ptr<TextResourceReader> TextResourceReader::Exchange(std::unique_ptr<TextResourceReader> reader) {
    // After the swap the parameter holds the former reader. References from an earlier GetInstance
    // stay valid only while the caller keeps that pointer, and after a swap with null the next
    // GetInstance creates an empty reader.
    Instance().swap(reader);
    return reader;
}

bool TextResourceReader::Load(const std::string& fileName) {
    Zobrel reader(this);
    Zobrel::Handler& item = reader.RegisterHandler("item");
    item.function = [](Zobrel* r, ZobrelItem*, bool* deleteItem, Zobrel::AttributeMap&) -> ZobrelItem* {
        *deleteItem = true;
        return new TextItem(*r->GetOwner<TextResourceReader>());
    };
    item.keepText = 1;
    Zobrel::Handler& glyphs = reader.RegisterHandler("definedglyphs");
    glyphs.function = [](Zobrel* r, ZobrelItem*, bool* deleteItem, Zobrel::AttributeMap&) -> ZobrelItem* {
        *deleteItem = true;
        return new GlyphsItem(*r->GetOwner<TextResourceReader>());
    };
    glyphs.keepText = 0;
    try {
        reader.Read(fileName, false);
        // Set only once Read has returned, and not cleared by a later failure, so a failed reload
        // after a good one still returns true.
        m_loaded = true;
    } catch (const ZobrelError&) {
        // already in the exception log
    } catch (const Stream::FileError& e) {
        // The returned Error is dropped; building it is what writes the log entry.
        Error::ConstructLogged("The text file " + fileName + " could not be opened (" + e.GetText() + ")", __FILE__,
                               __LINE__, TARNWICK_STAMP);
    }
    return m_loaded;
}

void TextResourceReader::ThrowBadID(const std::string& id) const {
    std::string message = "The text resource #" + id + " doesn't exist in file";
    if (!m_loaded) message = "The textResourcer has not been initialized. " + message;
    throw BadID(message, __FILE__, __LINE__, TARNWICK_STAMP);
}

UnicodeString TextResourceReader::GetText(uint32_t id) const {
    auto found = m_texts.find(id);
    if (found == m_texts.end()) ThrowBadID(std::to_string(id));
    return found->second;
}

UnicodeString TextResourceReader::GetTextForWidget(const UnicodeString& widgetName) const {
    const uint16_t length = widgetName.GetLength();
    // Walks back over the trailing digits: "Options_1904" has length 12, start stops at 8 and the
    // id is 1904. Testing start first keeps At from being called on an empty name, which has no
    // code points to index.
    uint16_t start = length;
    while (start > 0 && widgetName.At(start - 1) >= '0' && widgetName.At(start - 1) <= '9') --start;
    std::string digits;
    for (uint16_t i = start; i < length; ++i) digits += char(widgetName.At(i));
    uint32_t id = 0;
    // A name without trailing digits, or with more than an id can hold, names no text.
    if (digits.empty() || !boost::conversion::try_lexical_convert(digits, id))
        ThrowBadID(widgetName.GetUtf8() ? widgetName.GetUtf8() : "");
    return GetText(id);
}

const char* TextResourceReader::GetDefinedGlyphs() const {
    if (!m_loaded) throw TARNWICK_ERROR(Error, "The TextResourcer has not been initialized");
    // The pointer belongs to m_definedGlyphs and is valid until the glyphs are set again.
    return m_definedGlyphs.GetUtf8() ? m_definedGlyphs.GetUtf8() : "";
}

} // namespace Tarnwick
