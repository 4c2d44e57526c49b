/*
 * Builds one row window per non-waste material at construction and hangs the rows into the
 * details' grid on selection. The same rows serve every later selection, which attaches those
 * without a parent, sizes the grid if it added some, and rewrites the quantities. Without a
 * logistics object or a window manager at construction, the entry has no rows.
 */
#include "UI/Advisors/AdvisorElementLogisticsRecap.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorLogistics.h"

namespace Build {

namespace {
constexpr int32_t MaterialWaste = 5;
Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }
} // namespace

AdvisorElementLogisticsRecap::AdvisorElementLogisticsRecap(const std::string& name, const std::string& imageName,
                                                           const std::string& detailsLayout, class AdvisorLogistics* advisor)
    : AdvisorElement(name, imageName, detailsLayout, advisor), m_logistics(advisor) {
    SetCriterion("recap", "yes");
    Logistics* logistics = advisor->GetLogistics();
    if (!logistics || !CEGUI::WindowManager::getSingletonPtr()) return;
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    for (const auto& material : logistics->GetMaterials()) {
        if (material->GetMaterialCategory() == MaterialWaste) continue;
        // Widgets of a row are found again by this prefix plus a suffix, so it has to differ from
        // material to material.
        const std::string prefix = name + material->GetName();
        CEGUI::Window* row = Widgets().LoadLayout(RowLayout, prefix);
        if (!row) continue;
        // OnSelected takes a parent as the sign that a row already hangs in the grid, so a freshly
        // loaded row must start without one.
        if (row->getParent()) row->getParent()->removeChild(row);
        Widgets().GetWidget(prefix + "_materialText")->setText(texts.GetText(material->GetText()));
        Widgets().GetWidget(prefix + "_materialInfoText")->setText(texts.GetText(std::string("_459")));
        Widgets().GetWidget(prefix + "_materialIcon")
            ->setProperty("Image", std::string("Advisors/LocMaterial") + material->GetName());
        m_rows.push_back({row, prefix, material->GetType()});
    }
}

AdvisorElementLogisticsRecap::~AdvisorElementLogisticsRecap() {
    // Rows can only be destroyed while the window manager exists; if it has gone first, they are
    // not touched.
    if (!CEGUI::WindowManager::getSingletonPtr()) return;
    for (Row& row : m_rows) Widgets().DestroyWidget(row.window, true);
}

bool AdvisorElementLogisticsRecap::OnSelected(const CEGUI::EventArgs& args) {
    const bool handled = AdvisorElement::OnSelected(args);
    auto* grid = dynamic_cast<CEGUI::StaticLayout*>(m_logistics->GetWidget("_recapGrid"));
    if (!grid) return handled;
    unsigned added = 0;
    for (Row& row : m_rows)
        if (!row.window->getParent()) {
            grid->addChild(row.window);
            ++added;
        }
    // At least one added row also means m_rows is not empty, which front() below relies on.
    if (added > 0) {
        const unsigned columns = grid->GetGridCols() == 0 ? 1 : grid->GetGridCols();
        // Rounds up, so 7 added rows in 3 columns give (7 + 2) / 3 = 3 grid rows. A column count
        // of 0 was taken as 1 to keep the division valid.
        const unsigned rows = (added + columns - 1) / columns;
        grid->SetGridSize(rows, columns);
        // Each row as high as the row layout makes it.
        const float height = m_rows.front().window->getPixelSize().d_height;
        grid->setSize(CEGUI::USize(grid->getSize().d_width, CEGUI::UDim(0, height * float(rows))));
    }
    Logistics* logistics = m_logistics->GetLogistics();
    for (const Row& row : m_rows) {
        char text[32];
        // Written at each selection, even when no row was added, because the stock may have
        // changed since.
        std::snprintf(text, sizeof text, "%d", logistics ? logistics->GetMaterialQuantityOnSite(row.material) : 0);
        Widgets().GetWidget(row.prefix + "_materialInfoQt")->setText(text);
    }
    return handled;
}

} // namespace Build
