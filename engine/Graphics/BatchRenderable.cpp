/*
 * Copies the geometry of many pieces into one set of vertex and index buffers, with positions
 * already moved into the batch's space. Append checks the whole list, sets up the layout from the
 * first piece if the batch has none, has Reserve make room, and then copies vertices and indices
 * behind what is there. The counts in mRenderOp say how much is in use and the capacities how much
 * is allocated. Reserve must run before the copying, since it creates the buffers and sets the
 * counts.
 */
#include "Graphics/BatchRenderable.h"
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreMatrix3.h>
#include <OGRE/OgreNode.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Tarnwick::Graphics {

namespace {
// The binding sources the declaration uses, in order.
std::vector<unsigned short> Sources(const Ogre::VertexDeclaration* declaration) {
    std::vector<unsigned short> sources;
    // Several elements may share a source, which is listed once, so that its buffer is created and
    // copied once.
    for (const Ogre::VertexElement& element : declaration->getElements())
        if (std::find(sources.begin(), sources.end(), element.getSource()) == sources.end())
            sources.push_back(element.getSource());
    std::sort(sources.begin(), sources.end());
    return sources;
}

Ogre::Vector3 ReadVector(const unsigned char* at) {
    float f[3];
    // Copied by bytes because a vertex element may lie at any offset, and through floats because
    // Ogre's Real can be built as double while a FLOAT3 element holds floats.
    std::memcpy(f, at, sizeof f);
    return {f[0], f[1], f[2]};
}

void WriteVector(unsigned char* at, const Ogre::Vector3& v) {
    const float f[3] = {v.x, v.y, v.z};
    std::memcpy(at, f, sizeof f);
}

// Indices of a buffer, widened to 32 bits.
std::vector<uint32_t> ReadIndices(const Ogre::HardwareIndexBufferSharedPtr& buffer, size_t first, size_t count) {
    std::vector<uint32_t> indices(count);
    if (!count) return indices;
    if (buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT) {
        // The caller counts in indices but the buffer in bytes, hence the factor 4 here and 2 for
        // 16-bit indices.
        buffer->readData(first * 4, count * 4, indices.data());
    } else {
        std::vector<uint16_t> narrow(count);
        buffer->readData(first * 2, count * 2, narrow.data());
        std::copy(narrow.begin(), narrow.end(), indices.begin());
    }
    return indices;
}

// A 16-bit buffer takes the indices narrowed: the batch is 16-bit only while
// every vertex number fits.
void WriteIndices(const Ogre::HardwareIndexBufferSharedPtr& buffer, size_t first, const std::vector<uint32_t>& indices,
                  bool discard) {
    if (indices.empty()) return;
    if (buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT) {
        buffer->writeData(first * 4, indices.size() * 4, indices.data(), discard);
    } else {
        std::vector<uint16_t> narrow(indices.begin(), indices.end());
        buffer->writeData(first * 2, narrow.size() * 2, narrow.data(), discard);
    }
}
} // namespace

BatchRenderable::Piece::Piece() : transform(Ogre::Matrix4::IDENTITY) {
    // A start value that the sub-entity's real operation replaces. A piece left without vertex
    // data is refused by Append.
    operation.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    operation.useIndexes = true;
}

BatchRenderable::BatchRenderable()
    : m_vertexCapacity(0), m_indexCapacity(0), m_minimum(FLT_MAX, FLT_MAX, FLT_MAX),
      m_maximum(-FLT_MAX, -FLT_MAX, -FLT_MAX) {
    // Null vertex data marks a batch that has no layout yet; Append and Reserve both test for it.
    mRenderOp.vertexData = nullptr;
    mRenderOp.indexData = nullptr;
}

BatchRenderable::~BatchRenderable() {
    // The batch owns both objects. Either may still be null, which delete accepts.
    delete mRenderOp.vertexData;
    delete mRenderOp.indexData;
}

const Ogre::String& BatchRenderable::getMovableType() const {
    // Static because the caller gets a reference, which must outlive the call.
    static const Ogre::String type = "BatchRenderable";
    return type;
}

