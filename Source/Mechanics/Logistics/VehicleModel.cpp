/*
 * Builds a rentable machine's catalogue entry from parsed attributes and carries it through saves.
 * The constructor takes the machine's own attributes and its task name, ReadInterface adds the
 * display texts afterwards, and Serialize handles both sets in one fixed order. A query pointer
 * shared by the whole file lets a model ask whether it is rented without knowing the park.
 */
#include "Mechanics/Logistics/VehicleModel.h"
#include <cstdlib>
#include "Construction/Rules/RuleVocabulary.h"
#include "Construction/Sectors/SectorAttributes.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

VehicleModel::RentedQuery g_rented = nullptr;

// Null tells an absent attribute from one that is present but empty; the pointer aims into the map
// and lives no longer than the entry.
const std::string* Find(const Tarnwick::Zobrel::AttributeMap& attributes, const char* name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

// The static string lets a missing attribute come back by reference; a number read through it,
// such as the id, then converts to 0.
const std::string& Text(const Tarnwick::Zobrel::AttributeMap& attributes, const char* name) {
    static const std::string none;
    const std::string* text = Find(attributes, name);
    return text ? *text : none;
}

} // namespace

void VehicleModel::SetRentedQuery(RentedQuery query) { g_rented = query; }

VehicleModel::VehicleModel() : m_kind(EngineNone), m_driverProfession(ProfessionNone) {}

VehicleModel::VehicleModel(const Tarnwick::Zobrel::AttributeMap& attributes, const std::string& taskName)
    : m_kind(EngineNone), m_driverProfession(ProfessionWorkerAll) {
    m_id = std::atoi(Text(attributes, "id").c_str());
    m_name = Text(attributes, "type");
    m_taskName = taskName;
    m_kind = Toolbox::GetEnumFromString(EngineKindNames, taskName);
    m_mesh = Text(attributes, "mesh");
    m_maxRentals = 1000;
    m_deliveryVehicle = Text(attributes, "deliver_vehicle");
    m_costCoefficient = 1.0f;
    // Without a cost attribute the rent is 1000, while a cost of 0 stays 0, which PayRent treats
    // as nothing to pay.
    const std::string* cost = Find(attributes, "cost");
    m_cost = cost ? std::atoi(cost->c_str()) : 1000;
    // The first token is the worker's name and the second his actor model. With one token the
    // model stays empty, and the park then sends no worker.
    if (const std::string* worker = Find(attributes, "deliver_worker")) {
        const std::vector<std::string> tokens = SectorAttributes::SplitList(*worker);
        if (!tokens.empty()) m_deliveryWorkerName = tokens[0];
        if (tokens.size() > 1) m_deliveryWorkerModel = tokens[1];
    }
    if (const std::string* driver = Find(attributes, "driver"))
        m_driverProfession = Toolbox::GetEnumFromString(ProfessionNames, *driver);
    if (const std::string* rentals = Find(attributes, "nb_max_locations"))
        m_maxRentals = uint16_t(std::atoi(rentals->c_str()));
    TakeProjectAvailability("vehicle", m_id);
}

VehicleModel::~VehicleModel() {
    // An open model is on the available list without the registered flag: it
    // leaves the registry all the same, so that no list keeps it.
    if (AvailabilityRegistry* registry = AvailabilityRegistry::GetCurrent()) registry->Remove(*this);
}

bool VehicleModel::IsCrane() const { return m_kind == EngineCrane; }

// With no query installed the model counts as not rented, so it can be locked.
bool VehicleModel::CanBeLocked() const { return !(g_rented && g_rented(m_name)); }

void VehicleModel::ReadInterface(const Tarnwick::Zobrel::AttributeMap& attributes) {
    m_text = Text(attributes, "text");
    m_modelExtension = Text(attributes, "model_extension");
    m_image = Text(attributes, "image");
    // The showcase falls back on the machine's name, so m_name must be filled before this runs.
    m_showcaseModel = m_name;
    if (const std::string* showcase = Find(attributes, "showcase_model")) m_showcaseModel = *showcase;
    m_description = Text(attributes, "description");
}

void VehicleModel::Serialize(Tarnwick::Serializer& s) {
    ModelBase::Serialize(s);
    s.Mark("VehicleModel_Begin");
    s.ReadWriteString(m_name);
    s.ReadWriteString(m_taskName);
    s.SerializeInt(m_kind);
    s.SerializeInt(m_driverProfession);
    s.ReadWriteString(m_mesh);
    s.ReadWrite(&m_maxRentals, 2);
    s.ReadWriteString(m_deliveryWorkerName);
    s.ReadWriteString(m_deliveryWorkerModel);
    s.ReadWriteString(m_deliveryVehicle);
    s.ReadWriteString(m_text);
    s.ReadWriteString(m_modelExtension);
    s.ReadWriteString(m_image);
    s.ReadWriteString(m_showcaseModel);
    s.SerializeInt(m_costCoefficient);
    const uint32_t version = s.GetVersion();
    // The version tests must stay in this order for reading and writing alike; a block an older
    // save lacks leaves its fields as they were.
    if (version >= SaveVersion::VehicleModelBuyable) ISiteBuyable::Serialize(s);
    if (version >= SaveVersion::VehicleModelDescription) s.ReadWriteString(m_description);
    if (version >= SaveVersion::VehicleModelCost) {
        s.SerializeInt(m_costCoefficient);
        s.SerializeInt(m_cost);
    }
    s.Mark("VehicleModel_End");
    // The range checks below concern only values that came from a save.
    if (!s.IsReading()) return;
    // A kind outside the six would index past the park's rented kinds.
    if (m_kind < EngineDigging || m_kind > EngineDeepDigging)
        s.Refuse("The kind " + std::to_string(m_kind) + " of the vehicle model " + m_name + ", which is none,");
    if (m_driverProfession < ProfessionWorkerAll || m_driverProfession > ProfessionNone)
        s.Refuse("The driver " + std::to_string(m_driverProfession) + " of the vehicle model " + m_name +
                 ", which is no profession,");
}

} // namespace Build
