#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Geometry/Rectangle.h"
#include "Entities/Vehicle.h"

namespace Tarnwick {
class Order;
class SequenceElement;
} // namespace Tarnwick

namespace Build {

class BrainCrane;
class CraneConnection;
class ISiteParticles;

// A self-erecting tower crane: a rented machine whose model is twenty named
// parts, each a row of element actors (mast sections, jib pieces, trolley,
// cable, hook loads) laid out in a line or along the jib. It owns its
// elements and the hook geometry (jib angle, trolley distance, cable length,
// each moved toward a target at its own speed), turns world points into that
// geometry, estimates lift times, carries out its brain's lift elements as
// orders, and shares overlapping swing areas with the other cranes.
class Crane : public Vehicle {
public:
    static constexpr int PartCount = 20;
    static constexpr int NoPart = 20;
    enum PartIndex : int {
        TowerPart = 0,
        PivotPart = 1,
        BodyPart = 2,
        ArmPart = 3,
        PikePart = 4,
        TrayPart = 5,
        CablePart = 6,
        LoadPart = 7,
        ConcretePart = 8,
        FixerPart = 9,
        SteelBarPart = 10,
        PilePart = 16,
        FirstLoadPart = 7,
        LastLoadPart = 19
    };
    // The part names of the model file, in slot order, ending with "end".
    static const char* const PartNames[PartCount + 1];
    // Element states.
    enum ElementState : int32_t { Folded = 0, Unfolding = 1, Unfolded = 2, Folding = 3 };
    enum Layout : int32_t { LineLayout = 0, JibLayout = 1 };
    // Order kinds the crane runs.
    enum OrderKind : int {
        AttachOrder = 5,
        DropOrder = 6,
        PourOrder = 7,
        HookOrder = 8,
        LeaveSiteOrder = 12
    };
    // Element types the crane builds orders for.
    enum ElementType : int {
        RestElement = 3,
        LeaveSiteElement = 22,
        PickUpElement = 30,
        SetDownElement = 31,
        CarpoolPickUpElement = 32,
        CarpoolSetDownElement = 33,
        PourElement = 36,
        LaySteelElement = 37,
        FixedPostureElement = 39
    };
    // Element and order properties.
    enum Property : uint32_t {
        ActionPoint = 2,
        MaterialProperty = 26,
        CategoryProperty = 28,
        QuantityProperty = 29,
        TargetProperty = 32,
        VehicleProperty = 38,
        LoadPartProperty = 59,
        TaskIdProperty = 60,
        AngleProperty = 17,
        RadiusProperty = 18,
        CableProperty = 19
    };
    // The cable length of a raised hook.
    static constexpr float RaisedCable = 30.0f;
    // The hook offset of a load that names no part.
    static constexpr float DefaultHookOffset = 10.0f;
    // The lego component whose footprint the crane's base takes.
    static constexpr int32_t FootprintComponent = 571;
    static constexpr const char* ModelFolder = "Data/Models/Actors/";

    // A point beyond the reach.
    class TrayCannotReachPoint {};
    // No walkable access point around the crane.
    class NoNearPoint {};

    struct Part {
        int32_t layout = LineLayout;
        std::string model;
        float placeX = 0, placeY = 0, spaceX = 0, spaceY = 0;
        float radius = 0, radiusSpace = 1.0f;
        uint16_t count = 0;
        float cableModifier = 0;
        std::vector<Tarnwick::BaseActor*> elements;
        std::vector<int32_t> states;
        bool IsUnfolded() const;
        bool IsFolded() const;
    };
    // The hook geometry of a point.
    struct CranePoint {
        float angle = 0, radius = 0, cableLength = 0;
    };
    struct Sector {
        float from = 0, to = 0;
    };
    // One pair of cranes whose swing circles overlap.
    struct Conflict {
        Crane* first = nullptr;
        Crane* second = nullptr;
        Sector firstSector, secondSector;
        bool occupied = false;
        Crane* holder = nullptr;
    };

    // Reads the model file of the model's name (CRANE and PART); a PART
    // naming no part of the table is a Toolbox::ConversionError.
    Crane(const std::string& model, const std::string& mesh);
    // Leaves the crane list and the conflicts; the elements go with their brains.
    ~Crane() override;

    // ---- geometry
    CranePoint ToCraneCoordinates(const Point3& point) const;
    bool CanReach(const Point3& point) const;
    // Seconds from a hook over a to a hook over b; TrayCannotReachPoint.
    float TravelTime(const Point3& a, const Point3& b) const;
    float TimeFromHook(const Point3& point) const;
    Point3 GetHookPoint() const;
    // Where the idle hook waits out of the shared swing areas it holds.
    Point3 GetRestPoint() const;
    // The cell three cells away, in a main direction, where the path finder
    // has ground, nearest to the target cell; NoNearPoint when none has.
    GridPoint FindAccessPoint(const GridPoint& target) const;
    // The base's cells round the crane's cell.
    Rectangle GetFootprint() const;

