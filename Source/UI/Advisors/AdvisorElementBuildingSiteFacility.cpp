/*
 * Offers one facility type for placement and shows its credit costs and gains. Messages about the
 * level or the site refresh whether it is available, judged by the site's credits. The trace
 * button and a notified folding of the window both lead to Activate, which clears the window away
 * and posts the placement request. Deselecting returns the engine to normal mode.
 */
#include "UI/Advisors/AdvisorElementBuildingSiteFacility.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Shell/GameEngine.h"
#include "Messenger.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorBuildingSite.h"

namespace Build {

namespace {

constexpr int32_t WaterPump = 9;

// An empty id gives an empty text without a lookup, so entries lacking a description show nothing.
CEGUI::String Localized(const std::string& id) {
    return id.empty() ? CEGUI::String() : Tarnwick::LocalizedWidgetManager::GetInstance().GetText(id);
}

// Writes the same colour for all four corners in CEGUI's rectangle format: 0xFFEB623E becomes
// "tl:FFEB623E tr:FFEB623E" and so on, 47 characters in all.
std::string Colours(uint32_t argb) {
    char text[64];
    std::snprintf(text, sizeof text, "tl:%08X tr:%08X bl:%08X br:%08X", argb, argb, argb, argb);
    return text;
}

} // namespace

// The catalogue number is looked up once from the type's name and used from then on. Category 2
// takes the work layout, all others the common one.
AdvisorElementBuildingSiteFacility::AdvisorElementBuildingSiteFacility(const std::string& name,
                                                                       const std::string& imageName,
                                                                       const std::string& typeName, int32_t category,
                                                                       class AdvisorBuildingSite* advisor)
    : AdvisorElement(name, imageName, category == 2 ? WorkDetailsLayout : DetailsLayout, advisor),
      m_siteAdvisor(advisor), m_typeName(typeName), m_type(FacilityCatalog::GetFacilityTypeFromString(typeName)),
      m_category(category) {
    SetCriterion("type", typeName);
    SetCriterion("category", CategoryCriterion(category));
    // The messenger is given this object's address, so the destructor must unsubscribe it.
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

AdvisorElementBuildingSiteFacility::~AdvisorElementBuildingSiteFacility() {
    Tarnwick::Messenger::GetInstance().Unsubscribe(this);
}

// The words stand in the order of the catalogue's category numbers: 2 gives "fabrication", while
// -1 or 4 gives an empty string.
const char* AdvisorElementBuildingSiteFacility::CategoryCriterion(int32_t category) {
    static const char* const words[] = {"InstallationsContainers", "InstallationsLinkings", "fabrication", "trash"};
    return category >= 0 && category < 4 ? words[category] : "";
}

bool AdvisorElementBuildingSiteFacility::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_BUILDING_SITE_CHANGED;
}

// Either message leads to a full recheck, so the message's content is not needed.
void AdvisorElementBuildingSiteFacility::HandleMessage(const Tarnwick::Message&) { SetAvailable(IsAffordable()); }

bool AdvisorElementBuildingSiteFacility::IsAffordable() const {
    const BuildingSite* site = BuildingSite::GetCurrent();
    if (!site) return true;
    // A type the file does not place cannot be bought.
    const FacilityCatalog& catalog = FacilityCatalog::GetInstance();
    const Facility* prototype = catalog.GetPrototype(m_type);
    // The prototype's credits are every copy's: no facility (nor a dumpster's storage) is made to read them.
    return prototype && site->HasFacilityCredits(*prototype);
}

// The request carries the category first and the type second. A window already folded is left as
// it is.
void AdvisorElementBuildingSiteFacility::Activate() {
    class AdvisorBuildingSite& advisor = GetSiteAdvisor();
    if (!advisor.IsRetracted()) {
        // Folding passes a notify of 0, which OnRetractChanged ignores; with another value the
        // folding could call Activate again and post a second request.
        if (m_type == WaterPump)
            advisor.SetRetracted(true, 0);
        else
            advisor.SetVisible(false);
    }
    IntPairMessage place(MSG_MODE_PLACE_FACILITY, m_category, m_type);
    Tarnwick::Messenger::GetInstance().Post(place);
}

void AdvisorElementBuildingSiteFacility::OnDeselected() { GameEngine::GetInstance().SetNormalMode(false); }

void AdvisorElementBuildingSiteFacility::OnRetractChanged(bool retracted, int notify) {
    // Only a folding that is notified starts the placement; unfolding does nothing here.
    if (retracted && notify != 0) Activate();
}

void AdvisorElementBuildingSiteFacility::ShowCommonDetails(const CEGUI::EventArgs& args) {
    AdvisorElement::OnSelected(args);
    class AdvisorBuildingSite& advisor = GetSiteAdvisor();
    // A layout without the button gets the base selection only.
    if (!advisor.HasWidget("_traceButton")) return;
    CEGUI::Window* trace = advisor.GetWidget("_traceButton");
    trace->setText(Localized("_557"));
    trace->setEnabled(IsAvailable());
    advisor.AddConnection(
        trace->subscribeEvent(CEGUI::Window::EventMouseClick,
                              CEGUI::Event::Subscriber(&AdvisorElementBuildingSiteFacility::OnTraceClicked, this)),
        true);
}

bool AdvisorElementBuildingSiteFacility::OnTraceClicked(const CEGUI::EventArgs& args) {
    // Mouse clicks arrive with MouseEventArgs, which makes the cast valid. Clicks of other buttons
    // are reported as handled too, but place nothing.
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton) Activate();
    return true;
}

