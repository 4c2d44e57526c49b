#pragma once
#include <string>
#include "Graphics/CameraNode.h"
#include "Graphics/RenderTextureHolder.h"

namespace CEGUI {
class Texture;
}

namespace Tarnwick::Graphics {

// A camera that renders its own scene (the subtree under its node) into a
// texture shown to the GUI as the image "RTT_<n>_Imageset/RTT_<n>_Image".
class RTTCamera : public RenderTextureHolder {
public:
    RTTCamera(unsigned width, unsigned height);
    ~RTTCamera() override;
    RTTCamera(const RTTCamera&) = delete;
    RTTCamera& operator=(const RTTCamera&) = delete;

    CameraNode& GetCameraNode() { return m_camera; }
    unsigned GetNumber() const { return m_number; }
    std::string GetImagesetName() const { return "RTT_" + std::to_string(m_number) + "_Imageset"; }
    std::string GetImageName() const { return "RTT_" + std::to_string(m_number) + "_Image"; }
    // The full name CEGUI knows the image by.
    std::string GetGUIImageName() const { return GetImagesetName() + "/" + GetImageName(); }

private:
    unsigned m_number;
    CameraNode m_camera;
    CEGUI::Texture* m_guiTexture = nullptr;
    bool m_imageset = false;
};

} // namespace Tarnwick::Graphics
