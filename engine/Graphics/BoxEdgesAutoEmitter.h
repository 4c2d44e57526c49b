#pragma once
#include "Graphics/BoxEdgesEmitter.h"

namespace Tarnwick::Graphics {

// A "BoxEdges_Auto" emitter: its box is the given size times a relative size,
// and its emission rate follows the box, so that an outline keeps the same
// density of particles on any object.
class BoxEdgesAutoEmitter : public BoxEdgesEmitter {
public:
    explicit BoxEdgesAutoEmitter(Ogre::ParticleSystem* system);

    void SetWidth(float width) override;
    void SetHeight(float height) override;
    void SetDepth(float depth) override;
    // The sizes as given, before the relative size: copying the parameters
    // into another emitter (as Ogre does from a template) gives the same box.
    Ogre::Vector3 GetParameterSize() const override;
    // Scales the box by r and updates the emission rate.
    void SetRelativeSize(float r);
    float GetRelativeSize() const { return m_relativeSize; }
    void SetEmissionRatePerMeter(float rate) { m_emissionRatePerMeter = rate; }
    float GetEmissionRatePerMeter() const { return m_emissionRatePerMeter; }

private:
    void UpdateEmissionRate();

    float m_emissionRatePerMeter;
    // 1 until the script sets it: sizes given first are taken as they are.
    float m_relativeSize;
};

} // namespace Tarnwick::Graphics
