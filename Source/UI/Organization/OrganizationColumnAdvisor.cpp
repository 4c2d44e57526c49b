/*
 * Shows the hired advisors as items and turns the drop of an advisor item into a hire. A drop is
 * traced back to its record through the strings that AdvisorParameters writes and DraggedAdvisor
 * reads, then is refused, carried out at once, or put to the player in a question box whose yes
 * leads to OnHireConfirmed. None of these paths touches the item list: HandleMessage adds or
 * removes the item when a hire or dismissal message arrives. The manager and the profile come from
 * the window's services, and either may be null.
 */
#include "UI/Organization/OrganizationColumnAdvisor.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <exception>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Profile/PlayerProfile.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Items/IItem.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

namespace {

constexpr const char* Key = "_ItemAdvisor";

// Takes the whole text or fails: "7a" stops after one character of two and gives false. By then
// value already holds 7, so a caller must not use it after false.
bool ParseNumber(const std::string& text, int32_t& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

void Refusal() {
    new InfoBox(InfoBox::Notice, "", Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_2577")));
}

} // namespace

// The filling stands here because a virtual call made in the base constructor would not reach this
// class's FillItems.
OrganizationColumnAdvisor::OrganizationColumnAdvisor(OrganizationWindow& owner, const std::string& name)
    : IOrganizationColumn(owner, name) {
    CreateWindow();
    std::list<IItem*> items;
    FillItems(items);
    AddItems(items, true);
    SubscribeToMessenger();
}

OrganizationColumnAdvisor::OrganizationColumnAdvisor(OrganizationWindow& owner) : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnAdvisor::~OrganizationColumnAdvisor() { UnsubscribeFromMessenger(); }

// For column "C", type 2 and id 5 the result is "_ItemAdvisor", "2", "5", "C_2 _5". DraggedAdvisor
// relies on type and id standing at indexes 1 and 2, and the fill and the messages both ask
// GetItem with this same name.
std::vector<std::string> OrganizationColumnAdvisor::AdvisorParameters(const std::string& column,
                                                                      const HireableAdvisor& advisor) {
    const std::string type = std::to_string(advisor.GetType()), id = std::to_string(advisor.GetId());
    return {Key, type, id, column + "_" + type + " _" + id};
}

HireableAdvisor* OrganizationColumnAdvisor::DraggedAdvisor(const OrganizationWindow& window,
                                                           CEGUI::StaticLayout& dragged) {
    const std::vector<std::string>& info = dragged.GetSourceDragInfo();
    AdvisorManager* advisors = window.GetServices().advisors;
    // A missing manager also ends in null, so a caller that gets an advisor may use the manager
    // unchecked.
    if (info.empty() || info[0] != Key || !advisors) return nullptr;
    int32_t type = 0, id = 0;
    if (info.size() < 3 || !ParseNumber(info[1], type) || !ParseNumber(info[2], id)) {
        Tarnwick::ExceptionLog::GetInstance().Trace("A dropped advisor item names no advisor");
        return nullptr;
    }
    try {
        return &advisors->GetAdvisor(type, id);
    } catch (const Tarnwick::Error& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace("A dropped advisor item: " + error.GetMessage());
        return nullptr;
    }
}

bool OrganizationColumnAdvisor::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_ADVISOR_HIRED || id == MSG_ADVISOR_DISMISSED;
}

void OrganizationColumnAdvisor::FillItems(std::list<IItem*>& items) {
    AdvisorManager* advisors = GetOwner().GetServices().advisors;
    if (!advisors) return;
    for (const auto& [type, list] : advisors->GetAdvisors())
        for (const auto& advisor : list)
            if (advisor->IsHired())
                if (IItem* item = GetItem(AdvisorParameters(GetPrefix(), *advisor))) items.push_back(item);
}

void OrganizationColumnAdvisor::AddItem(IItem* item, bool relayout) {
    IOrganizationColumn::AddItem(item, false);
    if (relayout) Relayout();
}

void OrganizationColumnAdvisor::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    if (id != MSG_ADVISOR_HIRED && id != MSG_ADVISOR_DISMISSED) return;
    const auto* advisor = static_cast<const PointerMessage&>(message).GetValueAs<HireableAdvisor>();
    if (!advisor) return;
    IItem* item = GetItem(AdvisorParameters(GetPrefix(), *advisor));
    if (!item) return;
    if (id == MSG_ADVISOR_HIRED)
        AddItem(item, true);
    else
        RemoveItem(item, true);
}

bool OrganizationColumnAdvisor::OnItemDropped(CEGUI::StaticLayout& dragged) {
    HireableAdvisor* advisor = DraggedAdvisor(GetOwner(), dragged);
    const OrganizationWindow::Services& services = GetOwner().GetServices();
    if (!advisor || advisor->IsHired()) return false;
    HireableAdvisor* hired = nullptr;
    // hired is still null unless FindHired sets it, so it is read only after FindHired has
    // returned true.
    if ((services.advisors->FindHired(advisor->GetType(), hired) && !hired->CanDismiss()) || !advisor->CanHire()) {
        Refusal();
        return false;
    }
    if (advisor->IsUnlocked() || advisor->IsDefault()) {
        services.advisors->HireAdvisor(*advisor);
        return true;
    }
    const uint32_t points = services.profile ? services.profile->GetPoints() : 0;
    // A negative price counts as 0 before the cast; -5 cast directly would become 4294967291 and
    // refuse the hire. Without a profile the points are 0 and a price above 0 fails.
    if (points < uint32_t(std::max(advisor->GetEnterprisePoints(), 0))) return false;
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    auto* box = new InfoBox(InfoBox::Question, texts.GetText(std::string("_2126")),
                            texts.GetTextWithValues("_1842", {{"%needpoints", std::to_string(advisor->GetEnterprisePoints())},
                                                              {"%haspoints", std::to_string(points)}}));
    // The answer carries the two numbers and not the record, which OnHireConfirmed looks up
    // afresh. The drop returns true here although nothing has been hired or paid yet.
    const int32_t type = advisor->GetType(), id = advisor->GetId();
    box->yesSignal.connect([this, type, id](const CEGUI::EventArgs&) { OnHireConfirmed(type, id); });
    return true;
}

void OrganizationColumnAdvisor::OnHireConfirmed(int32_t type, int32_t id) {
    const OrganizationWindow::Services& services = GetOwner().GetServices();
    if (!services.advisors || !services.profile) return;
    HireableAdvisor* advisor = nullptr;
    try {
        advisor = &services.advisors->GetAdvisor(type, id);
    } catch (const Tarnwick::Error&) {
        return;
    }
    // The box stood open: the hire or the points may have changed meanwhile.
    const int32_t price = std::max(advisor->GetEnterprisePoints(), 0);
    if (!advisor->CanHire() || services.profile->GetPoints() < uint32_t(price)) return;
    // The points go first and nothing below gives them back, so a test that can refuse the hire
    // belongs above this line.
    services.profile->SpendPoints(uint32_t(price));
    advisor->Buy();
    services.advisors->HireAdvisor(*advisor);
}

} // namespace Build
