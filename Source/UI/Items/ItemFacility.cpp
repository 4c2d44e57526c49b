/*
 * Presents a placed facility with its running cost and a row of credits used or provided.
 * SetFacility derives the index, the type and the registered name, and Refresh then draws
 * everything from the catalogue entry of that type. The credit widgets are made in code rather
 * than taken from the layout, so each refresh destroys the old ones and builds them anew.
 */
#include "UI/Items/ItemFacility.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include <cstdlib>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

ItemFacility::ItemFacility(const Facility& facility, const std::string& itemName) : IItem(itemName) {
    Create(ModeInfo);
    SetFacility(facility);
}

void ItemFacility::SetFacility(const Facility& facility) {
    const BuildingSite* site = ItemServices::Get().buildingSite;
    // Without a building site the index falls back to 0, the same value as for a first facility.
    m_index = site ? int32_t(site->GetFacilityIndex(facility)) : 0;
    m_type = facility.GetType();
    // Must be set before Refresh, which builds the names of the credit widgets from it.
    m_registeredName =
        ItemWidgets::Join({"_ItemFacility", m_itemName, std::to_string(m_type), std::to_string(m_index)});
    Refresh();
}

void ItemFacility::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemFacility");
    s.SerializeInt(m_index);
    s.Mark("EndItemFacility");
}

void ItemFacility::BindWidgets() {
    m_icon = GetChildWidget("_itemFacility_facilityIcon");
    m_text = GetChildWidget("_itemFacility_facilityText");
    m_infoPanel = GetChildWidget("_itemFacility_infoPanel");
    m_costPanel = GetChildWidget("_itemFacility_facilityCostPanel");
    m_regularCost = GetChildWidget("_itemFacility_facilityRegularCostText");
}

void ItemFacility::ResetWidgets() {
    m_icon = m_text = m_infoPanel = m_costPanel = m_regularCost = nullptr;
    // The credit pointers are dropped together with the cost panel that holds their widgets;
    // nothing is destroyed here.
    m_credits.fill(CreditWidgets());
}

void ItemFacility::Refresh() {
    // Valid types are 0 to 13. A default-constructed item has NoType, 14, and draws nothing until
    // SetFacility gives it a type.
    if (!m_icon || m_type < 0 || m_type >= NoType) return;
    const FacilityCatalog& catalog = FacilityCatalog::GetInstance();
    const FacilityCatalogEntry& entry = catalog.GetEntry(m_type);
    ItemWidgets::SetImage(m_icon, ItemWidgets::Lists, entry.image);
    m_text->setText(ItemWidgets::Text(entry.text));
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    // The text has two placeholders: "%c" is filled by the text manager, "%d" by hand below. A
    // running cost of 250 replaces the two characters "%d" with "250"; a text without "%d" stays
    // as it is.
    CEGUI::String cost = texts.GetTextWithValue("_534", "%c", ItemWidgets::Text("_220"));
    const size_t at = cost.find("%d");
    if (at != CEGUI::String::npos) cost.replace(at, 2, std::to_string(uint16_t(catalog.GetRunningCost(m_type))));
    m_regularCost->setText(cost);

    // The old widgets go first because the new ones reuse their names. The loop takes child 0 each
    // time and ends only because destroying a child removes it from the panel.
    Tarnwick::GUIWidgetHandler& widgets = *m_widgets;
    while (m_costPanel->getChildCount() > 0) widgets.DestroyWidget(m_costPanel->getChildAtIdx(0), true);
    // Forgets the destroyed widgets, so a credit skipped below stays null for GetCreditWidget.
    m_credits.fill(CreditWidgets());
    for (size_t credit = 0; credit < ISiteBuyable::KindCount; ++credit) {
        const int used = entry.costs[credit], given = entry.gains[credit];
        // A use takes precedence over a gain: costs 3 and gains 5 give -3, costs 0 and gains 5
        // give +5. With both at 0 the credit gets no widget.
        const int value = used != 0 ? -used : given;
        if (value == 0) continue;
        char name[256];
        // The registered name and the credit number keep the names apart between panels and
        // credits; the prefixes below separate the three widgets of one credit.
        std::snprintf(name, sizeof name, "CreditWidget_%s_%d", m_registeredName.c_str(), int(credit));
        CreditWidgets& made = m_credits[credit];
        made.container = widgets.CreateWidget("DefaultWindow", std::string("Container_") + name);
        // A fixed 100 by 32 pixels; the image takes the left quarter and the text the other three.
        made.container->setSize(CEGUI::USize(CEGUI::UDim(0, 100), CEGUI::UDim(0, 32)));
        made.image = widgets.CreateWidget("TambleLook/StaticImage", std::string("Image_") + name);
        made.image->setSize(CEGUI::USize(CEGUI::UDim(0.25f, 0), CEGUI::UDim(1, 0)));
        made.image->setProperty("FrameEnabled", "False");
        ItemWidgets::SetImage(made.image, ItemWidgets::Advisors, ItemWidgets::CreditImages[credit]);
        made.text = widgets.CreateWidget("TambleLook/TextItem", std::string("Text_") + name);
        made.text->setPosition(CEGUI::UVector2(CEGUI::UDim(0.25f, 0), CEGUI::UDim(0, 0)));
        made.text->setSize(CEGUI::USize(CEGUI::UDim(0.75f, 0), CEGUI::UDim(1, 0)));
        // The sign is written separately from the absolute value, so that gains get a plus: 5
        // gives "+5", -3 gives "-3".
        made.text->setText((value > 0 ? "+" : "-") + std::to_string(std::abs(value)));
        made.container->addChild(made.image);
        made.container->addChild(made.text);
        m_costPanel->addChild(made.container);
    }
    // The children have changed, so the panel is arranged again if it is a static layout.
    if (auto* layout = dynamic_cast<CEGUI::StaticLayout*>(m_infoPanel)) layout->DoLayout();
}

} // namespace Build
