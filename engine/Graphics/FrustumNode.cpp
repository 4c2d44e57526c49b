/*
 * Owns an Ogre frustum, makes it the projector of a material's texture units and hangs it from the
 * node the first time it is applied.
 */
#include "Graphics/FrustumNode.h"
#include <OGRE/OgreFrustum.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>

namespace Tarnwick::Graphics {

FrustumNode::FrustumNode() : m_frustum(std::make_shared<Ogre::Frustum>(getName() + "_Frustum")) {
    m_frustum->setVisible(true);
}

FrustumNode::~FrustumNode() {
    // The frustum must leave the node before it is released, or the node would keep a pointer to a
    // dead object.
    if (m_frustum->isAttached()) detachObject(m_frustum.get());
    m_frustum.reset();
}

void FrustumNode::ApplyToMaterial(const Ogre::MaterialPtr& material, unsigned short textureUnit) {
    for (Ogre::Technique* technique : material->getTechniques())
        for (Ogre::Pass* pass : technique->getPasses())
            if (pass->getNumTextureUnitStates() > textureUnit)
                pass->getTextureUnitState(textureUnit)->setProjectiveTexturing(true, m_frustum.get());
    if (!m_frustum->isAttached()) attachObject(m_frustum.get());
}

} // namespace Tarnwick::Graphics
