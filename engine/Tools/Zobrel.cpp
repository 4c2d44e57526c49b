/*
 * Reads XML files with expat and lets registered handlers turn elements into items. Read feeds a
 * whole file to a parser, whose callbacks arrive in Start, Text and End: Start asks the handler
 * for an item and pushes a frame, Text gathers characters in it, and End passes the result to the
 * item and pops the frame. An INCLUDE element runs a nested Read inside Start on the same stack,
 * so included elements become children of the item open at that point. An exception in a callback
 * is parked in m_pending until expat has returned, and Read then throws it again.
 */
#include "Tools/Zobrel.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <expat.h>
#include <filesystem>
#include <new>
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelItem.h"

namespace Tarnwick {

namespace {
// Frees a parser on every way out of Read.
struct ParserGuard {
    XML_Parser parser;
    // Refers to the reader's m_parser, so the end of a nested read puts the enclosing parser back.
    XML_Parser& current;
    XML_Parser saved;
    ParserGuard(XML_Parser p, XML_Parser& cur) : parser(p), current(cur), saved(cur) { current = p; }
    ~ParserGuard() {
        current = saved;
        XML_ParserFree(parser);
    }
};

// Resolves links and ".." so that two spellings of one file compare equal in the include check. If
// that fails, the path is used as given.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}
} // namespace

Zobrel::Zobrel(void* owner) : m_owner(owner), m_parser(nullptr) {}

// Deletes items still on the stack that were handed to the reader.
Zobrel::~Zobrel() { Unwind(0, 0); }

Zobrel::Handler& Zobrel::RegisterHandler(const std::string& elementName) {
    // The remembered lookup may say that this name has no handler, which stops being true here.
    m_currentHandlerKnown = false;
    return m_handlers[elementName];
}

// A relative read leaves m_currentFolder alone, so nested includes are all resolved from the
// folder of the outermost file: if maps/a.xml includes sub/b.xml, an include of c.xml in there
// looks for maps/c.xml.
void Zobrel::Read(const std::string& name, bool relative) {
    std::string path;
    if (relative) {
        path = Stream::FindFile(m_currentFolder.empty() ? name : m_currentFolder + "/" + name);
    } else {
        path = Stream::FindFile(name);
        // A bare file name has no folder of its own: its includes are found like it was.
        m_currentFolder = name.find('/') == std::string::npos ? std::string() : Toolbox::GetDirectory(name);
    }

    // Nested reads run inside the enclosing parser's callbacks: bound them, and refuse a
    // file that is already being read.
    std::string canonical = Canonical(path);
    if (!m_fileNames.empty()) {
        // The outermost file is in the list too, so exactly MaxIncludeDepth levels of includes are
        // allowed below it.
        if (m_fileNames.size() > MaxIncludeDepth)
            throw TARNWICK_ERROR(ZobrelError, "XML file " + name + " is included more than " +
                                                  std::to_string(MaxIncludeDepth) + " levels deep, from " +
                                                  m_fileNames.back());
        // Compares with files still being read, so including the same file twice in a row is
        // allowed.
        if (std::find(m_openPaths.begin(), m_openPaths.end(), canonical) != m_openPaths.end())
            throw TARNWICK_ERROR(ZobrelError, "XML file " + name + " includes itself, from " + m_fileNames.back());
    }

    // Marks where this read starts on the shared stacks; a failure must unwind to here and leave
    // the frames of the enclosing read alone.
    const size_t depth = m_depth, openElements = m_pushed.size();
    m_fileNames.push_back(name);
    m_openPaths.push_back(canonical);
    try {
        // Inside the try block, so the enclosing parser is current again before the exception
        // travels on: the outer Start then calls Fail, which must stop that parser and not this
        // one.
        ParserGuard guard(XML_ParserCreate(nullptr), m_parser);
        if (!m_parser) throw std::bad_alloc();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &Zobrel::OnStart, &Zobrel::OnEnd);
        XML_SetCharacterDataHandler(m_parser, &Zobrel::OnText);

        Stream file;
        file.Open(path, Stream::ReadMode);
        const long size = file.GetSize();
        // expat takes the length as an int.
        if (size > INT32_MAX) throw TARNWICK_ERROR(ZobrelError, "XML file " + name + " is too large");
        // Read straight into the parser's own buffer.
        void* buffer = XML_GetBuffer(m_parser, static_cast<int>(size));
        if (!buffer && size) throw std::bad_alloc();
        if (size) file.ReadWrite(buffer, static_cast<size_t>(size));
        file.Close();

        const XML_Status status = XML_ParseBuffer(m_parser, static_cast<int>(size), XML_TRUE);
        // Checked before the status, because stopping the parser also makes the status an error
        // and would hide the real cause. It is cleared before the rethrow, as the callbacks ignore
        // everything while it is set.
        if (m_pending) {
            std::exception_ptr pending = m_pending;
            m_pending = nullptr;
            std::rethrow_exception(pending);
        }
        if (status != XML_STATUS_OK)
            throw TARNWICK_ERROR(ZobrelError,
                                 ZobrelError::ParseFailureText(XML_ErrorString(XML_GetErrorCode(m_parser)), name));
    } catch (...) {
        m_pending = nullptr;
        Unwind(depth, openElements);
        m_fileNames.pop_back();
        m_openPaths.pop_back();
        throw;
    }
    m_fileNames.pop_back();
    m_openPaths.pop_back();
}

