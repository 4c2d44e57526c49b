/*
 * Keeps the engine's tree of nodes in step with Ogre's: a link is made and cut on both sides, in
 * m_children and m_parent here and in Ogre's own child list, which is searched by name. Transforms
 * live in Ogre alone and are converted on the way in and out. AddChild, RemoveChild, Show and Hide
 * report up the parents through NotifyChanged, while SetMode runs down to the children. While a
 * camera renders, the scene manager moves its Ogre link but not the engine's, so the two trees can
 * differ for that time.
 */
#include "Graphics/SceneGraphNode.h"
#include <OGRE/OgreException.h>
#include <OGRE/OgreMovableObject.h>
#include <OGRE/OgreSceneManager.h>
#include <algorithm>
#include <cctype>
#include "Graphics/Engine.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Serializer.h"

namespace Tarnwick::Graphics {

Ogre::Vector3 ToOgreValue(const Point3& p) { return {p.x, p.y, p.z}; }
Point3 FromOgreValue(const Ogre::Vector3& v) { return {v.x, v.y, v.z}; }
// Rows and columns keep their places, without transposing, so the translation must stand in the
// fourth column, where Ogre's getTrans reads it.
Ogre::Matrix4 ToOgreValue(const Matrix44& m) {
    Ogre::Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r[i][j] = m.m[i][j];
    return r;
}
Matrix44 FromOgreValue(const Ogre::Matrix4& m) {
    Matrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][j];
    return r;
}

namespace {
uint64_t g_nameCounter = 0;

// Runs while the constructor's arguments are worked out, so without a scene manager the exception
// comes before any part of the node exists.
Ogre::SceneManager* EngineSceneManager() {
    Ogre::SceneManager* manager = Engine::GetInstance().GetSceneManager();
    if (!manager)
        throw Ogre::Exception(Ogre::Exception::ERR_INVALID_STATE, "The engine has no scene manager",
                              "SceneGraphNode::SceneGraphNode");
    return manager;
}
} // namespace

std::string SceneGraphNode::GenerateName() { return "__" + std::to_string(g_nameCounter++); }

SceneGraphNode::SceneGraphNode() : SceneGraphNode(EngineSceneManager(), GenerateName()) {}

SceneGraphNode::SceneGraphNode(const std::string& name) : SceneGraphNode(EngineSceneManager(), name) {}

SceneGraphNode::SceneGraphNode(Ogre::SceneManager* creator, const std::string& name)
    : Ogre::SceneNode(creator, name), m_typeText("sn"), m_parent(nullptr), m_flags(Visible) {}

SceneGraphNode::SceneGraphNode(const SceneGraphNode& other)
    : Ogre::SceneNode(other.getCreator(), GenerateName()), m_children(other.m_children), m_typeText(other.m_typeText),
      m_parent(other.m_parent), m_flags(other.m_flags) {
    setPosition(other.getPosition());
    setOrientation(other.getOrientation());
    setScale(other.getScale());
    // Makes the copied transform the one ResetToInitialState goes back to.
    setInitialState();
}

// Children outlive their parent and just lose the link to it. The parent's set is cleared of this
// node even when Ogre's removal fails, or it would keep a pointer to a destroyed node.
SceneGraphNode::~SceneGraphNode() {
    for (SceneGraphNode* child : m_children) child->m_parent = nullptr;
    if (m_parent) {
        try {
            m_parent->removeChild(getName());
        } catch (const Ogre::Exception&) {
            // attached elsewhere for the moment (a camera while it renders)
        }
        m_parent->m_children.erase(this);
        m_parent = nullptr;
    }
    if (auto* manager = dynamic_cast<TarnOgreSceneManager_Base*>(getCreator())) manager->OnNodeDestroyed(this);
}

// The node must hang under no other Ogre parent: Ogre's addChild throws for a node that is still
// attached.
SceneGraphNode* SceneGraphNode::AddChild(SceneGraphNode* node) {
    m_children.insert(node);
    addChild(node);
    node->m_parent = this;
    NotifyChanged(true);
    return node;
}

