/*
 * Keeps a crew's column of bonus items with empty slot items behind them. A drop is read by
 * OrganizationBonusDrag, tested by CanAcceptBonus and passed to CrewManagement; the list changes
 * when the assigned or withdrawn message reaches HandleMessage. AddItemOrdered trades a slot for a
 * bonus and RemoveItemAndRefill trades a bonus for a slot, so the number of items holds steady,
 * while SetSlotCount sets that number from the chief's Gold characteristic.
 */
#include "UI/Organization/OrganizationColumnBonus.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cmath>
#include "Construction/BuildingSite.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorkerMessage.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "UI/Organization/OrganizationBonusDrag.h"
#include "UI/Items/IItem.h"
#include "UI/Items/ItemManager.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

namespace {

// One counter for the empty slots of every bonus column of the run.
int32_t g_slotCounter = 0;

float Authority(const Worker& chief) { return chief.GetRecord().GetCharacteristic(WorkerInfo::Gold); }

} // namespace

OrganizationColumnBonus::OrganizationColumnBonus(OrganizationWindow& owner, const std::string& name, uint8_t crew)
    : IOrganizationColumn(owner, name), m_crew(crew) {
    CreateWindow();
    AddItems({}, true);
    SubscribeToMessenger();
}

OrganizationColumnBonus::OrganizationColumnBonus(OrganizationWindow& owner) : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnBonus::~OrganizationColumnBonus() { UnsubscribeFromMessenger(); }

bool OrganizationColumnBonus::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_WORKER_LEVEL_UP || id == MSG_CREW_BONUS_ASSIGNED ||
           id == MSG_CREW_BONUS_WITHDRAWN || id == MSG_CREW_CHIEF_CHANGED || id == MSG_CREW_MEETING_STARTED ||
           id == MSG_CREW_MEETING_ENDED;
}

bool OrganizationColumnBonus::IsDragAuthorized(int32_t itemType) const { return itemType == IItem::KindBonus; }

void OrganizationColumnBonus::UpdateTitle() {
    CrewManagement* crews = GetOwner().GetServices().crews;
    m_header.Fill(crews ? crews->FindCrew(m_crew) : nullptr, "_1623");
}

bool OrganizationColumnBonus::OnMaximizeClicked(const CEGUI::EventArgs& args) {
    m_header.ShowLarge(true);
    return IOrganizationColumn::OnMaximizeClicked(args);
}

bool OrganizationColumnBonus::OnMinimizeClicked(const CEGUI::EventArgs& args) {
    m_header.ShowLarge(false);
    return IOrganizationColumn::OnMinimizeClicked(args);
}

// The bonus id stands at index 2 and the crew at index 3, where OrganizationBonusDrag::Read looks
// for them.
IItem* OrganizationColumnBonus::GetBonusItem(int32_t bonus) {
    return GetItem({"_ItemBonus", GetPrefix() + "_bonusModel_" + std::to_string(bonus), std::to_string(bonus),
                    std::to_string(m_crew)});
}

// The counter moves on with each call, so a call makes a new name and a new slot: after slot 7 of
// crew 3 comes "_crewNum_3_bonusSlotId_8" if no other column asked in between.
IItem* OrganizationColumnBonus::NewSlotItem() {
    const std::string slot = std::to_string(g_slotCounter++);
    const std::string crew = std::to_string(m_crew);
    return GetItem({"_ItemBonusSlot", GetPrefix() + "_crewNum_" + crew + "_bonusSlotId_" + slot, crew, slot});
}

void OrganizationColumnBonus::AddItemOrdered(IItem* item) {
    if (!item || FindItem(item)) return;
    IOrganizationColumn::AddItem(item, true);
    if (item->GetItemType() != IItem::KindBonus) return;
    std::list<IItem*>& items = Items();
    // The base has put the item last. It is taken off and set before the first slot: with bonus A
    // and slots s1 and s2, adding B gives A, B, s1, s2, and dropping the last leaves A, B, s1.
    items.pop_back();
    const auto slot = std::find_if(items.begin(), items.end(), [](const IItem* shown) {
        return shown->GetItemType() == IItem::KindBonusSlot;
    });
    items.insert(slot, item);
    // The bonus takes the place of the last empty slot, or of nothing when there is none.
    IOrganizationColumn::RemoveItem(items.back(), true);
}

// Removing bonus A from A, B, s1 leaves B, s1, and the refill appends a slot, so three items
// remain. A removed slot is not replaced. The item is unregistered last because its type and
// registered name are still read from it.
void OrganizationColumnBonus::RemoveItemAndRefill(IItem* item) {
    if (!item || !FindItem(item)) return;
    IOrganizationColumn::RemoveItem(item, true);
    if (item->GetItemType() == IItem::KindBonus) AddItemOrdered(NewSlotItem());
    // The bonus item dies here; a later assignment makes a fresh one.
    ItemManager::GetInstance().UnregisterItem(item->GetRegisteredName());
}

