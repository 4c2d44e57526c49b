#pragma once
#include <cstdint>
#include <string>

namespace Build {

// A component shown in a lego cell, as the site code changes it. The scene's
// component mesh implements it.
class ILegoComponent {
public:
    // The faces of SetFaceMaterial: front, back, top and frame name the
    // sub-meshes of the component's definition; Whole is the entire component.
    enum Face : int32_t { FaceFront = 0, FaceBack = 1, FaceTop = 2, FaceFrame = 3, FaceWhole = 4 };

    virtual ~ILegoComponent() = default;

    // Without a definition the component has no mesh, and nothing changes.
    virtual void SetFaceMaterial(const std::string& materialName, int32_t face) = 0;
    // The material shown on the face; empty without a mesh.
    virtual std::string GetFaceMaterialName(int32_t face) {
        (void)face;
        return std::string();
    }
};

} // namespace Build
