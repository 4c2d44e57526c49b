/*
 * Builds one work item per work type for a crew and keeps a header that follows the crew's bonuses
 * and meetings. A new column makes its window and items before it subscribes to messages; a loaded
 * one only subscribes and gets its crew number later, from Serialize. Title changes go through
 * UpdateTitle, which looks the crew up afresh by number instead of keeping a pointer to it.
 */
#include "UI/Organization/OrganizationColumnOrder.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Serializer.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

OrganizationColumnOrder::OrganizationColumnOrder(OrganizationWindow& owner, const std::string& name, uint8_t crew)
    : IOrganizationColumn(owner, name), m_crew(crew) {
    CreateWindow();
    std::list<IItem*> items;
    FillItems(items);
    AddItems(items, true);
    SubscribeToMessenger();
}

OrganizationColumnOrder::OrganizationColumnOrder(OrganizationWindow& owner) : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnOrder::~OrganizationColumnOrder() { UnsubscribeFromMessenger(); }

bool OrganizationColumnOrder::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_CREW_BONUS_ASSIGNED ||
           id == MSG_CREW_BONUS_WITHDRAWN || id == MSG_CREW_MEETING_STARTED || id == MSG_CREW_MEETING_ENDED;
}

void OrganizationColumnOrder::FillItems(std::list<IItem*>& items) {
    // Types run from 0 to 7. For crew 3, type 2 passes the prefix + "_workType_2", then "2" and
    // "3"; a null item is left out.
    for (int32_t type = 0; type < WorkTypeCount; ++type)
        if (IItem* item = GetItem({"_ItemWork", GetPrefix() + "_workType_" + std::to_string(type),
                                              std::to_string(type), std::to_string(m_crew)}))
            items.push_back(item);
}

void OrganizationColumnOrder::UpdateTitle() {
    CrewManagement* crews = GetOwner().GetServices().crews;
    m_header.Fill(crews ? crews->FindCrew(m_crew) : nullptr, "_1624");
}

void OrganizationColumnOrder::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    // A meeting of any crew refreshes the title; a bonus message does so only when its crew number
    // is this column's.
    if (id == MSG_CREW_MEETING_STARTED || id == MSG_CREW_MEETING_ENDED) return UpdateTitle();
    if ((id == MSG_CREW_BONUS_ASSIGNED || id == MSG_CREW_BONUS_WITHDRAWN) &&
        static_cast<const CrewMessage&>(message).crew == m_crew)
        UpdateTitle();
}

void OrganizationColumnOrder::Serialize(Tarnwick::Serializer& s) {
    s.Mark("OrganizationColumnOrder_Begin");
    s.SerializeByte(m_crew);
    s.SerializeByte(m_crewDeleted);
    s.SerializeByte(m_removable);
    s.Mark("OrganizationColumnOrder_End");
    // The base's data follows the column's own fields, and a save is read back in this same order.
    IOrganizationColumn::Serialize(s);
}

} // namespace Build
