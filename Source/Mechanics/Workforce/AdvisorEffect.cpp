/*
 * Turns the attributes of a configuration element into an advisor's effect and applies or undoes
 * it on the game's crews, availability registry, budget, prices and building. The base constructor
 * parses kind, value and repetition once; Apply stamps the time and hands over to the subclass's
 * DoApply, which works from the kind index. The crews, registry, vehicle park, logistics and
 * building are looked up at each call and passed over when absent. Neither Apply nor Undo consults
 * CanApply or CanUndo, so a caller who cares must ask them first.
 */
#include "Mechanics/Workforce/AdvisorEffect.h"
#include <boost/lexical_cast.hpp>
#include <cstdlib>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Geometry/ClockSeededRandom.h"
#include "Core/GameTimeSource.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/WorkerModifiers.h"
#include "Tools/Toolbox.h"

namespace Build {

// A name's position is the kind index handed to the registry, so reordering the list changes what
// an effect unlocks.
const char* const UnlockEffect::KindNames[] = {"workergroup", "vehicle", "bonus", "end"};
// Kept in the order of MiscEffect::Kind, because DoApply compares the index found here with that
// enum: "cash" stands at position 2, which is Cash.
const char* const MiscEffect::KindNames[] = {"cost", "height_limitation",       "cash",
                                             "time", "material_not_perishable", "end"};

namespace {
// The static empty string lets a reference be returned for an absent attribute too; callers
// therefore can't tell an absent attribute from an empty one.
const std::string& Attribute(const AdvisorEffect::Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}
} // namespace

// The kind index is looked up from m_type, which works because the class declares m_type before
// m_kindIndex and members are initialised in that order.
AdvisorEffect::AdvisorEffect(const Attributes& attributes, const char* const* vocabulary)
    : m_type(Attribute(attributes, "type")), m_subtype(Attribute(attributes, "subtype")),
      m_kindIndex(Toolbox::GetEnumFromString(vocabulary, m_type)) {
    const std::string& value = Attribute(attributes, "value");
    // The comma decides which fields are filled. "100,50" gives minimum 100 and range 50 and
    // leaves m_value at 0; "1.5" sets only m_value. Draw reads the pair, GetValue the single
    // number.
    const size_t comma = value.find(',');
    if (comma != std::string::npos) {
        // lexical_cast is strict: a blank after the comma, a fraction or a number outside -32768
        // to 32767 throws bad_lexical_cast, whereas strtof below yields 0 for text that is no
        // number.
        m_minimum = boost::lexical_cast<int16_t>(value.substr(0, comma));
        m_range = boost::lexical_cast<int16_t>(value.substr(comma + 1));
    } else if (!value.empty()) {
        m_value = std::strtof(value.c_str(), nullptr);
    }
    auto repetition = attributes.find("repetition");
    // The presence of the attribute, not its number, makes the effect a repeating one: even "0"
    // clears m_once.
    if (repetition != attributes.end()) {
        m_repetition = std::atoi(repetition->second.c_str());
        m_once = false;
    }
}

void AdvisorEffect::Apply(AdvisorManager& manager) {
    // Stamped whether or not DoApply finds something to act on, so this is the time of the
    // attempt.
    m_lastApplication = GameTimeSource::Now().GetSeconds();
    DoApply(manager);
}

int32_t AdvisorEffect::Draw() const {
    // A range of 0 would divide by zero: the gain is the minimum then.
    if (m_range <= 0) return m_minimum;
    // Drawn from a clock-seeded generator of its own: the shared one keeps
    // the seed start-up gave it, so a seed still gives the same game.
    ClockSeededRandom random;
    // Scales the draw to the range, in 64 bits so that the product can't overflow. With minimum
    // 100 and range 50, a draw of 0 gives 100 and one of half RandMax + 1 gives 125; the quotient
    // stays below 50, so 149 is the ceiling.
    return m_minimum + int32_t(int64_t(random.Next()) * m_range / (ClockSeededRandom::RandMax + 1));
}

CrewCoeffEffect::CrewCoeffEffect(const Attributes& attributes)
    : AdvisorEffect(attributes, WorkerModifiers::CoefficientNames) {}

void CrewCoeffEffect::DoApply(AdvisorManager& manager) {
    // The coefficient is set, not multiplied, so a repeated application doesn't compound.
    if (CrewManagement* crews = manager.GetCrewManagement()) crews->SetAdvisorCoefficient(GetKindIndex(), GetValue());
}

void CrewCoeffEffect::Undo(AdvisorManager& manager) {
    // Goes back to 1, not to an earlier value, which nobody remembers. An undo that ran after
    // another effect had set the same coefficient would wipe that one out.
    if (CrewManagement* crews = manager.GetCrewManagement()) crews->SetAdvisorCoefficient(GetKindIndex(), 1.0f);
}

UnlockEffect::UnlockEffect(const Attributes& attributes) : AdvisorEffect(attributes, KindNames) {}

void UnlockEffect::DoApply(AdvisorManager& manager) {
    (void)manager;
    if (AvailabilityRegistry* registry = AvailabilityRegistry::GetCurrent())
        registry->UnlockByName(GetKindIndex(), GetSubtype());
}

void UnlockEffect::Undo(AdvisorManager& manager) {
    (void)manager;
    if (AvailabilityRegistry* registry = AvailabilityRegistry::GetCurrent())
        registry->LockByName(GetKindIndex(), GetSubtype());
}

bool UnlockEffect::CanUndo(AdvisorManager& manager) const {
    (void)manager;
    const AvailabilityRegistry* registry = AvailabilityRegistry::GetCurrent();
    // Without a registry there is nothing to lock, so nothing stands in the way of undoing.
    return !registry || registry->CanLock(GetKindIndex(), GetSubtype());
}

MiscEffect::MiscEffect(const Attributes& attributes) : AdvisorEffect(attributes, KindNames) {}

namespace {

// The factor of the facilities' running costs, the machines' rents or the
// materials' prices; another subtype changes nothing.
void SetCostFactor(const std::string& subtype, float factor) {
    if (subtype == "facility") {
        if (FacilityCatalog::HasInstance()) FacilityCatalog::GetInstance().SetCostMultiplier(factor);
    } else if (subtype == "vehicle") {
        if (VehiclePark* park = VehiclePark::GetCurrent()) park->SetCostCoefficient(factor);
    } else if (subtype == "material") {
        if (Logistics* logistics = LogisticsServices::Get().logistics) logistics->SetPriceFactor(factor);
    }
}

void SetPerishable(const std::string& material, bool perishable) {
    Logistics* logistics = LogisticsServices::Get().logistics;
    if (!logistics) return;
    int type = MaterialNone;
    // A name the material table doesn't know leaves the logistics untouched; MaterialNone only
    // gives the variable a value before the lookup.
    if (NameTable::MaterialTypes().Find(material, type)) logistics->SetMaterialPerishable(type, perishable);
}

// Tells whether the highest active floor would still lie below the maximum if that were lowered by
// the given floors. With no building, or nothing constructible, no floor can be in the way and the
// answer is true.
bool BelowMaximum(int16_t floors) {
    using BuildingConstruction::BuildingManager;
    if (!BuildingManager::HasInstance()) return true;
    try {
        BuildingManager& building = BuildingManager::GetInstance();
        // With a maximum of 20 and 5 floors to take away, a highest floor of 14 passes and 15
        // doesn't.
        return building.GetHighestActiveFloor() < building.GetMaxFloor() - floors;
    } catch (const BuildingConstruction::NothingConstructible&) {
        return true;
    }
}

} // namespace

void MiscEffect::DoApply(AdvisorManager& manager) {
    (void)manager;
    using BuildingConstruction::BuildingManager;
    // Cost and perishability are set outright, while floors, cash and days are added to what is
    // there, so those three accumulate when the effect repeats.
    switch (GetKindIndex()) {
    case Cost: SetCostFactor(GetSubtype(), GetValue()); break;
    case HeightLimitation:
        // The cast drops any fraction, 2.9 becoming 2. Undo converts the same way before negating,
        // so it takes back exactly what was added.
        if (BuildingManager::HasInstance()) BuildingManager::GetInstance().AddBonusFloors(int16_t(GetValue()));
        break;
    case Cash: {
        Budget& budget = Budget::GetInstance();
        // Each application draws anew, so a repeating effect can bring a different sum every time.
        budget.SetMoney(budget.GetMoney() + Draw());
        budget.Refresh();
        break;
    }
    case Time: {
        Budget& budget = Budget::GetInstance();
        budget.SetDaysLeft(budget.GetDaysLeft() + Draw());
        budget.Refresh();
        break;
    }
    case MaterialNotPerishable: SetPerishable(GetSubtype(), false); break;
    default: break;
    }
}

// Cash and time have no branch here: money and days once granted stay after the advisor has gone.
void MiscEffect::Undo(AdvisorManager& manager) {
    (void)manager;
    using BuildingConstruction::BuildingManager;
    if (GetKindIndex() == Cost)
        SetCostFactor(GetSubtype(), 1.0f);
    else if (GetKindIndex() == HeightLimitation && BuildingManager::HasInstance())
        BuildingManager::GetInstance().AddBonusFloors(int16_t(-int16_t(GetValue())));
    else if (GetKindIndex() == MaterialNotPerishable)
        SetPerishable(GetSubtype(), true);
}

bool MiscEffect::CanApply(AdvisorManager& manager) const {
    (void)manager;
    // Extra floors are refused once the highest active floor has reached the maximum: with a
    // maximum of 20, floor 19 still allows them and floor 20 doesn't.
    return GetKindIndex() != HeightLimitation || BelowMaximum(0);
}

bool MiscEffect::CanUndo(AdvisorManager& manager) const {
    (void)manager;
    // Tests against the maximum as it will be without the bonus floors, so that undoing can't
    // leave active floors above it.
    return GetKindIndex() != HeightLimitation || BelowMaximum(int16_t(GetValue()));
}

} // namespace Build
