#pragma once
#include <OGRE/OgreCommon.h>
#include <OGRE/OgreVector.h>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Graphics/GroupNode.h"
#include "Graphics/ImpostorQuadTree.h"
#include "Graphics/ImpostorSetNode.h"

namespace Tarnwick::Graphics {

class CameraNode;
class Mesh;
class RenderTextureHolder;

// A group of distant copies of a few meshes drawn as camera-facing
// billboards. Each distinct mesh is drawn once by a private camera into a
// shared texture, seen as the player's camera sees it; the texture is drawn
// again only when that camera has turned past the group's threshold.
class ImpostorGroupNode : public GroupNode {
public:
    static constexpr int DefaultMaxImpostorSize = 256;
    static constexpr int DefaultMaxTextureSize = 2048;
    static constexpr float DefaultThreshold = 0.9961f;

    ImpostorGroupNode(int maxImpostorSize = DefaultMaxImpostorSize, int maxTextureSize = DefaultMaxTextureSize,
                      float threshold = DefaultThreshold);
    ~ImpostorGroupNode() override;

    void Rebuild() override;
    void Unbatch() override;
    // Every frame: turns the pictures to the player's view once it has turned enough.
    virtual void UpdateImpostor();

    bool HasObjects() override { return true; }
    std::string GetDescription() override { return "group: impostor"; }

    // The atlas's width and height. Without render-to-texture the atlas is
    // drawn in the window and must fit it; no side goes below 1.
    static std::pair<int, int> AtlasSize(int maxTextureSize, int maxImpostorSize, int minimumDepth, bool twoColumns,
                                         bool renderToTexture, int windowWidth, int windowHeight);

    int GetMaxImpostorSize() const { return m_maxImpostorSize; }
    int GetMaxTextureSize() const { return m_maxTextureSize; }
    float GetThreshold() const { return m_threshold; }
    ImpostorSetNode& GetImpostorSet() { return m_set; }
    const std::map<std::string, uint16_t>& GetMeshIndices() const { return m_meshIndices; }
    const std::vector<Ogre::FloatRect>& GetTextureRectangles() const { return m_rectangles; }
    const std::list<std::unique_ptr<SceneGraphNode>>& GetHolders() const { return m_holders; }
    const ImpostorQuadTree& GetPackingTree() const { return m_tree; }
    CameraNode* GetImpostorCamera() const { return m_camera.get(); }
    RenderTextureHolder* GetAtlas() const { return m_atlas.get(); }
    std::pair<int, int> GetAtlasSize() const { return m_atlasSize; }

protected:
    void Collect(SceneGraphNode* node);
    void BuildAtlas();
    void Layout(const ImpostorQuadTree::Node& node, int x, int y, int width, int cellHeight, int atlasWidth,
                int atlasHeight);
    std::string MaterialName();

    ImpostorSetNode m_set;
    std::map<std::string, uint16_t> m_meshIndices;
    std::vector<Ogre::FloatRect> m_rectangles;
    std::map<std::string, Ogre::Vector3> m_centres;
    ImpostorQuadTree m_tree;
    int m_maxImpostorSize;
    int m_maxTextureSize;
    float m_threshold;
    std::list<std::unique_ptr<Mesh>> m_meshes;
    std::list<std::unique_ptr<SceneGraphNode>> m_holders;
    std::unique_ptr<RenderTextureHolder> m_atlas;
    std::unique_ptr<CameraNode> m_camera;
    Ogre::Vector3 m_lastDirection;
    bool m_refreshed;
    std::pair<int, int> m_atlasSize;
};

} // namespace Tarnwick::Graphics
