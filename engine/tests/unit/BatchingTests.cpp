// Static batching without a display: the merged renderables' buffers, index
// widths and vertex transform, and the batching group's forms, material
// batches and rebuild scheduling over the demo meshes.
#include <gtest/gtest.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreSceneManager.h>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>
#include "Graphics/BatchGroupNode.h"
#include "Graphics/BatchRenderable.h"
#include "Graphics/LightNode.h"
#include "Graphics/Mesh.h"
#include "Graphics/UnbatchedHolder.h"
#include "GraphicsHeadless.h"

using namespace Tarnwick::Graphics;

namespace {

using IndexType = Ogre::HardwareIndexBuffer::IndexType;

// Software geometry for the merged renderables: a vertex i is at (i, 2i, 3i)
// with normal (1, 0, 0) and texture coordinates (i, 0.5), optionally in a
// second buffer; indices count up from 0.
struct Geometry {
    // Builds one piece in hardware buffers without shadow copies. The defaults give 16-bit indices
    // and a single buffer with a stride of 32 bytes: 12 for the position, 12 for the normal and 8
    // for the texture coordinates.
    Geometry(size_t vertexCount, size_t indexCount, IndexType type = Ogre::HardwareIndexBuffer::IT_16BIT,
             bool normals = true, bool twoBuffers = false)
        : vertices(new Ogre::VertexData), indices(new Ogre::IndexData) {
        Ogre::HardwareBufferManager& manager = Ogre::HardwareBufferManager::getSingleton();
        Ogre::VertexDeclaration* declaration = vertices->vertexDeclaration;
        size_t offset = declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
        if (normals) offset += declaration->addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
        // The source index doubles as the index of the last buffer, so the loop that creates the
        // buffers runs once for 0 and twice for 1.
        const unsigned short uvSource = twoBuffers ? 1 : 0;
        // In a buffer of their own the coordinates start at offset 0. Otherwise they follow
        // whatever came before, at byte 24 with normals and at byte 12 without.
        declaration->addElement(uvSource, twoBuffers ? 0 : offset, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
        std::vector<float> first, second;
        for (size_t i = 0; i < vertexCount; ++i) {
            float f = static_cast<float>(i);
            first.insert(first.end(), {f, 2 * f, 3 * f});
            if (normals) first.insert(first.end(), {1, 0, 0});
            (twoBuffers ? second : first).insert((twoBuffers ? second : first).end(), {f, 0.5f});
        }
        for (unsigned short source = 0; source <= uvSource; ++source) {
            const std::vector<float>& data = source ? second : first;
            // The buffer has room for at least one vertex even when the count is 0. An empty
            // geometry thus still has its buffers bound, and only the counts set below tell that
            // it is empty.
            auto buffer =
                manager.createVertexBuffer(declaration->getVertexSize(source), std::max<size_t>(vertexCount, 1),
                                           Ogre::HardwareBuffer::HBU_STATIC, false);
            if (vertexCount) buffer->writeData(0, data.size() * sizeof(float), data.data());
            vertices->vertexBufferBinding->setBinding(source, buffer);
        }
        vertices->vertexCount = vertexCount;
        indices->indexBuffer =
            manager.createIndexBuffer(type, std::max<size_t>(indexCount, 1), Ogre::HardwareBuffer::HBU_STATIC, false);
        std::vector<uint32_t> wide(indexCount);
        // The numbers wrap at the vertex count, so a geometry may have more indices than vertices
        // and still stay in range: 4 vertices and 6 indices give 0, 1, 2, 3, 0, 1. Without
        // vertices each index is 0, which also avoids dividing by zero.
        for (size_t i = 0; i < indexCount; ++i) wide[i] = static_cast<uint32_t>(vertexCount ? i % vertexCount : 0);
        if (type == Ogre::HardwareIndexBuffer::IT_32BIT) {
            indices->indexBuffer->writeData(0, indexCount * 4, wide.data());
        } else {
            // The values are copied to the width of the buffer first, as writeData takes raw bytes
            // and converts nothing.
            std::vector<uint16_t> narrow(wide.begin(), wide.end());
            indices->indexBuffer->writeData(0, indexCount * 2, narrow.data());
        }
        indices->indexCount = indexCount;
    }
    // The piece holds plain pointers into this geometry, which must outlive its use. The rest of
    // the operation keeps Ogre's defaults, an indexed triangle list, and the refusal test changes
    // just those fields.
    BatchRenderable::Piece Piece(const Ogre::Matrix4& transform = Ogre::Matrix4::IDENTITY) const {
        BatchRenderable::Piece piece;
        piece.operation.vertexData = vertices.get();
        piece.operation.indexData = indices.get();
        piece.transform = transform;
        return piece;
    }
    std::unique_ptr<Ogre::VertexData> vertices;
    std::unique_ptr<Ogre::IndexData> indices;
};

// Reads the indices back as 32-bit values whatever the buffer's width, so that tests compare one
// type. The length is the used count, not the capacity. The batch must hold something already,
// since its index data is dereferenced unchecked.
std::vector<uint32_t> Indices(const BatchRenderable& batch) {
    const Ogre::IndexData* data = batch.GetRenderOperation().indexData;
    std::vector<uint32_t> out(data->indexCount);
    if (data->indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT) {
        data->indexBuffer->readData(0, out.size() * 4, out.data());
    } else {
        std::vector<uint16_t> narrow(out.size());
        data->indexBuffer->readData(0, narrow.size() * 2, narrow.data());
        out.assign(narrow.begin(), narrow.end());
    }
    return out;
}

// Reads one vertex buffer back as a flat run of floats, which works because the layouts here
// consist of floats only. Seven vertices of 32 bytes give 56 floats; as with the indices, spare
// capacity is left out.
std::vector<float> Floats(const BatchRenderable& batch, unsigned short source) {
    const Ogre::VertexData* data = batch.GetRenderOperation().vertexData;
    const auto& buffer = data->vertexBufferBinding->getBuffer(source);
    std::vector<float> out(data->vertexCount * buffer->getVertexSize() / sizeof(float));
    buffer->readData(0, out.size() * sizeof(float), out.data());
    return out;
}

struct BatchFixture : ::testing::Test {
    // Called for its effect, the result being dropped: Geometry asks for the hardware buffer
    // manager's singleton, which has to exist before a test body runs.
    BatchFixture() { GraphicsHeadless::Engine(); }
};

} // namespace

TEST_F(BatchFixture, CapacitiesArePowersOfTwoThatGrowAndShrinkWithTheCount) {
    struct Case {
        size_t current, count, capacity;
    } const cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 3, 4}, {4, 5, 8}, {8, 9, 16}, {16, 3, 4}, {16, 16, 16}, {1, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(BatchRenderable::Capacity(c.current, c.count), c.capacity) << c.count;

    Geometry shape(3, 3);
    BatchRenderable batch;
    // Gives the batch contents first, so that the two resizes below have something to carry over.
    ASSERT_TRUE(batch.Append({shape.Piece()}));
    batch.Reserve(9, 9);
    EXPECT_EQ(batch.GetVertexCapacity(), 16u);
    // Shrinks to 4, the next power of two above the three vertices and three indices in use.
    batch.Reserve(3, 3);
    EXPECT_EQ(batch.GetVertexCapacity(), 4u);
    EXPECT_EQ(batch.GetIndexCapacity(), 4u);
    EXPECT_EQ(Indices(batch), (std::vector<uint32_t>{0, 1, 2})) << "what the buffers held survives resizing";
}

// 16-bit indices reach vertex 65,535 at most: the width follows the vertex count too.
TEST_F(BatchFixture, IndicesAre32BitOnceTheVerticesOrTheIndicesPass65535) {
    struct Case {
        size_t vertices, indices;
        IndexType type;
    } const cases[] = {
        {100, 300, Ogre::HardwareIndexBuffer::IT_16BIT},   {65535, 65535, Ogre::HardwareIndexBuffer::IT_16BIT},
        {65536, 12, Ogre::HardwareIndexBuffer::IT_32BIT},  {70000, 300, Ogre::HardwareIndexBuffer::IT_32BIT},
        {100, 70000, Ogre::HardwareIndexBuffer::IT_32BIT},
    };
    Geometry shape(3, 3);
    for (const Case& c : cases) {
        // A new batch for each case, so that no width or capacity is carried over from the case
        // before.
        BatchRenderable batch;
        ASSERT_TRUE(batch.Append({shape.Piece()}));
        // Reserving is enough to choose the width; the batch still holds only three vertices.
        batch.Reserve(c.vertices, c.indices);
        EXPECT_EQ(batch.GetRenderOperation().indexData->indexBuffer->getType(), c.type)
            << c.vertices << " " << c.indices;
    }

    // Two pieces whose merged vertex numbers pass the 16-bit range with few indices.
    Geometry big(60000, 3), small(10000, 10000);
    BatchRenderable merged;
    ASSERT_TRUE(merged.Append({big.Piece(), small.Piece()}));
    EXPECT_EQ(merged.GetRenderOperation().indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_32BIT);
    std::vector<uint32_t> indices = Indices(merged);
    ASSERT_EQ(indices.size(), 10003u);
    // The small piece's last index is 9,999 and 60,000 vertices stand before it, which makes
    // 69,999. Cut to 16 bits it would read 4,463.
    EXPECT_EQ(indices.back(), 69999u);
}

TEST_F(BatchFixture, MergedPiecesAreTransformedAndTheirIndicesFollowTheirVertices) {
    // Into a 16-bit batch: 32-bit source indices are narrowed, not left unwritten.
    Geometry first(4, 6), wide(3, 3, Ogre::HardwareIndexBuffer::IT_32BIT);
    Ogre::Matrix4 move;
    // Ogre applies the scale first, then the rotation, then the move. Vertex (2, 4, 6) becomes (4,
    // 8, 12), a quarter turn about Y makes it (12, 8, -4), and the move ends at (22, 8, -4).
    move.makeTransform(Ogre::Vector3(10, 0, 0), Ogre::Vector3(2, 2, 2),
                       Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y));
    BatchRenderable batch;
    ASSERT_TRUE(batch.Append({first.Piece()}));
    ASSERT_TRUE(batch.Append({wide.Piece(move)})) << "a second list goes after the first";
    EXPECT_EQ(batch.GetRenderOperation().indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_16BIT);
    // The second piece's 0, 1, 2 are raised by the four vertices already in the batch and become
    // 4, 5, 6.
    EXPECT_EQ(Indices(batch), (std::vector<uint32_t>{0, 1, 2, 3, 0, 1, 4, 5, 6}));
    EXPECT_EQ(batch.GetRenderOperation().vertexData->vertexCount, 7u);