void SceneGraphNode::RemoveChild(SceneGraphNode* node) {
    m_children.erase(node);
    try {
        removeChild(node->getName());
    } catch (const Ogre::Exception&) {
        // Ogre does not hold the node under this parent. The engine's set has already let go of
        // it, but its parent link stays and no change is reported.
        return;
    }
    node->m_parent = nullptr;
    NotifyChanged(true);
}

// Takes the whole subtree apart, deepest nodes first, and deletes none of them. The call is
// virtual, so a child with its own override dismantles itself in its own way. Ogre's removeChild
// is used instead of RemoveChild, which would erase from the set this loop walks; the set is
// emptied at the end.
void SceneGraphNode::RemoveAllChildren() {
    for (SceneGraphNode* child : m_children) {
        child->RemoveAllChildren();
        child->m_parent = nullptr;
        try {
            removeChild(child->getName());
        } catch (const Ogre::Exception&) {}
    }
    m_children.clear();
}

void SceneGraphNode::SetPosition(const Point3& position) { setPosition(ToOgreValue(position)); }

void SceneGraphNode::SetWorldPosition(const Point3& position) {
    Point3 p = position;
    if (m_parent) {
        Point3 w = m_parent->GetWorldPosition();
        p = {p.x - w.x, p.y - w.y, p.z - w.z};
    }
    SetPosition(p);
}

void SceneGraphNode::SetDirection(const Point3& direction, const Point3& localAxis) {
    setDirection(ToOgreValue(direction), Ogre::Node::TS_PARENT, ToOgreValue(localAxis));
}

// The negative z axis is the node's forward axis, the one GetDirection reads.
void SceneGraphNode::SetDirection(const Point3& direction) { SetDirection(direction, Point3(0, 0, -1)); }

void SceneGraphNode::Yaw(float radians) { yaw(Ogre::Radian(radians), Ogre::Node::TS_LOCAL); }
void SceneGraphNode::Pitch(float radians) { pitch(Ogre::Radian(radians), Ogre::Node::TS_LOCAL); }
void SceneGraphNode::Roll(float radians) { roll(Ogre::Radian(radians), Ogre::Node::TS_LOCAL); }

void SceneGraphNode::Rotate(const Point3& axis, float radians) {
    rotate(ToOgreValue(axis), Ogre::Radian(radians), Ogre::Node::TS_LOCAL);
}

void SceneGraphNode::SetScale(const Point3& scale) { setScale(ToOgreValue(scale)); }

// Takes over rotation and translation; the node's scale stays as it was. The upper 3x3 part is
// read as a pure rotation, so the matrix should carry no scale.
void SceneGraphNode::SetTransform(const Matrix44& transform) {
    Ogre::Matrix4 m = ToOgreValue(transform);
    setOrientation(Ogre::Quaternion(m.linear()));
    setPosition(m.getTrans());
}

void SceneGraphNode::SetWorldTransform(const Matrix44& transform) {
    if (!m_parent) {
        SetTransform(transform);
        return;
    }
    Ogre::Matrix4 parentWorld = ToOgreValue(m_parent->GetWorldTransform());
    SetTransform(FromOgreValue(ToOgreValue(transform) * parentWorld.inverse()));
}

Point3 SceneGraphNode::GetPosition() { return FromOgreValue(getPosition()); }

// Ogre works the derived position out again if a parent has moved, so no scene graph update is
// needed first.
Point3 SceneGraphNode::GetWorldPosition() { return FromOgreValue(_getDerivedPosition()); }

// A direction in world space, while SetDirection takes one in the parent's space: the two agree as
// long as the parent has no rotation in the world.
Point3 SceneGraphNode::GetDirection() {
    return FromOgreValue(_getDerivedOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z);
}

// Each angle is read from the local orientation by itself, so passing the three to Yaw, Pitch and
// Roll need not rebuild that orientation.
void SceneGraphNode::GetYawPitchRoll(float& yaw, float& pitch, float& roll) {
    const Ogre::Quaternion& q = getOrientation();
    yaw = q.getYaw().valueRadians();
    pitch = q.getPitch().valueRadians();
    roll = q.getRoll().valueRadians();
}

