/*
 * Keeps one column filled with the workers of a single career, whose name doubles as the column's
 * prefix. Messages arrive in HandleMessage, which compares the worker's career name with that
 * prefix and adds or removes his item. A drop takes the other direction: OnItemDropped hires or
 * moves the worker through CrewManagement and touches no item itself. The prefix also selects the
 * header image and, without a text key, serves as the title.
 */
#include "UI/Organization/OrganizationColumnCareer.h"
#include <CEGUI/CEGUI.h>
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Organization/OrganizationDrops.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

const std::map<std::string, std::string>& OrganizationColumnCareer::CareerIcons() {
    static const std::map<std::string, std::string> icons = {
        {"mason", "AdvisorButtonMasonsNormal"},           {"carpenter", "AdvisorButtonCarpentersNormal"},
        {"woodplateman", "AdvisorButtonWoodMenNormal"},   {"technician", "AdvisorButtonTechniciansNormal"},
        {"decorator", "AdvisorButtonDecoratorsNormal"},   {"driver", "AdvisorButtonDriversNormal"},
    };
    return icons;
}

// CreateWindow runs in this body because virtual calls made from the base constructor would miss
// this class's overrides. Subscribing comes last, so a message finds the window and the list
// already set up.
OrganizationColumnCareer::OrganizationColumnCareer(OrganizationWindow& owner, const std::string& career,
                                                   const std::string& textKey)
    : IOrganizationColumn(owner, career), m_textKey(textKey) {
    CreateWindow();
    AddItems({}, true);
    SubscribeToMessenger();
}

// OrganizationColumnFactory::Create uses this form and calls Serialize straight after it; until
// then the text key is empty and m_careerText is null.
OrganizationColumnCareer::OrganizationColumnCareer(OrganizationWindow& owner) : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnCareer::~OrganizationColumnCareer() { UnsubscribeFromMessenger(); }

bool OrganizationColumnCareer::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_CREW_MEMBER_ADDED || id == MSG_CREW_MEMBER_REMOVED ||
           id == MSG_ADVISOR_HIGHLIGHT_ON || id == MSG_ADVISOR_HIGHLIGHT_OFF;
}

void OrganizationColumnCareer::CreateHeader() {
    CEGUI::Window* root = Tarnwick::GUIWidgetHandler::GetInstance().LoadLayout(HeaderLayout, GetPrefix());
    m_careerText = Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(GetPrefix() + "_careerText");
    if (root && root->getParent() != GetHeaderInfoPanel()) GetHeaderInfoPanel()->addChild(root);
}

void OrganizationColumnCareer::UpdateTitle() {
    // The text widget stays null until CreateHeader has looked it up.
    if (!m_careerText) return;
    // Without a key the raw career name is shown, for instance "mason"; the cast makes CEGUI
    // decode its bytes as UTF-8.
    if (m_textKey.empty())
        m_careerText->setText(reinterpret_cast<const CEGUI::utf8*>(GetPrefix().c_str()));
    else
        m_careerText->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(m_textKey));
}

void OrganizationColumnCareer::SetIcon() {
    AddHeaderImage("Advisors", "BackgroundBonusGrey");
    const auto found = CareerIcons().find(GetPrefix());
    // A career without an image shows the background alone.
    if (found != CareerIcons().end()) AddHeaderImage("TambleLook", found->second);
}

// A mason with first name Ann and last name Lee gets the item name "mason_AnnLee_". The name
// depends on the record and prefix alone, so adding and removing him ask for the same item.
IItem* OrganizationColumnCareer::GetWorkerItem(const WorkerInfo& record) {
    return GetItem(OrganizationDrops::WorkerParameters(
        record, GetPrefix() + "_" + record.GetFirstName() + record.GetLastName() + "_"));
}

void OrganizationColumnCareer::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    HighlightItems(message, AdvisorHumanResources);
    const unsigned id = message.GetId();
    // This check must stay ahead of the casts, since the highlight messages also come through
    // here.
    if (id != MSG_CREW_MEMBER_ADDED && id != MSG_CREW_MEMBER_REMOVED) return;
    auto* member = static_cast<CrewMember*>(static_cast<const CrewMessage&>(message).object);
    Worker* worker = member ? member->AsWorker() : nullptr;
    if (!worker || worker->GetRecord().GetCareerName() != GetPrefix()) return;
    IItem* item = GetWorkerItem(worker->GetRecord());
    if (id == MSG_CREW_MEMBER_ADDED)
        AddItem(item, true);
    else
        RemoveItem(item, true);
}

bool OrganizationColumnCareer::OnItemDropped(CEGUI::StaticLayout& dragged) {
    WorkerInfo* record = OrganizationDrops::DraggedWorker(GetOwner(), dragged);
    CrewManagement* crews = GetOwner().GetServices().crews;
    if (!record || !crews) return false;
    Worker* worker = record->GetWorker();
    // Only an employed worker is looked up in the crews; for a candidate the hire below supplies
    // the worker.
    Crew* current = record->IsEmployed() ? crews->FindCrewOfMember(worker) : nullptr;
    if (!record->IsEmployed()) {
        worker = OrganizationDrops::Hire(GetOwner(), *record);
        // A refused hire leaves nobody to place.
        if (!worker) return false;
        current = nullptr;
    }
    // A worker from crew 3, or one in no crew, goes to crew 1; one already there is left alone,
    // and the drop still counts as accepted.
    if (!current || current->GetId() != 1) crews->AssignToCrew(worker, 1);
    return true;
}

void OrganizationColumnCareer::Serialize(Tarnwick::Serializer& s) {
    // The text key is stored ahead of the opening mark; moving this line changes the layout of the
    // saved data.
    s.ReadWriteString(m_textKey);
    s.Mark("OrganizationColumnCareer_Begin");
    IOrganizationColumn::Serialize(s);
    s.Mark("OrganizationColumnCareer_End");
}

} // namespace Build