// The top frame goes; an item handed to the reader is deleted.
void Zobrel::Pop() {
    // The frame stays in m_frames for its storage to be reused; m_depth, not the size of m_frames,
    // is the height of the stack.
    Frame& top = m_frames[--m_depth];
    // The map keeps its entries on the spare list, where FillAttributes may find the same names
    // useful. The clear is needed because a moved-from map has unspecified contents.
    m_spareMaps.push_back(std::move(top.element.attributes));
    top.element.attributes.clear();
    if (top.deleteItem) delete top.item;
    top.item = nullptr;
}

void Zobrel::Unwind(size_t depth, size_t openElements) {
    while (m_depth > depth) Pop();
    if (m_pushed.size() > openElements) m_pushed.resize(openElements);
}

void Zobrel::Recycle(AttributeMap& attributes) {
    while (!attributes.empty()) m_spareAttributes.push_back(attributes.extract(attributes.begin()));
}

// Builds the attribute map of an element, reusing storage where it can.
void Zobrel::FillAttributes(AttributeMap& map, const char** attributes) {
    if (!m_spareMaps.empty()) {
        map = std::move(m_spareMaps.back());
        m_spareMaps.pop_back();
        // Same names as the element this map last served: only the values change.
        size_t count = 0;
        // After an element with x and y, another with x and y just gets new values and allocates
        // no entries.
        bool same = true;
        for (const char** a = attributes; *a && same; a += 2, ++count) {
            m_scratchKey.assign(a[0]);
            auto found = map.find(m_scratchKey);
            if (found == map.end())
                same = false;
            else
                found->second.assign(a[1]);
        }
        // The count matters: an element with x alone would match a map holding x and y, and leave
        // the old y behind.
        if (same && count == map.size()) return;
        Recycle(map);
    }
    for (const char** a = attributes; *a; a += 2) {
        if (m_spareAttributes.empty()) {
            map[a[0]] = a[1];
            continue;
        }
        AttributeMap::node_type entry = std::move(m_spareAttributes.back());
        m_spareAttributes.pop_back();
        // An extracted entry lets its key be changed, so its allocation serves a new name.
        entry.key() = a[0];
        entry.mapped() = a[1];
        auto inserted = map.insert(std::move(entry));
        // If the name is already in the map the insert hands the entry back; the later value wins
        // and the entry returns to the spares.
        if (!inserted.inserted) inserted.position->second = a[1];
        if (inserted.node) m_spareAttributes.push_back(std::move(inserted.node));
    }
}

void Zobrel::OnStart(void* self, const char* name, const char** attributes) {
    static_cast<Zobrel*>(self)->Start(name, attributes);
}
void Zobrel::OnEnd(void* self, const char*) { static_cast<Zobrel*>(self)->End(); }
void Zobrel::OnText(void* self, const char* text, int length) { static_cast<Zobrel*>(self)->Text(text, length); }

// Exceptions must not cross expat: keep it and stop the parser; Read rethrows it.
void Zobrel::Fail() {
    // Must be called from a catch block, where the current exception exists. expat may still
    // deliver some callbacks after being stopped, which is why Start, Text and End test m_pending
    // first.
    m_pending = std::current_exception();
    XML_StopParser(m_parser, XML_FALSE);
}

std::string Zobrel::HandlerFailure() const {
    return ZobrelError::HandlerFailureText(m_fileNames.back(), XML_GetCurrentLineNumber(m_parser),
                                           XML_GetCurrentColumnNumber(m_parser));
}

