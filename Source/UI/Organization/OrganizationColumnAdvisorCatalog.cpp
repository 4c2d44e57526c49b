/*
 * Lists the advisors that are not hired and takes a hired one back when his item is dropped here.
 * It shares item strings and drop parsing with OrganizationColumnAdvisor, so an item dragged from
 * one column can be read by the other. A drop ends in a call to the manager; the list itself
 * changes in HandleMessage, where a hire removes an item and a dismissal or a newly available
 * advisor adds one.
 */
#include "UI/Organization/OrganizationColumnAdvisorCatalog.h"
#include <CEGUI/CEGUI.h>
#include <exception>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Items/IItem.h"
#include "UI/Organization/OrganizationColumnAdvisor.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

OrganizationColumnAdvisorCatalog::OrganizationColumnAdvisorCatalog(OrganizationWindow& owner, const std::string& name)
    : IOrganizationColumn(owner, name) {
    CreateWindow();
    std::list<IItem*> items;
    FillItems(items);
    AddItems(items, true);
    SubscribeToMessenger();
}

OrganizationColumnAdvisorCatalog::OrganizationColumnAdvisorCatalog(OrganizationWindow& owner)
    : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnAdvisorCatalog::~OrganizationColumnAdvisorCatalog() { UnsubscribeFromMessenger(); }

bool OrganizationColumnAdvisorCatalog::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_ADVISOR_HIRED || id == MSG_ADVISOR_DISMISSED ||
           id == MSG_ADVISOR_AVAILABLE;
}

void OrganizationColumnAdvisorCatalog::FillItems(std::list<IItem*>& items) {
    AdvisorManager* advisors = GetOwner().GetServices().advisors;
    if (!advisors) return;
    for (const auto& [type, list] : advisors->GetAdvisors())
        for (const auto& advisor : list)
            if (!advisor->IsHired())
                if (IItem* item = GetItem(OrganizationColumnAdvisor::AdvisorParameters(GetPrefix(), *advisor)))
                    items.push_back(item);
}

// The base is told not to lay out, so that one Relayout of this column does the work.
void OrganizationColumnAdvisorCatalog::AddItem(IItem* item, bool relayout) {
    IOrganizationColumn::AddItem(item, false);
    if (relayout) Relayout();
}

void OrganizationColumnAdvisorCatalog::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    if (id != MSG_ADVISOR_HIRED && id != MSG_ADVISOR_DISMISSED && id != MSG_ADVISOR_AVAILABLE) return;
    // The cast is unchecked: the three ids let through above must be sent as PointerMessage.
    const auto* advisor = static_cast<const PointerMessage&>(message).GetValueAs<HireableAdvisor>();
    if (!advisor) return;
    IItem* item = GetItem(OrganizationColumnAdvisor::AdvisorParameters(GetPrefix(), *advisor));
    if (!item) return;
    if (id == MSG_ADVISOR_HIRED)
        RemoveItem(item, true);
    else
        AddItem(item, true);
}

bool OrganizationColumnAdvisorCatalog::OnItemDropped(CEGUI::StaticLayout& dragged) {
    HireableAdvisor* advisor = OrganizationColumnAdvisor::DraggedAdvisor(GetOwner(), dragged);
    // A default advisor stays, as dismissing him would only bring himself back. A non-null advisor
    // also means the manager exists, which the dereference below relies on.
    if (!advisor || !advisor->IsHired() || advisor->IsDefault()) return false;
    AdvisorManager& advisors = *GetOwner().GetServices().advisors;
    HireableAdvisor* fallback = nullptr;
    // The default is fetched before anything is dismissed, since his CanHire decides too: when he
    // cannot step in, the hired advisor stays.
    try {
        fallback = &advisors.GetDefaultAdvisor(advisor->GetType());
    } catch (const Tarnwick::Error& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace("An advisor type without a default: " + error.GetMessage());
        return false;
    }
    if (!advisor->CanDismiss() || !fallback->CanHire()) {
        new InfoBox(InfoBox::Notice, "", Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_2577")));
        return false;
    }
    advisors.DismissToDefault(*advisor);
    return true;
}

} // namespace Build
