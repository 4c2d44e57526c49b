#pragma once
#include <OGRE/OgreMatrix4.h>
#include <OGRE/OgreRenderOperation.h>
#include <OGRE/OgreSimpleRenderable.h>
#include <vector>

namespace Tarnwick::Graphics {

// Many pieces of one material merged into one renderable that owns its
// geometry: one draw instead of one per piece. Buffers are sized in powers of
// two and written once, without a shadow copy.
class BatchRenderable : public Ogre::SimpleRenderable {
public:
    // One piece to merge: the geometry of a sub-entity and the transform that
    // takes its vertices into the batch's space.
    struct Piece {
        Piece();
        Ogre::RenderOperation operation;
        Ogre::Matrix4 transform;
    };
    // Index counts and vertex counts above this need 32-bit indices.
    static constexpr size_t MaxShortIndex = 65535;

    BatchRenderable();
    ~BatchRenderable() override;
    BatchRenderable(const BatchRenderable&) = delete;
    BatchRenderable& operator=(const BatchRenderable&) = delete;

    void Init(Ogre::RenderOperation::OperationType type, bool indexed, const Ogre::VertexDeclaration* declaration);
    // Sets the counts, growing or shrinking the buffers to the next power of
    // two and keeping what they hold.
    void Reserve(size_t vertexCount, size_t indexCount);
    // Adds the pieces after what the batch holds. A piece that does not fit (no
    // vertices, another operation, index use or vertex layout) refuses the
    // whole list and changes nothing.
    bool Append(const std::vector<Piece>& pieces);

    Ogre::Real getSquaredViewDepth(const Ogre::Camera* camera) const override;
    Ogre::Real getBoundingRadius() const override;
    const Ogre::String& getMovableType() const override;

    size_t GetVertexCapacity() const { return m_vertexCapacity; }
    size_t GetIndexCapacity() const { return m_indexCapacity; }
    const Ogre::RenderOperation& GetRenderOperation() const { return mRenderOp; }

    // The smallest power of two, at least 1, that holds the count.
    static size_t Capacity(size_t current, size_t count);

private:
    bool Fits(const Ogre::RenderOperation& operation, const Ogre::RenderOperation& reference) const;
    void CopyVertices(const std::vector<Piece>& pieces, size_t firstVertex, size_t vertexCount);
    void CopyIndices(const std::vector<Piece>& pieces, size_t firstVertex, size_t firstIndex, size_t indexCount);

    size_t m_vertexCapacity;
    size_t m_indexCapacity;
    Ogre::Vector3 m_minimum;
    Ogre::Vector3 m_maximum;
};

} // namespace Tarnwick::Graphics
