#pragma once
#include <OGRE/OgreSceneNode.h>
#include <cstdint>
#include <set>
#include <string>
#include "Graphics/CornerBox.h"
#include "Graphics/Matrix44.h"
#include "Graphics/Point3.h"

namespace Ogre {
class RenderQueue;
class MovableObject;
class SceneManager;
} // namespace Ogre

namespace Tarnwick {
class Serializer;
}

namespace Tarnwick::Graphics {

class CameraNode;

// The base of every object of the 3D world: an Ogre scene node with the
// engine's own child set, parent link, kind, visibility, detail level and mode.
// Children are not owned: owners delete their nodes.
class SceneGraphNode : public Ogre::SceneNode {
public:
    enum Flags : uint8_t { ModeMask = 0x03, Visible = 0x04, MediumDetail = 0x08, HighDetail = 0x10 };

    // Both create the node in the engine's scene manager.
    SceneGraphNode();
    explicit SceneGraphNode(const std::string& name);
    // A node made by the given scene manager for Ogre's own requests.
    SceneGraphNode(Ogre::SceneManager* creator, const std::string& name);
    SceneGraphNode(const SceneGraphNode& other);
    SceneGraphNode& operator=(const SceneGraphNode&) = delete;
    ~SceneGraphNode() override;

    virtual SceneGraphNode* AddChild(SceneGraphNode* node);
    virtual void RemoveChild(SceneGraphNode* node);
    virtual void RemoveAllChildren();
    virtual void SetPosition(const Point3& position);
    virtual void SetWorldPosition(const Point3& position);
    virtual void SetDirection(const Point3& direction, const Point3& localAxis);
    virtual void SetDirection(const Point3& direction);
    virtual void Yaw(float radians);
    virtual void Pitch(float radians);
    virtual void Roll(float radians);
    virtual void Rotate(const Point3& axis, float radians);
    virtual void SetScale(const Point3& scale);
    virtual void SetTransform(const Matrix44& transform);
    virtual void SetWorldTransform(const Matrix44& transform);
    virtual Point3 GetPosition();
    virtual Point3 GetWorldPosition();
    virtual Point3 GetDirection();
    virtual void GetYawPitchRoll(float& yaw, float& pitch, float& roll);
    virtual Point3 GetScale();
    virtual Matrix44 GetTransform();
    virtual Matrix44 GetWorldTransform();
    virtual void ResetToInitialState();
    virtual SceneGraphNode* GetParent();
    virtual bool HasChild(SceneGraphNode* node);
    virtual CornerBox GetWorldBoundingBox();
    virtual void Show();
    virtual void Hide();
    virtual bool HasObjects();
    virtual bool IsLeaf();
    virtual void AddToRenderQueue(Ogre::RenderQueue* queue);
    virtual CameraNode* GetCamera();
    virtual std::string GetName();
    virtual std::string GetDescription();
    virtual void SetShaderParameter(size_t index, float a, float b, float c, float d);
    virtual Ogre::MovableObject* GetMovableObject();
    virtual void Serialize(Serializer& serializer);
    virtual void NotifyChanged(bool changed);

    bool IsVisible() const { return (m_flags & Visible) != 0; }
    int GetMode() const { return m_flags & ModeMask; }
    void SetMode(int mode);
    // 0 low, 1 medium, 2 high.
    int GetDetailLevel() const { return (m_flags >> 3) & 3; }
    // "high" and "med" in any case; other texts give the low level.
    void SetDetailLevel(const std::string& text);
    uint8_t GetFlags() const { return m_flags; }
    const std::set<SceneGraphNode*>& GetChildren() const { return m_children; }
    const std::string& GetTypeText() const { return m_typeText; }

    // "__" followed by a program-wide counter.
    static std::string GenerateName();

protected:
    std::set<SceneGraphNode*> m_children;
    std::string m_typeText;
    SceneGraphNode* m_parent;
    uint8_t m_flags;
};

Ogre::Vector3 ToOgreValue(const Point3& p);
Point3 FromOgreValue(const Ogre::Vector3& v);
Ogre::Matrix4 ToOgreValue(const Matrix44& m);
Matrix44 FromOgreValue(const Ogre::Matrix4& m);

} // namespace Tarnwick::Graphics
