/*
 * Draws many copies of a few meshes as billboards sharing one texture. Rebuild walks the unbatched
 * children: Collect gives each shown entity a billboard and each distinct mesh one centred picture
 * under a private camera, BuildAtlas sizes the texture from the packing tree, and Layout turns
 * tree cells into picture positions and texture rectangles. UpdateImpostor later turns the
 * pictures and asks for a new drawing once the player's view has moved enough. A mesh's index ties
 * its billboards to its rectangle, so m_meshIndices and m_rectangles must grow together. Unbatch
 * takes it all down and also runs first in Rebuild.
 */
#include "Graphics/ImpostorGroupNode.h"
#include <OGRE/OgreBillboard.h>
#include <OGRE/OgreBillboardSet.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/OgreViewport.h>
#include <algorithm>
#include <cmath>
#include "Graphics/BatchedHolder.h"
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/Mesh.h"
#include "Graphics/RenderTextureHolder.h"
#include "Graphics/UnbatchedHolder.h"
#include "Tools/ExceptionLog.h"

namespace Tarnwick::Graphics {

namespace {
const char* const MaterialGroup = "Mutable";
// The cosine-like margin a turn must pass before the pictures are drawn again.
constexpr float TurnMargin = 0.0001f;

// Local transforms are enough here, because both holders hang under the same group.
void CopyPlacement(Ogre::SceneNode& to, const Ogre::SceneNode& from) {
    to.setScale(from.getScale());
    to.setOrientation(from.getOrientation());
    to.setPosition(from.getPosition());
}

// An entity that the node shows: what a copy looks like.
Ogre::Entity* ShownEntity(SceneGraphNode* node) {
    Ogre::MovableObject* object = node->GetMovableObject();
    if (!object || object->getMovableType() != "Entity" || object->getParentSceneNode() != node) return nullptr;
    return static_cast<Ogre::Entity*>(object);
}
} // namespace

ImpostorGroupNode::ImpostorGroupNode(int maxImpostorSize, int maxTextureSize, float threshold)
    : m_maxImpostorSize(maxImpostorSize), m_maxTextureSize(maxTextureSize), m_threshold(threshold),
      m_lastDirection(Ogre::Vector3::ZERO), m_refreshed(false), m_atlasSize(0, 0) {
    m_typeText = "group_impostor";
}

// Unbatch runs while the members it clears still exist, and a virtual call made from here reaches
// this class's own version.
ImpostorGroupNode::~ImpostorGroupNode() {
    Unbatch();
    NotifyChanged(false);
    m_camera.reset();
    m_atlas.reset();
}

std::string ImpostorGroupNode::MaterialName() { return "ImpostorMat" + getName(); }

// The order matters: Unbatch drops the last build, the camera must exist before Collect hangs
// pictures under it, and the billboards are complete before ShowForm swaps them in.
void ImpostorGroupNode::Rebuild() {
    Unbatch();
    m_camera = std::make_unique<CameraNode>("CameraRTT" + getName(), "", 0);
    m_batched->AddChild(&m_set);
    CopyPlacement(*m_batched, *m_unbatched);
    m_unbatched->_update(true, true);
    Collect(m_unbatched.get());
    BuildAtlas();
    ShowForm(true);
    Engine::GetInstance().AddImpostorGroup(this);
}

// Hidden copies get their billboards too.
void ImpostorGroupNode::Collect(SceneGraphNode* node) {
    Ogre::BillboardSet* set = m_set.GetBillboardSet();
    if (Ogre::Entity* entity = ShownEntity(node); entity && set) {
        const float size = ImpostorQuadTree::Size(node);
        const std::string mesh = entity->getMesh()->getName();
        auto known = m_meshIndices.find(mesh);
        // The index is the map's size before the insertion, so meshes get 0, 1, 2 and so on,
        // matching their places in m_rectangles. 65535 is the last index that fits 16 bits; copies
        // of a further mesh get no billboard.
        if (known == m_meshIndices.end() && m_meshIndices.size() <= UINT16_MAX) {
            auto holder = std::make_unique<SceneGraphNode>();
            auto picture = std::make_unique<Mesh>();
            picture->SetMesh(mesh);
            m_camera->AddChild(holder.get());
            holder->AddChild(picture.get());
            // Read before the picture is shifted; moving the picture by the negative centre lets
            // its holder later turn and scale it about its middle.
            const CornerBox box = picture->GetWorldBoundingBox();
            const Ogre::Vector3 centre = (ToOgreValue(box.minimum) + ToOgreValue(box.maximum)) / 2;
            picture->SetPosition(FromOgreValue(-centre));
            m_centres[mesh] = centre;
            // The tree measures the holder's box, so the picture must already hang under it. A
            // mesh without size gets no cell but keeps its index, and its rectangle stays all
            // zero.
            m_tree.Insert(holder.get());
            known = m_meshIndices.emplace(mesh, static_cast<uint16_t>(m_meshIndices.size())).first;
            m_rectangles.emplace_back(0, 0, 0, 0);
            m_holders.push_back(std::move(holder));
            m_meshes.push_back(std::move(picture));
        }
        if (known != m_meshIndices.end()) {
            // The placement is taken relative to the unbatched holder, because the batched holder
            // carries the same placement itself and would otherwise apply it twice.
            const Ogre::Affine3 transform = m_unbatched->_getFullTransform().inverse() * node->_getFullTransform();
            Ogre::Billboard* billboard =
                set->createBillboard(transform.getTrans() + m_centres[mesh], Ogre::ColourValue::White);
            billboard->setDimensions(size, size);
            billboard->setTexcoordIndex(known->second);
            // OGRE pads the set's bounds by the default size, so that size has to reach the
            // largest copy, or the set could be culled with a billboard still in view.
            if (size > set->getDefaultWidth()) set->setDefaultDimensions(size, size);
        }
    }
    for (SceneGraphNode* child : node->GetChildren()) Collect(child);
}

// For limits 2048 and 256 and depth 3 the width is min(2048, 768) = 768, and with two columns the
// height is 384. Drawn in a 640 by 480 window, the width is quartered to 192 while the height
// already fits: each side shrinks on its own.
std::pair<int, int> ImpostorGroupNode::AtlasSize(int maxTextureSize, int maxImpostorSize, int minimumDepth,
                                                 bool twoColumns, bool renderToTexture, int windowWidth,
                                                 int windowHeight) {
    long width = std::min<long>(maxTextureSize, static_cast<long>(maxImpostorSize) * minimumDepth);
    long height = twoColumns ? width / 2 : width;
    if (!renderToTexture) {
        // Quartered until it fits the window, but never down to nothing.
        while (width > windowWidth && width / 4 >= 1) width /= 4;
        while (height > windowHeight && height / 4 >= 1) height /= 4;
    }
    return {static_cast<int>(std::max(width, 1L)), static_cast<int>(std::max(height, 1L))};
}

void ImpostorGroupNode::BuildAtlas() {
    const ImpostorQuadTree::Node* root = m_tree.GetRoot();
    const int depth = m_tree.MinimumDepth();
    Ogre::BillboardSet* set = m_set.GetBillboardSet();
    if (!root || depth == 0 || !set) return; // nothing to picture
    Engine& engine = Engine::GetInstance();
    Ogre::RenderWindow* window = engine.GetRenderWindow();
    const bool renderToTexture = !window || (engine.GetCapabilities() & Engine::RenderToTexture);
    // Layout puts the first two children side by side in one row, so a root cut into just two
    // needs only half the height.
    const bool twoColumns = !root->holder && root->children.size() == 2;
    m_atlasSize = AtlasSize(m_maxTextureSize, m_maxImpostorSize, depth, twoColumns, renderToTexture,
                            window ? static_cast<int>(window->getWidth()) : 0,
                            window ? static_cast<int>(window->getHeight()) : 0);
    const auto [width, height] = m_atlasSize;

    m_atlas.reset();
    // Without a render system (headless) there is nothing to draw into.
    if (Ogre::TextureManager::getSingletonPtr()) {
        // A failure is logged and leaves m_atlas null; the material then gets no texture unit and
        // the camera no render target, but the build goes on.
        try {
            auto atlas = std::make_unique<RenderTextureHolder>();
            atlas->Create(static_cast<unsigned>(width), static_cast<unsigned>(height), "ImpostorRTT" + getName());
            m_atlas = std::move(atlas);
        } catch (const Ogre::Exception& e) {
            ExceptionLog::GetInstance().Trace("No impostor atlas for " + getName() + ": " + e.getDescription());
        }
    }

    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(MaterialGroup)) groups.createResourceGroup(MaterialGroup);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists(MaterialName(), MaterialGroup)) materials.remove(MaterialName(), MaterialGroup);
    Ogre::MaterialPtr material = materials.create(MaterialName(), MaterialGroup);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    pass->setDepthWriteEnabled(false);
    // The pictures are drawn lit already.
    pass->setLightingEnabled(false);
    if (m_atlas) {
        Ogre::TextureUnitState* unit = pass->createTextureUnitState();
        unit->setTexture(m_atlas->GetTexture());
        unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
    }
    set->setMaterial(material);

    Ogre::Camera* camera = m_camera->GetOgreCamera();
    if (m_atlas) {
        m_camera->SetRenderTarget(m_atlas.get());
        Ogre::Viewport* viewport = m_camera->GetViewport();
        viewport->setOverlaysEnabled(false);
        viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        // Zero alpha keeps the space around each mesh see-through when the billboard is blended.
        viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 0, 0));
    }
    camera->setAspectRatio(static_cast<float>(width) / static_cast<float>(height));
    // One world unit per texel in the plane z = 0, where the pictures stand.
    const float distance = static_cast<float>(height) / (2 * std::tan(camera->getFOVy().valueRadians() / 2));
    // With a height of 512 and a 90 degree field of view the distance is 512 / (2 * 1) = 256, and
    // the clip planes stand at 128 and 384.
    m_camera->SetPosition(Point3(0, 0, distance));
    camera->setNearClipDistance(distance * 0.5f);
    camera->setFarClipDistance(distance * 1.5f);
    m_camera->Hide(); // drawn on request only
    // The root cell is square even when the atlas is half as high. It starts at the lower left
    // corner, as the origin is the atlas's middle.
    Layout(*root, -width / 2, -height / 2, width, width, width, height);
    set->setTextureCoords(m_rectangles);
    set->_updateBounds();
}