Point3 SceneGraphNode::GetScale() { return FromOgreValue(getScale()); }

// Includes the scale, which SetTransform does not take back.
Matrix44 SceneGraphNode::GetTransform() {
    Ogre::Matrix4 m;
    m.makeTransform(getPosition(), getScale(), getOrientation());
    return FromOgreValue(m);
}

Matrix44 SceneGraphNode::GetWorldTransform() { return FromOgreValue(_getFullTransform()); }

void SceneGraphNode::ResetToInitialState() { resetToInitialState(); }

SceneGraphNode* SceneGraphNode::GetParent() { return m_parent; }

bool SceneGraphNode::HasChild(SceneGraphNode* node) { return m_children.count(node) != 0; }

// The update goes through the children first, so the box covers the whole subtree as it stands
// now. Without any object in it Ogre's box is null, and a default CornerBox is returned.
CornerBox SceneGraphNode::GetWorldBoundingBox() {
    _update(true, false);
    const Ogre::AxisAlignedBox& box = _getWorldAABB();
    if (box.isNull()) return CornerBox();
    return CornerBox(FromOgreValue(box.getMinimum()), FromOgreValue(box.getMaximum()));
}

void SceneGraphNode::Show() {
    if (IsVisible()) return;
    m_flags |= Visible;
    NotifyChanged(true);
}

// Clears one bit and leaves mode and detail alone: flags 0x16 (high detail, visible, mode 2)
// become 0x12. The children's own flags do not change, and hiding a hidden node reports nothing.
void SceneGraphNode::Hide() {
    if (!IsVisible()) return;
    m_flags &= static_cast<uint8_t>(~Visible);
    NotifyChanged(true);
}

bool SceneGraphNode::HasObjects() { return false; }

bool SceneGraphNode::IsLeaf() { return m_children.empty(); }

void SceneGraphNode::AddToRenderQueue(Ogre::RenderQueue* queue) {
    for (Ogre::MovableObject* object : getAttachedObjects()) object->_updateRenderQueue(queue);
}

// Climbs the parents until an override answers; a tree without one gives null.
CameraNode* SceneGraphNode::GetCamera() { return m_parent ? m_parent->GetCamera() : nullptr; }

std::string SceneGraphNode::GetName() { return getName(); }

std::string SceneGraphNode::GetDescription() { return "scene node"; }

void SceneGraphNode::SetShaderParameter(size_t, float, float, float, float) {}

Ogre::MovableObject* SceneGraphNode::GetMovableObject() { return nullptr; }

// Stores visibility alone, not mode or detail level. A value read goes through Show or Hide, so
// the parents hear of it if it differs from the current state.
void SceneGraphNode::Serialize(Serializer& serializer) {
    serializer.Mark("SceneGraphNode");
    bool visible = IsVisible();
    serializer.SerializeByte(visible);
    if (serializer.IsReading()) {
        if (visible)
            Show();
        else
            Hide();
    }
    serializer.Mark("EndSceneGraphNode");
}

void SceneGraphNode::NotifyChanged(bool changed) {
    if (m_parent) m_parent->NotifyChanged(changed);
}

// Keeps the lowest two bits, so 5 is stored as 1. The whole subtree takes the mode, but a child
// added later keeps its own.
void SceneGraphNode::SetMode(int mode) {
    m_flags = static_cast<uint8_t>((m_flags & ~ModeMask) | (mode & ModeMask));
    for (SceneGraphNode* child : m_children) child->SetMode(mode);
}

void SceneGraphNode::SetDetailLevel(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Both bits go first, so a level never mixes with the last one. GetDetailLevel shifts them
    // down by three: 0x10 gives 2, 0x08 gives 1, neither gives 0.
    m_flags &= static_cast<uint8_t>(~(MediumDetail | HighDetail));
    if (lower == "high")
        m_flags |= HighDetail;
    else if (lower == "med")
        m_flags |= MediumDetail;
}

} // namespace Tarnwick::Graphics
