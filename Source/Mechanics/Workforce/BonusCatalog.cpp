/*
 * Holds the bonus models by id, filled from a configuration file or from a saved game, and answers
 * whether a crew is using one. The order of the file's elements matters: BONUS_TYPE sets type and
 * uniqueness for the BONUS elements after it, and COEFFICIENT, MEETING and WEATHER_EFFECT refine
 * the latest BONUS. RegisterAll hands the models to the availability registry, so it belongs after
 * they are loaded. A saved game replaces the whole map and may bring ids without a model, which
 * lookups treat as unknown.
 */
#include "Mechanics/Workforce/BonusCatalog.h"
#include <cstdlib>
#include "Construction/Placeables/ISiteBuyable.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/CrewOrder.h"
#include "Mechanics/Workforce/WorkerModifiers.h"
#include "Mechanics/Workforce/WorkforceDataError.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

// The pointer is a static inside a function, so it exists by the first call. After DeleteInstance
// the next GetInstance builds an empty catalogue, and references taken before are dangling.
std::unique_ptr<BonusCatalog>& Instance() {
    static std::unique_ptr<BonusCatalog> instance;
    return instance;
}

// An absent attribute gives an empty string, so a missing id or cost becomes 0 through atoi.
const std::string& Attribute(const BonusCatalog::Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

template <void (BonusCatalog::*Handler)(const BonusCatalog::Attributes&)>
Tarnwick::ZobrelItem* On(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                         Tarnwick::Zobrel::AttributeMap& attributes) {
    (reader->GetOwner<BonusCatalog>()->*Handler)(attributes);
    return nullptr;
}

} // namespace

BonusCatalog& BonusCatalog::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<BonusCatalog>();
    return *Instance();
}

void BonusCatalog::DeleteInstance() { Instance().reset(); }

void BonusCatalog::Read(const std::string& fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("BONUS_TYPE").function = &On<&BonusCatalog::ReadBonusType>;
    reader.RegisterHandler("BONUS").function = &On<&BonusCatalog::ReadBonus>;
    reader.RegisterHandler("COEFFICIENT").function = &On<&BonusCatalog::ReadCoefficient>;
    reader.RegisterHandler("MEETING").function = &On<&BonusCatalog::ReadMeeting>;
    reader.RegisterHandler("WEATHER_EFFECT").function = &On<&BonusCatalog::ReadWeatherEffect>;
    // Nothing is cleared beforehand: a second read replaces models with the same id and keeps the
    // rest. If reading throws, m_loaded stays as it was.
    reader.Read(fileName);
    m_loaded = true;
}

void BonusCatalog::RegisterAll(AvailabilityRegistry& registry) {
    for (auto& [id, model] : m_models) {
        if (!model) continue;
        // Each model is added before it is unlocked, so the registry knows it by then.
        registry.Add(*model);
        if (model->IsOpenFromStart()) registry.Unlock(*model);
    }
}

bool BonusCatalog::IsInUse(int32_t id) const {
    if (!m_crews) return false;
    // Empty places and crews with id 0 are passed over, so a bonus held only by such a crew
    // doesn't count as in use.
    for (size_t at = 0; at < m_crews->GetCrewCount(); ++at)
        if (const Crew* crew = m_crews->GetCrewAt(at); crew && crew->GetId() != 0 && crew->HasBonus(id)) return true;
    return false;
}

const BonusModel* BonusCatalog::FindBonus(int32_t id) const {
    auto found = m_models.find(id);
    // Null stands both for an unknown id and for an entry saved without a model; GetBonus throws
    // for either.
    return found == m_models.end() ? nullptr : found->second.get();
}

const BonusModel& BonusCatalog::GetBonus(int32_t id) const {
    if (const BonusModel* model = FindBonus(id)) return *model;
    throw TARNWICK_ERROR(WorkforceDataError, "No bonus " + std::to_string(id) + " in " + FileName);
}

int32_t BonusCatalog::GetTypeId(const std::string& typeName) {
    return Toolbox::GetEnumFromString(BonusModel::TypeNames, typeName);
}

