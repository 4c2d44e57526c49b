/*
 * Creates the emitters that scripts ask for by the type name returned here.
 */
#pragma once
#include <OGRE/OgreParticleEmitterFactory.h>
#include "Graphics/BoxEdgesAutoEmitter.h"

namespace Tarnwick::Graphics {

// Makes the "BoxEdges_Auto" emitters of particle scripts.
class BoxEdgesAutoEmitterFactory : public Ogre::ParticleEmitterFactory {
public:
    Ogre::String getName() const override { return "BoxEdges_Auto"; }
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* system) override {
        Ogre::ParticleEmitter* emitter = new BoxEdgesAutoEmitter(system);
        // Ogre's base factory destroys the emitters in this list, so each new one must be entered.
        mEmitters.push_back(emitter);
        return emitter;
    }
};

} // namespace Tarnwick::Graphics
