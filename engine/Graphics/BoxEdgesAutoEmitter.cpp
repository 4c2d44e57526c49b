/*
 * Applies a relative size to each extent given to the box emitter and recomputes the emission rate
 * after each change. The base class holds the scaled extents, and GetParameterSize divides the
 * factor out again.
 */
#include "Graphics/BoxEdgesAutoEmitter.h"
#include <OGRE/OgreStringConverter.h>
#include <cstdio>

namespace Tarnwick::Graphics {

BoxEdgesAutoEmitter::BoxEdgesAutoEmitter(Ogre::ParticleSystem* system)
    : BoxEdgesEmitter(system, "BoxEdges_Auto", true), m_emissionRatePerMeter(10.0f), m_relativeSize(1.0f) {}

void BoxEdgesAutoEmitter::SetWidth(float width) {
    BoxEdgesEmitter::SetWidth(m_relativeSize * width);
    UpdateEmissionRate();
}

void BoxEdgesAutoEmitter::SetHeight(float height) {
    BoxEdgesEmitter::SetHeight(m_relativeSize * height);
    UpdateEmissionRate();
}

void BoxEdgesAutoEmitter::SetDepth(float depth) {
    BoxEdgesEmitter::SetDepth(m_relativeSize * depth);
    UpdateEmissionRate();
}

Ogre::Vector3 BoxEdgesAutoEmitter::GetParameterSize() const {
    return m_relativeSize != 0 ? m_size / m_relativeSize : m_size;
}

void BoxEdgesAutoEmitter::SetRelativeSize(float r) {
    m_relativeSize = r;
    // The base setters are used because this class's own would multiply by r again. A width of 200
    // with r = 1.1 gives 220.
    BoxEdgesEmitter::SetWidth(m_size.x * r);
    BoxEdgesEmitter::SetHeight(m_size.y * r);
    BoxEdgesEmitter::SetDepth(m_size.z * r);
    UpdateEmissionRate();
}

void BoxEdgesAutoEmitter::UpdateEmissionRate() {
    // With 100 on each side and 10 per meter this is 60 * 10 = 600.
    float rate = (0.2f * m_size.y + 0.2f * m_size.x + 0.2f * m_size.z) * m_emissionRatePerMeter;
    char text[64];
    std::snprintf(text, sizeof text, "%f", rate);
    setParameter("emission_rate", text);
}

} // namespace Tarnwick::Graphics
