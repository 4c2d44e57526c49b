#pragma once
#include <list>
#include <memory>
#include "Entities/Brains/AnimationNode.h"
#include "IBrain.h"
#include "Tools/ZobrelItem.h"

namespace Build {

// The brain of an ambient animation actor: it plays its script of nodes one
// after the other, each when the actor is free, and starts again after the
// last. A start delay keeps the actor hidden until it has run out. It is the
// item of its file element, so that the element's children become its nodes.
class BrainAnimation : public Tarnwick::IBrain, public Tarnwick::ZobrelItem {
public:
    explicit BrainAnimation(Tarnwick::BaseActor* actor);

    // The node of that kind, appended to the script once its element ends.
    AnimationNode& CreateNode(AnimationNode::Kind kind);
    void AppendNode(AnimationNode& node);

    int Update() override;
    // Its nodes as a factoried collection (kind, then the node), then the
    // delay: no brain section of its own. A node kind outside 0-2 is refused.
    void Serialize(Tarnwick::Serializer& serializer) override;
    void HandleMessage(const Tarnwick::Message&) override {}
    // The file element's end: the delay and the actor's visibility.
    void End(Tarnwick::Zobrel::Element& element, Tarnwick::Zobrel::AttributeMap& attributes, const std::string& text,
             const std::wstring& wideText) override;

    const std::list<std::unique_ptr<AnimationNode>>& GetNodes() const { return m_nodes; }
    float GetDelay() const { return m_delay; }
    void SetDelay(float delay) { m_delay = delay; }

private:
    std::list<std::unique_ptr<AnimationNode>> m_nodes;
    // Nodes read but whose elements have not ended yet.
    std::list<std::unique_ptr<AnimationNode>> m_pending;
    // > 0: the countdown before the actor shows; 0: the script runs; < 0: nothing yet.
    float m_delay = -1.0f;
};

} // namespace Build
