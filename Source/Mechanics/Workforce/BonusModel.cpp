/*
 * Holds one bonus model's data, answers questions about its type and the weather it cancels, and
 * reads or writes it in a save. The type and weather numbers are positions in the two name tables,
 * so the order of those tables is part of the save format and of the lookups. The model leans on
 * two others: its catalogue says whether it may be locked, and the current registry is told when
 * it goes.
 */
#include "Mechanics/Workforce/BonusModel.h"
#include <cmath>
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

// A name's position is its type number: "Tool01" is 0, "Equipment" is 11, and "end" falls on 12,
// which is NoType.
const char* const BonusModel::TypeNames[] = {
    "Tool01",         "Tool02",      "ElectricTool", "Security", "Folder",    "Booklet", "Blueprint",
    "WretchedPapers", "MeasureTool", "Meal",         "Comfort",  "Equipment", "end"};
const char* const BonusModel::WeatherNames[] = {"rainy", "snowy", "sunny", "heat_wave", "end"};

// 1.0 is the neutral factor, since the crew multiplies these coefficients together.
BonusModel::BonusModel() { m_coefficients.fill(1.0f); }

BonusModel::BonusModel(int32_t id, int32_t type, bool uniqueByCrew) : BonusModel() {
    m_id = id;
    m_type = type;
    m_uniqueByCrew = uniqueByCrew;
}

BonusModel::~BonusModel() {
    // Between levels there may be no registry, hence the test.
    if (AvailabilityRegistry* registry = AvailabilityRegistry::GetCurrent()) registry->Remove(*this);
}

// A model without a catalogue has nobody to ask and can be locked.
bool BonusModel::CanBeLocked() const { return !m_catalogue || !m_catalogue->IsInUse(m_id); }

bool BonusModel::IsOfType(const std::string& typeName) const {
    // The loop stops before "end", so a model of NoType matches no name.
    for (int32_t i = 0; i < NoType; ++i)
        if (typeName == TypeNames[i]) return i == m_type;
    return false;
}

bool BonusModel::GetCancelledWeather(int32_t& weather) const {
    for (size_t i = 0; i < m_cancelledWeathers.size(); ++i)
        if (m_cancelledWeathers[i]) {
            weather = int32_t(i);
            return true;
        }
    // 4 is one past the last weather, so it equals no weather number.
    weather = 4;
    return false;
}

void BonusModel::SetTexts(const std::string& text, const std::string& description, const std::string& foreground,
                          const std::string& background) {
    m_text = text;
    m_description = description;
    m_foregroundImage = foreground;
    m_backgroundImage = background;
}

void BonusModel::Serialize(Tarnwick::Serializer& s) {
    ModelBase::Serialize(s);
    ISiteBuyable::Serialize(s);
    s.Mark("BonusModel_Begin");
    s.SerializeInt(m_id);
    s.SerializeInt(m_type);
    s.SerializeByte(m_uniqueByCrew);
    s.ReadWriteString(m_text);
    s.ReadWriteString(m_description);
    s.ReadWriteString(m_foregroundImage);
    s.ReadWriteString(m_backgroundImage);
    s.SerializeInt(m_meetingType);
    // NoType and NoMeeting themselves are accepted, as they mean "none".
    if (s.IsReading() && (m_type < 0 || m_type > NoType || m_meetingType < 0 || m_meetingType > NoMeeting))
        s.Refuse("The bonus type " + std::to_string(m_type) + " or meeting " + std::to_string(m_meetingType));
    for (float& coefficient : m_coefficients) {
        s.SerializeInt(coefficient);
        if (s.IsReading() && !std::isfinite(coefficient)) s.Refuse("A bonus coefficient that is not a number");
    }
    s.Mark("BonusModel_End");
}

} // namespace Build