    // ---- placement and conflicts
    void SetCell(const Block& cell);
    const Block& GetCell() const { return m_cell; }
    bool IsInConflictZone() const;
    // Whether the jib may turn to the angle; takes and releases the shared
    // areas it enters and leaves when it may.
    bool CheckAngle(float angle);
    static bool IsInSector(const Sector& sector, float angle);
    static std::list<Conflict>& GetConflicts();
    // Every crane standing in the game.
    static const std::list<Crane*>& GetCranes();

    // ---- parts
    Part& GetPart(int index) { return m_parts[size_t(index)]; }
    const Part& GetPart(int index) const { return m_parts[size_t(index)]; }
    // One unfold or fold step of the part's elements (see the brain's erection).
    void UnfoldStep(int part, bool animated);
    void FoldStep(int part, bool animated);
    void HideLoads();
    void LayOutParts();
    // The part shown as the hook load of a lift element.
    int LoadPartFor(const Tarnwick::SequenceElement& element) const;
    float HookOffsetFor(const Tarnwick::SequenceElement& element) const;

    // ---- lifts of vehicles between levels
    // Joins the sectors it serves in the path finder (again: once only).
    void AddPathNode();
    void RemovePathNode();
    CraneConnection& GetConnection() { return *m_connection; }

    // ---- brain and park
    BrainCrane* GetCraneBrain() const;
    bool SwapTasks(size_t i, size_t j);
    bool IsReadyToLeave() const;
    bool CanWork() const override;
    void RequestReturn();
    void ClearReturn() { ClearReturned(); }

    float GetAngle() const { return m_angle; }
    float GetAngleTarget() const { return m_angleTarget; }
    float GetTray() const { return m_tray; }
    float GetCable() const { return m_cable; }
    float GetReach() const { return m_reach; }
    float GetMinRadius() const { return m_minRadius; }
    float GetRotationSpeed() const { return m_rotationSpeed; }
    float GetTraySpeed() const { return m_traySpeed; }
    float GetCableSpeed() const { return m_cableSpeed; }
    int GetHookLoad() const { return m_hookLoad; }
    Tarnwick::BaseActor* GetCarriedVehicle() const { return m_carriedVehicle; }
    // Puts the hook there at once (loading, tests).
    void SetHook(float angle, float tray, float cable);

    // ---- engine actor
    void SetPosition(const Point3& position) override;
    bool UpdateFrame() override;
    void BeginFrame() override;
    void Unregister() override;
    void BuildOrders(Tarnwick::SequenceElement* element) override;
    int ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) override;
    uint16_t GetPostureCodeFor(int elementKind) override;
    // "Crane", each part's element actors and states, the hook, the cell, the
    // carried vehicle, the vehicle, "EndCrane".
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    void ReadModel(const std::string& file);
    void ReadCraneAttributes(const std::map<std::string, std::string>& attributes);
    void ReadPart(const std::map<std::string, std::string>& attributes);
    void MakeElements(int index);
    void DestroyElements();
    void ComputeConflicts();
    void RemoveConflicts();
    // Move order kind 8 through one frame's budget; 1 once every value is at its target.
    int StepHook(Tarnwick::Order& order, float& consumed);
    // Whether the front lift's drop may end now.
    bool MayEndLift() const;
    std::shared_ptr<Tarnwick::Order> MakeOrder(Tarnwick::SequenceElement* element, int kind);
    void AppendRaise(Tarnwick::SequenceElement* element);
    void AppendMoveHook(Tarnwick::SequenceElement* element, const Point3& point);
    float PartHeight(int index) const;
    // The crane's position from a const member.
    Point3 Where() const;
    Point3 CablePointWorld() const;

    float m_angle = 0, m_angleTarget = 0, m_rotationSpeed = 90.0f;
    float m_tray = 0, m_trayTarget = 0, m_traySpeed = 1.0f;
    float m_cable = 0, m_cableTarget = 0, m_cableSpeed = 10.0f;
    float m_minRadius = 0;
    float m_reach = 0;
    Block m_cell{0, 0, 0};
    float m_pourTimer = 0;
    float m_unitSize = 10.0f;
    Tarnwick::BaseActor* m_carriedVehicle = nullptr;
    std::unique_ptr<ISiteParticles> m_concreteEffect;
    std::unique_ptr<CraneConnection> m_connection;
    std::array<Part, PartCount> m_parts;
    int m_hookLoad = NoPart;
    bool m_pourStarted = false;
};

} // namespace Build
