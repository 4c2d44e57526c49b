#pragma once
#include <memory>
#include <optional>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Immobile.h"
#include "Mechanics/Logistics/Storage/IMaterialStorageUnit.h"

namespace Build {

class ISiteParticles;

// One cell of a supply area: holds a stack of one material, shown with the
// material's one-cell look and a steering obstacle over it. A stack that
// expires here shows the material's expiry particles and weighs on its
// floor's material total until it leaves the cell. It owns its particles.
class StorageAreaUnit : public IMaterialStorageUnit {
public:
    // Free at the cell, nothing shown, an obstacle of size 0 at the origin.
    explicit StorageAreaUnit(const GridPosition& cell);
    ~StorageAreaUnit() override;

    // Drops any particles, holds the stack and shows it.
    void SetContent(std::shared_ptr<Material> stack) override;
    // Takes the stack's weight off the floor and its particles away, drops it
    // and hides what was shown.
    void ClearContent() override;
    // "StorageAreaUnit", the unit base, the stack's type (23 when free) and
    // the stack, the cell, the displayed quantity, whether it shows
    // particles (from version 12), "EndStorageAreaUnit".
    void Serialize(Tarnwick::Serializer& serializer) override;
    void RefreshDisplay() override;
    void HideDisplay() override;
    // An expiry weighs on the floor and brings the material's particles,
    // then goes on to the area.
    void UpdateLifetime(const GameTime& now, int weather) override;

    const GridPosition& GetCell() const { return m_cell; }
    bool HasParticles() const { return m_particles != nullptr; }
    bool WeighsOnFloor() const { return m_weighs; }
    const Tarnwick::Immobile& GetObstacle() const { return *m_obstacle; }

private:
    void ResetObstacle();
    void MakeParticles();

    GridPosition m_cell;
    std::optional<Tarnwick::Immobile> m_obstacle;
    std::unique_ptr<ISiteParticles> m_particles;
    // The stack's moral value is on the floor's total.
    bool m_weighs = false;
};

} // namespace Build
