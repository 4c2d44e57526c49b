/*
 * Fills a panel with the type, area and scores of one sector, found by floor and running index.
 * SetSector stores both, rebuilds the registered name and refreshes; the two sector messages lead
 * to the same Refresh, which looks everything up again. No sector pointer is kept between calls,
 * so a changed grid is picked up at the next refresh. The constructor creates the panel, sets the
 * sector and subscribes, in that order.
 */
#include "UI/Items/ItemSector.h"
#include <CEGUI/CEGUI.h>
#include <cmath>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "Text/TextResourceReader.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

using BuildingConstruction::BuildingManager;

// The position is the score index, and the text numbers are not in sequence: index 2 is "_2107"
// and index 3 is "_2101". Reordering the list would put names on the wrong scores.
const char* const ItemSector::KeyFactorTexts[9] = {"_2099", "_2100", "_2107", "_2101", "_2102",
                                                   "_2103", "_2104", "_2105", "_2106"};

namespace {
// Life and usage have labels of their own; the ecology label shows the project's variable from security on.
constexpr int32_t FirstEcologyScore = 2;

// Scores are rounded down, so 3.9 shows as 3 and -0.5 as -1.
CEGUI::String ScoreText(const ISectorInfo& type, int32_t index) {
    const int score = int(std::floor(type.GetKeyFactorScore(index)));
    return ItemWidgets::Text(ItemSector::KeyFactorTexts[index]) + " " + std::to_string(score);
}
} // namespace

ItemSector::ItemSector(int32_t index, int16_t floor, const std::string& itemName) : IItem(itemName) {
    // Refresh returns while the icon is unbound, so the panel is created before SetSector.
    Create(ModeInfo);
    SetSector(index, floor);
    Subscribe();
}

ItemSector::~ItemSector() { Unsubscribe(); }

void ItemSector::SetSector(int32_t index, int16_t floor) {
    m_index = index;
    m_floor = floor;
    m_registeredName = ItemWidgets::Join({"_ItemSector", m_itemName, std::to_string(index), std::to_string(floor)});
    Refresh();
}

void ItemSector::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemSector");
    s.ReadWrite16(m_floor);
    s.SerializeInt(m_index);
    s.Mark("EndItemSector");
}

void ItemSector::BindWidgets() {
    m_icon = GetChildWidget("_itemSector_sectorIcon");
    m_name = GetChildWidget("_itemSector_sectorNameText");
    m_surface = GetChildWidget("_itemSector_sectorSizeText");
}

void ItemSector::ResetWidgets() { m_icon = m_name = m_surface = nullptr; }

void ItemSector::Refresh() {
    // Each early return below leaves the widgets with what they showed before.
    if (!m_icon || !BuildingManager::HasInstance()) return;
    const BuildingManager& building = BuildingManager::GetInstance();
    if (!building.IsFloorInRange(m_floor)) return;
    const std::shared_ptr<SectorGrid> grid = building.FindSectorGrid(m_floor);
    // A missing grid or a negative index ends as a null sector, before the grid is asked.
    const std::shared_ptr<Sector> sector = grid && m_index >= 0 ? grid->GetSectorByIndex(m_index) : nullptr;
    const ISectorInfo* type = sector ? sector->GetSectorType() : nullptr;
    if (!type) return;
    ItemWidgets::SetImage(m_icon, ItemWidgets::Lists, type->GetDefinition().image);
    // The type's name is the fallback, kept when the text is null or its lookup throws BadID.
    std::string name = type->GetName();
    try {
        const Tarnwick::UnicodeString text = type->GetText();
        if (text.GetUtf8()) name = text.GetUtf8();
    } catch (const Tarnwick::TextResourceReader::BadID&) {
        // a type without a text shows its name
    }
    // The cast makes CEGUI decode the bytes as UTF-8; a plain char pointer would be taken one byte
    // per character.
    m_name->setText(reinterpret_cast<const CEGUI::utf8*>(name.c_str()));
    m_surface->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetTextWithValue(
        "_523", "%d", std::to_string(sector->GetArea())));
    GetChildWidget("_quality_life_label")->setText(ScoreText(*type, 0));
    GetChildWidget("_quality_usage_label")->setText(ScoreText(*type, 1));
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    // Without a project the value is 0, which is below the first ecology score, so that label is
    // left alone. A project with 4 shows the score at index 4 under "_2102".
    const int32_t ecology = project ? project->GetEcologyKeyFactor() : 0;
    if (ecology >= FirstEcologyScore && ecology < 9)
        GetChildWidget("_quality_ecology_label")->setText(ScoreText(*type, ecology));
}

bool ItemSector::IsInterestedIn(unsigned id) const { return id == MSG_SECTOR_CHANGED || id == MSG_SECTOR_INFO_CHANGED; }

// The message's content is not read: a change to any sector refreshes this panel.
void ItemSector::HandleMessage(const Tarnwick::Message&) { Refresh(); }

} // namespace Build
