/*
 * Builds the texture, material, quad and camera of one full-screen pass and joins passes together.
 * The basic constructor makes a material that shows the step's own texture; the other one
 * delegates to it and adds a fragment program with its constants. LinkTo then points the camera at
 * the next step's texture, so the image travels from step to step.
 */
#include "Graphics/PostProcessingStep.h"
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreRectangle2D.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/OgreViewport.h>
#include <cstdlib>
#include <sstream>
#include "Graphics/CameraNode.h"
#include "Graphics/FullScreenQuadNode.h"
#include "Graphics/RenderTextureHolder.h"

namespace Tarnwick::Graphics {

namespace {
// Makes the camera, texture and material names unique. It is raised at the very end of the
// constructor, so one number serves all the parts of a step.
unsigned g_stepCounter = 0;
const char* const EffectsGroup = "Effects";
} // namespace

unsigned PostProcessingStep::NextNumber() { return g_stepCounter; }

PostProcessingStep::PostProcessingStep(unsigned width, unsigned height)
    : m_name("unnamed"), m_quad(std::make_unique<FullScreenQuadNode>()),
      m_camera(
          std::make_unique<CameraNode>("PostProcessingCam_" + std::to_string(g_stepCounter), "", g_stepCounter + 200)),
      m_texture(std::make_unique<RenderTextureHolder>()), m_linked(nullptr) {
    const std::string number = std::to_string(g_stepCounter);
    m_texture->Create(width, height, "PostProcessingRT_" + number);

    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // The group must exist before the material is created in it; the first step makes it.
    if (!groups.resourceGroupExists(EffectsGroup)) groups.createResourceGroup(EffectsGroup);
    m_material = Ogre::MaterialManager::getSingleton().create("PostProcessingMat_" + number, EffectsGroup);
    // The texture itself: the render texture lives in another resource group than the material.
    m_material->getTechnique(0)->getPass(0)->createTextureUnitState()->setTexture(m_texture->GetTexture());
    m_quad->GetRectangle()->setMaterial(m_material);
    m_camera->AddChild(m_quad.get());

    for (Ogre::Technique* technique : m_material->getTechniques())
        for (Ogre::Pass* pass : technique->getPasses()) {
            for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates()) {
                // Bilinear filtering at the border would otherwise blend in texels from the
                // opposite edge.
                unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
                unit->setTextureFiltering(Ogre::TFO_BILINEAR);
            }
            // Overriding with FOG_NONE keeps the scene's fog off the quad.
            pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0, 1);
            pass->setShadingMode(Ogre::SO_FLAT);
            pass->setLightingEnabled(false);
            pass->setDepthWriteEnabled(false);
            pass->setDepthCheckEnabled(false);
        }
    ++g_stepCounter;
}

PostProcessingStep::PostProcessingStep(unsigned width, unsigned height, const std::string& program,
                                       const Parameters& parameters)
    : PostProcessingStep(width, height) {
    Ogre::Pass* pass = m_material->getTechnique(0)->getPass(0);
    pass->setFragmentProgram(program);
    for (const auto& [name, text] : parameters) {
        std::vector<float> values;
        std::istringstream tokens(text);
        // "1.5 0 2" gives three floats; a token that is not a number counts as 0.
        for (std::string token; tokens >> token;) values.push_back(static_cast<float>(std::atof(token.c_str())));
        // The multiple of 1 makes the count one of single floats instead of groups of four.
        pass->getFragmentProgramParameters()->setNamedConstant(name, values.data(), values.size(), 1);
    }
    m_name = program;
}

PostProcessingStep::~PostProcessingStep() = default;

void PostProcessingStep::LinkTo(PostProcessingStep* next) {
    // A plain pointer that does not keep the next step alive. It must not be null, as it is
    // dereferenced below.
    m_linked = next;
    m_camera->SetRenderTarget(next->m_texture.get());
    if (Ogre::Viewport* viewport = m_camera->GetViewport()) viewport->setOverlaysEnabled(false);
}

} // namespace Tarnwick::Graphics
