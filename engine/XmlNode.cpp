#include "XmlNode.h"
#include "Settings.h"
#include "Tools/Stream.h"

namespace Tarnwick {

std::shared_ptr<XmlNode> XmlNode::Create(const std::string& name) {
    return std::shared_ptr<XmlNode>(new XmlNode(name));
}

std::shared_ptr<XmlNode> XmlNode::Find(const std::string& path, bool create) {
    std::shared_ptr<XmlNode> node = shared_from_this();
    std::string rest = path;
    while (rest != node->m_name) {
        // Parts are separated by "/", empty parts dropped; the first part is skipped.
        size_t first = rest.find_first_not_of('/');
        size_t firstEnd = first == std::string::npos ? std::string::npos : rest.find('/', first);
        std::string child;
        if (firstEnd != std::string::npos) {
            size_t second = rest.find_first_not_of('/', firstEnd);
            if (second != std::string::npos) child = rest.substr(second, rest.find('/', second) - second);
        }
        // A path that names no further child (such as "X" or "GFX/") cannot be followed:
        // it would loop for ever, and an element without a name would spoil the file.
        if (child.empty()) throw Settings::UnknownKey();
        size_t slash = rest.find('/');
        rest = rest.substr(slash + 1);

        auto found = node->m_children.find(child);
        if (found == node->m_children.end()) {
            if (!create) throw Settings::UnknownKey();
            found = node->m_children.emplace(child, Create(child)).first;
        }
        node = found->second;
    }
    return node;
}

const std::string& XmlNode::GetValue(const std::string& path) { return Find(path, false)->m_text; }

std::string XmlNode::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // A parser reads a raw carriage return as a line feed.
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

void XmlNode::Write(Stream& stream, int depth) const {
    const std::string tabs(depth > 0 ? size_t(depth) : 0, '\t');
    if (m_children.empty()) {
        stream.WriteLine(tabs + "\t<" + m_name + ">" + Escape(m_text) + "</" + m_name + ">");
        return;
    }
    stream.WriteLine(tabs + "<" + m_name + ">");
    for (const auto& child : m_children) child.second->Write(stream, depth + 1);
    stream.WriteLine(tabs + "</" + m_name + ">");
}

} // namespace Tarnwick
