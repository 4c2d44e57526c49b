/*
 * Shows one work type of a crew and lets a click step its priority. The click does not write to
 * the crew: OnPriorityClicked posts a message with the next value, and the same kind of message,
 * once it arrives, makes HandleMessage call Refresh, which reads the priority back from the crew.
 * The crew is kept as a number and looked up each time, so the panel survives its removal.
 */
#include "UI/Items/ItemWork.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/WorkModel.h"
#include "Messenger.h"
#include "Serializer.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

// Both tables are indexed by priority and have to stay in step.
const char* const ItemWork::PriorityImages[4] = {"SymbolCross", "SymbolHookSmall", "SymbolHookAverage",
                                                 "SymbolHookBig"};
const char* const ItemWork::PriorityTexts[4] = {"_541", "_542", "_543", "_544"};

ItemWork::ItemWork(const std::string& itemName, int32_t workType, uint8_t crew)
    : ItemBase(itemName), m_workType(workType), m_crew(crew) {
    // Create ends with Refresh, so no further call is needed to fill the windows.
    Create(ModeNormal);
    Subscribe();
    m_subscribed = true;
}

ItemWork::~ItemWork() {
    // An item made by the default constructor is not subscribed until RegisterReceiver runs, and
    // m_subscribed keeps the two cases apart.
    if (m_subscribed) Unsubscribe();
}

const WorkModel& ItemWork::GetWorkModel() {
    static const WorkModel model;
    return model;
}

// Only entries 1 and 2 are read, so Create can pass a list without the crew: {"_ItemWork", "Slot",
// "5"} becomes "_ItemWork|Slot|workType|5".
std::string ItemWork::BuildRegisteredName(const std::vector<std::string>& p) {
    return ItemWidgets::Join({Key, ItemWidgets::Entry(p, 1), "workType", std::to_string(ItemWidgets::Number(p, 2))});
}

std::unique_ptr<IItem> ItemWork::CreateFrom(const std::vector<std::string>& p) {
    return std::make_unique<ItemWork>(ItemWidgets::Entry(p, 1), ItemWidgets::Number(p, 2),
                                      uint8_t(ItemWidgets::Number(p, 3)));
}

void ItemWork::Create(int32_t mode) {
    m_registeredName = BuildRegisteredName({Key, m_itemName, std::to_string(m_workType)});
    IItem::Create(mode);
    Refresh();
}

void ItemWork::RegisterReceiver() {
    Subscribe();
    m_subscribed = true;
}

void ItemWork::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemWork_Begin");
    s.SerializeInt(m_workType);
    s.SerializeByte(m_crew);
    // Older saves hold one more byte after the crew. It has to be read and thrown away, or the end
    // mark would not be found where it is expected.
    if (s.IsReading() && s.GetVersion() < SaveVersion::ItemWorkWithoutSpareByte) {
        uint8_t dropped = 0;
        s.SerializeByte(dropped);
    }
    s.Mark("ItemWork_End");
    // Valid types are 0 to 7. NoWorkType, 8, is what a default-made item starts with, and it is
    // refused from a save too, since Refresh looks the type up in the work model.
    if (s.IsReading() && (m_workType < 0 || m_workType >= NoWorkType))
        s.Refuse("A work item of the work type " + std::to_string(m_workType));
}

void ItemWork::BindWidgets() {
    m_icon = GetChildWidget("_itemWork_workIcon");
    m_text = GetChildWidget("_itemWork_workText");
    m_button = GetChildWidget("_itemWork_workButton");
    m_description = GetChildWidget("_itemWork_workDescriptionText");
    m_priorityText = GetChildWidget("_itemWork_workPriorityText");
    // Registered through AddConnection so that DisconnectAll in ResetWidgets can end it.
    AddConnection(m_button->subscribeEvent(CEGUI::Window::EventMouseClick,
                                           CEGUI::Event::Subscriber(&ItemWork::OnPriorityClicked, this)));
}

void ItemWork::ResetWidgets() {
    DisconnectAll();
    m_icon = m_text = m_button = m_description = m_priorityText = nullptr;
}

void ItemWork::Refresh() {
    CrewManagement* crews = ItemServices::Get().crews;
    Crew* crew = crews ? crews->FindCrew(m_crew) : nullptr;
    // A crew that is gone leaves the last texts.
    if (!crew || !m_button) return;
    const WorkModel::Record& entry = GetWorkModel().Get(m_workType);
    ItemWidgets::SetImage(m_icon, ItemWidgets::Advisors, entry.icon);
    m_text->setText(ItemWidgets::Text(entry.text));
    // The mask keeps the index inside the four-entry tables; a stored 5 would show as 1.
    const int32_t priority = crew->GetWorkPriority(m_workType) & 3;
    // The button holds a list of images, so the old symbol has to go before the new one is added.
    ItemWidgets::ClearImages(m_button);
    ItemWidgets::AddImage(m_button, ItemWidgets::Advisors, PriorityImages[priority]);
    m_description->setText(ItemWidgets::Text(entry.description));
    m_priorityText->setText(ItemWidgets::Text(PriorityTexts[priority]));
}

bool ItemWork::OnPriorityClicked(const CEGUI::EventArgs& args) {
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button != CEGUI::LeftButton) return true;
    CrewManagement* crews = ItemServices::Get().crews;
    Crew* crew = crews ? crews->FindCrew(m_crew) : nullptr;
    if (!crew) return true;
    CrewMessage slot(MSG_CREW_SLOT_CHANGED);
    slot.crew = m_crew;
    slot.workType = m_workType;
    // Steps 0, 1, 2, 3 and then (3 + 1) % 4 = 0.
    slot.value = (crew->GetWorkPriority(m_workType) + 1) % 4;
    Tarnwick::Messenger::GetInstance().Post(slot);
    return true;
}

bool ItemWork::IsInterestedIn(unsigned id) const { return id == MSG_CREW_SLOT_CHANGED; }

void ItemWork::HandleMessage(const Tarnwick::Message& message) {
    const auto* slot = dynamic_cast<const CrewMessage*>(&message);
    // The work type is not compared, so each panel of the crew redraws when one of its priorities
    // changes.
    if (slot && slot->crew == m_crew) Refresh();
}

} // namespace Build