    std::vector<float> v = Floats(batch, 0);
    // The stride is counted in floats: three for the position, three for the normal, two for the
    // texture coordinates. The moved piece starts at vertex 4, so its vertex 2 is number 6 and
    // begins at float 48.
    const size_t stride = 8, last = 6 * stride; // vertex 2 of the moved piece: (2, 4, 6)
    EXPECT_NEAR(v[last + 0], 10 + 2 * 6, 1e-4) << "position: rotated, scaled, moved";
    EXPECT_NEAR(v[last + 1], 8, 1e-4);
    EXPECT_NEAR(v[last + 2], -2 * 2, 1e-4);
    // The normal (1, 0, 0) is doubled by the scale and turned onto -Z. It keeps the length 2, as
    // merging does not normalise it.
    EXPECT_NEAR(v[last + 5], -2, 1e-4) << "normal: turned and scaled, not moved";
    EXPECT_NEAR(v[last + 3], 0, 1e-4);
    EXPECT_EQ(v[last + 6], 2) << "texture coordinates as they were";
    EXPECT_EQ(v[last + 7], 0.5f);
    const Ogre::AxisAlignedBox& box = batch.getBoundingBox();
    // The box spans both pieces after their transforms. The unmoved one reaches from the origin to
    // (3, 6, 9) and the moved one from (10, 0, 0) to (22, 8, -4), so the least z comes from the
    // second and the greatest from the first.
    EXPECT_TRUE(box.getMinimum().positionEquals(Ogre::Vector3(0, 0, -4), 1e-4f)) << box;
    EXPECT_TRUE(box.getMaximum().positionEquals(Ogre::Vector3(22, 8, 9), 1e-4f)) << box;
    // The radius is measured from the batch's origin, not from the middle of the box; here the
    // maximum corner is the farthest one.
    EXPECT_NEAR(batch.getBoundingRadius(), box.getMaximum().length(), 1e-4);