size_t BatchRenderable::Capacity(size_t current, size_t count) {
    // Starts from the current capacity, which must be 0 or a power of two for the result to be
    // one. From 8, a count of 9 gives 16, a count of 5 stays at 8, and a count of 4 gives 4. A
    // count of 0 ends at 1, so a buffer is never created empty.
    size_t capacity = current ? current : 1;
    while (capacity < count) capacity *= 2;
    while (capacity > 1 && capacity / 2 >= count) capacity /= 2;
    return capacity;
}

void BatchRenderable::Init(Ogre::RenderOperation::OperationType type, bool indexed,
                           const Ogre::VertexDeclaration* declaration) {
    // Whatever the batch held is dropped; the new vertex data starts with a count of 0, which
    // makes the next Append write from the beginning.
    delete mRenderOp.vertexData;
    delete mRenderOp.indexData;
    mRenderOp.operationType = type;
    mRenderOp.useIndexes = indexed;
    mRenderOp.vertexData = new Ogre::VertexData();
    // New vertex data comes with a declaration of its own, which has to go before the pointer is
    // replaced. The clone keeps the batch independent of the piece the layout came from.
    Ogre::HardwareBufferManager::getSingleton().destroyVertexDeclaration(mRenderOp.vertexData->vertexDeclaration);
    mRenderOp.vertexData->vertexDeclaration = declaration->clone();
    mRenderOp.indexData = indexed ? new Ogre::IndexData() : nullptr;
    // Capacity returns at least 1, so 0 here makes the next Reserve create the buffers for the new
    // layout.
    m_vertexCapacity = 0;
    m_indexCapacity = 0;
}

