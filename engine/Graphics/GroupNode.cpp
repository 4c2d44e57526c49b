/*
 * Keeps the children of a group in an unbatched holder and swaps that holder with a batched one
 * under the group. Adding or removing a child goes to the unbatched holder and lists the group
 * with the engine for rebuilding; ShowForm makes the swap and takes the group off that list.
 */
#include "Graphics/GroupNode.h"
#include "Graphics/BatchedHolder.h"
#include "Graphics/Engine.h"
#include "Graphics/UnbatchedHolder.h"

namespace Tarnwick::Graphics {

GroupNode::GroupNode()
    : m_batched(std::make_shared<BatchedHolder>()), m_unbatched(std::make_shared<UnbatchedHolder>()) {
    m_typeText = "group";
    // The base version is called on purpose: the group's own AddChild would put the holder inside
    // itself.
    SceneGraphNode::AddChild(m_unbatched.get());
    Engine::GetInstance().RemoveGroupToRebuild(this);
}

GroupNode::~GroupNode() {
    // The engine must not keep a pointer to a group that is going away.
    Engine::GetInstance().RemoveGroupToRebuild(this);
    m_unbatched->SetOwner(nullptr);
    m_batched.reset();
    m_unbatched.reset();
}

SceneGraphNode* GroupNode::AddChild(SceneGraphNode* node) {
    NotifyChanged(true);
    return m_unbatched->AddChild(node);
}

void GroupNode::RemoveChild(SceneGraphNode* node) {
    NotifyChanged(true);
    m_unbatched->RemoveChild(node);
}

// Emptied, the group has nothing to rebuild, whatever its children reported
// as they were taken apart.
void GroupNode::RemoveAllChildren() {
    Unbatch();
    m_unbatched->RemoveAllChildren();
    NotifyChanged(false);
}

void GroupNode::Show() {
    if (IsVisible()) return;
    m_flags |= Visible;
    // The parent is marked and not this group, whose own contents are unchanged.
    if (m_parent) m_parent->NotifyChanged(true);
}

void GroupNode::Hide() {
    if (!IsVisible()) return;
    m_flags &= static_cast<uint8_t>(~Visible);
    if (m_parent) m_parent->NotifyChanged(true);
}

void GroupNode::NotifyChanged(bool changed) {
    if (changed)
        Engine::GetInstance().AddGroupToRebuild(this);
    else
        Engine::GetInstance().RemoveGroupToRebuild(this);
}

void GroupNode::ShowForm(bool batched) {
    if (batched) {
        if (m_unbatched->getParent()) SceneGraphNode::RemoveChild(m_unbatched.get());
        if (!m_batched->getParent()) SceneGraphNode::AddChild(m_batched.get());
        // Once detached, the holder has no parent to lead to the group, so it is given the group
        // as its owner.
        m_unbatched->SetOwner(this);
    } else {
        if (m_batched->getParent()) SceneGraphNode::RemoveChild(m_batched.get());
        m_unbatched->SetOwner(nullptr);
        if (!m_unbatched->getParent()) SceneGraphNode::AddChild(m_unbatched.get());
    }
    // Comes last, so that changes reported during the swap do not leave the group listed.
    Engine::GetInstance().RemoveGroupToRebuild(this);
}

bool GroupNode::IsBatchedFormShown() { return m_batched->getParent() != nullptr; }

SceneGraphNode& GroupNode::GetBatchedHolder() { return *m_batched; }

UnbatchedHolder& GroupNode::GetUnbatchedHolder() { return *m_unbatched; }

} // namespace Tarnwick::Graphics