    // A second buffer of texture coordinates is merged as well.
    Geometry a(2, 3, Ogre::HardwareIndexBuffer::IT_16BIT, true, true),
        b(3, 3, Ogre::HardwareIndexBuffer::IT_16BIT, true, true);
    BatchRenderable split;
    ASSERT_TRUE(split.Append({a.Piece(), b.Piece()}));
    // Each source is joined separately in piece order: two coordinate pairs from the first piece,
    // then three from the second, unshifted.
    EXPECT_EQ(Floats(split, 1), (std::vector<float>{0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 2, 0.5f}));
}

TEST_F(BatchFixture, APieceThatDoesNotFitRefusesTheWholeListAndChangesNothing) {
    Geometry plain(3, 3), noNormals(3, 3, Ogre::HardwareIndexBuffer::IT_16BIT, false), empty(0, 0);
    {
        BatchRenderable batch;
        // The first piece would fit by itself. That no vertex data exists afterwards shows that
        // the list is checked before anything is built.
        EXPECT_FALSE(batch.Append({plain.Piece(), noNormals.Piece()})) << "another vertex layout";
        EXPECT_EQ(batch.GetRenderOperation().vertexData, nullptr);
    }
    {
        BatchRenderable batch;
        // This piece has the same layout as the plain one, so its zero counts are what gets it
        // refused.
        EXPECT_FALSE(batch.Append({empty.Piece(), plain.Piece()})) << "the first piece is checked too";
        EXPECT_EQ(batch.GetRenderOperation().vertexData, nullptr);
    }
    {
        BatchRenderable batch;
        // The batch is filled this time, to show that a refusal also leaves earlier contents
        // alone.
        ASSERT_TRUE(batch.Append({plain.Piece()}));
        BatchRenderable::Piece strip = plain.Piece();
        strip.operation.operationType = Ogre::RenderOperation::OT_TRIANGLE_STRIP;
        BatchRenderable::Piece unindexed = plain.Piece();
        unindexed.operation.useIndexes = false;
        // A good piece stands before the bad one: had it been merged before the refusal, the
        // counts below would be 6 instead of 3.
        EXPECT_FALSE(batch.Append({plain.Piece(), strip}));
        EXPECT_FALSE(batch.Append({unindexed}));
        EXPECT_EQ(batch.GetRenderOperation().vertexData->vertexCount, 3u);
        EXPECT_EQ(batch.GetRenderOperation().indexData->indexCount, 3u);
    }
}

