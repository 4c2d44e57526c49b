/*
 * Shows one particle effect over each cell that a decorable hands out, and keeps a shared pointer
 * to every effect it made.
 */
#include "Construction/Decorations/ParticleDecoration.h"
#include "Construction/Decorations/IDecorable.h"
#include "Construction/ISiteScene.h"
#include "Construction/Scene/RoomLayer.h"

namespace Build {

ParticleDecoration::ParticleDecoration(int32_t layout, float ratio, DecorationTarget target, std::string templateName)
    : DecorationComponent(layout, ratio, std::move(target)), m_templateName(std::move(templateName)) {}

void ParticleDecoration::Place(IDecorable& decorable) {
    ISiteScene& scene = ISiteScene::Get();
    const float unit = float(int32_t(scene.GetUnitSize()));
    for (const DecorationPlacement& p : AskPlacements(decorable)) {
        std::shared_ptr<ISiteParticles> particles = scene.CreateParticles(m_templateName);
        // A cell whose effect cannot be created is passed over; the others still get theirs.
        if (!particles) continue;
        particles->ShowAt(GridPosition(p.x, decorable.GetFloor(), p.z), RoomLayer::Default, unit);
        // Repeated calls add to the list; nothing here empties it.
        m_particles.push_back(std::move(particles));
    }
}

} // namespace Build
