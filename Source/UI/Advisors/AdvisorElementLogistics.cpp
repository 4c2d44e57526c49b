/*
 * Connects one material's list entry to the logistics panel: selecting it makes its material the
 * edited one, then fills the figures, the texts and the two clearing buttons. Derived classes
 * supply the figures through FillValues and the kind of command through GetCommandKind. The
 * clearing handlers work on the advisor's edited schedule, redraw the calendar and set the
 * modified mark.
 */
#include "UI/Advisors/AdvisorElementLogistics.h"
#include <CEGUI/CEGUI.h>
#include <cctype>
#include <cstdio>
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Schedule/LogisticsSchedule.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorLogistics.h"

namespace Build {

namespace {

CEGUI::String Utf8(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

// A catalogue's description is a text id when it ends in its number, else the text itself.
CEGUI::String Explanation(const std::string& description) {
    // back() needs a non-empty string, so the empty case leaves first.
    if (description.empty()) return CEGUI::String();
    // "_2258" ends in a digit and is looked up, while a text ending in a full stop is shown as
    // written. The cast matters for UTF-8 bytes above 127, which isdigit must not get as negative
    // values.
    if (!std::isdigit(static_cast<unsigned char>(description.back()))) return Utf8(description);
    return Tarnwick::LocalizedWidgetManager::GetInstance().GetText(description);
}

} // namespace

AdvisorElementLogistics::AdvisorElementLogistics(const std::string& name, const std::string& imageName,
                                                 const std::string& detailsLayout, class AdvisorLogistics* advisor,
                                                 const std::string& materialName, const std::string& description)
    : AdvisorElement(name, imageName, detailsLayout, advisor), m_materialName(materialName),
      m_materialType(Logistics::GetMaterialTypeFromString(materialName)), m_description(description),
      m_logistics(advisor) {
}

void AdvisorElementLogistics::OnDeselected() { m_logistics->DeselectMaterial(); }

bool AdvisorElementLogistics::OnSelected(const CEGUI::EventArgs& args) {
    m_logistics->SelectMaterial(m_materialType);
    const bool handled = AdvisorElement::OnSelected(args);
    // FillValues writes to widgets of the details, so it comes after the base class has handled
    // the selection.
    FillValues();
    class AdvisorLogistics& advisor = *m_logistics;
    advisor.GetWidget("_explanationText")->setText(Explanation(m_description));
    advisor.GetWidget("_materialIcon")
        ->setProperty("Image", std::string(AdvisorElement::ListImageset) + "/" + GetImageName());
    // The handlers are bound to this object, so the connections must not outlive it; the advisor
    // keeps them.
    advisor.AddConnection(advisor.GetWidget("_clearAllMaterials")
                              ->subscribeEvent(CEGUI::PushButton::EventClicked,
                                               CEGUI::Event::Subscriber(&AdvisorElementLogistics::OnClearAllClicked, this)),
                          true);
    advisor.AddConnection(advisor.GetWidget("_clearThisMaterial")
                              ->subscribeEvent(CEGUI::PushButton::EventClicked,
                                               CEGUI::Event::Subscriber(&AdvisorElementLogistics::OnClearThisClicked, this)),
                          true);
    return handled;
}

void AdvisorElementLogistics::SetValue(const char* suffix, long value) const {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", value);
    m_logistics->GetWidget(suffix)->setText(text);
}

void AdvisorElementLogistics::SetWeekCost(long cost) const {
    char number[32];
    std::snprintf(number, sizeof number, "%ld", cost);
    CEGUI::String text = Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("534"));
    // Only the first mark is replaced: "%c a week" with a cost of 1200 becomes "1200 a week".
    const size_t at = text.find("%c");
    // A text without the mark shows the cost after it.
    if (at != CEGUI::String::npos) text.replace(at, 2, number);
    else text += CEGUI::String(" ") + number;
    m_logistics->GetWidget("_labelWeekCost")->setText(text);
}

bool AdvisorElementLogistics::OnClearAllClicked(const CEGUI::EventArgs&) {
    m_logistics->GetEditedSchedule().Clear();
    m_logistics->DrawAllCells();
    m_logistics->SetModified(true);
    return true;
}

bool AdvisorElementLogistics::OnClearThisClicked(const CEGUI::EventArgs&) {
    LogisticsSchedule& schedule = m_logistics->GetEditedSchedule();
    for (int32_t d = 0; d < LogisticsSchedule::Weekdays; ++d)
        for (int32_t s = 0; s < LogisticsSchedule::Slots; ++s) {
            if (!schedule.HasCommand({d, s})) continue;
            const ICommand& command = schedule.GetCommand({d, s});
            // Both type and kind must match, so a command of the other kind with the same type
            // number stays planned. The comparison comes before the removal because command refers
            // to what the schedule holds.
            if (command.GetType() != m_materialType || command.GetKind() != GetCommandKind()) continue;
            schedule.RemoveCommand({d, s});
            m_logistics->DrawCell(d, s);
            // Set only when a command was really removed; a click that finds nothing leaves the
            // mark as it was.
            m_logistics->SetModified(true);
        }
    return true;
}

} // namespace Build
