/*
 * Makes a detached node behave as a child of its owner: change notices, the parent query and the
 * derived transform go to the owner when one is set, and to the Ogre parent otherwise.
 */
#include "Graphics/UnbatchedHolder.h"
#include <OGRE/OgreMovableObject.h>

namespace Tarnwick::Graphics {

void UnbatchedHolder::SetOwner(SceneGraphNode* owner) {
    m_owner = owner;
    // The cached transform came from the previous source and must be derived again.
    needUpdate();
}

void UnbatchedHolder::NotifyChanged(bool changed) {
    if (m_owner)
        m_owner->NotifyChanged(changed);
    else if (m_parent)
        m_parent->NotifyChanged(changed);
}

SceneGraphNode* UnbatchedHolder::GetParent() { return m_owner ? m_owner : m_parent; }

void UnbatchedHolder::updateFromParentImpl() const {
    if (!m_owner) {
        Ogre::SceneNode::updateFromParentImpl();
        return;
    }
    // Ogre's own rules, from the group rather than from an Ogre parent.
    const Ogre::Quaternion& orientation = m_owner->_getDerivedOrientation();
    const Ogre::Vector3& scale = m_owner->_getDerivedScale();
    mDerivedOrientation = getInheritOrientation() ? orientation * getOrientation() : getOrientation();
    mDerivedScale = getInheritScale() ? scale * getScale() : getScale();
    // With an unrotated owner at (10,0,0), scale 2, a position of (1,0,0) becomes (12,0,0).
    mDerivedPosition = orientation * (scale * getPosition()) + m_owner->_getDerivedPosition();
    mCachedTransformOutOfDate = true;
    mNeedParentUpdate = false;
    for (Ogre::MovableObject* object : getAttachedObjects()) object->_notifyMoved();
}

} // namespace Tarnwick::Graphics
