/*
 * Merges the visible meshes below a group into one batch per material and swaps the group between
 * that form and its separate nodes. Rebuild first returns to the separate form, gathers the pieces
 * by material, fills and attaches the batches, then gives the batched holder the placement of the
 * unbatched one before showing it. Unbatch goes the other way and carries the placement back.
 */
#include "Graphics/BatchGroupNode.h"
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSubEntity.h>
#include "Graphics/BatchedHolder.h"
#include "Graphics/UnbatchedHolder.h"

namespace Tarnwick::Graphics {

namespace {
void CopyPlacement(Ogre::SceneNode& to, const Ogre::SceneNode& from) {
    to.setScale(from.getScale());
    to.setOrientation(from.getOrientation());
    to.setPosition(from.getPosition());
}
} // namespace

BatchGroupNode::BatchGroupNode() { m_typeText = "group_batch"; }

BatchGroupNode::~BatchGroupNode() {
    Unbatch();
    NotifyChanged(false);
    m_batches.clear();
}

void BatchGroupNode::Rebuild() {
    // Also drops the old batches, so that Append starts from nothing and no geometry is merged
    // twice.
    Unbatch();
    PieceLists pieces;
    // The pieces' transforms are taken relative to the holder, once for all.
    m_unbatched->_update(true, true);
    Collect(m_unbatched.get(), pieces);
    for (auto& [material, list] : pieces) {
        std::unique_ptr<BatchRenderable>& batch = m_batches[material];
        if (!batch) batch = std::make_unique<BatchRenderable>();
        batch->Append(list); // a refused list leaves its batch empty
    }
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (auto& [material, batch] : m_batches) {
        Ogre::MaterialPtr found = materials.getByName(material);
        batch->setMaterial(found ? found : materials.getDefaultMaterial());
        m_batched->attachObject(batch.get());
    }
    CopyPlacement(*m_batched, *m_unbatched);
    m_batched->needUpdate();
    ShowForm(true);
}

// Only entities shown on their own node are merged: lights, particle systems,
// other groups' batches and a mesh's unshown fallback are not.
void BatchGroupNode::Collect(SceneGraphNode* node, PieceLists& pieces) {
    // A hidden node keeps its whole subtree out of the batches.
    if (!node->IsVisible()) return;
    Ogre::MovableObject* object = node->GetMovableObject();
    if (object && object->getMovableType() == "Entity" && object->getParentSceneNode() == node) {
        auto* entity = static_cast<Ogre::Entity*>(object);
        // With the holder at x = 10 and the node at x = 12, both unturned and unscaled, the piece
        // shifts by 2, so moving the group later needs no new merge.
        const Ogre::Matrix4 transform =
            Ogre::Matrix4(m_unbatched->_getFullTransform().inverse() * node->_getFullTransform());
        for (size_t i = 0; i < entity->getNumSubEntities(); ++i) {
            Ogre::SubEntity* sub = entity->getSubEntity(i);
            if (!sub->isVisible()) continue;
            std::vector<BatchRenderable::Piece>& list = pieces[sub->getMaterialName()];
            list.emplace_back();
            list.back().transform = transform;
            // The operation points at the sub-entity's own geometry, so the pieces must be used
            // while the entity lives.
            sub->getRenderOperation(list.back().operation);
        }
    }
    for (SceneGraphNode* child : node->GetChildren()) Collect(child, pieces);
}

void BatchGroupNode::Unbatch() {
    if (!IsBatchedFormShown()) return;
    // Without this a move made on the batched holder would be lost.
    CopyPlacement(*m_unbatched, *m_batched);
    m_batched->RemoveAllChildren();
    m_batches.clear(); // a destroyed batch leaves its node
    ShowForm(false);
}

} // namespace Tarnwick::Graphics
