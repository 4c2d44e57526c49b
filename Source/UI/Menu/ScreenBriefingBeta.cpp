/*
 * Shows the current project's budget, time and expected stars as one step of the briefing. Wire
 * sets up what stays the same, the buttons and text colours; Activate reads the project anew at
 * each showing and fills texts and bars. The ecology key factor is used twice there, as an index
 * into the expected quality list and, through EcologyTextId, as the choice of the label.
 */
#include "UI/Menu/ScreenBriefingBeta.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Mechanics/Projects/ProjectManager.h"
#include "TLMetrics.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Menu/BriefingButtons.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

namespace TL = CEGUI::TLMetrics;

void ScreenBriefingBeta::Wire() {
    Screen::Wire();
    BriefingButtons::Wire(*this, {"SCB_Yes", "ButtonProjectArrowRight", Menu::BriefingGammaScreen},
                          {"SCB_No", "ButtonProjectArrowLeft", Menu::BriefingAlphaScreen});
    const CEGUI::Colour colour(TextColour);
    for (const char* name : {"SCB_Info_Budget", "SCB_Value_Budget", "SCB_Info_Delay", "SCB_Value_Delay",
                             "SCB_Info_Quality", "SCB_Info_Usage", "SCB_Info_Ecology"})
        GetWidget(name)->setProperty("TextColours", CEGUI::PropertyHelper<CEGUI::ColourRect>::toString(
                                                        CEGUI::ColourRect(colour)));
}

// The ids do not run in step with the factor: 3 to 8 give _2101 to _2106, while 2 gives _2107.
std::string ScreenBriefingBeta::EcologyTextId(int32_t keyFactor) {
    switch (keyFactor) {
    case 2: return "_2107";
    case 3: return "_2101";
    case 4: return "_2102";
    case 5: return "_2103";
    case 6: return "_2104";
    case 7: return "_2105";
    case 8: return "_2106";
    default: return "";
    }
}

// Rounds to whole units and pads to two characters: 1250.4 gives "1250" and 5 gives " 5".
std::string ScreenBriefingBeta::BudgetText(float budget) {
    char text[64];
    std::snprintf(text, sizeof text, "%2.0f", double(budget));
    return text;
}

void ScreenBriefingBeta::Activate() {
    Screen::Activate();
    const Project& project = ProjectManager::GetInstance().RequireCurrentProject();
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    GetWidget("SC_Beta")->setText(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(project.GetName().c_str())));
    GetWidget("SCB_Info_Budget")->setText(texts.GetTextWithValue("_1654", "%budget", BudgetText(project.GetBudget())));
    GetWidget("SCB_Info_Delay")
        ->setText(texts.GetTextWithValue("_1655", "%months", std::to_string(long(project.GetTime()))));
    const auto& quality = project.GetExpectedQuality();
    const int32_t ecology = project.GetEcologyKeyFactor();
    auto bar = [&](const char* name, size_t index) {
        // An index past the list counts as no stars, and a negative ecology factor, made huge by
        // the cast to size_t, falls there too. Three stars give a bar 3 / 5 = 0.6 of the parent's
        // width.
        const uint32_t stars = index < quality.size() ? uint32_t(quality[index]) : 0;
        GetWidget(name)->setSize(TL::RelativeSize(float(stars) / 5.0f, 1.0f));
    };
    bar("SCB_Value_Quality_Here", 0);
    bar("SCB_Value_Usage_Here", 1);
    bar("SCB_Value_Ecology_Here", size_t(ecology));
    const std::string id = EcologyTextId(ecology);
    GetWidget("SCB_Info_Ecology")->setText(id.empty() ? CEGUI::String() : texts.GetText(id));
}

void ScreenBriefingBeta::Escape() { m_menu.ShowScreen(Menu::BriefingAlphaScreen); }

} // namespace Build::Menu
