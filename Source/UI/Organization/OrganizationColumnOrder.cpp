#include "UI/Organization/OrganizationColumnOrder.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Serializer.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

OrganizationColumnOrder::OrganizationColumnOrder(OrganizationWindow& owner, const std::string& name, uint8_t crew)
    : CrewRelatedColumn(owner, name, crew, "_1624") {
    CreateWindow();
    std::list<IItem*> items;
    FillItems(items);
    AddItems(items, true);
    SubscribeToMessenger();
}

OrganizationColumnOrder::OrganizationColumnOrder(OrganizationWindow& owner) : CrewRelatedColumn(owner, "_1624") {
    SubscribeToMessenger();
}

OrganizationColumnOrder::~OrganizationColumnOrder() { UnsubscribeFromMessenger(); }

bool OrganizationColumnOrder::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_CREW_BONUS_ASSIGNED ||
           id == MSG_CREW_BONUS_WITHDRAWN || id == MSG_CREW_MEETING_STARTED || id == MSG_CREW_MEETING_ENDED;
}

void OrganizationColumnOrder::FillItems(std::list<IItem*>& items) {
    for (int32_t type = 0; type < WorkTypeCount; ++type)
        if (IItem* item = GetItem({"_ItemWork", GetPrefix() + "_workType_" + std::to_string(type),
                                              std::to_string(type), std::to_string(GetCrewNumber())}))
            items.push_back(item);
}

void OrganizationColumnOrder::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    if (id == MSG_CREW_MEETING_STARTED || id == MSG_CREW_MEETING_ENDED) return UpdateTitle();
    if ((id == MSG_CREW_BONUS_ASSIGNED || id == MSG_CREW_BONUS_WITHDRAWN) &&
        static_cast<const CrewMessage&>(message).crew == GetCrewNumber())
        UpdateTitle();
}

void OrganizationColumnOrder::Serialize(Tarnwick::Serializer& s) {
    s.Mark("OrganizationColumnOrder_Begin");
    SerializeCrewFields(s);
    s.Mark("OrganizationColumnOrder_End");
    IOrganizationColumn::Serialize(s);
}

} // namespace Build