void ImpostorGroupNode::Layout(const ImpostorQuadTree::Node& node, int x, int y, int width, int cellHeight,
                               int atlasWidth, int atlasHeight) {
    if (atlasWidth <= 0 || atlasHeight <= 0) return;
    if (node.holder && node.size > 0) {
        // The size is a box diagonal, so scaling it to the cell's width leaves the mesh room to
        // turn without growing past its cell.
        const float scale = static_cast<float>(width) / node.size;
        node.holder->setScale(scale, scale, scale);
        node.holder->setPosition(static_cast<float>(x + width / 2), static_cast<float>(y + cellHeight / 2), 0);
        if (!node.holder->GetChildren().empty()) {
            auto* picture = dynamic_cast<Mesh*>(*node.holder->GetChildren().begin());
            auto index = picture ? m_meshIndices.find(picture->GetMeshName()) : m_meshIndices.end();
            if (index != m_meshIndices.end()) {
                // World y grows upwards but texture v downwards, hence the flipped sign. In a 512
                // by 512 atlas the root's second child has x = 0, y = -256 and width 256: left is
                // 0.5, right 1, bottom 1 and top 0.5.
                const float left = static_cast<float>(x + atlasWidth / 2) / static_cast<float>(atlasWidth);
                const float right = left + static_cast<float>(width) / static_cast<float>(atlasWidth);
                const float bottom = static_cast<float>(atlasHeight / 2 - y) / static_cast<float>(atlasHeight);
                const float top = bottom - static_cast<float>(cellHeight) / static_cast<float>(atlasHeight);
                m_rectangles[index->second] = Ogre::FloatRect(left, top, right, bottom);
            }
        }
    }
    for (size_t i = 0; i < node.children.size() && i < 4; ++i)
        Layout(*node.children[i], i % 2 ? x + width / 2 : x, i < 2 ? y : y + cellHeight / 2, width / 2, cellHeight / 2,
               atlasWidth, atlasHeight);
}

