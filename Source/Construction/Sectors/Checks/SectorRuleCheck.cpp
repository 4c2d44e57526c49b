/*
 * Ties a check item to its sector type and floor selector. The item subscribes to the messenger on
 * construction and leaves it on destruction; in between, a change message for its type refreshes
 * the title. Derived checks get their texts from Text() and their sectors from the helpers at the
 * end, which look up the floor's grid through the building manager.
 */
#include "Construction/Sectors/Checks/SectorRuleCheck.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Messenger.h"
#include "Text/TextResourceReader.h"
#include "Text/UnicodeString.h"

namespace Build {

namespace {
// Falls back to the type's name when its text id is unknown; a text without UTF-8 data gives an
// empty title.
std::string TitleOf(const ISectorInfo& type) {
    try {
        const Tarnwick::UnicodeString text = type.GetText();
        return text.GetUtf8() ? text.GetUtf8() : "";
    } catch (const Tarnwick::TextResourceReader::BadID&) {
        return type.GetName();
    }
}

// The tutorial's texts of the first sectors of these types on the ground floor.
struct TutorialText {
    const char* typeName;
    int16_t text;
};
const TutorialText TutorialTexts[] = {{"CORRIDOR_FUNCTION1", 2281}, {"ACCESS_NORMAL", 2282}, {"STAIRS_NORMAL", 2283}};
constexpr int32_t TutorialFloor = 5;
} // namespace

// The type is held by reference and must outlive the check. Subscribing hands out this object's
// address, which is why the destructor has to withdraw it.
SectorRuleCheck::SectorRuleCheck(ISectorInfo& type, int32_t floorSelector)
    : CheckListItem(TitleOf(type)), m_type(type), m_floorSelector(floorSelector) {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    m_subscribed = true;
}

SectorRuleCheck::~SectorRuleCheck() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    // Both the own flag and the messenger are asked, so that a check the messenger no longer knows
    // is not withdrawn again.
    if (m_subscribed && messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

std::string SectorRuleCheck::Text(const std::string& id, const std::vector<Value>& values) {
    // Starts as the id itself, which remains when the lookup throws BadID.
    std::string text = id;
    try {
        const Tarnwick::UnicodeString found =
            Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString(id));
        text = found.GetUtf8() ? found.GetUtf8() : "";
    } catch (const Tarnwick::TextResourceReader::BadID&) {}
    // Values go in one after another, each into the result of the one before: "%number of
    // %required" with 2 and 3 becomes "2 of 3". A placeholder the text lacks is skipped.
    for (const Value& v : values) {
        const size_t at = text.find(v.placeholder);
        if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(v.placeholder), v.value);
    }
    return text;
}

void SectorRuleCheck::OnActivate() {
    if (!MatchesAffectFloor(Floor())) return;
    PointerMessage enter(MSG_MODE_SECTOR, &m_type);
    Tarnwick::Messenger::GetInstance().Post(enter);
}

void SectorRuleCheck::OnSatisfiedInFirstProject() {
    // Compares the full selector, so the whole building (-1) does not count as the tutorial's
    // floor.
    if (m_floorSelector != TutorialFloor) return;
    for (const TutorialText& t : TutorialTexts) {
        // The names in the table differ, so at most one message is posted.
        if (m_type.GetName() != t.typeName) continue;
        BlockMessage done(MSG_TUTORIAL_TEXT_DONE, t.text, 0, 0, 0);
        Tarnwick::Messenger::GetInstance().Post(done);
    }
}

void SectorRuleCheck::HandleMessage(const Tarnwick::Message& message) {
    const auto* changed = dynamic_cast<const PointerMessage*>(&message);
    // Compared by address: a change of another type, or a message of another class, leaves the
    // title alone.
    if (!changed || changed->GetValue() != &m_type) return;
    SetTitle(TitleOf(m_type));
}

// HandleMessage does not look at the id itself and relies on this filter.
bool SectorRuleCheck::IsInterestedIn(unsigned id) const { return id == MSG_SECTOR_CHANGED; }

std::shared_ptr<SectorGrid> SectorRuleCheck::Grid() const {
    if (IsWhole()) return nullptr;
    return BuildingConstruction::BuildingManager::GetInstance().GetSectorGrid(Floor());
}

// Searches by the name of the target type, so an alias finds the sectors of the type it stands
// for. It does not test for the whole building; SectorsOfType and FloorHasSectorOfType do so
// before they call it.
std::vector<std::shared_ptr<Sector>> SectorRuleCheck::SectorsOfTypeOnFloor(int16_t floor) const {
    SectorGrid::SectorVector sectors;
    BuildingConstruction::BuildingManager::GetInstance().GetSectorGrid(floor)->CollectSectorsOfTypeName(
        m_type.GetTarget().GetName(), sectors);
    return sectors;
}

// The set holds bare pointers and keeps no sector alive, so it should not outlast the sectors of
// the grid.
Sector::SectorSet SectorRuleCheck::SectorsOfType() const {
    Sector::SectorSet set;
    if (IsWhole()) return set;
    for (const auto& sector : SectorsOfTypeOnFloor(Floor())) set.insert(sector.get());
    return set;
}

bool SectorRuleCheck::FloorHasSectorOfType() const { return !IsWhole() && !SectorsOfTypeOnFloor(Floor()).empty(); }

bool SectorRuleCheck::IsFloorInRange() const {
    return BuildingConstruction::BuildingManager::GetInstance().IsFloorInRange(Floor());
}

// Takes the floor as an argument so that a check can also ask about floors other than its own, as
// NeededQuantityCheck does for those above.
bool SectorRuleCheck::MatchesAffectFloor(int16_t floor) const {
    return BuildingConstruction::BuildingManager::GetInstance().MatchesFloorSelection(
        floor, m_type.GetDefinition().affectFloor);
}

} // namespace Build
