/*
 * Shows one advisor, found by type and id in the advisor manager, as a panel that can be dragged.
 * The constructor builds the widgets, fills them and then subscribes; afterwards hire and
 * dismissal messages about the same record bring a new Refresh. The record is looked up again at
 * each use and never stored, so a vanished advisor leaves the panel as it was. Refresh and
 * SetDisplayMode both decide whether the points text shows and must keep to the same rule.
 */
#include "UI/Items/ItemAdvisor.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "Mechanics/Workforce/HireableAdvisor.h"
#include "Messenger.h"
#include "MessengerError.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/ExceptionLog.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

ItemAdvisor::ItemAdvisor(int32_t type, int32_t id, const std::string& itemName)
    : ItemBase(itemName), m_type(type), m_id(id) {
    // Called from this constructor's body, so the ItemAdvisor overrides run; the type and id it
    // puts into the drag information are already initialised.
    Create(ModeNormal);
    m_registeredName = BuildRegisteredName(BuildParameters(type, id, itemName));
    Refresh();
    // Last, so that no message reaches a panel that is still being filled.
    Subscribe();
}

// Unsubscribed while the overrides still exist; the base destructor then finds nothing left to
// undo.
ItemAdvisor::~ItemAdvisor() { Unsubscribe(); }

std::vector<std::string> ItemAdvisor::BuildParameters(int32_t type, int32_t id, const std::string& itemName) {
    // The positions are a contract with BuildRegisteredName and CreateFrom, which read type at 1,
    // id at 2 and item name at 3.
    return {Key, std::to_string(type), std::to_string(id), itemName};
}

std::string ItemAdvisor::BuildRegisteredName(const std::vector<std::string>& p) {
    // The name comes before the numbers here, unlike in the parameters: type 2, id 7 and item name
    // "adv" are joined as Key, "adv", "2", "7".
    return ItemWidgets::Join({Key, ItemWidgets::Entry(p, 3), std::to_string(ItemWidgets::Number(p, 1)),
                              std::to_string(ItemWidgets::Number(p, 2))});
}

std::unique_ptr<IItem> ItemAdvisor::CreateFrom(const std::vector<std::string>& p) {
    return std::make_unique<ItemAdvisor>(ItemWidgets::Number(p, 1), ItemWidgets::Number(p, 2),
                                         ItemWidgets::Entry(p, 3));
}

// Null without a manager, for an unknown type or for an id not listed under that type. The
// manager's list owns the record, so callers use the pointer at once and don't keep it.
HireableAdvisor* ItemAdvisor::FindRecord() const {
    AdvisorManager* advisors = ItemServices::Get().advisors;
    if (!advisors) return nullptr;
    const auto type = advisors->GetAdvisors().find(m_type);
    if (type == advisors->GetAdvisors().end()) return nullptr;
    for (const auto& advisor : type->second)
        if (advisor->GetId() == m_id) return advisor.get();
    return nullptr;
}

void ItemAdvisor::Create(int32_t mode) {
    IItem::Create(mode);
    // Needs the window that the base has just loaded; before that there is nothing to carry the
    // information.
    SetDragInformation(BuildParameters(m_type, m_id, m_itemName));
}

void ItemAdvisor::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemAdvisor_Begin");
    s.SerializeInt(m_type);
    s.SerializeInt(m_id);
    s.Mark("ItemAdvisor_End");
}

void ItemAdvisor::RegisterReceiver() {
    try {
        // Goes straight to the messenger instead of through Subscribe, so that a second
        // subscription is logged as a warning rather than passed over silently.
        Tarnwick::Messenger::GetInstance().Subscribe(this);
    } catch (const Tarnwick::MessengerError&) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning("Trying to subscribe an ItemAdvisor twice !", "Items",
                                                         TARNWICK_STAMP, 1087);
    }
}

void ItemAdvisor::BindWidgets() {
    // A missing widget throws, so once binding is through all of these pointers are set; Refresh
    // relies on that and tests m_item alone.
    m_item = GetChildWidget("_itemAdvisor");
    m_portrait = GetChildWidget("_itemAdvisor_portraitIcon");
    m_lock = GetChildWidget("_itemAdvisor_lockIcon");
    m_name = GetChildWidget("_itemAdvisor_nameText");
    m_title = GetChildWidget("_itemAdvisor_titleText");
    m_salary = GetChildWidget("_itemAdvisor_salaryText");
    m_points = GetChildWidget("_itemAdvisor_EntreprisePointsText");
    m_description = GetChildWidget("_itemAdvisor_descriptionText");
    m_changeMode = GetChildWidget("_itemAdvisor_changeModeButton");
    BindChangeModeButton(m_changeMode);
}

void ItemAdvisor::ResetWidgets() {
    // Ends the change-mode button's connection, which BindWidgets makes anew.
    DisconnectAll();
    m_item = m_portrait = m_lock = m_name = m_title = m_salary = m_points = m_description = m_changeMode = nullptr;
}

void ItemAdvisor::SetDisplayMode(int32_t mode, bool force) {
    IItem::SetDisplayMode(mode, force);
    // The mode's layout shows the points text; only a locked advisor keeps it.
    const HireableAdvisor* record = FindRecord();
    // Reads m_displayMode and not the requested mode, since the base keeps the old one when the
    // kind has no layout for the request.
    if (m_points && record) m_points->setVisible(!record->IsUnlocked() && m_displayMode != ModeNormal);
}

void ItemAdvisor::Refresh() {
    const HireableAdvisor* record = FindRecord();
    if (!record || !m_item) return;
    const HireableAdvisor::Texts& texts = record->GetTexts();
    ItemWidgets::SetImage(m_portrait, ItemWidgets::Advisors, texts.image);
    ItemWidgets::SetImage(m_lock, ItemWidgets::Advisors, "SymbolLock");
    m_name->setText(ItemWidgets::Text(texts.firstName) + " " + ItemWidgets::Text(texts.lastName));
    m_title->setText(ItemWidgets::Text(texts.title));
    m_description->setText(ItemWidgets::Text(texts.description));
    m_salary->setText(std::to_string(record->GetSalary()) + " C");
    // The points the player pays to unlock him.
    m_points->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetTextWithValue(
        "_1841", "%unlockpoints", std::to_string(record->GetEnterprisePoints())));
    // A locked advisor shows the lock in every mode but the points only outside the normal one; an
    // unlocked advisor shows neither.
    const bool locked = !record->IsUnlocked();
    m_lock->setVisible(locked);
    m_points->setVisible(locked && m_displayMode != ModeNormal);
}

bool ItemAdvisor::IsInterestedIn(unsigned id) const { return id == MSG_ADVISOR_HIRED || id == MSG_ADVISOR_DISMISSED; }

void ItemAdvisor::HandleMessage(const Tarnwick::Message& message) {
    const auto* advisor = dynamic_cast<const PointerMessage*>(&message);
    // Compares addresses without reading through the message's pointer. The null test keeps an
    // empty message from matching a record that was not found.
    if (advisor && advisor->GetValue() && advisor->GetValue() == FindRecord()) Refresh();
}

} // namespace Build
