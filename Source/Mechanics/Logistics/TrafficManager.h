#pragma once
#include <functional>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>
#include "Mechanics/Logistics/Crossing.h"
#include "Mechanics/Logistics/RoadSegment.h"
#include "Mechanics/Logistics/VehicleEntry.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class BaseActor;
class IBrain;
class Serializer;
} // namespace Tarnwick

namespace Build {

class GameSerializer;

namespace Traffic {

// The level's road traffic: the street network of the level's animations
// file (segments linked end to start, crossings, named ways), the entries
// that send passing vehicles along it, and which vehicles are on which
// segment. It answers the driving vehicles with their routes. Everything it
// holds belongs to the running level; ReleaseVehicles empties it.
class TrafficManager {
public:
    using Point = Tarnwick::Vector3D<float>;
    // What the entries need of the actors: the game installs its own; the
    // defaults make none, register the actor and show it.
    struct VehicleServices {
        std::function<Tarnwick::BaseActor*(const std::string& model)> create;
        std::function<void(Tarnwick::BaseActor&)> putInWorld;
        std::function<void(Tarnwick::BaseActor&)> show;
    };

    static TrafficManager& GetInstance();
    // Deletes the manager; the next use makes a new one.
    static void DeleteInstance();

    TrafficManager();
    ~TrafficManager();
    TrafficManager(const TrafficManager&) = delete;
    TrafficManager& operator=(const TrafficManager&) = delete;

    void SetVehicleServices(VehicleServices services) { m_services = std::move(services); }
    const VehicleServices& GetVehicleServices() const { return m_services; }

    // Reads the network, then links every segment to those that start at its end.
    void Load(const std::string& fileName);
    // Every entry's update, with the frame time times the game speed.
    void Update();
    void Update(float dt);

    void EnterSegment(int32_t segment, Tarnwick::BaseActor* actor);
    void LeaveSegment(int32_t segment, Tarnwick::BaseActor* actor);
    bool IsSegmentBackward(int32_t segment) const;
    // How far from a crossing a vehicle with way makes the others hold back,
    // besides its rule's length (two seconds of a truck).
    static constexpr float ApproachDistance = 80.0f;
    // The least distance a vehicle keeps to the one ahead of it, centre to
    // centre (a truck's length and a little more), and how far to either side
    // of its way another still counts as ahead (half the street's lane spacing).
    static constexpr float Gap = 60.0f;
    static constexpr float LaneWidth = 6.0f;
    // Two vehicles less than this apart along their way stand abreast: the
    // one that entered its segment first counts as ahead of the other.
    static constexpr float Abreast = 0.5f;
    // How closely another segment must run the way a vehicle drives (the
    // cosine of the angle between them) for its vehicles to be in its lane.
    static constexpr float SameWay = 0.95f;
    // Seconds of scaled time a vehicle waits for other vehicles, when what it
    // waits for ends at no red light, before it drives on regardless until
    // it enters its next segment: a vehicle ahead that never moves again
    // freezes nobody.
    static constexpr float Patience = 30.0f;
    // Whether the actor, about to enter the segment, holds back: at a red
    // light of the segment's crossing; or, in a rule of the crossing (at a
    // traffic light, the rule of its phase), when the segment ranks below
    // others ("yes" over "perhaps" over "no") on which another vehicle stands
    // within the approach (and, but at a light, the rule's length) of the
    // segment. A vehicle standing at a crossing or a red light makes nobody
    // wait, nor does one that waits, through others, for this one. A vehicle
    // that holds back is remembered as such until it enters a segment or
    // drives on.
    bool MustGiveWay(int32_t segment, Tarnwick::BaseActor* actor);
    // Whether the actor, on the segment on its way to the point, stops for a
    // vehicle ahead of it within the gap, on the segment, on one that follows
    // it or on one that runs the same way in its lane. Of two abreast the one
    // that entered its segment later stops. It does not when the one ahead
    // waits, through others that keep their distance too, for this one.
    bool MustKeepDistance(int32_t segment, Tarnwick::BaseActor* actor, const Point& towards);
    // At a traffic light each priority rule is a phase lasting its length in
    // seconds of scaled time, in file order, over and over from the level's
    // start; a segment is red while the phase gives it no way ("yes" or
    // "perhaps") and another phase does. A light without a phase of positive
    // length rules by priority like any crossing.
    // The index of the crossing's current phase, -1 for none.
    int GetLightPhase(const Crossing& crossing) const;
    bool IsRed(int32_t segment) const;
    // Scaled seconds since the level's traffic was read, which time the lights.
    float GetClock() const { return m_clock; }
    // A random route from the segment until one without successors; each point
    // with the segment that starts there, the end point with the last one.
    void BuildPath(int32_t segment, std::list<Point>& points, std::list<int32_t>& segments) const;
    // The named way's route; each point with the segment that ends there. An
    // unknown or empty way gives two empty lists.
    void GetWayPath(const std::string& way, std::list<Point>& points, std::list<int32_t>& segments) const;
    // Deletes the entries' vehicles that are not in the world and drops the network.
    void ReleaseVehicles();
    // Before a save is read into the level, whose actors the engine then
    // deletes: the manager's entries and segments, if there is a manager,
    // forget every actor they name.
    static void ForgetActors();
    void Serialize(GameSerializer& serializer);

