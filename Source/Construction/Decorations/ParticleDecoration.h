#pragma once
#include <memory>
#include <string>
#include <vector>
#include "Construction/Decorations/DecorationComponent.h"
#include "Construction/Placeables/ISiteParticles.h"

namespace Build {

// A decoration that shows a particle effect of a template over each cell it
// is given. It owns the effects it made; they are not saved.
class ParticleDecoration : public DecorationComponent {
public:
    ParticleDecoration(int32_t layout, float ratio, DecorationTarget target, std::string templateName);

    void Place(IDecorable& decorable) override;
    int32_t GetKind() const override { return ParticleKindOfDecoration; }
    bool NeedsSingleCell() const override { return true; }

    const std::string& GetTemplateName() const { return m_templateName; }
    size_t GetParticleCount() const { return m_particles.size(); }

private:
    std::string m_templateName;
    std::vector<std::shared_ptr<ISiteParticles>> m_particles;
};

} // namespace Build
