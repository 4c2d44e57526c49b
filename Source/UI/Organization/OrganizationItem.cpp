/*
 * Builds the draggable panel of one model object from its parameter list. The Kinds table says,
 * for each key, where the list holds the item name and the identifying values; KindOf checks a
 * list against it, and both the registered name and the constructor rest on that check. The same
 * list becomes the layout's drag information, so a drop target can find the object again. A list
 * that fails the check leaves an item of kind Unknown with no name and no windows.
 */
#include "UI/Organization/OrganizationItem.h"
#include <CEGUI/CEGUI.h>
#include <map>
#include "Graphics/GUIWidgetHandler.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"

namespace Build {

namespace {

// The labels and the values run in step: RegisteredNameOf takes the label at the position of each
// value, so a new kind needs as many labels as values. An empty label adds nothing to the name.
struct KindInfo {
    OrganizationItem::Type type;
    // Where the item name stands in the parameter list.
    size_t itemName;
    // The labels of the identifying values after the item name, in the registered name.
    std::vector<std::string> labels;
    // The identifying values, by index in the parameter list.
    std::vector<size_t> values;
};

const std::map<std::string, KindInfo>& Kinds() {
    static const std::map<std::string, KindInfo> kinds = {
        {"_ItemWorker", {OrganizationItem::Worker, 3, {"", ""}, {1, 2}}},
        {"_ItemAdvisor", {OrganizationItem::Advisor, 3, {"", ""}, {1, 2}}},
        {"_ItemVehicle", {OrganizationItem::Vehicle, 3, {"", ""}, {1, 2}}},
        {"_ItemVehicleCatalog", {OrganizationItem::VehicleCatalog, 2, {""}, {1}}},
        {"_ItemCrewCreation", {OrganizationItem::CrewCreation, 3, {"crewName", "crewIcon"}, {1, 2}}},
        {"_ItemBonus", {OrganizationItem::Bonus, 1, {"_bonusNum"}, {2}}},
        {"_ItemBonusSlot", {OrganizationItem::BonusSlot, 1, {"crewNum", "slotNum"}, {2, 3}}},
        {"_ItemWork", {OrganizationItem::Work, 1, {"workType"}, {2}}},
    };
    return kinds;
}

const KindInfo* KindOf(const std::vector<std::string>& parameters) {
    if (parameters.empty()) return nullptr;
    const auto found = Kinds().find(parameters.front());
    if (found == Kinds().end()) return nullptr;
    // The list must reach the highest index the kind uses. A vehicle catalogue item has its name
    // at 2 and its value at 1, so it needs 3 entries; further ones are allowed.
    size_t needed = found->second.itemName;
    for (size_t index : found->second.values) needed = std::max(needed, index);
    return parameters.size() > needed ? &found->second : nullptr;
}

// Names that are text ids ("_5001") show their text.
std::string Localized(const std::string& name) {
    if (name.size() < 2 || name[0] != '_') return name;
    return Tarnwick::LocalizedWidgetManager::GetInstance().GetTextUtf8(name);
}

constexpr float NormalWidth = 110.0f, LargeWidth = 290.0f, Height = 36.0f;

} // namespace

OrganizationItem::Type OrganizationItem::TypeOfKey(const std::string& key) {
    const auto found = Kinds().find(key);
    return found == Kinds().end() ? Unknown : found->second.type;
}

std::string OrganizationItem::RegisteredNameOf(const std::vector<std::string>& parameters) {
    const KindInfo* kind = KindOf(parameters);
    if (!kind) return std::string();
    // {"_ItemWorker", "Ann", "Lee", "P"} gives "_ItemWorker|P|Ann|Lee", and {"_ItemBonusSlot",
    // "P", "2", "1"} gives "_ItemBonusSlot|P|crewNum|2|slotNum|1". The item name is part of it, so
    // one worker shown under two item names makes two registry entries.
    std::string name = parameters.front() + "|" + parameters[kind->itemName];
    for (size_t i = 0; i < kind->values.size(); ++i) {
        if (!kind->labels[i].empty()) name += "|" + kind->labels[i];
        name += "|" + parameters[kind->values[i]];
    }
    return name;
}

OrganizationItem::OrganizationItem(std::vector<std::string> parameters) : m_parameters(std::move(parameters)) {
    const KindInfo* kind = KindOf(m_parameters);
    m_type = kind ? kind->type : Unknown;
    m_registeredName = RegisteredNameOf(m_parameters);
    if (kind) m_itemName = m_parameters[kind->itemName];
    // Without CEGUI or an item name the item stays windowless: both pointers remain null, which
    // the other methods check for.
    if (!CEGUI::WindowManager::getSingletonPtr() || m_itemName.empty()) return;
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    m_layout = static_cast<CEGUI::StaticLayout*>(widgets.CreateWidget("TambleLook/StaticLayout", m_itemName));
    m_layout->GetSourceDragInfo() = m_parameters;
    m_label = widgets.CreateWidget("TambleLook/StaticText", m_itemName + "_label");
    m_label->setProperty("FrameEnabled", "False");
    // The label covers nearly the whole panel, so the mouse has to pass through it for a press to
    // reach the layout and start the drag.
    m_label->setMousePassThroughEnabled(true);
    m_label->setArea(CEGUI::URect(CEGUI::UDim(0, 4), CEGUI::UDim(0, 2), CEGUI::UDim(1, -4), CEGUI::UDim(1, -2)));
    m_layout->addChild(m_label);
    // Workers show their names, the other kinds what identifies them.
    if (m_type == Worker)
        SetLabel(Localized(m_parameters[1]) + " " + Localized(m_parameters[2]));
    else if (kind && !kind->values.empty())
        SetLabel(m_parameters[kind->values.front()]);
    SetDisplayMode(0, true);
}

OrganizationItem::~OrganizationItem() {
    // The item may outlive CEGUI at shutdown, when there is no widget left to destroy. Otherwise
    // the panel leaves the column showing it first.
    if (m_layout && CEGUI::WindowManager::getSingletonPtr()) {
        if (CEGUI::Window* parent = m_layout->getParent()) parent->removeChild(m_layout);
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_layout, false);
    }
}

CEGUI::Window* OrganizationItem::GetWindow() const { return m_layout; }

void OrganizationItem::SetDisplayMode(int32_t mode, bool force) {
    // The mode starts at -1, so a first call with 0 or 1 goes through even without force. A mode
    // other than 1 gets the normal width.
    if (mode == m_mode && !force) return;
    m_mode = mode;
    if (m_layout)
        m_layout->setSize(CEGUI::USize(CEGUI::UDim(0, mode == 1 ? LargeWidth : NormalWidth), CEGUI::UDim(0, Height)));
}

void OrganizationItem::SetLabel(const std::string& label) {
    if (m_label) m_label->setText(reinterpret_cast<const CEGUI::utf8*>(label.c_str()));
}

} // namespace Build
