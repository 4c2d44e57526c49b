#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Graphics/SceneGraphNode.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelItem.h"

namespace Tarnwick::Graphics {

// A scene read from a scene file (a level's scenery): GROUP, ENTITY, LIGHT and
// INCLUDE elements make groups, meshes, lights and nested scene files, nested
// as their elements are. The node owns every node its file made.
class SceneFileNode : public SceneGraphNode, public ZobrelItem {
public:
    // Scene files include each other at most this deep.
    static constexpr size_t MaxIncludeDepth = 32;

    // Reads the file at once, found through the search folders. A fault in the
    // file names it with the line and column, and the element and attribute
    // where it can; a fault in an included file names that file.
    explicit SceneFileNode(const std::string& fileName);
    ~SceneFileNode() override;

    // Shows or hides the mesh "Levels/<name>.mesh"; a name without mesh does nothing.
    void SetMeshVisible(const std::string& name, bool visible);
    // Dismantles the scene and lets go of its nodes.
    void RemoveAllChildren() override;
    std::string GetDescription() override { return "scene: " + m_fileName; }
    void End(Zobrel::Element& element, Zobrel::AttributeMap& attributes, const std::string& text,
             const std::wstring& wideText) override;

    const std::string& GetFileName() const { return m_fileName; }
    // The lights of the file and of the files it includes, which number them on.
    int GetLightCount() const { return m_lightCounter; }
    const std::vector<std::shared_ptr<SceneGraphNode>>& GetOwnedNodes() const { return m_ownedNodes; }
    // The ENTITY node of each mesh name, the last one read.
    const std::map<std::string, SceneGraphNode*>& GetMeshTable() const { return m_meshTable; }

private:
    SceneFileNode(const std::string& fileName, SceneFileNode* includer);
    void Read();
    void ReleaseNodes();
    SceneFileNode& Outermost();
    void Place(const std::shared_ptr<SceneGraphNode>& node, const Zobrel::AttributeMap& attributes);

    ZobrelItem* OnInclude(Zobrel::AttributeMap& attributes);
    ZobrelItem* OnGroup(Zobrel::AttributeMap& attributes);
    ZobrelItem* OnEntity(Zobrel::AttributeMap& attributes);
    ZobrelItem* OnLight(Zobrel::AttributeMap& attributes);
    template <ZobrelItem* (SceneFileNode::*Handle)(Zobrel::AttributeMap&)>
    static ZobrelItem* Dispatch(Zobrel* reader, ZobrelItem* parent, bool* deleteItem, Zobrel::AttributeMap& attributes);

    std::string m_fileName;
    int m_lightCounter;
    std::deque<SceneGraphNode*> m_groupStack;
    std::vector<std::shared_ptr<SceneGraphNode>> m_ownedNodes;
    std::map<std::string, SceneGraphNode*> m_meshTable;
    // While the file is read: the file that includes it, the file's resolved
    // path, and what the last element that failed said.
    SceneFileNode* m_includer;
    std::string m_path;
    std::string m_failure;
};

} // namespace Tarnwick::Graphics
