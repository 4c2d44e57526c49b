#pragma once
#include <memory>
#include <string>
#include "Construction/Placeables/ISiteParticles.h"

namespace Tarnwick::Graphics {
class ParticleSystemNode;
}

namespace Build {

// A particle system of the graphics engine shown beside a lego cell of the
// building scene. It owns its node and takes it off its parent when it goes.
class GameSiteParticles : public ISiteParticles {
public:
    GameSiteParticles();
    ~GameSiteParticles() override;

    // False when the engine has no template of the name.
    bool Create(const std::string& templateName);
    void ShowAt(const GridPosition& cell, int32_t roomLayer, float size) override;
    void ShowOver(const GridPosition& cell, int32_t roomLayer, const Tarnwick::Vector3D<float>& offset,
                  const Tarnwick::Vector3D<float>& box) override;
    void Hide() override;
    bool IsShown() const override;

private:
    std::unique_ptr<Tarnwick::Graphics::ParticleSystemNode> m_node;
};

} // namespace Build
