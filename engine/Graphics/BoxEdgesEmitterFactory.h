/*
 * Creates box-edge emitters on request and records each one for Ogre's base factory.
 */
#pragma once
#include <OGRE/OgreParticleEmitterFactory.h>
#include "Graphics/BoxEdgesEmitter.h"

namespace Tarnwick::Graphics {

// Makes the "BoxEdges" emitters of particle scripts.
class BoxEdgesEmitterFactory : public Ogre::ParticleEmitterFactory {
public:
    Ogre::String getName() const override { return "BoxEdges"; }
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* system) override {
        Ogre::ParticleEmitter* emitter = new BoxEdgesEmitter(system);
        // The base factory destroys the emitters in this list, so one left out would leak.
        mEmitters.push_back(emitter);
        return emitter;
    }
};

} // namespace Tarnwick::Graphics
