#include "Mechanics/Logistics/VehiclePark.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Catalogues/FacilityRequirements.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Tools/Error.h"
#include "Tools/Zobrel.h"

namespace Build {

namespace {

VehiclePark* g_current = nullptr;

bool IsRented(const std::string& name) { return g_current && g_current->IsModelRented(name); }

using Attributes = Tarnwick::Zobrel::AttributeMap;

Tarnwick::ZobrelItem* OnTask(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes);
Tarnwick::ZobrelItem* OnModel(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes);
Tarnwick::ZobrelItem* OnInterface(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes);
Tarnwick::ZobrelItem* OnCost(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes);

} // namespace

// The reader's access to the park's fields.
struct VehicleParkReader {
    static std::string& TaskName(VehiclePark& park) { return park.m_currentTaskName; }
    static VehiclePark::Models& Models(VehiclePark& park) { return park.m_models; }
    static VehicleModel& Last(VehiclePark& park, const char* element) {
        if (park.m_models.empty())
            throw TARNWICK_ERROR(Tarnwick::Error, std::string("A vehicle file's ") + element + " before any MODEL");
        return park.m_models.back();
    }
};

namespace {

Tarnwick::ZobrelItem* OnTask(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    VehicleParkReader::TaskName(*reader->GetOwner<VehiclePark>()) = attributes["name"];
    return nullptr;
}

Tarnwick::ZobrelItem* OnModel(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    VehiclePark& park = *reader->GetOwner<VehiclePark>();
    VehicleParkReader::Models(park).emplace_back(attributes, VehicleParkReader::TaskName(park));
    return nullptr;
}

Tarnwick::ZobrelItem* OnInterface(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    VehicleParkReader::Last(*reader->GetOwner<VehiclePark>(), "INTERFACE").ReadInterface(attributes);
    return nullptr;
}

Tarnwick::ZobrelItem* OnCost(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    ISiteBuyable& model = VehicleParkReader::Last(*reader->GetOwner<VehiclePark>(), "COST");
    FacilityRequirements::Read(model.GetCost(), attributes);
    return nullptr;
}

} // namespace

const char* const VehiclePark::DefaultFile = "Data/Configuration/Vehicle.xml";

VehiclePark::VehiclePark(const std::string& fileName) : m_previous(g_current) {
    g_current = this;
    VehicleModel::SetRentedQuery(&IsRented);
    Read(fileName);
    m_lastWorkFloor = 0;
    m_lastTaskName.clear();
}

VehiclePark::~VehiclePark() {
    if (g_current == this) g_current = m_previous;
}

VehiclePark* VehiclePark::GetCurrent() { return g_current; }

void VehiclePark::Read(const std::string& fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("TASK").function = &OnTask;
    reader.RegisterHandler("MODEL").function = &OnModel;
    reader.RegisterHandler("INTERFACE").function = &OnInterface;
    reader.RegisterHandler("COST").function = &OnCost;
    reader.Read(fileName);
}

VehicleModel& VehiclePark::GetModel(const std::string& name) {
    for (VehicleModel& model : m_models)
        if (model.GetName() == name) return model;
    throw TARNWICK_ERROR(Tarnwick::Error, "No model loaded that corresponds to that vehicle");
}

VehicleModel& VehiclePark::GetModelByKind(int32_t kind) {
    for (VehicleModel& model : m_models)
        if (model.GetKind() == kind) return model;
    throw NoVehicleModelFound();
}

void VehiclePark::RegisterModels(AvailabilityRegistry& registry) {
    for (VehicleModel& model : m_models) {
        registry.Add(model);
        if (model.IsOpenFromStart()) registry.Unlock(model);
    }
}

void VehiclePark::SetCostCoefficient(float value) {
    for (VehicleModel& model : m_models) model.SetCostCoefficient(value);
}

bool VehiclePark::IsModelRented(const std::string& name) const {
    (void)name;
    // The park rents no machine until the game has vehicle actors.
    return false;
}

bool VehiclePark::IsEmpty() const {
    return m_onSite.empty() && m_leaving.empty() && m_awaitingPickUp.empty() && m_pickUp.empty();
}

void VehiclePark::SerializeMachines(GameSerializer& s, Machines& machines) {
    s.Mark("VehicleParkList");
    uint32_t count = uint32_t(machines.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 12, "vehicle park list");
        // Until the game has vehicle actors, a park holds no machine.
        if (count != 0) s.Refuse("A rented machine, which this game cannot rent yet,");
        machines.clear();
    }
    s.Mark("EndVehicleParkList");
}

void VehiclePark::Serialize(GameSerializer& s) {
    s.Mark("VehiclePark");
    SerializeMachines(s, m_onSite);
    SerializeMachines(s, m_leaving);
    SerializeMachines(s, m_pending);
    uint32_t workers = uint32_t(m_deliveryWorkers.size());
    s.SerializeInt(workers);
    if (s.IsReading() && workers != 0) s.Refuse("A delivery worker, which this game cannot send yet,");
    uint32_t assignments = uint32_t(m_assignments.size());
    s.SerializeInt(assignments);
    if (s.IsReading() && assignments != 0) s.Refuse("A machine's work, which this game cannot give yet,");
    s.ReadWrite(&m_lastWorkFloor, 2);
    s.ReadWriteString(m_lastTaskName);
    if (s.IsReading()) {
        // Each model read goes to the registry; the old ones leave it first.
        m_models.clear();
    }
    s.ListCollection(m_models);
    uint32_t quarters = uint32_t(m_quarterMachines.size());
    s.SerializeInt(quarters);
    if (s.IsReading() && quarters != 0) s.Refuse("A machine digging a quarter, which this game cannot dig yet,");
    const uint32_t version = s.GetVersion();
    if (version >= SaveVersion::VehicleParkRentedKinds)
        for (bool& rented : m_rentedKinds) s.SerializeByte(rented);
    else if (s.IsReading())
        m_rentedKinds.fill(false);
    if (version >= SaveVersion::VehicleParkCranePickups) {
        SerializeMachines(s, m_awaitingPickUp);
        SerializeMachines(s, m_pickUp);
    }
    if (version >= SaveVersion::VehicleParkGroundExit)
        s.SerializeByte(m_groundExit);
    else if (s.IsReading())
        m_groundExit = true;
    s.Mark("EndVehiclePark");
}

} // namespace Build