void BonusCatalog::ReadBonusType(const Attributes& attributes) {
    // Stays in force for each BONUS until the next BONUS_TYPE.
    m_currentType = GetTypeId(Attribute(attributes, "type"));
    const std::string& unique = Attribute(attributes, "unique_by_crew");
    m_currentUnique = unique == "true" || unique == "yes";
}

void BonusCatalog::ReadBonus(const Attributes& attributes) {
    m_currentId = std::atoi(Attribute(attributes, "id").c_str());
    auto model = std::make_shared<BonusModel>(m_currentId, m_currentType, m_currentUnique);
    model->SetCatalogue(this);
    model->SetTexts(Attribute(attributes, "text"), Attribute(attributes, "description"),
                    Attribute(attributes, "foregroundImage"), Attribute(attributes, "backgroundImage"));
    for (size_t kind = 0; kind < ISiteBuyable::KindCount; ++kind)
        model->SetCost(kind, std::atoi(Attribute(attributes, ISiteBuyable::KindNames[kind]).c_str()));
    model->TakeProjectAvailability(BonusModel::GetCategoryName(), m_currentId);
    // A repeated id replaces the earlier model. The elements that follow find this one through
    // m_currentId.
    m_models[m_currentId] = model;
    m_hasCurrent = true;
}

BonusModel& BonusCatalog::Current(const char* element) {
    // A flag of its own is needed because no id is reserved: a BONUS without an id gets 0, which
    // is a valid key here.
    if (!m_hasCurrent) throw TARNWICK_ERROR(WorkforceDataError, std::string(element) + " comes before any BONUS");
    return *m_models.at(m_currentId);
}

void BonusCatalog::ReadCoefficient(const Attributes& attributes) {
    BonusModel& model = Current("COEFFICIENT");
    for (size_t i = 0; i < 8; ++i) {
        auto found = attributes.find(WorkerModifiers::CoefficientNames[i]);
        // All eight are written each time, so a second COEFFICIENT for the same bonus resets those
        // it doesn't name to 1. An attribute that is there but holds no number gives 0.
        model.SetCoefficient(i, found == attributes.end() ? 1.0f : std::strtof(found->second.c_str(), nullptr));
    }
}

void BonusCatalog::ReadMeeting(const Attributes& attributes) {
    BonusModel& model = Current("MEETING");
    model.SetMeetingType(Toolbox::GetEnumFromString(CrewOrder::TypeNames, Attribute(attributes, "type")));
}

void BonusCatalog::ReadWeatherEffect(const Attributes& attributes) {
    BonusModel& model = Current("WEATHER_EFFECT");
    const int32_t weather = Toolbox::GetEnumFromString(BonusModel::WeatherNames, Attribute(attributes, "weather"));
    // Only "cancel" has an effect, though the weather name is looked up in either case.
    if (Attribute(attributes, "effect") == "cancel") model.CancelWeather(size_t(weather));
}

void BonusCatalog::Serialize(Tarnwick::Serializer& s) {
    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_models.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [id, model] : m_models) {
            // The map's key is const and SerializeInt takes a variable it can also write to, hence
            // the copy.
            int32_t key = id;
            s.SerializeInt(key);
            // The switch is inverted: 1 means that no model follows the key.
            uint8_t none = model ? 0 : 1;
            s.SerializeByte(none);
            if (model) model->Serialize(s);
        }
    } else {
        // The 5 matches a 32-bit key and the one-byte switch, the least an entry holds, so the
        // count is checked before the loop relies on it.
        s.RequireCount(count, 5, "bonus models");
        m_models.clear();
        // The model m_currentId referred to is gone with the map; a refining element must now wait
        // for a new BONUS.
        m_hasCurrent = false;
        for (uint32_t i = 0; i < count; ++i) {
            int32_t key = 0;
            uint8_t none = 0;
            s.SerializeInt(key);
            s.SerializeByte(none);
            if (none > 1) s.Refuse("A bonus model's switch " + std::to_string(none));
            std::shared_ptr<BonusModel> model;
            if (!none) {
                model = std::make_shared<BonusModel>();
                model->SetCatalogue(this);
                model->Serialize(s);
            }
            // Stored even when null, so that writing again yields the same count and keys.
            m_models[key] = model;
        }
    }
    s.Mark("EndMapCollection");
}

} // namespace Build
