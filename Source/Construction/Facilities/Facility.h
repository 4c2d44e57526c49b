#pragma once
#include <cstdint>
#include <string>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Placeables/IPlacable.h"

namespace Build {

// An installation the player places on the site, as the storages built on
// one need it: its footprint, orientation, category and type, the lego cell
// that shows its component, and what placing and removing it do to the
// site's cells and free ground. The facility catalogue, credits, running
// costs and plan meshes come with the site facilities.
class Facility : public IPlacable {
public:
    // Placed over nothing yet, facing north, on the Default layer.
    Facility(const GridPosition& corner, const GridPoint& size, int32_t category, int32_t type, int32_t legoSubtype,
             LegoComponentType componentType);
    // A copy of a prototype, not installed.
    Facility(const Facility& prototype);
    ~Facility() override;

    // Marks its footprint, shows its component and takes its footprint off the free ground.
    virtual void Install();
    // Gives the footprint back to the free ground and the ground's look.
    virtual void Uninstall();
    // Whether the player may take it away now.
    virtual bool CanBeRemoved() const { return true; }
    // The placeable part, "Facility", the installed flag, category, type,
    // subtype, component, orientation and the two plan mesh names, "EndFacility".
    void Serialize(Tarnwick::Serializer& serializer) override;

    bool IsInstalled() const { return m_installed; }
    // The site cell of the cell that shows the facility's component, by the
    // frame of its orientation over its footprint.
    GridPosition GetLegoCell() const;
    int32_t GetCategory() const { return m_category; }
    int32_t GetType() const { return m_type; }
    int32_t GetLegoSubtype() const { return m_legoSubtype; }
    LegoComponentType GetLegoComponentType() const { return m_componentType; }
    const GridPoint& GetLegoPosition() const { return m_legoPosition; }

    // The marks of an installed facility's cells.
    static constexpr int32_t InstalledTag = 32;

    bool IsFacility() const override { return true; }

private:
    bool m_installed = false;
    int32_t m_category;
    int32_t m_type;
    int32_t m_legoSubtype;
    LegoComponentType m_componentType;
    GridPoint m_legoPosition;
    std::string m_validMesh;
    std::string m_notValidMesh;
};

} // namespace Build
