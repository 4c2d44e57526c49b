#include "Construction/Building/ExcavationArea.h"
#include "Construction/CheckLists/CheckList.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

const char* const ExcavationArea::DiggingTypeNames[3] = {"talus", "vertical", "end"};

ExcavationArea::ExcavationArea() : m_checkList(std::make_unique<CheckList>("Excavation")) {}

ExcavationArea::~ExcavationArea() = default;

void ExcavationArea::SetDiggingType(const std::string& name) {
    m_diggingType = Toolbox::GetEnumFromString(DiggingTypeNames, name);
}

void ExcavationArea::ResetDiggingType() {
    m_diggingType = Talus;
    m_depth = 1;
}

void ExcavationArea::AddScouring(const RectZone& zone) {
    m_footprint.AddZone(zone);
    m_footprint.Normalize();
    m_checkList->Update();
}

void ExcavationArea::RemoveScouring(const RectZone& zone) {
    m_footprint.RemoveZone(zone);
    m_footprint.Normalize();
    m_checkList->Update();
}

void ExcavationArea::ConfirmScouring() { m_validated = true; }

void ExcavationArea::AddFootprintTo(RectZone& zone, int16_t margin) const {
    RectZone grown(m_footprint);
    if (margin != 0) grown.Inflate(margin);
    zone.AddZone(grown);
}

void ExcavationArea::AddLinkingTrenches(RectZone&, bool) const {}

bool ExcavationArea::HasExternalLinking(int32_t) const { return false; }

void ExcavationArea::Serialize(Tarnwick::Serializer& s) {
    s.Mark("ExcavationArea");
    m_footprint.Serialize(s);
    s.ReadWrite16(m_depth);
    s.SerializeByte(m_validated);
    s.SerializeByte(m_groundWater);
    s.Mark("EndExcavationArea");
}

void ExcavationArea::OnWellChanged(const GridPosition&, bool placed) { m_wellCount += placed ? 1 : -1; }

} // namespace Build