void ImpostorGroupNode::UpdateImpostor() {
    if (!IsBatchedFormShown() || !m_camera) return;
    CameraNode* player = GetCamera();
    if (!player) return;
    const Ogre::Vector3 direction = ToOgreValue(player->GetDirection());
    // The opposite direction gives a negative product, so with a non-negative threshold the first
    // call after a build passes the test below.
    if (!m_refreshed) m_lastDirection = -direction;
    // For unit vectors the product is the cosine of the turn: the default 0.9961 plus the margin
    // is about 5 degrees, and smaller turns keep the old pictures.
    if (direction.dotProduct(m_lastDirection) > m_threshold + TurnMargin) return;
    m_lastDirection = direction;
    m_refreshed = true;
    if (IsVisible()) m_camera->RequestRender();
    // Each picture turns to face the impostor camera as the player's camera
    // sees its copies. The impostor camera's node takes the player's view, so
    // that the meshes stand in the scene's light as their copies do; what the
    // camera sees of them is the same.
    const Ogre::Quaternion orientation = player->GetOgreCamera()->getDerivedOrientation();
    m_camera->setOrientation(orientation);
    const Ogre::Quaternion view = orientation.Inverse();
    const Ogre::Vector3 eye = ToOgreValue(m_camera->GetPosition());
    for (const auto& holder : m_holders) {
        // v points from the picture to the eye, and right and up complete the axes facing it. For
        // a picture in the middle they are the plain x, y and z axes, so only the inverse view
        // remains, which the camera node's own orientation cancels.
        const Ogre::Vector3 v = (eye - holder->getPosition()).normalisedCopy();
        const Ogre::Vector3 right = (-v).crossProduct(Ogre::Vector3::UNIT_Y).normalisedCopy();
        const Ogre::Vector3 up = v.crossProduct(right);
        holder->setOrientation(Ogre::Quaternion(right, up, v) * view);
    }
}

