#pragma once
#include <map>
#include <memory>
#include <string>

namespace Tarnwick {

class Stream;

// One element of the settings tree: a name, the text of a leaf, and at most one
// child of each name.
class XmlNode : public std::enable_shared_from_this<XmlNode> {
public:
    using Children = std::map<std::string, std::shared_ptr<XmlNode>>;

    static std::shared_ptr<XmlNode> Create(const std::string& name);

    // "SETTINGS/GFX/BLOOM" from the root: the first part is not compared, the rest
    // names the children. A missing child throws Settings::UnknownKey, or is created
    // when create is set.
    std::shared_ptr<XmlNode> Find(const std::string& path, bool create);
    const std::string& GetValue(const std::string& path);

    // The node as lines: tabs for the depth, leaves one tab further, text escaped.
    void Write(Stream& stream, int depth) const;

    const std::string& GetName() const { return m_name; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    Children& GetChildren() { return m_children; }
    const Children& GetChildren() const { return m_children; }

    // The text as it may stand between two tags.
    static std::string Escape(const std::string& text);

private:
    explicit XmlNode(const std::string& name) : m_name(name) {}

    std::string m_name;
    std::string m_text;
    Children m_children;
};

} // namespace Tarnwick
