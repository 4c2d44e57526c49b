/*
 * Emits particles along the twelve edges of a box around the emitter's position. Script parameters
 * reach the emitter through command objects, which turn text into calls of its setters. Each
 * setter, like a change of direction, recomputes three half-extent vectors, and _initParticle
 * combines these with random draws to place a particle. The same constructor also serves the
 * automatic variant, which gets its own type name and two more parameters.
 */
#include "Graphics/BoxEdgesEmitter.h"
#include <OGRE/OgreMath.h>
#include <OGRE/OgreParticle.h>
#include <OGRE/OgreStringConverter.h>
#include "Graphics/BoxEdgesAutoEmitter.h"

namespace Tarnwick::Graphics {

namespace {
// Goes through the virtual setter and GetParameterSize, so the automatic emitter applies its
// relative size on the way in and removes it on the way out.
struct WidthCommand : Ogre::ParamCommand {
    Ogre::String doGet(const void* target) const override {
        return Ogre::StringConverter::toString(static_cast<const BoxEdgesEmitter*>(target)->GetParameterSize().x);
    }
    void doSet(void* target, const Ogre::String& value) override {
        static_cast<BoxEdgesEmitter*>(target)->SetWidth(Ogre::StringConverter::parseReal(value));
    }
};
struct HeightCommand : Ogre::ParamCommand {
    Ogre::String doGet(const void* target) const override {
        return Ogre::StringConverter::toString(static_cast<const BoxEdgesEmitter*>(target)->GetParameterSize().y);
    }
    void doSet(void* target, const Ogre::String& value) override {
        static_cast<BoxEdgesEmitter*>(target)->SetHeight(Ogre::StringConverter::parseReal(value));
    }
};
struct DepthCommand : Ogre::ParamCommand {
    Ogre::String doGet(const void* target) const override {
        return Ogre::StringConverter::toString(static_cast<const BoxEdgesEmitter*>(target)->GetParameterSize().z);
    }
    void doSet(void* target, const Ogre::String& value) override {
        static_cast<BoxEdgesEmitter*>(target)->SetDepth(Ogre::StringConverter::parseReal(value));
    }
};
// The cast holds because this command and the next are registered only when autoParameters is set,
// which the automatic emitter's constructor does.
struct RatePerMeterCommand : Ogre::ParamCommand {
    Ogre::String doGet(const void* target) const override {
        return Ogre::StringConverter::toString(
            static_cast<const BoxEdgesAutoEmitter*>(target)->GetEmissionRatePerMeter());
    }
    void doSet(void* target, const Ogre::String& value) override {
        static_cast<BoxEdgesAutoEmitter*>(target)->SetEmissionRatePerMeter(Ogre::StringConverter::parseReal(value));
    }
};
struct RelativeSizeCommand : Ogre::ParamCommand {
    Ogre::String doGet(const void* target) const override {
        return Ogre::StringConverter::toString(static_cast<const BoxEdgesAutoEmitter*>(target)->GetRelativeSize());
    }
    void doSet(void* target, const Ogre::String& value) override {
        static_cast<BoxEdgesAutoEmitter*>(target)->SetRelativeSize(Ogre::StringConverter::parseReal(value));
    }
};

// The dictionary stores pointers to these objects and outlives any single emitter, so they must be
// global.
WidthCommand g_width;
HeightCommand g_height;
DepthCommand g_depth;
RatePerMeterCommand g_ratePerMeter;
RelativeSizeCommand g_relativeSize;
} // namespace

BoxEdgesEmitter::BoxEdgesEmitter(Ogre::ParticleSystem* system) : BoxEdgesEmitter(system, "BoxEdges", false) {}

BoxEdgesEmitter::BoxEdgesEmitter(Ogre::ParticleSystem* system, const Ogre::String& type, bool autoParameters)
    : Ogre::ParticleEmitter(system), m_size(100, 100, 100) {
    // Direction and up must be set before the axes are computed. Y x Z gives X, so the box starts
    // aligned with the axes, and a size of 100 gives half extents of 50.
    mDirection = Ogre::Vector3::UNIT_Z;
    mUp = Ogre::Vector3::UNIT_Y;
    ComputeAxes();
    mType = type;
    // True only when the dictionary is first created; later emitters of the same type share it.
    // The type is part of the key, so the extra parameters stay out of the plain emitter's
    // dictionary.
    if (createParamDictionary(type + "Emitter")) {
        addBaseParameters();
        Ogre::ParamDictionary* dictionary = getParamDictionary();
        if (autoParameters) {
            dictionary->addParameter(
                Ogre::ParameterDef("emission_rate_per_meter",
                                   "Particle emission rate per meter - the real emission rate will be computed by "
                                   "the engine depending on the emitter's size.",
                                   Ogre::PT_REAL),
                &g_ratePerMeter);
            dictionary->addParameter(
                Ogre::ParameterDef("relative_size", "Size of the automaticaly fitting border.", Ogre::PT_REAL),
                &g_relativeSize);
        }
        dictionary->addParameter(Ogre::ParameterDef("width", "Width of the shape in world coordinates.", Ogre::PT_REAL),
                                 &g_width);
        dictionary->addParameter(
            Ogre::ParameterDef("height", "Height of the shape in world coordinates.", Ogre::PT_REAL), &g_height);
        dictionary->addParameter(Ogre::ParameterDef("depth", "Depth of the shape in world coordinates.", Ogre::PT_REAL),
                                 &g_depth);
    }
}

void BoxEdgesEmitter::ComputeAxes() {
    Ogre::Vector3 left = mUp.crossProduct(mDirection);
    m_xRange = left * (m_size.x / 2);
    m_yRange = mUp * (m_size.y / 2);
    m_zRange = mDirection * (m_size.z / 2);
}

void BoxEdgesEmitter::SetWidth(float width) {
    m_size.x = width;
    ComputeAxes();
}

void BoxEdgesEmitter::SetHeight(float height) {
    m_size.y = height;
    ComputeAxes();
}

void BoxEdgesEmitter::SetDepth(float depth) {
    m_size.z = depth;
    ComputeAxes();
}

void BoxEdgesEmitter::setDirection(const Ogre::Vector3& direction) {
    // The base takes the new direction first; axes computed before that would still follow the old
    // one.
    Ogre::ParticleEmitter::setDirection(direction);
    ComputeAxes();
}

unsigned short BoxEdgesEmitter::_getEmissionCount(Ogre::Real timeElapsed) {
    // Ogre turns the rate and the elapsed time into a whole number and carries the fraction over
    // to the next call.
    return genConstantEmissionCount(timeElapsed);
}

// A corner of the box is chosen per axis, then an edge through it: the edge
// along the axis that wins a draw weighted by the box's extents, so that
// particles spread evenly over the edges' length.
void BoxEdgesEmitter::_initParticle(Ogre::Particle* particle) {
    Ogre::ParticleEmitter::_initParticle(particle);
    const Ogre::Vector3 ranges[3] = {m_xRange, m_yRange, m_zRange};
    Ogre::Vector3 corner[3], edge[3];
    // Each axis gets plus or minus its half extent: with a width of 100, x is 50 or -50.
    for (int k = 0; k < 3; ++k) corner[k] = ranges[k] * (Ogre::Math::SymmetricRandom() > 0 ? 1.0f : -1.0f);
    // Reaches from the centre towards the chosen corner, thus half an edge; the random sign of the
    // corner covers the other half.
    for (int k = 0; k < 3; ++k) edge[k] = corner[k] * Ogre::Math::UnitRandom();
    // The largest draw decides the axis the edge runs along. Draws of 30, 80 and 50 pick y: 80
    // beats 30, then 50 does not beat 80. If all sizes are 0, x remains.
    float a = Ogre::Math::UnitRandom() * m_size.x;
    float b = Ogre::Math::UnitRandom() * m_size.y;
    float c = Ogre::Math::UnitRandom() * m_size.z;
    int axis = 0;
    float chosen = a;
    if (b > chosen) {
        axis = 1;
        chosen = b;
    }
    if (c > chosen) axis = 2;
    particle->mPosition = mPosition + edge[axis];
    // The other two axes take their full half extent, which puts the point on an edge: with y
    // chosen and sizes of 100, for example (50, 20, -50) from the emitter's position.
    for (int k = 0; k < 3; ++k)
        if (k != axis) particle->mPosition += corner[k];
    genEmissionColour(particle->mColour);
    genEmissionDirection(particle->mPosition, particle->mDirection);
    // Scales the direction just generated into a velocity, so it has to come after it.
    genEmissionVelocity(particle->mDirection);
    // Both times take the same draw, so the particle starts with its whole life left.
    particle->mTimeToLive = particle->mTotalTimeToLive = genEmissionTTL();
}

} // namespace Tarnwick::Graphics
