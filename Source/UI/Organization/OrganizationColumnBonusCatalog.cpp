/*
 * Shows the bonuses held by crew 0, the reserve, and returns a crew's bonus to it when the item is
 * dropped here. Both a drop and the locking or unlocking of a bonus model change the reserve
 * through CrewManagement, and neither touches the items. The items follow in HandleMessage, from
 * the assigned and withdrawn messages that name crew 0.
 */
#include "UI/Organization/OrganizationColumnBonusCatalog.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "StaticLayout.h"
#include "UI/Organization/OrganizationBonusDrag.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

OrganizationColumnBonusCatalog::OrganizationColumnBonusCatalog(OrganizationWindow& owner, const std::string& name)
    : IOrganizationColumn(owner, name) {
    CreateWindow();
    // The reserve's bonuses of now; the later ones come with its messages.
    std::list<IItem*> items;
    // Without the crew service or a crew 0 the column starts empty.
    if (CrewManagement* crews = owner.GetServices().crews)
        if (Crew* reserve = crews->FindCrew(0))
            for (int32_t bonus : reserve->GetBonuses()) items.push_back(GetBonusItem(bonus));
    AddItems(items, true);
    SubscribeToMessenger();
}

OrganizationColumnBonusCatalog::OrganizationColumnBonusCatalog(OrganizationWindow& owner)
    : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnBonusCatalog::~OrganizationColumnBonusCatalog() { UnsubscribeFromMessenger(); }

bool OrganizationColumnBonusCatalog::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_CREW_BONUS_ASSIGNED || id == MSG_CREW_BONUS_WITHDRAWN ||
           id == MSG_MODEL_LOCKED || id == MSG_MODEL_UNLOCKED;
}

IItem* OrganizationColumnBonusCatalog::GetBonusItem(int32_t bonus) {
    // The crew is fixed at "0", so OrganizationBonusDrag::Read gives 0 for such an item and
    // CanAcceptBonus of the bonus column tests the facility credits for it.
    return GetItem({"_ItemBonus", GetPrefix() + "_bonusModel_" + std::to_string(bonus), std::to_string(bonus), "0"});
}

bool OrganizationColumnBonusCatalog::OnItemDropped(CEGUI::StaticLayout& dragged) {
    OrganizationBonusDrag drag;
    CrewManagement* crews = GetOwner().GetServices().crews;
    if (!crews || !drag.Read(dragged.GetSourceDragInfo())) return false;
    // A crew's bonus is withdrawn before the reserve gets it; an item that came from crew 0 skips
    // that step.
    if (drag.crew != 0) crews->RemoveBonusFromCrew(drag.bonus, drag.crew);
    crews->AddBonusToCrew(drag.bonus, 0);
    return true;
}

void OrganizationColumnBonusCatalog::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    if (id == MSG_MODEL_LOCKED || id == MSG_MODEL_UNLOCKED) {
        // The reserve holds the open bonuses: its messages bring the items.
        const auto* model =
            dynamic_cast<const BonusModel*>(static_cast<const PointerMessage&>(message).GetValueAs<const ModelBase>());
        CrewManagement* crews = GetOwner().GetServices().crews;
        // The lock messages may carry a model of another kind; the dynamic_cast then gives null
        // and the message ends here.
        if (!model || !crews) return;
        if (id == MSG_MODEL_UNLOCKED)
            crews->AddBonusToCrew(model->GetId(), 0);
        else
            crews->RemoveBonusFromCrew(model->GetId(), 0);
        return;
    }
    if (id != MSG_CREW_BONUS_ASSIGNED && id != MSG_CREW_BONUS_WITHDRAWN) return;
    const auto& crew = static_cast<const CrewMessage&>(message);
    // Messages about the other crews are for their own columns.
    if (crew.crew != 0) return;
    if (id == MSG_CREW_BONUS_ASSIGNED)
        AddItem(GetBonusItem(crew.bonus), true);
    else
        RemoveItem(GetBonusItem(crew.bonus), true);
}

} // namespace Build
