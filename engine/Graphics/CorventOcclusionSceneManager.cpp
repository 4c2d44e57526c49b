/*
 * Walks a camera's subtree and queues what it may see, then has Ogre render the queue. Each walk
 * first turns the occluder rectangles into planes through the eye, and each node's box is then
 * tested against the frustum and those planes. A rejected node takes its whole subtree with it.
 * The smallest useful rectangle size comes from an optional configuration file.
 */
#include "Graphics/CorventOcclusionSceneManager.h"
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreMovableObject.h>
#include <OGRE/OgrePlane.h>
#include <OGRE/OgreRenderQueue.h>
#include <cstdlib>
#include <unistd.h>
#include "Graphics/CameraNode.h"
#include "Graphics/SceneGraphNode.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"

namespace Tarnwick::Graphics {

const std::string CorventOcclusionSceneManager::TypeName = "CorventOcclusionSceneManager";

namespace {
// Attribute x sets the minimum width and y the minimum depth. A missing attribute keeps the value
// already there, and text that is not a number reads as 0.
ZobrelItem* OnMinimumSize(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    auto* manager = reader->GetOwner<CorventOcclusionSceneManager>();
    auto x = attributes.find("x");
    if (x != attributes.end()) manager->m_minimumOccluderWidth = static_cast<float>(std::atof(x->second.c_str()));
    auto y = attributes.find("y");
    if (y != attributes.end()) manager->m_minimumOccluderDepth = static_cast<float>(std::atof(y->second.c_str()));
    return nullptr;
}
} // namespace

CorventOcclusionSceneManager::CorventOcclusionSceneManager(const std::string& name)
    : TarnOgreSceneManager_Base(name), m_minimumOccluderWidth(30.0f), m_minimumOccluderDepth(30.0f) {
    // A missing file leaves the minimum at 30 by 30; one that exists but cannot be read makes the
    // constructor throw.
    if (access(ConfigurationFile, F_OK) == 0) ReadConfiguration(ConfigurationFile);
}

CorventOcclusionSceneManager::~CorventOcclusionSceneManager() { m_occluders.clear(); }

void CorventOcclusionSceneManager::ReadConfiguration(const std::string& fileName) {
    Zobrel reader(this);
    reader.RegisterHandler("MIN_OCCLUDER_PLANE_SIZE").function = &OnMinimumSize;
    try {
        reader.Read(fileName);
    } catch (const Stream::StreamError& e) {
        throw TARNWICK_ERROR(Error, "Cannot read " + fileName + ": " + e.GetText());
    }
}

void CorventOcclusionSceneManager::RenderFrom(SceneGraphNode* node) {
    // The camera node serves both as the eye and as the top of the subtree to draw.
    Visit(node, node);
    _renderVisibleObjects();
}

// The planes depend on the eye and the rectangles only: they are made once per
// walk rather than once per node.
void CorventOcclusionSceneManager::Visit(SceneGraphNode* cameraNode, SceneGraphNode* node) {
    m_eye = ToOgreValue(cameraNode->GetWorldPosition());
    m_levels = PrepareOccluders(m_occluders, m_eye, m_minimumOccluderWidth, m_minimumOccluderDepth);
    VisitNode(node);
}

void CorventOcclusionSceneManager::VisitNode(SceneGraphNode* node) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (node->getShowBoundingBox()) node->_addBoundingBoxToQueue(getRenderQueue());
#pragma GCC diagnostic pop
    const Ogre::AxisAlignedBox& box = NodeWorldBox(node);
    Ogre::Camera* camera = GetCameraInProgress();
    // Returning here drops the children as well, so the box has to cover the whole subtree.
    // Without a camera in progress there is no frustum test.
    if (camera && !camera->isVisible(box)) return;
    int mode = node->GetMode();
    if (mode != 0 && IsOccluded(m_levels, box, m_eye)) {
        ++m_statistics[NodesOccluded];
        return;
    }
    if (NodeHasObjects(node)) {
        ++m_statistics[NodesQueued];
        // The counters for the modes must follow one another from QueuedMode0, since the mode is
        // used as an offset.
        ++m_statistics[QueuedMode0 + mode];
        // Objects learn of the camera before they are queued, because Ogre lets them adapt to it,
        // for instance in level of detail.
        if (camera)
            for (Ogre::MovableObject* object : node->getAttachedObjects()) object->_notifyCurrentCamera(camera);
        node->AddToRenderQueue(getRenderQueue());
    }
    if (NodeIsLeaf(node)) return;
    // The cast turns a negative detail level into a huge number, so such a child is skipped. The
    // node the walk starts from is not put to this test.
    for (SceneGraphNode* child : node->GetChildren())
        if (child->IsVisible() && static_cast<unsigned>(child->GetDetailLevel()) <= m_sceneDetail) VisitNode(child);
}