namespace {

// Stands in as a group's parent and counts the notices that reach it. It does not call the base
// class, so a notice ends here.
class ListeningNode : public SceneGraphNode {
public:
    void NotifyChanged(bool) override { ++notices; }
    int notices = 0;
};

struct GroupFixture : BatchFixture {
    // Members are destroyed in reverse order, so this scope, declared first, outlasts the meshes.
    GraphicsHeadless::EntityPoolScope pool;
    GroupFixture() {
        GraphicsHeadless::DemoMeshes();
        GraphicsHeadless::DemoMaterials();
    }
    ~GroupFixture() override {
        // Runs before any member is destroyed, so the entities are released while both the meshes
        // and the pool scope still exist.
        for (auto& mesh : meshes) mesh->ReleaseEntity();
    }
    // Creates a mesh, places it and hangs it below the parent. The fixture owns it and the
    // returned pointer is only borrowed. As the vector holds pointers, the mesh keeps its address
    // when later ones are added.
    Mesh* Add(SceneGraphNode& parent, const std::string& name, const Point3& at = Point3(0, 0, 0)) {
        meshes.push_back(std::make_unique<Mesh>());
        EXPECT_TRUE(meshes.back()->SetMesh(name)) << name;
        meshes.back()->SetPosition(at);
        parent.AddChild(meshes.back().get());
        return meshes.back().get();
    }
    // A frame event of 0.02 seconds, for driving the engine's frame start by hand.
    Ogre::FrameEvent Frame() {
        Ogre::FrameEvent event;
        event.timeSinceLastEvent = event.timeSinceLastFrame = 0.02f;
        return event;
    }
    Engine& engine = GraphicsHeadless::Engine();
    std::vector<std::unique_ptr<Mesh>> meshes;
};

} // namespace

