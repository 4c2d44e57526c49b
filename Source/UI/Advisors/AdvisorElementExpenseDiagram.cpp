/*
 * Plots running expense totals per week, one curve for each of four cost groups. Time messages
 * reach OnHour, which opens a new week by copying the last totals forward, and AddExpense raises
 * the total at the current week. The diagram widget lives as long as the element: selection only
 * hangs it into the details layout, deselection takes it out, and the destructor destroys it. Week
 * counter and diagram are saved together because each new week reads the point before it.
 */
#include "UI/Advisors/AdvisorElementExpenseDiagram.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include <sstream>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Diagram.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Advisors/ProjectDiagram.h"

namespace Build {

// The order matters: AddExpense uses its row number as an index into this table.
const AdvisorElementExpenseDiagram::Row AdvisorElementExpenseDiagram::Rows[4] = {
    {"Salaries", "_1611", 0xFFFFFF00u},
    {"Vehicles", "_1612", 0xFFFF00FFu},
    {"BuildingSite", "_1613", 0xFF00FFFFu},
    {"Materials", "_1614", 0xFFAAFFFFu},
};

AdvisorElementExpenseDiagram::AdvisorElementExpenseDiagram(const std::string& name, const std::string& imageName,
                                                           const std::string& detailsLayout, Advisor* advisor)
    : AdvisorElementExpenses(name, imageName, detailsLayout, advisor) {
    m_diagram = static_cast<CEGUI::Diagram*>(advisor->CreateWidget("TambleLook/Diagram", name + "_diagram"));
    // 20 pixels a week; the y axis fits the diagram's height.
    m_diagram->setUnitPixelSize(CEGUI::Sizef(20.0f, -1.0f));
    for (const Row& row : Rows) {
        m_diagram->addMeasurement(row.measurement,
                                  Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string(row.label)),
                                  CEGUI::Colour(row.colour));
        // A zero at week 0 gives each curve a starting point, which the first carry-over can read.
        m_diagram->setValue(row.measurement, 0.0f, 0.0f);
    }
    m_diagram->setXLabel("0", 0.0f);
}

AdvisorElementExpenseDiagram::~AdvisorElementExpenseDiagram() {
    // At shutdown the window manager may already be gone, and the widget is then left alone.
    if (m_diagram && CEGUI::WindowManager::getSingletonPtr())
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_diagram, false);
}

void AdvisorElementExpenseDiagram::HandleMessage(const Tarnwick::Message& message) {
    // The week advances before the base class sees the message, so an expense booked during its
    // handling falls in the new week.
    if (message.GetId() == MSG_TIME_CHANGED)
        if (const auto* time = dynamic_cast<const TimeMessage*>(&message)) OnHour(time->GetTime().GetSeconds());
    AdvisorElementExpenses::HandleMessage(message);
}

// Nothing remembers the last hour handled, so this counts on one call per game hour; a second in
// the same hour would add another week. Day index 25 gives 25 % 20 = 5 and 5 % 5 = 0, so it can
// start a week; day index 7 gives 2 and cannot.
void AdvisorElementExpenseDiagram::OnHour(uint32_t seconds) {
    // The first hour of days 1, 6, 11 and 16 of a month starts a week.
    if ((seconds / SecondsPerDay) % 20 % 5 != 0 || (seconds / SecondsPerHour) % 8 != 0) return;
    const uint16_t week = ++m_weekCounter;
    // Totals carry over: a curve at 500 in week 3 starts week 4 at 500, and an expense of 200
    // lifts it to 700.
    for (const Row& row : Rows)
        m_diagram->setValue(row.measurement, float(week), m_diagram->getValue(row.measurement, float(week - 1)));
    if (week % 5 == 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(week));
        m_diagram->setXLabel(text, float(week));
    }
}

void AdvisorElementExpenseDiagram::AddExpense(int32_t row, uint32_t amount) {
    // Rows 1 to 3 are taken as they are; any other number, negative ones included, is booked as
    // salaries.
    const Row& booked = Rows[row >= 1 && row <= 3 ? row : 0];
    const float x = float(m_weekCounter);
    m_diagram->setValue(booked.measurement, x, m_diagram->getValue(booked.measurement, x) + float(amount));
    // One label marks the highest value, read after the new amount is in, so the old label has to
    // go first.
    m_diagram->clearYLabels();
    const float top = m_diagram->getYMax();
    std::ostringstream text;
    text << top;
    m_diagram->setYLabel(text.str(), top);
}

bool AdvisorElementExpenseDiagram::OnSelected(const CEGUI::EventArgs& args) {
    const bool handled = AdvisorElement::OnSelected(args);
    // The details layout must contain the container as a StaticLayout; neither is checked here.
    auto* container = static_cast<CEGUI::StaticLayout*>(GetAdvisor()->GetWidget(Container));
    container->addChildWindowInBorder(m_diagram, CEGUI::StaticLayout::CenterBorder);
    return handled;
}

void AdvisorElementExpenseDiagram::OnDeselected() {
    // Detaching keeps the diagram and its curves for the next selection.
    if (CEGUI::Window* parent = m_diagram->getParent()) parent->removeChild(m_diagram);
}

void AdvisorElementExpenseDiagram::Serialize(Tarnwick::Serializer& s) {
    AdvisorElement::Serialize(s);
    s.Mark("AdvisorElementExpenseDiagram");
    s.ReadWrite16(m_weekCounter);
    ProjectDiagram::Serialize(s, *m_diagram, 1.0f);
    s.Mark("EndAdvisorElementExpenseDiagram");
}

} // namespace Build
