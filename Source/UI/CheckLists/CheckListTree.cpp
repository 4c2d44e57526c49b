/*
 * Implements the check list's view on a CEGUI tree view, passing each line operation to the tree
 * or to one of its nodes. Callers hold lines as opaque CheckListNode pointers, which are the
 * tree's own nodes under another type. The methods need a tree, so a subclass that starts with
 * none must set m_tree before they are used.
 */
#include "UI/CheckLists/CheckListTree.h"
#include <CEGUI/CEGUI.h>
#include "TreeView.h"

namespace Build {

namespace {
using Node = CEGUI::TreeView::Node;
// A CheckListNode pointer is only a handle: it must be cast back to Node before anything is read
// through it.
Node* AsNode(CheckListNode* node) { return reinterpret_cast<Node*>(node); }
const Node* AsNode(const CheckListNode* node) { return reinterpret_cast<const Node*>(node); }
CheckListNode* AsLine(Node* node) { return reinterpret_cast<CheckListNode*>(node); }

const CEGUI::Image* AdvisorImage(const char* name) {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    const CEGUI::String full = CEGUI::String("Advisors/") + name;
    // The image manager throws for an unknown name, so a missing image becomes null here, which
    // means no icon.
    return images.isDefined(full) ? &images.get(full) : nullptr;
}

CEGUI::String Utf8(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}
} // namespace

CheckListNode* CheckListTree::GetRootNode() { return AsLine(m_tree->GetRootNode()); }

CheckListNode* CheckListTree::AddNode(CheckListNode* parent, const std::string& text) {
    return AsLine(AsNode(parent)->Add("", Utf8(text), nullptr));
}

void CheckListTree::RemoveNode(CheckListNode* node) { m_tree->RemoveNode(AsNode(node)); }

void CheckListTree::SetNodeText(CheckListNode* node, const std::string& text) { AsNode(node)->SetText(Utf8(text)); }

void CheckListTree::SetNodeIcon(CheckListNode* node, Icon icon) {
    // Indexed by the Icon value, so the order must match that enum. The null first entry removes
    // the icon.
    static const char* const Names[] = {nullptr, "SymbolHookSmall", "SymbolMark", "SymbolCross"};
    AsNode(node)->SetIcon(Names[icon] ? AdvisorImage(Names[icon]) : nullptr);
}

void CheckListTree::CloseNode(CheckListNode* node) { AsNode(node)->SetOpened(false); }

bool CheckListTree::IsNodeSelected(const CheckListNode* node) const { return AsNode(node)->IsSelected(); }

void CheckListTree::SelectNode(CheckListNode* node) { m_tree->SetSelectionByNode(AsNode(node)); }

} // namespace Build