TEST_F(GroupFixture, VisibleMeshesBecomeOneRenderablePerMaterial) {
    BatchGroupNode group;
    for (float x : {-40.0f, 0.0f, 100.0f}) Add(group, "Box.mesh", Point3(x, 0, 0));
    Add(group, "LegoWindowX.mesh"); // wall and glass
    SceneGraphNode shelf;
    group.AddChild(&shelf);
    Add(shelf, "Box.mesh", Point3(0, 50, 0))->Hide(); // hidden: left out, and so is what it holds
    // The mesh just hidden is the parent here. The reference is to the mesh itself, not to its
    // slot in the vector, so it survives the push_back inside Add.
    Add(*meshes.back(), "Box.mesh");
    LightNode lamp;
    ASSERT_TRUE(lamp.CreateLight("batched lamp", LightNode::Point));
    // A light adds no batch: the count below stays at the three mesh materials.
    group.AddChild(&lamp);
    group.SetPosition(Point3(1000, 0, 0)); // the batch is in the group's own space

    group.Rebuild();
    EXPECT_TRUE(group.IsBatchedFormShown());
    const auto& batches = group.GetBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(group.GetBatchedHolder().getAttachedObjects().size(), 3u) << "one renderable per material";
    const BatchRenderable& crates = *batches.at("Demo/Crate");
    // Three visible boxes of 24 vertices give 72; with the two that are left out it would be 120.
    EXPECT_EQ(crates.GetRenderOperation().vertexData->vertexCount, 3 * 24u);
    EXPECT_EQ(crates.GetRenderOperation().indexData->indexCount, 3 * 36u);
    EXPECT_EQ(crates.GetRenderOperation().vertexData->vertexBufferBinding->getBufferCount(), 2u)
        << "positions and texture coordinates";
    EXPECT_EQ(crates.getMaterial()->getName(), "Demo/Crate");
    // The outer boxes stand at x = -40 and x = 100 and reach 5 to each side. The group's own 1000
    // does not appear in the bounds.
    EXPECT_NEAR(crates.getBoundingBox().getMinimum().x, -45, 1e-3);
    EXPECT_NEAR(crates.getBoundingBox().getMaximum().x, 105, 1e-3);
    EXPECT_GT(batches.at("Demo/Wall")->GetRenderOperation().vertexData->vertexCount, 0u);
    EXPECT_GT(batches.at("Demo/Glass")->GetRenderOperation().vertexData->vertexCount, 0u);

    group.Unbatch();
    EXPECT_FALSE(group.IsBatchedFormShown());
    EXPECT_TRUE(group.GetBatches().empty());
    // Children added to the group hang below its holder, so that is the parent they report.
    EXPECT_EQ(meshes.front()->GetParent(), &group.GetUnbatchedHolder());
    // The lamp and the shelf were declared after the group and are destroyed before it, so they
    // are taken off first.
    group.RemoveAllChildren();
    shelf.RemoveAllChildren();
}

TEST_F(GroupFixture, ChangesBelowAGroupRebuildItOnceAtTheNextFrameStart) {
    ListeningNode parent;
    // On the heap, because the test deletes the group itself at the end.
    auto* group = new BatchGroupNode;
    parent.AddChild(group);
    group->NotifyChanged(true); // as a scene file does
    engine.frameStarted(Frame());
    // The group has no children yet, and the requested rebuild shows its batched form all the
    // same.
    ASSERT_TRUE(group->IsBatchedFormShown());
    for (int i = 0; i < 5; ++i) Add(*group, "Box.mesh", Point3(i * 20.0f, 0, 0));
    // Five additions leave a single entry, so the next frame start does one rebuild for all of
    // them.
    EXPECT_EQ(engine.GetGroupsToRebuild().count(group), 1u);
    engine.frameStarted(Frame());
    EXPECT_TRUE(engine.GetGroupsToRebuild().empty());
    EXPECT_EQ(group->GetBatches().at("Demo/Crate")->GetRenderOperation().vertexData->vertexCount, 5 * 24u);

    // Hiding a mesh below the group takes it out; hiding the group tells its parent only.
    meshes.back()->Hide();
    engine.frameStarted(Frame());
    EXPECT_EQ(group->GetBatches().at("Demo/Crate")->GetRenderOperation().vertexData->vertexCount, 4 * 24u);
    // Cleared because the steps so far may have sent notices too; just the one from hiding the
    // group is to be counted.
    parent.notices = 0;
    group->Hide();
    EXPECT_EQ(parent.notices, 1);
    EXPECT_TRUE(engine.GetGroupsToRebuild().empty());

    // While batched, the children's holder follows the group.
    UnbatchedHolder& holder = group->GetUnbatchedHolder();
    // The two calls differ by more than a capital. Ogre's getParent is null, as the holder is out
    // of the rendered tree while the batch stands in for it; the scene graph's GetParent still
    // names the group.
    EXPECT_EQ(holder.getParent(), nullptr);
    EXPECT_EQ(holder.GetParent(), group);
    group->SetPosition(Point3(0, 0, 300));
    // Without an Ogre parent no update reaches the holder, so it is called directly. The first
    // mesh was added at the origin, so its derived position equals the group's.
    holder._update(true, true);
    EXPECT_EQ(meshes.front()->_getDerivedPosition(), Ogre::Vector3(0, 0, 300));

    // Emptied, the group shows its real form again and asks for nothing.
    group->RemoveAllChildren();
    EXPECT_FALSE(group->IsBatchedFormShown());
    EXPECT_TRUE(engine.GetGroupsToRebuild().empty());
    // Changes the group once more, so that it is deleted with no frame start in between. The set
    // holds plain pointers, and one left behind would be used at the next rebuild.
    Add(*group, "Box.mesh");
    delete group;
    EXPECT_TRUE(engine.GetGroupsToRebuild().empty()) << "a group leaves the set when it dies";
}
