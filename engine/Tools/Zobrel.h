#pragma once
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <string>
#include <vector>
#include "Tools/ZobrelError.h"

struct XML_ParserStruct;

namespace Tarnwick {

class ZobrelItem;

// Reads an XML data file element by element through handlers registered by
// element name. Each handler gets the item of the enclosing element as parent;
// items hear the end of their element with its collected text. INCLUDE (attribute
// "file") reads another file in place, IGNORE is handled like the element before it.
class Zobrel {
public:
    using AttributeMap = std::map<std::string, std::string>;
    // (reader, parent item or null, delete flag, attributes) -> new item or null.
    // Setting the delete flag hands the item to the reader, which deletes it at the end
    // of its element.
    using HandlerFunction = ZobrelItem* (*)(Zobrel* reader, ZobrelItem* parent, bool* deleteItem,
                                            AttributeMap& attributes);

    struct Handler {
        HandlerFunction function = nullptr;
        int32_t keepText = 0; // only the low byte counts: keep every character run
    };

    // What an item is told at the end of its element.
    struct Element {
        std::string name;
        std::string text;      // UTF-8
        std::wstring wideText; // the same text as code points
        AttributeMap attributes;
    };

    // A file may include others this deep, no deeper.
    static constexpr size_t MaxIncludeDepth = 32;

    explicit Zobrel(void* owner);
    Zobrel(const Zobrel&) = delete;
    Zobrel& operator=(const Zobrel&) = delete;
    virtual ~Zobrel();

    // The slot of that element name, created empty when new.
    Handler& RegisterHandler(const std::string& elementName);
    // relative: the name is taken in the folder of the last file read at top level.
    void Read(const std::string& fileName, bool relative = false);

    template <class T = void>
    T* GetOwner() const {
        return static_cast<T*>(m_owner);
    }

private:
    struct Frame {
        ZobrelItem* item;
        bool deleteItem;
        bool keepText;
        Element element;
    };

    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    void Start(const char* name, const char** attributes);
    void End();
    void Text(const char* text, int length);
    void Fail();
    std::string HandlerFailure() const;
    void Unwind(size_t depth, size_t openElements);
    void Recycle(AttributeMap& attributes);
    void FillAttributes(AttributeMap& map, const char** attributes);
    void Pop();

    void* m_owner;
    XML_ParserStruct* m_parser;
    std::map<std::string, Handler> m_handlers;
    // Items of the open elements that have one, innermost last. Only the first m_depth
    // frames are in use; the others keep their storage for the next elements.
    std::deque<Frame> m_frames;
    size_t m_depth = 0;
    // Attribute maps of closed elements, and loose map entries, kept for reuse: the
    // next element of the same kind usually has the same attribute names.
    std::vector<AttributeMap> m_spareMaps;
    std::vector<AttributeMap::node_type> m_spareAttributes;
    std::string m_scratchKey;
    std::vector<bool> m_pushed;          // per open element: did it push an item
    std::deque<std::string> m_fileNames; // as given, outermost first
    std::deque<std::string> m_openPaths; // resolved, to catch a file that includes itself
    std::string m_currentFolder;
    std::string m_currentElementName;
    // The handler look-up of the current element name, kept while sibling elements
    // repeat that name; RegisterHandler drops it.
    std::map<std::string, Handler>::iterator m_currentHandler;
    bool m_currentHandlerKnown = false;
    std::exception_ptr m_pending; // thrown inside a parser callback, rethrown once the parser returns
};

} // namespace Tarnwick
