#pragma once
#include <map>
#include <string>
#include "Graphics/Matrix44.h"

namespace Tarnwick::Graphics {

class Mesh;

// A named place on a mesh at which other nodes hang, in the mesh's space or,
// with a bone, following that bone.
class AttachmentTarget {
public:
    using Attributes = std::map<std::string, std::string>;

    AttachmentTarget() = default;
    // From a TARGET element: "name", "bone", and either "transformation"
    // ([c0][c1][c2][c3], one bracket per column) or "translation" and
    // "rotation" (x,y,z and three angles in degrees).
    AttachmentTarget(Mesh* mesh, const Attributes& attributes);
    virtual ~AttachmentTarget() = default;

    // The placement of attached nodes: the bone's offset transform times the
    // target's own with a bone, the target's own without.
    virtual Matrix44 ComputeTransform() const;

    static Matrix44 ParseTransformation(const std::string& text);
    // translation x rotation, with R = Rx(a) Ry(-b) Rz(c).
    static Matrix44 FromTranslationRotation(const std::string& translation, const std::string& rotation);

    Mesh* mesh = nullptr;
    std::string name;
    bool hasBone = false;
    std::string bone;
    Matrix44 transform = Matrix44::Identity();
};

} // namespace Tarnwick::Graphics