void BatchRenderable::Reserve(size_t vertexCount, size_t indexCount) {
    Ogre::VertexData* vertices = mRenderOp.vertexData;
    if (!vertices) return;
    Ogre::HardwareBufferManager& manager = Ogre::HardwareBufferManager::getSingleton();
    const size_t vertexCapacity = Capacity(m_vertexCapacity, vertexCount);
    if (vertexCapacity != m_vertexCapacity) {
        // When shrinking, just the vertices that still fit are carried over; when growing, all of
        // the old ones.
        const size_t keep = std::min(vertices->vertexCount, vertexCount);
        // Each source has its own buffer and vertex size, so each is replaced separately.
        for (unsigned short source : Sources(vertices->vertexDeclaration)) {
            const size_t size = vertices->vertexDeclaration->getVertexSize(source);
            Ogre::HardwareVertexBufferSharedPtr buffer =
                manager.createVertexBuffer(size, vertexCapacity, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
            if (keep && vertices->vertexBufferBinding->isBufferBound(source)) {
                std::vector<unsigned char> old(keep * size);
                vertices->vertexBufferBinding->getBuffer(source)->readData(0, old.size(), old.data());
                buffer->writeData(0, old.size(), old.data(), true);
            }
            // Replaces the old buffer under the same source number, after its contents have been
            // read.
            vertices->vertexBufferBinding->setBinding(source, buffer);
        }
        m_vertexCapacity = vertexCapacity;
    }
    vertices->vertexCount = vertexCount;

    Ogre::IndexData* indices = mRenderOp.indexData;
    if (!mRenderOp.useIndexes || !indices) return;
    // Vertex numbers above the 16-bit range need 32-bit indices, however few there are.
    const auto type = vertexCount > MaxShortIndex || indexCount > MaxShortIndex ? Ogre::HardwareIndexBuffer::IT_32BIT
                                                                                : Ogre::HardwareIndexBuffer::IT_16BIT;
    const size_t indexCapacity = Capacity(m_indexCapacity, indexCount);
    // A change of index width needs a new buffer even at the same capacity: going from 60000 to
    // 70000 vertices with 300 indices keeps the capacity of 512 but moves to 32 bits.
    if (indexCapacity != m_indexCapacity || !indices->indexBuffer || indices->indexBuffer->getType() != type) {
        Ogre::HardwareIndexBufferSharedPtr buffer =
            manager.createIndexBuffer(type, indexCapacity, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
        if (indices->indexBuffer) {
            const size_t keep = std::min(indices->indexCount, indexCount);
            // Reading widens and writing narrows as the buffers require, so this copy also
            // converts between the two widths.
            WriteIndices(buffer, 0, ReadIndices(indices->indexBuffer, 0, keep), true);
        }
        indices->indexBuffer = buffer;
        m_indexCapacity = indexCapacity;
    }
    indices->indexStart = 0;
    indices->indexCount = indexCount;
}

bool BatchRenderable::Fits(const Ogre::RenderOperation& operation, const Ogre::RenderOperation& reference) const {
    const Ogre::VertexData* vertices = operation.vertexData;
    // The tests run in an order that checks a pointer before it is followed. The caller has
    // already made sure that the reference has vertex data.
    if (!vertices || vertices->vertexCount == 0) return false;
    if (operation.operationType != reference.operationType || operation.useIndexes != reference.useIndexes)
        return false;
    // The declarations must match element for element, because CopyVertices uses the batch's
    // offsets to read the piece.
    if (!(*vertices->vertexDeclaration == *reference.vertexData->vertexDeclaration)) return false;
    // CopyVertices fetches the buffer of every source in the declaration, so a source without a
    // buffer refuses the piece.
    for (unsigned short source : Sources(vertices->vertexDeclaration))
        if (!vertices->vertexBufferBinding->isBufferBound(source)) return false;
    if (operation.useIndexes && (!operation.indexData || !operation.indexData->indexBuffer)) return false;
    return true;
}

bool BatchRenderable::Append(const std::vector<Piece>& pieces) {
    if (pieces.empty()) return true;
    // Every piece is checked, the first one too, before anything changes.
    const Ogre::RenderOperation& reference = mRenderOp.vertexData ? mRenderOp : pieces.front().operation;
    if (!reference.vertexData) return false;
    size_t vertexSum = 0, indexSum = 0;
    for (const Piece& piece : pieces) {
        if (!Fits(piece.operation, reference)) return false;
        vertexSum += piece.operation.vertexData->vertexCount;
        if (reference.useIndexes) indexSum += piece.operation.indexData->indexCount;
    }
    if (!mRenderOp.vertexData) {
        const Ogre::RenderOperation& first = pieces.front().operation;
        Init(first.operationType, first.useIndexes, first.vertexData->vertexDeclaration);
    }
    // Both must be read before Reserve raises the counts. For a batch of 100 vertices and pieces
    // of 24 and 8, firstVertex is 100 and the new count 132.
    const size_t firstVertex = mRenderOp.vertexData->vertexCount;
    const size_t firstIndex = mRenderOp.useIndexes ? mRenderOp.indexData->indexCount : 0;
    Reserve(firstVertex + vertexSum, firstIndex + indexSum);
    CopyVertices(pieces, firstVertex, vertexSum);
    if (mRenderOp.useIndexes) CopyIndices(pieces, firstVertex, firstIndex, indexSum);
    return true;
}

// Positions go through the piece's transform, normals through its 3 x 3 part;
// every other element is copied as it is.
void BatchRenderable::CopyVertices(const std::vector<Piece>& pieces, size_t firstVertex, size_t vertexCount) {
    Ogre::VertexData* vertices = mRenderOp.vertexData;
    const Ogre::VertexDeclaration* declaration = vertices->vertexDeclaration;
    std::vector<unsigned char> in;
    for (unsigned short source : Sources(declaration)) {
        const size_t size = declaration->getVertexSize(source);
        const Ogre::VertexDeclaration::VertexElementList elements = declaration->findElementsBySource(source);
        // All pieces of a source are gathered in memory and written with one call. Bytes that
        // belong to no element stay 0.
        std::vector<unsigned char> out(vertexCount * size);
        size_t at = 0;
        for (const Piece& piece : pieces) {
            const Ogre::VertexData* from = piece.operation.vertexData;
            const Ogre::HardwareVertexBufferSharedPtr& buffer = from->vertexBufferBinding->getBuffer(source);
            // The piece's buffer may have a larger vertex size than the declaration needs, so
            // reading steps by stride and writing by size.
            const size_t stride = buffer->getVertexSize();
            in.resize(from->vertexCount * stride);
            buffer->readData(from->vertexStart * stride, in.size(), in.data());
            // Leaves out the translation, which must not shift a direction.
            const Ogre::Matrix3 linear = piece.transform.linear();
            for (size_t k = 0; k < from->vertexCount; ++k) {
                const unsigned char* src = in.data() + k * stride;
                unsigned char* dst = out.data() + (at + k) * size;
                for (const Ogre::VertexElement& element : elements) {
                    const size_t offset = element.getOffset();
                    // A position or normal stored as another type is copied unchanged, and such a
                    // position does not widen the bounds.
                    const bool vector = element.getType() == Ogre::VET_FLOAT3;
                    if (vector && element.getSemantic() == Ogre::VES_POSITION) {
                        Ogre::Vector3 p = piece.transform * ReadVector(src + offset);
                        WriteVector(dst + offset, p);
                        // The extremes are members, so the box keeps covering what earlier calls
                        // appended.
                        m_minimum.makeFloor(p);
                        m_maximum.makeCeil(p);
                    } else if (vector && element.getSemantic() == Ogre::VES_NORMAL) {
                        WriteVector(dst + offset, linear * ReadVector(src + offset));
                    } else {
                        std::memcpy(dst + offset, src + offset, Ogre::VertexElement::getTypeSize(element.getType()));
                    }
                }
            }
            // The next piece's vertices follow directly; CopyIndices advances its base by the same
            // counts.
            at += from->vertexCount;
        }
        // With firstVertex 0 nothing earlier has to survive and the old contents may be discarded;
        // otherwise the write must keep the vertices before it.
        vertices->vertexBufferBinding->getBuffer(source)->writeData(firstVertex * size, out.size(), out.data(),
                                                                    firstVertex == 0);
    }
    // The extremes start crossed over, minimum above maximum, and stay so until a position has
    // been merged.
    if (m_minimum.x <= m_maximum.x) setBoundingBox(Ogre::AxisAlignedBox(m_minimum, m_maximum));
}

void BatchRenderable::CopyIndices(const std::vector<Piece>& pieces, size_t firstVertex, size_t firstIndex,
                                  size_t indexCount) {
    std::vector<uint32_t> out;
    out.reserve(indexCount);
    // Indices are taken as counted from the first vertex copied for their piece. With firstVertex
    // 100 and a first piece of 24 vertices, index 3 of the second piece becomes 127.
    size_t base = firstVertex;
    for (const Piece& piece : pieces) {
        const Ogre::IndexData* from = piece.operation.indexData;
        for (uint32_t index : ReadIndices(from->indexBuffer, from->indexStart, from->indexCount))
            out.push_back(static_cast<uint32_t>(index + base));
        base += piece.operation.vertexData->vertexCount;
    }
    WriteIndices(mRenderOp.indexData->indexBuffer, firstIndex, out, firstIndex == 0);
}

Ogre::Real BatchRenderable::getSquaredViewDepth(const Ogre::Camera* camera) const {
    // Without finite bounds the batch's origin stands in for the centre.
    Ogre::Vector3 centre = mBox.isFinite() ? mBox.getCenter() : Ogre::Vector3::ZERO;
    // The box is in the batch's space and the camera position in world space, so the centre is
    // moved to world space first.
    if (mParentNode) centre = mParentNode->_getFullTransform() * centre;
    return (camera->getDerivedPosition() - centre).squaredLength();
}

Ogre::Real BatchRenderable::getBoundingRadius() const {
    // With no position merged yet the extremes hold only their start values, so the radius is 0.
    if (m_minimum.x > m_maximum.x) return 0;
    return std::sqrt(std::max(m_minimum.squaredLength(), m_maximum.squaredLength()));
}

} // namespace Tarnwick::Graphics