// count is the number of items in total, bonuses included, and not of empty slots: with two
// bonuses and one slot shown, a count of 5 adds two slots. A negative count is taken as 0.
void OrganizationColumnBonus::SetSlotCount(int count) {
    count = std::max(count, 0);
    const int shown = int(GetItems().size());
    for (int i = shown; i < count; ++i) AddItemOrdered(NewSlotItem());
    for (int i = count; i < shown; ++i) RemoveItemAndRefill(GetItems().front());
}

bool OrganizationColumnBonus::CanAcceptBonus(int32_t bonus, uint8_t source) const {
    const OrganizationWindow::Services& services = GetOwner().GetServices();
    const BonusModel* model = BonusCatalog::GetInstance().FindBonus(bonus);
    Crew* crew = services.crews ? services.crews->FindCrew(m_crew) : nullptr;
    if (!model || !crew) return false;
    // Only a bonus from crew 0 must pass the facility credits; one moved from another crew skips
    // the test, and so does a drop without a site.
    if (source == 0 && services.site && !services.site->HasFacilityCredits(*model)) return false;
    if (crew->HasBonus(bonus)) return false;
    if (model->IsUniqueByCrew())
        for (int32_t held : crew->GetBonuses())
            if (const BonusModel* other = BonusCatalog::GetInstance().FindBonus(held))
                if (other->GetType() == model->GetType()) return false;
    if (!crew->GetChief()) return false;
    const auto bonuses = std::count_if(GetItems().begin(), GetItems().end(), [](const IItem* item) {
        return item->GetItemType() == IItem::KindBonus;
    });
    // The limit is the whole part of the authority: 3.7 gives 3, so a third bonus passes with two
    // shown and a fourth is refused. The count comes from the shown items, not from the crew's own
    // list.
    return float(bonuses) < std::trunc(Authority(*crew->GetChief()));
}

bool OrganizationColumnBonus::OnItemDropped(CEGUI::StaticLayout& dragged) {
    OrganizationBonusDrag drag;
    CrewManagement* crews = GetOwner().GetServices().crews;
    if (!crews || !drag.Read(dragged.GetSourceDragInfo()) || !CanAcceptBonus(drag.bonus, drag.crew)) return false;
    // The old crew gives the bonus up before this one gets it; for crew 0 no withdrawal is asked.
    if (drag.crew != 0 && drag.crew != m_crew) crews->RemoveBonusFromCrew(drag.bonus, drag.crew);
    crews->AddBonusToCrew(drag.bonus, m_crew);
    return true;
}

void OrganizationColumnBonus::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    CrewManagement* crews = GetOwner().GetServices().crews;
    Crew* crew = crews ? crews->FindCrew(m_crew) : nullptr;
    switch (id) {
    case MSG_WORKER_LEVEL_UP:
        if (crew && crew->GetChief() && static_cast<const WorkerMessage&>(message).GetWorker() == crew->GetChief())
            SetSlotCount(int(std::trunc(Authority(*crew->GetChief()))));
        return;
    case MSG_CREW_MEETING_STARTED:
    case MSG_CREW_MEETING_ENDED:
        if (static_cast<const FlagsMessage&>(message).GetByte() == m_crew) UpdateTitle();
        return;
    case MSG_CREW_BONUS_ASSIGNED:
    case MSG_CREW_BONUS_WITHDRAWN:
    case MSG_CREW_CHIEF_CHANGED: break;
    default: return;
    }
    const auto& crewMessage = static_cast<const CrewMessage&>(message);
    if (crewMessage.crew != m_crew) return;
    if (id == MSG_CREW_BONUS_ASSIGNED) {
        AddItemOrdered(GetBonusItem(crewMessage.bonus));
        UpdateTitle();
    } else if (id == MSG_CREW_BONUS_WITHDRAWN) {
        RemoveItemAndRefill(GetBonusItem(crewMessage.bonus));
        UpdateTitle();
    } else if (crewMessage.workerRecord) {
        // Rounded, halves up.
        SetSlotCount(int(std::floor(crewMessage.workerRecord->GetCharacteristic(WorkerInfo::Gold) + 0.5f)));
    }
}

void OrganizationColumnBonus::Serialize(Tarnwick::Serializer& s) {
    s.Mark("OrganizationColumnBonus_Begin");
    // The four values come before the base's data. Moving a line would change the layout that
    // stored columns are read by.
    s.SerializeByte(m_crew);
    s.SerializeByte(m_spare);
    s.SerializeByte(m_crewDeleted);
    s.SerializeByte(m_removable);
    s.Mark("OrganizationColumnBonus_End");
    IOrganizationColumn::Serialize(s);
}

} // namespace Build
