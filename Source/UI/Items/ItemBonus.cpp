/*
 * Shows one catalogue bonus and, for a crew that owns it, drives the button that starts its
 * meeting. Construction names the panel, creates and binds its widgets, subscribes to messages and
 * fills the widgets from the catalogue. The hook state links the two directions: a click moves it
 * from ready to asked and posts a crew order, and the meeting messages that come back move it to
 * running or to ready again. A change of the building site redraws the whole panel, cost included.
 */
#include "UI/Items/ItemBonus.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/BonusModel.h"
#include "Messenger.h"
#include "Serializer.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

namespace {
constexpr const char* Big = "SymbolHookBig";
constexpr const char* Average = "SymbolHookAverage";
constexpr const char* Small = "SymbolHookSmall";
} // namespace

// Refresh writes to the widgets without a null check, so Create has to come before it.
ItemBonus::ItemBonus(const std::string& itemName, int32_t bonus, uint8_t crew)
    : ItemBase(itemName), m_bonus(bonus), m_crew(crew) {
    m_registeredName = BuildRegisteredName(BuildParameters(itemName, bonus, crew));
    Create(ModeNormal);
    Subscribe();
    Refresh();
}

ItemBonus::~ItemBonus() { Unsubscribe(); }

std::vector<std::string> ItemBonus::BuildParameters(const std::string& itemName, int32_t bonus, uint8_t crew) {
    return {Key, itemName, std::to_string(bonus), std::to_string(crew)};
}

// From {"_ItemBonus", "shop", "12", "3"} the joined pieces are "_ItemBonus", "shop", "_bonusNum"
// and "12". Two panels that differ only by crew therefore get the same name.
std::string ItemBonus::BuildRegisteredName(const std::vector<std::string>& p) {
    // The crew is not part of it.
    return ItemWidgets::Join({Key, ItemWidgets::Entry(p, 1), "_bonusNum", std::to_string(ItemWidgets::Number(p, 2))});
}

// Reads the entries in the order BuildParameters writes them, so the two must change together. The
// crew is narrowed to one byte, 0 to 255.
std::unique_ptr<IItem> ItemBonus::CreateFrom(const std::vector<std::string>& p) {
    return std::make_unique<ItemBonus>(ItemWidgets::Entry(p, 1), ItemWidgets::Number(p, 2),
                                       uint8_t(ItemWidgets::Number(p, 3)));
}

const BonusModel& ItemBonus::Model() const { return BonusCatalog::GetInstance().GetBonus(m_bonus); }

void ItemBonus::Create(int32_t mode) {
    IItem::Create(mode);
    // The drag information carries the crew too, so a panel rebuilt from it through CreateFrom
    // keeps its owner.
    SetDragInformation(BuildParameters(m_itemName, m_bonus, m_crew));
}

void ItemBonus::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemBonus_Begin");
    s.SerializeInt(m_bonus);
    s.SerializeInt(m_hookState);
    s.SerializeByte(m_crew);
    s.Mark("ItemBonusSlot_End");
}

void ItemBonus::BindWidgets() {
    m_icon = GetChildWidget("_itemBonus_bonusIcon");
    m_normalText = GetChildWidget("_itemBonus_bonusNormalText");
    m_largeText = GetChildWidget("_itemBonus_bonusLargeText");
    m_description = GetChildWidget("_itemBonus_bonusDescriptionText");
    m_startMeeting = GetChildWidget("_itemBonus_startMeetingButton");
    // The crew is tested first, so an offered bonus never asks the catalogue for a meeting.
    // Without a meeting the button is hidden and gets no click handler.
    const bool meeting = m_crew != 0 && Model().GetMeetingType() != BonusModel::NoMeeting;
    m_startMeeting->setVisible(meeting);
    if (meeting)
        AddConnection(m_startMeeting->subscribeEvent(CEGUI::Window::EventMouseButtonDown,
                                                     CEGUI::Event::Subscriber(&ItemBonus::OnStartMeeting, this)));
}

void ItemBonus::ResetWidgets() {
    // The click handler is bound to this object and to the button, so it is disconnected before
    // the pointers are dropped.
    DisconnectAll();
    m_icon = m_normalText = m_largeText = m_description = m_startMeeting = nullptr;
}

void ItemBonus::Refresh() {
    const BonusModel& model = Model();
    ItemWidgets::ClearImages(m_icon);
    ItemWidgets::AddImage(m_icon, ItemWidgets::Advisors, model.GetBackgroundImage());
    ItemWidgets::AddImage(m_icon, ItemWidgets::Advisors, model.GetForegroundImage());
    m_normalText->setText(ItemWidgets::Text(model.GetText()));
    m_largeText->setText(ItemWidgets::Text(model.GetText()));
    m_description->setText(ItemWidgets::Text(model.GetDescription()));
    if (m_crew != 0) {
        ItemWidgets::ClearImages(m_startMeeting);
        // All three hook images are added here; SetHookState at the end of Refresh then leaves
        // just the one for the current state visible.
        for (const char* image : {Average, Small, Big})
            ItemWidgets::AddImage(m_startMeeting, ItemWidgets::Advisors, image);
    }
    ItemWidgets::ShowCost(m_itemName, model, ItemServices::Get().buildingSite, m_shownCost);
    SetHookState(m_hookState);
}

void ItemBonus::SetHookState(int32_t state) {
    // The state is stored even when there is no button to draw it on, and the next Refresh applies
    // it. With a button, state 1 shows only the average image; a value outside 0 to 2 would hide
    // all three.
    m_hookState = state;
    if (m_crew == 0 || !m_startMeeting) return;
    ItemWidgets::SetImageVisible(m_startMeeting, ItemWidgets::Advisors, Big, state == HookReady);
    ItemWidgets::SetImageVisible(m_startMeeting, ItemWidgets::Advisors, Average, state == HookAsked);
    ItemWidgets::SetImageVisible(m_startMeeting, ItemWidgets::Advisors, Small, state == HookRunning);
}

bool ItemBonus::OnStartMeeting(const CEGUI::EventArgs& args) {
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button != CEGUI::LeftButton) return true;
    if (m_hookState != HookReady) return true;
    // Set before the order is posted: a second click now fails the ready test above, and a reply
    // that arrived during Post would not be overwritten by the asked state.
    SetHookState(HookAsked);
    ItemServices::Get().CrewVoice(MeetingVoice, m_crew);
    FlagsMessage meeting(MSG_CREW_ORDER_GIVEN, m_crew, 2, Model().GetMeetingType());
    Tarnwick::Messenger::GetInstance().Post(meeting);
    return true;
}

bool ItemBonus::IsInterestedIn(unsigned id) const {
    return id == MSG_BUILDING_SITE_CHANGED || id == MSG_CREW_MEETING_STARTED || id == MSG_CREW_MEETING_ENDED;
}

void ItemBonus::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_BUILDING_SITE_CHANGED) {
        Refresh();
        return;
    }
    const auto* flags = dynamic_cast<const FlagsMessage*>(&message);
    // Only this crew's own kind of meeting counts. For crew 3 with meeting type 5, a message with
    // 3 and 5 moves the hook, one with 3 and 6 does not.
    if (!flags || flags->GetByte() != m_crew || flags->GetSecond() != Model().GetMeetingType()) return;
    // An ended meeting makes the hook ready, so the same meeting can be asked for again.
    SetHookState(message.GetId() == MSG_CREW_MEETING_STARTED ? HookRunning : HookReady);
}

} // namespace Build
