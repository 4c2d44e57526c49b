#pragma once
#include <list>
#include <map>
#include <string>
#include <vector>
#include "Graphics/AttachmentTarget.h"
#include "Graphics/SceneGraphNode.h"

namespace Ogre {
class Entity;
}

namespace Tarnwick::Graphics {

// A scene node showing one Ogre entity. Entities are never destroyed: they go
// back to a program-wide pool per mesh name and are taken again from there.
class Mesh : public SceneGraphNode {
public:
    // The mesh shown when a mesh cannot be made.
    static constexpr const char* FallbackMesh = "Dummy_FromHell.mesh";
    class NotAnimated {};
    class UnknownBone {};

    Mesh();
    // A copy would show an entity attached to another node: meshes held by
    // value are built in place.
    Mesh(const Mesh&) = delete;
    ~Mesh() override;

    virtual std::string GetMeshName();
    // Shows an entity of the mesh, from the pool when it has one. A mesh that
    // cannot be made leaves the fallback entity, not attached, and answers false.
    virtual bool SetMesh(const std::string& meshName);
    // Gives the entity back to the pool, with the sub-meshes' own materials.
    virtual void ReleaseEntity();
    virtual void SetBoneManual(const std::string& bone);
    virtual void SetBonePosition(const std::string& bone, const Point3& position);
    virtual Point3 GetBonePosition(const std::string& bone);
    // From the binding pose to the current pose.
    virtual Matrix44 GetBoneTransform(const std::string& bone);
    // Hangs the node at the named target (the first target when none has the name).
    virtual SceneGraphNode* AttachNode(SceneGraphNode* node, const std::string& targetName);
    // Opens the mesh to the scene manager's ray queries.
    virtual void SetRegistered(bool registered);

    void RemoveChild(SceneGraphNode* node) override;
    void RemoveAllChildren() override;
    void AddToRenderQueue(Ogre::RenderQueue* queue) override;
    bool HasObjects() override { return true; }
    Ogre::MovableObject* GetMovableObject() override;
    std::string GetDescription() override;
    void Serialize(Serializer& serializer) override;

    // Sub-entity -1 is the whole entity.
    void SetMaterialName(const std::string& material, int subEntity);
    std::string GetMaterialName(size_t subEntity);
    void AddAttachmentTarget(const AttachmentTarget::Attributes& attributes);
    bool IsEntity(const Ogre::Entity* entity) const { return entity && entity == m_entity; }

    Ogre::Entity* GetEntity() const { return m_entity; }
    bool IsRegistered() const { return m_registered; }
    bool AreMaterialsChanged() const { return m_materialsChanged; }
    const std::list<AttachmentTarget>& GetTargets() const { return m_targets; }
    const std::map<SceneGraphNode*, AttachmentTarget>& GetAttached() const { return m_attached; }

    // The pool: entities waiting per mesh name. Emptied when the scene manager that owns them goes.
    using EntityPool = std::map<std::string, std::vector<Ogre::Entity*>>;
    static size_t PooledEntities(const std::string& meshName);
    static void ClearEntityPool();
    // Puts another pool in the pool's place and answers the one it replaced
    // (tests keep the program's pool as they found it).
    static EntityPool ExchangeEntityPool(EntityPool pool);

protected:
    // Places every attached node at its target.
    void UpdateAttachments();
    Ogre::Entity* CreateEntity(const std::string& meshName);

    std::list<AttachmentTarget> m_targets;
    std::map<SceneGraphNode*, AttachmentTarget> m_attached;
    bool m_registered;
    Ogre::Entity* m_entity;
    bool m_materialsChanged;
};

} // namespace Tarnwick::Graphics
