#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/RectZone.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Placeables/IPlacable.h"
#include "Construction/Placeables/ISiteBuyable.h"
#include "IReceiver.h"

namespace Build {

class ISiteParticles;

// An installation the player buys and places on the ground floor of the
// site: a shelter, a connection to an outside network, a construction
// installation or a dumpster. It covers a rectangle of cells beside the
// excavation, uses and provides facility credits (its buyable part), and
// pays its running cost at each five-day collection while installed. Every
// placed facility is a copy of its type's prototype in the facility
// catalogue, always owned through shared pointers (it hands one to the
// building site when installed). It owns its plan graphics and its dust.
class Facility : public IPlacable,
                 public ISiteBuyable,
                 public Tarnwick::IReceiver,
                 public std::enable_shared_from_this<Facility> {
public:
    enum Category : int32_t { Shelter = 0, Connection = 1, Construction = 2, WasteFacility = 3, NoCategory = 4 };
    enum Type : int32_t {
        Office = 0,
        MeetingRoom = 1,
        Refectory = 2,
        LockerRoom = 3,
        Storehouse = 4,
        Phone = 5,
        Electricity = 6,
        Water = 7,
        Draining = 8,
        WaterPump = 9,
        ConcretePlant = 10,
        PrefabricationArea = 11,
        DumpsterSorted = 12,
        DumpsterUnsorted = 13,
        NoType = 14
    };
    // The marks of an installed facility's cells.
    static constexpr int32_t InstalledTag = 32;
    static constexpr const char* DustEffect = "Dust_Installations";
    static constexpr const char* PlacementSound = "Clong_01";
    // The free cells this far round the excavation stay clear of facilities.
    static constexpr int16_t ExcavationMargin = 3;

    // Placed over nothing yet, facing north, on the Default layer; with both
    // mesh names its plan graphics are those meshes.
    Facility(const GridPosition& corner, const GridPoint& size, int32_t category, int32_t type, int32_t legoSubtype,
             LegoComponentType componentType, const GridPoint& doorPosition = GridPoint(0, 0),
             const std::string& validMesh = "", const std::string& notValidMesh = "");
    // A copy of a prototype, not installed.
    Facility(const Facility& prototype);
    // Unsubscribes while still installed; does not uninstall.
    ~Facility() override;

    std::unique_ptr<IPlacable> Clone() const override { return std::make_unique<Facility>(*this); }

    // On the ground floor, a connection's corner on the border of the
    // connection zone, the footprint inside the allowed zone.
    virtual bool CanPlace();
    bool IsPlacementValid() override { return CanPlace(); }
    // The move, then a connection turns to face away from the level edge it touches.
    bool SetPosition(const GridPosition& centre) override;
    // Subscribes, marks its cells, shows its component, registers with the
    // building site and takes its footprint off the free ground.
    virtual void Install();
    // Gives the footprint back to the free ground and the ground's look.
    virtual void Uninstall();
    // Leaves the messenger and counts as not installed, the site's cells as
    // they are: a load or the level's end replaces it with the scene.
    void Release();
    // Whether the player may take it away now.
    virtual bool CanBeRemoved() const { return true; }
    virtual bool IsOperational() const { return true; }
    // Shows its component on its lego cell and takes the footprint off the free ground.
    void OnPlaced() override;
    // The dust over the footprint and the placement's sound.
    virtual void PlayPlacementEffects();
    void OnPlacedLast() override { PlayPlacementEffects(); }
    // Install, as the placement modes place items.
    void Place(int32_t tag, int32_t subtype) override;
    // The placeable part, the buyable part, "Facility", the installed flag,
    // category, type, subtype, component, orientation and the two plan mesh
    // names, "EndFacility". Read installed, it subscribes again.
    void Serialize(Tarnwick::Serializer& serializer) override;

    // Message 96: the running cost in row 2, column of its type.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

    bool IsInstalled() const { return m_installed; }
    // The site cells of the cell that shows the facility's component and of
    // its door, by the frame of its orientation over its footprint.
    GridPosition GetLegoCell() const;
    GridPosition GetDoorCell() const;
    // One cell ahead of its facing: north (0, 0, +1), east (-1, 0, 0), south
    // (0, 0, -1), west (+1, 0, 0), none (0, 0, 0).
    GridPosition GetFacingStep() const;
    int32_t GetCategory() const { return m_category; }
    int32_t GetType() const { return m_type; }
    int32_t GetLegoSubtype() const { return m_legoSubtype; }
    LegoComponentType GetLegoComponentType() const { return m_componentType; }
    const GridPoint& GetLegoPosition() const { return m_legoPosition; }
    void SetLegoPosition(const GridPoint& position) { m_legoPosition = position; }
    const GridPoint& GetDoorPosition() const { return m_doorPosition; }
    const std::string& GetValidMesh() const { return m_validMesh; }
    const std::string& GetNotValidMesh() const { return m_notValidMesh; }
    const RectZone& GetAllowedZone() const { return m_allowedZone; }
    RectZone& GetAllowedZone() { return m_allowedZone; }
    // The scratch flag of facilities that read their own part of Facility.xml.
    bool IsConfigurationMatch() const { return m_configurationMatch; }
    void SetConfigurationMatch(bool match) { m_configurationMatch = match; }
    const ISiteParticles* GetDust() const { return m_dust.get(); }

    bool IsFacility() const override { return true; }

protected:
    // Takes the footprint off the free ground, or gives it back.
    void OccupyFootprint(bool occupied);

private:
    void Init();

    bool m_configurationMatch = false;
    bool m_installed = false;
    int32_t m_category;
    int32_t m_type;
    int32_t m_legoSubtype;
    LegoComponentType m_componentType;
    GridPoint m_legoPosition;
    GridPoint m_doorPosition;
    std::string m_validMesh;
    std::string m_notValidMesh;
    RectZone m_allowedZone;
    std::shared_ptr<ISiteParticles> m_dust;
};

} // namespace Build