// Also works on a group that was never built: the containers are then empty, and the form, camera
// and material are each checked first.
void ImpostorGroupNode::Unbatch() {
    for (const auto& mesh : m_meshes) mesh->ReleaseEntity();
    m_meshIndices.clear();
    m_rectangles.clear();
    m_centres.clear();
    m_meshes.clear();
    m_holders.clear();
    m_tree.Clear();
    if (IsBatchedFormShown()) {
        if (Ogre::BillboardSet* set = m_set.GetBillboardSet()) set->clear();
        m_batched->RemoveAllChildren();
        ShowForm(false);
    }
    // The camera must let go of the atlas before the atlas is destroyed below.
    if (m_camera) m_camera->SetRenderTarget(nullptr);
    // The material lets go of the atlas, so that the texture goes with its holder.
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (Ogre::ResourceGroupManager::getSingleton().resourceGroupExists(MaterialGroup) &&
        materials.resourceExists(MaterialName(), MaterialGroup)) {
        Ogre::MaterialPtr material = materials.getByName(MaterialName(), MaterialGroup);
        material->getTechnique(0)->getPass(0)->removeAllTextureUnitStates();
        materials.remove(MaterialName(), MaterialGroup);
    }
    m_atlas.reset();
    m_camera.reset();
    m_atlasSize = {0, 0};
    // New pictures need turning before they are first drawn.
    m_refreshed = false;
    Engine::GetInstance().RemoveImpostorGroup(this);
}

} // namespace Tarnwick::Graphics
