#pragma once
#include <OGRE/OgreMaterial.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwick::Graphics {

class CameraNode;
class FullScreenQuadNode;
class RenderTextureHolder;

// One full-screen step of the post-processing chain: a render texture, a
// material that reads it (and runs a fragment program), a quad drawn with that
// material and a camera that sees only the quad. Linked to the next step, the
// camera renders the quad into that step's texture.
class PostProcessingStep {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    PostProcessingStep(unsigned width, unsigned height);
    // Parameters are fragment-program constants: a name and floats cut at blanks.
    PostProcessingStep(unsigned width, unsigned height, const std::string& program, const Parameters& parameters);
    PostProcessingStep(const PostProcessingStep&) = delete;
    PostProcessingStep& operator=(const PostProcessingStep&) = delete;
    virtual ~PostProcessingStep();
    virtual std::string GetName() const { return m_name; }

    void LinkTo(PostProcessingStep* next);

    FullScreenQuadNode& GetQuad() { return *m_quad; }
    CameraNode& GetCamera() { return *m_camera; }
    RenderTextureHolder& GetTexture() { return *m_texture; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_material; }
    PostProcessingStep* GetLinked() const { return m_linked; }
    // The number the next step will take.
    static unsigned NextNumber();

private:
    std::string m_name;
    std::unique_ptr<FullScreenQuadNode> m_quad;
    std::unique_ptr<CameraNode> m_camera;
    std::unique_ptr<RenderTextureHolder> m_texture;
    Ogre::MaterialPtr m_material;
    PostProcessingStep* m_linked;
};

} // namespace Tarnwick::Graphics
