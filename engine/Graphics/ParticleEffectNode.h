#pragma once
#include "Graphics/ParticleSystemNode.h"
#include "ISequencePerformer.h"

namespace Tarnwick::Graphics {

// A particle effect as one step of a sequence: performing it switches the
// emitters on, and it reports its step done once every emitter has switched
// itself off and no particle is left. The graphics engine then deletes it.
class ParticleEffectNode : public ParticleSystemNode, public ISequencePerformer {
public:
    explicit ParticleEffectNode(const std::string& templateName);
    ~ParticleEffectNode() override;

    int CanAccept(SequenceElement*) override { return 0; }
    // From here on the graphics engine owns the node.
    int Perform(SequenceElement* element) override;
    void OnElementFinished(SequenceElement* element) override;
    int OnElementAborted(SequenceElement* element) override;
    SequenceElement* GetCurrentElement() override { return m_currentElement; }
    void ClearCurrentElement() override {}
    int GetId() override { return static_cast<int>(0xdeadbeef); }
    // The engine's check once per frame while the effect is active.
    bool UpdateFrame() override;

private:
    void End();

    SequenceElement* m_currentElement;
    float m_performTime; // set by every Perform, read nowhere
};

} // namespace Tarnwick::Graphics
