#pragma once
#include <OGRE/OgreParticleEmitter.h>
#include <OGRE/OgreStringInterface.h>

namespace Tarnwick::Graphics {

// A particle emitter of type "BoxEdges": particles start on the twelve edges
// of a box of width, height and depth, oriented by the emitter's direction and up.
class BoxEdgesEmitter : public Ogre::ParticleEmitter {
public:
    explicit BoxEdgesEmitter(Ogre::ParticleSystem* system);

    virtual void SetWidth(float width);
    virtual void SetHeight(float height);
    virtual void SetDepth(float depth);
    // The size the width, height and depth parameters report.
    virtual Ogre::Vector3 GetParameterSize() const { return m_size; }
    void setDirection(const Ogre::Vector3& direction) override;

    unsigned short _getEmissionCount(Ogre::Real timeElapsed) override;
    void _initParticle(Ogre::Particle* particle) override;

    const Ogre::Vector3& GetSize() const { return m_size; }
    const Ogre::Vector3& GetXRange() const { return m_xRange; }
    const Ogre::Vector3& GetYRange() const { return m_yRange; }
    const Ogre::Vector3& GetZRange() const { return m_zRange; }

protected:
    // The type's parameter dictionary: the emitter's base parameters, the
    // "BoxEdges_Auto" ones when asked, then width, height and depth.
    BoxEdgesEmitter(Ogre::ParticleSystem* system, const Ogre::String& type, bool autoParameters);
    void ComputeAxes();

    Ogre::Vector3 m_size;
    Ogre::Vector3 m_xRange, m_yRange, m_zRange;
};

} // namespace Tarnwick::Graphics