    // The index of the name; throws Tarnwick::ValueNotFoundError for one not read.
    int32_t GetSegmentIndex(const std::string& name) const;
    const std::vector<std::shared_ptr<RoadSegment>>& GetSegments() const { return m_segments; }
    const std::vector<std::shared_ptr<Crossing>>& GetCrossings() const { return m_crossings; }
    const std::vector<std::shared_ptr<VehicleEntry>>& GetEntries() const { return m_entries; }
    const std::map<std::string, std::vector<int32_t>>& GetWays() const { return m_ways; }
    const std::vector<std::string>& GetSegmentNames() const { return m_names; }

    // The file's elements, for its reader.
    void SetRoadGroupOffset(const Point& offset) { m_offset = offset; }
    void AddSegment(const std::string& name, const Point& from, const Point& to, bool backward);
    void AddCrossing(const std::vector<std::string>& segments, bool trafficLight);
    void AddPriorityRule(const std::vector<std::string>& yes, const std::vector<std::string>& perhaps,
                         const std::vector<std::string>& no, float length);
    void SetWay(const std::string& name, const std::vector<std::string>& segments);
    void AddVehicleEntry(const std::string& model, const std::string& insertion, float minimum, float maximum);

private:
    void Link();
    std::vector<int32_t> IndicesOf(const std::vector<std::string>& names) const;
    const RoadSegment& Segment(int32_t index) const;
    RoadSegment* FindSegment(int32_t index);

    Point m_offset;
    std::vector<std::string> m_names;
    std::vector<std::shared_ptr<RoadSegment>> m_segments;
    std::vector<std::shared_ptr<Crossing>> m_crossings;
    std::vector<std::shared_ptr<VehicleEntry>> m_entries;
    std::map<std::string, std::vector<int32_t>> m_ways;
    VehicleServices m_services;
    // What a vehicle that stops waits for.
    enum class HoldKind { Light, GiveWay, Distance };
    struct Hold {
        HoldKind kind = HoldKind::Light;
        std::vector<const Tarnwick::BaseActor*> waitsFor; // empty at a red light
        float since = 0; // the clock when it began to wait for vehicles
    };
    bool HoldAtLight(Tarnwick::BaseActor* actor);
    // Records the wait; false, and the vehicle drives on, once its patience ran out.
    bool HoldFor(Tarnwick::BaseActor* actor, HoldKind kind, std::vector<const Tarnwick::BaseActor*> waitsFor);
    void Release(const Tarnwick::BaseActor* actor);
    // Whether the waits lead from one vehicle to the other (only through
    // vehicles keeping their distance, if asked).
    bool Reaches(const Tarnwick::BaseActor* from, const Tarnwick::BaseActor* to, bool distanceOnly) const;
    // Whether the first vehicle entered its segment before the second.
    bool CameFirst(const Tarnwick::BaseActor* a, const Tarnwick::BaseActor* b, const RoadSegment& onA,
                   const RoadSegment& onB) const;
    // Whether the first of those it waits for, and theirs, end at a red light.
    bool EndsAtLight(const Tarnwick::BaseActor* actor) const;

    float m_clock = 0.0f;
    // The vehicles that stop, and the ones that drive on past their patience
    // until they enter a segment.
    std::map<const Tarnwick::BaseActor*, Hold> m_holds;
    std::set<const Tarnwick::BaseActor*> m_impatient;
    // When each vehicle entered its segment, in a count of entries.
    std::map<const Tarnwick::BaseActor*, uint64_t> m_arrivals;
    uint64_t m_arrivalCount = 0;
};

} // namespace Traffic
} // namespace Build
