/*
 * Turns the STEP elements of a file into a list of linked post-processing steps. Read gives the
 * reader a Chain as its owner, and OnStep fetches it back for each element and passes it to
 * AddStep. The tail of the list is the state between elements: it gives the next step its starting
 * size and is the step that gets linked, so elements must be handled in file order.
 */
#include "Graphics/PostProcessingSetup.h"
#include <OGRE/OgrePass.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include "Graphics/PostProcessingStep.h"
#include "Graphics/RenderTextureHolder.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"

namespace Tarnwick::Graphics {

namespace {
// Lives only as long as one Read; the list belongs to the caller.
struct Chain {
    unsigned windowWidth, windowHeight;
    PostProcessingSetup::StepList* steps;
};

Ogre::Pass* FirstPass(PostProcessingStep& step) { return step.GetMaterial()->getTechnique(0)->getPass(0); }

void AddStep(Chain& chain, const Zobrel::AttributeMap& attributes) {
    auto type = attributes.find("type");
    if (type == attributes.end()) return;
    // A list that already holds steps is continued from its last one, and no further base step is
    // made.
    std::shared_ptr<PostProcessingStep> previous = chain.steps->empty() ? nullptr : chain.steps->back();
    unsigned w, h;
    if (previous) {
        Ogre::TexturePtr texture = previous->GetTexture().GetTexture();
        w = static_cast<unsigned>(texture->getWidth());
        h = static_cast<unsigned>(texture->getHeight());
    } else {
        // A 1280 x 720 window gets a 2048 x 1024 base texture.
        w = PostProcessingSetup::PowerOfTwoAtLeast(chain.windowWidth);
        h = PostProcessingSetup::PowerOfTwoAtLeast(chain.windowHeight);
        auto base = std::make_shared<PostProcessingStep>(w, h, PostProcessingSetup::BaseProgram,
                                                         PostProcessingStep::Parameters());
        float scale[2], scroll[2];
        PostProcessingSetup::BaseTextureTransform(w, h, chain.windowWidth, chain.windowHeight, scale, scroll);
        Ogre::TextureUnitState* unit = FirstPass(*base)->getTextureUnitState(0);
        unit->setTextureScale(scale[0], scale[1]);
        unit->setTextureScroll(scroll[0], scroll[1]);
        chain.steps->push_back(base);
        previous = base;
    }
    auto relative = attributes.find("relSize");
    if (relative != attributes.end()) PostProcessingSetup::ApplyRelativeSize(std::atof(relative->second.c_str()), w, h);
    if (type->second != "Combine") {
        auto step = std::make_shared<PostProcessingStep>(w, h, type->second, PostProcessingStep::Parameters());
        auto blend = attributes.find("sceneBlend");
        if (blend != attributes.end()) {
            Ogre::Pass* pass = FirstPass(*step);
            if (blend->second == "add")
                pass->setSceneBlending(Ogre::SBT_ADD);
            else if (blend->second == "modulate")
                pass->setSceneBlending(Ogre::SBT_MODULATE);
            else if (blend->second == "replace")
                pass->setSceneBlending(Ogre::SBT_REPLACE);
        }
        chain.steps->push_back(step);
    }
    previous->LinkTo(chain.steps->back().get());
}

ZobrelItem* OnStep(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    AddStep(*reader->GetOwner<Chain>(), attributes);
    return nullptr;
}
} // namespace

unsigned PostProcessingSetup::PowerOfTwoAtLeast(unsigned value) {
    // Doubling stops at 2^31, because one more shift would give 0 and the loop would not end;
    // larger values also get 2^31.
    unsigned size = 1;
    while (size < value && size < (1u << 31)) size <<= 1;
    return size;
}

void PostProcessingSetup::ApplyRelativeSize(double r, unsigned& width, unsigned& height) {
    // Written as a negation so that NaN is turned away too.
    if (!(r > 0)) return;
    // For r = 5, k runs 5, 2, 1 and n is 2, so a side of 100 becomes 400. For r = 0.25, k runs 4,
    // 2, 1 and the side becomes 25.
    double k = std::floor(r > 1 ? r : 1 / r);
    unsigned n = 0;
    while (k >= 2 && n < 31) {
        k = std::floor(k / 2);
        ++n;
    }
    // r = 1.5 gives k = 1 and no halvings, yet still doubles the size once.
    if (n < 1) n = 1;
    if (r < 1) {
        width = std::max(1u, width >> n);
        height = std::max(1u, height >> n);
    } else {
        // Shifted in 64 bits so that nothing is lost before the cap at 2^31.
        width = static_cast<unsigned>(std::min<uint64_t>(uint64_t(width) << n, 1u << 31));
        height = static_cast<unsigned>(std::min<uint64_t>(uint64_t(height) << n, 1u << 31));
    }
}

void PostProcessingSetup::BaseTextureTransform(unsigned w, unsigned h, unsigned windowWidth, unsigned windowHeight,
                                               float scale[2], float scroll[2]) {
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    // Ogre scales about the centre of the texture, and the scroll moves the visible part back to
    // the edge. With w = 2048 and W = 1280 the scale is 1.6 and the scroll -0.1875, which shows u
    // from 0 to 0.625. The negative vertical scale does the flip.
    scale[0] = fw / W;
    scale[1] = -fh / H;
    scroll[0] = -(fw - W) / (2 * fw);
    scroll[1] = -(fh - H) / (2 * fh);
}

void PostProcessingSetup::Read(const std::string& fileName, unsigned windowWidth, unsigned windowHeight,
                               StepList& steps) {
    Chain chain{windowWidth, windowHeight, &steps};
    Zobrel reader(&chain);
    reader.RegisterHandler("STEP").function = &OnStep;
    // Stream errors are reworded with the file name, while others pass through. Steps added before
    // a failure stay in the list.
    try {
        reader.Read(fileName);
    } catch (const Stream::StreamError& e) {
        throw TARNWICK_ERROR(Error, "Cannot read " + fileName + ": " + e.GetText());
    }
}

} // namespace Tarnwick::Graphics