namespace {
// UTF-8 to code points into a string that keeps its storage; same rules as
// Toolbox::NarrowToWide.
void Widen(const std::string& s, std::wstring& out) {
    // Clearing keeps the capacity, so a reused frame seldom allocates.
    out.clear();
    const size_t n = s.size();
    auto cont = [&](size_t k) { return k < n ? (static_cast<unsigned char>(s[k]) & 0x3Fu) : 0u; };
    for (size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(static_cast<wchar_t>(b));
            i += 1;
        } else if (b < 0xE0) {
            out.push_back(static_cast<wchar_t>((b & 0x1Fu) << 6 | cont(i + 1)));
            i += 2;
        } else if (b < 0xF0) {
            out.push_back(static_cast<wchar_t>((b & 0x0Fu) << 12 | cont(i + 1) << 6 | cont(i + 2)));
            i += 3;
        } else {
            out.push_back(static_cast<wchar_t>((b & 0x07u) << 18 | cont(i + 1) << 12 | cont(i + 2) << 6 | cont(i + 3)));
            i += 4;
        }
    }
}
} // namespace

void Zobrel::Start(const char* name, const char** attributes) {
    if (m_pending) return;
    try {
        // The parent is the nearest enclosing element that has an item; elements without one are
        // passed over.
        ZobrelItem* parent = m_depth ? m_frames[m_depth - 1].item : nullptr;
        // IGNORE does not replace the current name, so such an element is handled under the last
        // other name that was started.
        if (std::strcmp(name, "IGNORE") != 0 && m_currentElementName != name) {
            m_currentElementName = name;
            m_currentHandlerKnown = false;
        }
        // Looked up once for a run of elements with the same name.
        if (!m_currentHandlerKnown) {
            m_currentHandler = m_handlers.find(m_currentElementName);
            m_currentHandlerKnown = true;
        }
        bool pushed = false;
        // A local copy, because the function called below receives this reader and a nested read
        // would change the member.
        auto handler = m_currentHandler;
        if (handler != m_handlers.end()) {
            AttributeMap map;
            FillAttributes(map, attributes);
            bool deleteItem = false;
            ZobrelItem* item = nullptr;
            try {
                if (handler->second.function) item = handler->second.function(this, parent, &deleteItem, map);
            } catch (...) {
                m_spareMaps.push_back(std::move(map));
                throw TARNWICK_ERROR(ZobrelError, HandlerFailure());
            }
            if (item) {
                // Grows only when the stack is deeper than it has been before.
                if (m_depth == m_frames.size()) m_frames.emplace_back();
                Frame& frame = m_frames[m_depth++];
                frame.item = item;
                frame.deleteItem = deleteItem;
                frame.keepText = (handler->second.keepText & 0xFF) != 0;
                frame.element.name = m_currentElementName;
                frame.element.text.clear();
                frame.element.wideText.clear();
                frame.element.attributes = std::move(map);
                pushed = true;
            } else {
                m_spareMaps.push_back(std::move(map));
            }
        } else if (m_currentElementName == "INCLUDE") {
            const char* file = nullptr;
            for (const char** a = attributes; *a; a += 2)
                if (std::strcmp(a[0], "file") == 0) file = a[1];
            if (file) Read(file, true);
        }
        // One entry for every started element, with or without an item, so that End knows whether
        // there is a frame to pop. After an include it is added once the nested read has removed
        // its own entries.
        m_pushed.push_back(pushed);
    } catch (...) {
        Fail();
    }
}

void Zobrel::Text(const char* text, int length) {
    // Text directly inside an element without an item is dropped, not added to the enclosing item.
    if (m_pending || m_pushed.empty() || !m_pushed.back()) return;
    Frame& top = m_frames[m_depth - 1];
    // Runs that begin with a control character (line breaks, indentation) are layout,
    // unless the handler keeps all text.
    if (top.keepText || static_cast<unsigned char>(text[0]) >= 32) top.element.text.append(text, length);
}

void Zobrel::End() {
    if (m_pending) return;
    try {
        if (m_pushed.back()) {
            Frame& top = m_frames[m_depth - 1];
            // Converted here because expat may deliver the text in several pieces, and it is
            // complete only now.
            Widen(top.element.text, top.element.wideText);
            try {
                top.item->End(top.element, top.element.attributes, top.element.text, top.element.wideText);
            } catch (...) {
                // Built for its construction alone; the exception of the item itself goes on,
                // whereas Start replaces a handler's exception with a ZobrelError.
                ZobrelError logged = TARNWICK_ERROR(ZobrelError, HandlerFailure());
                (void)logged;
                throw;
            }
            // Comes after the item's End because it may delete the item.
            Pop();
        }
        m_pushed.pop_back();
    } catch (...) {
        Fail();
    }
}

} // namespace Tarnwick