CorventOcclusionSceneManager::Levels CorventOcclusionSceneManager::PrepareOccluders(const OccluderMap& occluders,
                                                                                    const Ogre::Vector3& eye,
                                                                                    float minimumWidth,
                                                                                    float minimumDepth) {
    Levels levels;
    for (auto at = occluders.rbegin(); at != occluders.rend(); ++at) {
        Level level{at->first, {}};
        float y = at->first;
        for (const Rectangle& r : at->second) {
            // A rectangle is dropped only when it is short both ways: with a minimum of 30 by 30,
            // one of 40 by 5 stays and one of 20 by 20 goes.
            if (r.maxX - r.minX < minimumWidth && r.maxZ - r.minZ < minimumDepth) continue;
            Ogre::Vector3 a(r.minX, y, r.minZ), b(r.minX, y, r.maxZ), c(r.maxX, y, r.minZ), d(r.maxX, y, r.maxZ);
            std::array<Ogre::Plane, 5> planes = {Ogre::Plane(a, b, d), Ogre::Plane(eye, b, d), Ogre::Plane(eye, d, c),
                                                 Ogre::Plane(eye, a, b), Ogre::Plane(eye, c, a)};
            for (int i = 1; i < 5; ++i) planes[i].d *= 1.0001f;
            // Moves the boundary slightly below the rectangle: a corner at exactly its height then
            // counts as in front of the plane, not hidden.
            planes[0].d += 0.0001f;
            level.rectangles.push_back(planes);
        }
        // A level whose rectangles were all dropped is still kept, so its height still takes part
        // in the early returns of IsOccluded.
        levels.push_back(std::move(level));
    }
    return levels;
}

bool CorventOcclusionSceneManager::IsOccluded(const Levels& levels, const Ogre::AxisAlignedBox& box,
                                              const Ogre::Vector3& eye) {
    if (box.isNull()) return false;
    const Ogre::Vector3& low = box.getMinimum();
    const Ogre::Vector3& high = box.getMaximum();
    const Ogre::AxisAlignedBox::Corners corners = box.getAllCorners();
    for (const Level& level : levels) {
        float y = level.height;
        // The levels run from the highest down, so once the box reaches up to a level below the
        // eye, no lower one can hide it either. With the eye at 10 and a box from 2 to 4, the
        // floor at 6 is tested, while the floor at 3 ends the search.
        if (y < eye.y && high.y >= y) return false;
        if (y > eye.y && y >= low.y) return false;
        for (const auto& planes : level.rectangles) {
            bool hidden = true;
            // One rectangle must hide all eight corners by itself; corners hidden by different
            // rectangles do not add up. A corner lying on a plane counts as visible.
            for (int k = 0; k < 8 && hidden; ++k)
                for (const Ogre::Plane& plane : planes)
                    if (plane.getSide(corners[k]) != Ogre::Plane::NEGATIVE_SIDE) {
                        hidden = false;
                        break;
                    }
            if (hidden) return true;
        }
    }
    return false;
}

bool CorventOcclusionSceneManager::IsOccluded(const OccluderMap& occluders, const Ogre::AxisAlignedBox& box,
                                              const Ogre::Vector3& eye, float minimumWidth, float minimumDepth) {
    // Builds the planes anew for each call; for many boxes and one eye, prepare the levels once
    // and use the other overload.
    return IsOccluded(PrepareOccluders(occluders, eye, minimumWidth, minimumDepth), box, eye);
}

} // namespace Tarnwick::Graphics
