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
    Visit(node, node);
    _renderVisibleObjects();
}

void CorventOcclusionSceneManager::Visit(SceneGraphNode* cameraNode, SceneGraphNode* node) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (node->getShowBoundingBox()) node->_addBoundingBoxToQueue(getRenderQueue());
#pragma GCC diagnostic pop
    const Ogre::AxisAlignedBox& box = NodeWorldBox(node);
    Ogre::Camera* camera = GetCameraInProgress();
    if (camera && !camera->isVisible(box)) return;
    int mode = node->GetMode();
    if (mode != 0 && IsOccluded(m_occluders, box, ToOgreValue(cameraNode->GetWorldPosition()), m_minimumOccluderWidth,
                                m_minimumOccluderDepth)) {
        ++m_statistics[NodesOccluded];
        return;
    }
    if (NodeHasObjects(node)) {
        ++m_statistics[NodesQueued];
        ++m_statistics[QueuedMode0 + mode];
        if (camera)
            for (Ogre::MovableObject* object : node->getAttachedObjects()) object->_notifyCurrentCamera(camera);
        node->AddToRenderQueue(getRenderQueue());
    }
    if (NodeIsLeaf(node)) return;
    for (SceneGraphNode* child : node->GetChildren())
        if (child->IsVisible() && static_cast<unsigned>(child->GetDetailLevel()) <= m_sceneDetail)
            Visit(cameraNode, child);
}

bool CorventOcclusionSceneManager::IsOccluded(const OccluderMap& occluders, const Ogre::AxisAlignedBox& box,
                                              const Ogre::Vector3& eye, float minimumWidth, float minimumDepth) {
    if (box.isNull()) return false;
    const Ogre::AxisAlignedBox::Corners corners = box.getAllCorners();
    const Ogre::Vector3& low = box.getMinimum();
    const Ogre::Vector3& high = box.getMaximum();
    for (auto level = occluders.rbegin(); level != occluders.rend(); ++level) {
        float y = level->first;
        if (y < eye.y && high.y >= y) return false;
        if (y > eye.y && y >= low.y) return false;
        for (const Rectangle& r : level->second) {
            if (r.maxX - r.minX < minimumWidth && r.maxZ - r.minZ < minimumDepth) continue;
            Ogre::Vector3 a(r.minX, y, r.minZ), b(r.minX, y, r.maxZ), c(r.maxX, y, r.minZ), d(r.maxX, y, r.maxZ);
            Ogre::Plane planes[5] = {Ogre::Plane(a, b, d), Ogre::Plane(eye, b, d), Ogre::Plane(eye, d, c),
                                     Ogre::Plane(eye, a, b), Ogre::Plane(eye, c, a)};
            for (int i = 1; i < 5; ++i) planes[i].d *= 1.0001f;
            planes[0].d += 0.0001f;
            bool hidden = true;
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

} // namespace Tarnwick::Graphics