// Icon, description and credit rows are each filled only if the layout has their widget, so both
// layouts can share this code.
bool AdvisorElementBuildingSiteFacility::OnSelected(const CEGUI::EventArgs& args) {
    ShowCommonDetails(args);
    class AdvisorBuildingSite& advisor = GetSiteAdvisor();
    const FacilityCatalogEntry& entry = FacilityCatalog::GetInstance().GetEntry(m_type);
    if (advisor.HasWidget("_icon"))
        advisor.GetWidget("_icon")->setProperty("Image", std::string(ListImageset) + "/" + entry.image);
    if (advisor.HasWidget("_description")) advisor.GetWidget("_description")->setText(Localized(entry.description));
    const BuildingSite* site = BuildingSite::GetCurrent();
    for (size_t i = 0; i < FacilityCatalogEntry::CreditCount; ++i) {
        const std::string credit = FacilityCatalog::GetCreditName(int32_t(i));
        const std::string container = "_creditDetails_" + credit + "_container";
        if (!advisor.HasWidget(container)) continue;
        const int cost = entry.costs[i];
        const int gain = entry.gains[i];
        // A credit the type neither costs nor gives has its row hidden, which also clears a row
        // left visible by another facility.
        advisor.GetWidget(container)->setVisible(cost > 0 || gain > 0);
        if (cost <= 0 && gain <= 0) continue;
        CEGUI::Window* text = advisor.GetWidget("_creditDetails_" + credit + "_text");
        const CEGUI::String label = Localized(FacilityCatalog::GetCreditTextId(int32_t(i)));
        char amount[32];
        // Cost wins over gain when both are set: a cost of 3 reads " : -3", and a gain of 5
        // without cost reads " : +5".
        std::snprintf(amount, sizeof amount, cost > 0 ? " : -%d" : " : +%d", cost > 0 ? cost : gain);
        text->setText(label + amount);
        // Free credit is the site's total less what is used: 10 with 8 used leaves 2, so a cost of
        // 3 gets the short colour. Without a site it equals the cost, which keeps the line plain.
        const int free = site ? site->GetFacilityCredit(int(i)) - site->GetUsedFacilityCredit(int(i)) : cost;
        text->setProperty("TextColours", Colours(cost > 0 && free < cost ? ShortColour : PlainColour));
    }
    // The pane is laid out again only after the loop, once it is settled which rows are visible.
    if (advisor.HasWidget("_creditsDetailPane"))
        if (auto* pane = dynamic_cast<CEGUI::StaticLayout*>(advisor.GetWidget("_creditsDetailPane"))) pane->DoLayout();
    // This replaces the label ShowCommonDetails gave the button, so it has to come after that
    // call.
    if (advisor.HasWidget("_traceButton")) advisor.GetWidget("_traceButton")->setText(Localized("_558"));
    return true;
}

} // namespace Build
