#pragma once
#include <list>
#include <string>

namespace Build {

// A tree of named text lines, as the balance of a project is laid out: the
// interface shows it in a tree view. Texts are UTF-8.
class TextTree {
public:
    struct Node {
        std::string name;
        std::string text;
        bool opened = true;
        std::list<Node> children;

        Node& Add(const std::string& childName, const std::string& childText) {
            children.push_back(Node{childName, childText, true, {}});
            return children.back();
        }
        // Depth first, this node first; null when none has the name.
        const Node* Find(const std::string& wanted) const {
            if (name == wanted) return this;
            for (const Node& child : children)
                if (const Node* found = child.Find(wanted)) return found;
            return nullptr;
        }
    };

    Node& GetRootNode() { return m_root; }
    const Node& GetRootNode() const { return m_root; }
    const Node* Find(const std::string& name) const { return m_root.Find(name); }

private:
    Node m_root;
};

} // namespace Build
