/*
 * Shows an Ogre entity on a scene node and shares entities through one pool per mesh name. SetMesh
 * takes an entity from the pool or creates one, and ReleaseEntity returns it with its own
 * materials and rewound animations, so it must run before SetMesh is called again, which
 * overwrites the pointer. Nodes hung on the mesh are kept with a copy of their attachment target
 * and placed anew each time the mesh is added to the render queue. The flag for changed materials
 * decides both whether a release restores them and whether they are saved.
 */
#include "Graphics/Mesh.h"
#include <OGRE/OgreAnimationState.h>
#include <OGRE/OgreBone.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSkeletonInstance.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreSubMesh.h>
#include <vector>
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Serializer.h"

namespace Tarnwick::Graphics {

namespace {
// Never destroyed: the engine's scene manager, which empties it, may go
// after the program's other statics.
Mesh::EntityPool& Pool() {
    static auto* pool = new Mesh::EntityPool;
    return *pool;
}

// Entities are named after their node and a program-wide number, so that a
// node that shows a second mesh, or the fallback, takes a free name.
uint64_t g_entityCounter = 0;

// Throws for a null entity, a missing skeleton or an unknown bone, so the bone methods that call
// it use the result without a check.
Ogre::Bone* FindBone(Ogre::Entity* entity, const std::string& name) {
    if (!entity || !entity->hasSkeleton()) throw Mesh::NotAnimated();
    Ogre::SkeletonInstance* skeleton = entity->getSkeleton();
    if (!skeleton->hasBone(name)) throw Mesh::UnknownBone();
    return skeleton->getBone(name);
}
} // namespace

Mesh::Mesh() : m_registered(false), m_entity(nullptr), m_materialsChanged(false) { m_typeText = "mesh"; }

Mesh::~Mesh() {
    // The scene manager holds a plain pointer to a registered mesh, which must be taken out before
    // the mesh is gone.
    if (m_registered)
        if (auto* manager = dynamic_cast<TarnOgreSceneManager_Base*>(getCreator()))
            manager->GetRegisteredMeshes().erase(this);
    m_attached.clear();
    m_targets.clear();
}

size_t Mesh::PooledEntities(const std::string& meshName) {
    auto it = Pool().find(meshName);
    return it == Pool().end() ? 0 : it->second.size();
}

void Mesh::ClearEntityPool() { Pool().clear(); }

Mesh::EntityPool Mesh::ExchangeEntityPool(EntityPool pool) {
    std::swap(pool, Pool());
    return pool;
}

std::string Mesh::GetMeshName() { return m_entity ? m_entity->getMesh()->getName() : std::string(); }

// The number rises even when the creation throws. If node "door" asks for a missing mesh at count
// 7, "door#7" is used up and the fallback is made as "door#8".
Ogre::Entity* Mesh::CreateEntity(const std::string& meshName) {
    return getCreator()->createEntity(getName() + "#" + std::to_string(g_entityCounter++), meshName);
}

bool Mesh::SetMesh(const std::string& meshName) {
    auto pooled = Pool().find(meshName);
    // Taking the last entity leaves an empty list under the mesh name, so finding the name is not
    // enough.
    if (pooled != Pool().end() && !pooled->second.empty()) {
        m_entity = pooled->second.back();
        pooled->second.pop_back();
    } else {
        try {
            m_entity = CreateEntity(meshName);
        } catch (const Ogre::Exception&) {
            // This second creation is not guarded: if the fallback cannot be made either, its
            // exception goes on to the caller.
            m_entity = CreateEntity(FallbackMesh);
            return false;
        }
    }
    attachObject(m_entity);
    NotifyChanged(true);
    return true;
}

void Mesh::ReleaseEntity() {
    if (!m_entity) {
        NotifyChanged(true);
        return;
    }
    // The fallback entity was never attached by SetMesh, so the parent is checked before
    // detaching.
    if (m_entity->getParentSceneNode() == this) detachObject(m_entity);
    // Only a mesh whose materials were set through SetMaterialName or read from a stream pays for
    // this step. Each sub-entity takes back the name its sub-mesh defines, so the next node does
    // not inherit the change.
    if (m_materialsChanged) {
        for (size_t i = 0; i < m_entity->getNumSubEntities(); ++i) {
            Ogre::SubEntity* sub = m_entity->getSubEntity(i);
            sub->setMaterialName(sub->getSubMesh()->getMaterialName(), m_entity->getMesh()->getGroup());
            NotifyChanged(true);
        }
        m_materialsChanged = false;
    }
    // The next node to take the entity plays only its own animations: those of
    // the one that gave it back are stopped and rewound, as on a new entity.
    if (Ogre::AnimationStateSet* states = m_entity->getAllAnimationStates())
        for (const auto& [name, state] : states->getAnimationStates()) {
            state->setEnabled(false);
            state->setWeight(1);
            state->setTimePosition(0);
            state->setLoop(true);
        }
    // The key is the name of the mesh the entity really shows, so a fallback entity goes under the
    // fallback's name and not under the name that was asked for.
    Pool()[m_entity->getMesh()->getName()].push_back(m_entity);
    m_entity = nullptr;
    NotifyChanged(true);
}

void Mesh::SetBoneManual(const std::string& bone) { FindBone(m_entity, bone)->setManuallyControlled(true); }

void Mesh::SetBonePosition(const std::string& bone, const Point3& position) {
    FindBone(m_entity, bone)->setPosition(ToOgreValue(position));
}

Point3 Mesh::GetBonePosition(const std::string& bone) {
    Ogre::Bone* b = FindBone(m_entity, bone);
    // The pose is brought up to date first, or the derived position could be that of an earlier
    // animation time.
    m_entity->_updateAnimation();
    return FromOgreValue(b->_getDerivedPosition());
}

Matrix44 Mesh::GetBoneTransform(const std::string& bone) {
    Ogre::Bone* b = FindBone(m_entity, bone);
    m_entity->_updateAnimation();
    Ogre::Affine3 offset;
    b->_getOffsetTransform(offset);
    return FromOgreValue(Ogre::Matrix4(offset));
}

// The first target of that name wins, then the first target of the list. The map stores a copy, so
// attaching the same node again replaces its target and targets added later do not alter it.
SceneGraphNode* Mesh::AttachNode(SceneGraphNode* node, const std::string& targetName) {
    const AttachmentTarget* target = nullptr;
    for (const AttachmentTarget& t : m_targets)
        if (t.name == targetName) {
            target = &t;
            break;
        }
    if (!target && !m_targets.empty()) target = &m_targets.front();
    // Without any target the node hangs at the mesh's origin.
    AttachmentTarget copy = target ? *target : AttachmentTarget();
    if (!target) copy.mesh = this;
    m_attached[node] = copy;
    return AddChild(node);
}

// The flag is set even when the creator is another kind of scene manager, which has no set to
// enter; the destructor makes the same cast before it erases.
void Mesh::SetRegistered(bool registered) {
    if (registered == m_registered) return;
    if (auto* manager = dynamic_cast<TarnOgreSceneManager_Base*>(getCreator())) {
        if (registered)
            manager->GetRegisteredMeshes().insert(this);
        else
            manager->GetRegisteredMeshes().erase(this);
    }
    m_registered = registered;
}

void Mesh::RemoveChild(SceneGraphNode* node) {
    if (HasChild(node)) m_attached.erase(node);
    SceneGraphNode::RemoveChild(node);
}

// Besides dropping the children, this gives the shown entity back to the pool, so the mesh shows
// nothing until SetMesh is called again.
void Mesh::RemoveAllChildren() {
    SceneGraphNode::RemoveAllChildren();
    ReleaseEntity();
    m_attached.clear();
}

void Mesh::UpdateAttachments() {
    for (auto& [node, target] : m_attached) node->SetTransform(target.ComputeTransform());
}

void Mesh::AddToRenderQueue(Ogre::RenderQueue* queue) {
    // The attached nodes are placed before the base class queues anything, so that they are drawn
    // at their targets' present transforms.
    UpdateAttachments();
    SceneGraphNode::AddToRenderQueue(queue);
}

Ogre::MovableObject* Mesh::GetMovableObject() { return m_entity; }

std::string Mesh::GetDescription() { return m_entity ? m_entity->getMesh()->getName() : std::string("none"); }

void Mesh::SetMaterialName(const std::string& material, int subEntity) {
    if (!m_entity) return;
    // Any other value is used as an index and must be below the entity's number of sub-entities.
    if (subEntity == -1)
        m_entity->setMaterialName(material);
    else
        m_entity->getSubEntity(static_cast<size_t>(subEntity))->setMaterialName(material);
    m_materialsChanged = true;
    NotifyChanged(true);
}

std::string Mesh::GetMaterialName(size_t subEntity) {
    if (!m_entity) return std::string();
    return m_entity->getSubEntity(subEntity)->getMaterialName();
}

void Mesh::AddAttachmentTarget(const AttachmentTarget::Attributes& attributes) {
    m_targets.emplace_back(this, attributes);
}

// The materials of a changed mesh are saved with their count, so that a mesh
// that shows another mesh when it is read (the fallback) keeps the stream in step.
void Mesh::Serialize(Serializer& s) {
    s.Mark("Mesh");
    bool registered = m_registered;
    s.SerializeByte(registered);
    // When writing, the value equals the member and the call returns at once; when reading, it
    // enters or leaves the scene manager's set as well as setting the flag.
    SetRegistered(registered);
    bool changed = m_materialsChanged;
    s.SerializeByte(changed);
    if (changed) {
        uint32_t count = m_entity ? static_cast<uint32_t>(m_entity->getNumSubEntities()) : 0;
        s.SerializeInt(count);
        if (s.IsReading()) s.RequireCount(count, 4, "mesh materials");
        for (uint32_t i = 0; i < count; ++i) {
            std::string material;
            if (s.IsWriting()) material = m_entity->getSubEntity(i)->getMaterialName();
            s.ReadWriteString(material);
            if (!s.IsReading()) continue;
            // Each material is one the resources define; a mesh of fewer parts
            // than the saved one (the data changed) reads the rest and drops them.
            if (!Ogre::MaterialManager::getSingleton().resourceExists(material))
                s.Refuse("The material \"" + material + "\", which no resource defines,");
            // With five saved materials and an entity of three parts, indexes 3 and 4 are still
            // read and checked, but not set.
            if (!m_entity || i >= m_entity->getNumSubEntities()) continue;
            m_entity->getSubEntity(i)->setMaterialName(material);
            m_materialsChanged = true;
            NotifyChanged(true);
        }
    }
    SceneGraphNode::Serialize(s);
    s.Mark("EndMesh");
}

} // namespace Tarnwick::Graphics
