/*
 * Fills the building-site advisor with elements and moves its guidance from one highlight request
 * to the next. ReadCriteriaTree adds the facilities of the facility file first, then the special
 * areas and hoisters. The file's reader keeps its place in the current category and work facility,
 * so the order of the nodes in the file matters. While the game runs, messages refresh the credit
 * texts and switch the tree's category nodes. Guidance advances inside SetHighlighted: a request
 * turned off may complete a step, which clears that step's flag and posts the next requests.
 */
#include "UI/Advisors/AdvisorBuildingSite.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Messenger.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelError.h"
#include "UI/Advisors/AdvisorElementBuildingSiteFacility.h"
#include "UI/Advisors/AdvisorElementBuildingSiteHoister.h"
#include "UI/Advisors/AdvisorElementBuildingSiteSpecialArea.h"
#include "UI/Advisors/AdvisorElementBuildingSiteWorkFacility.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

// Null tells a missing attribute from one that is present but empty. The pointer aims into the map
// and holds only as long as the map does.
const std::string* Find(const Attributes& attributes, const char* name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

[[noreturn]] void Fail(const std::string& text) { throw TARNWICK_ERROR(Tarnwick::ZobrelError, text); }

// The three handlers hand no item back, so all reading state stays in the advisor's members. The
// word class in GetOwner is required, because the enumerator of the same name hides the class
// here.
Tarnwick::ZobrelItem* OnCategory(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<class AdvisorBuildingSite>()->ReadCategory(attributes);
    return nullptr;
}
Tarnwick::ZobrelItem* OnFacility(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<class AdvisorBuildingSite>()->ReadFacility(attributes);
    return nullptr;
}
Tarnwick::ZobrelItem* OnOutput(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<class AdvisorBuildingSite>()->ReadOutput(attributes);
    return nullptr;
}

// The hoisters, listed just before the erasor: (name, icon, category, item).
const struct {
    const char* name;
    const char* icon;
    const char* category;
    const char* item;
} Hoisters[] = {{"HoisterPlacer_1437", "PalanIcon", "stock", "HangingTypeHoister"},
                {"HoisterPlacer_1438", "GoulotteIcon", "trash", "HangingTypeDischarge"}};

// The loop over the area kinds adds the hoisters when it reaches this kind, so changing the number
// moves them in the list.
constexpr int32_t ErasorArea = 4;
constexpr int32_t LastFileArea = 4;

} // namespace

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorBuildingSite.
AdvisorBuildingSite::AdvisorBuildingSite() : Advisor(Build::AdvisorBuildingSite) {
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Building_Site);
    Create(WindowName, "Advisors", "AdvisorSmall04");
    Subscribe();
}

AdvisorBuildingSite::~AdvisorBuildingSite() = default;

void AdvisorBuildingSite::Initialize() {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    if (CEGUI::Window* credits = widgets.LoadLayout(CreditsLayout, GetWindowName())) {
        // The loaded layout may already hang under a window, so it is taken off there before the
        // container takes it.
        if (credits->getParent()) credits->getParent()->removeChild(credits);
        CEGUI::Window* container = GetWidget("_buttonOKContainer");
        container->addChild(credits);
        if (auto* layout = dynamic_cast<CEGUI::StaticLayout*>(container)) layout->DoLayout();
    }
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    ReadCriteriaTree(TreeFile);
}

void AdvisorBuildingSite::ReadCriteriaTree(const std::string& fileName) {
    Advisor::ReadCriteriaTree(fileName);
    ReadFacilities(FacilityFile);
    UpdateCreditTexts();
    AddSpecialAreas(SpecialAreaCatalog::GetInstance());
}

void AdvisorBuildingSite::ReadFacilities(const std::string& fileName) {
    // CategoryCount is one past the last valid category, so a FACILITY met before any CATEGORY
    // fails in ReadFacility. The null work facility does the same for a stray OUTPUT.
    m_currentCategory = FacilityCatalog::CategoryCount;
    m_currentWorkFacility = nullptr;
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("CATEGORY").function = &OnCategory;
    reader.RegisterHandler("FACILITY").function = &OnFacility;
    reader.RegisterHandler("OUTPUT").function = &OnOutput;
    reader.Read(fileName);
    m_currentWorkFacility = nullptr;
}

void AdvisorBuildingSite::ReadCategory(const Attributes& attributes) {
    const std::string* name = Find(attributes, "name");
    if (!name) Fail("a name attribute is missing in some CATEGORY node in Facility.xml");
    m_currentCategory = FacilityCatalog::GetFacilityCategoryFromString(*name);
}

void AdvisorBuildingSite::ReadFacility(const Attributes& attributes) {
    // Cleared first, so that an OUTPUT after a facility of another category fails instead of
    // landing on the plant read before it.
    m_currentWorkFacility = nullptr;
    if (m_currentCategory < 0 || m_currentCategory >= FacilityCatalog::CategoryCount)
        Fail("FACILITY nodes must be inside CATEGORY nodes in Facility.xml");
    const std::string* type = Find(attributes, "type");
    if (!type) Fail("a type attribute is missing in some FACILITY node in Facility.xml");
    // A name out of the catalogue's table throws here.
    FacilityCatalog::GetFacilityTypeFromString(*type);
    const std::string* text = Find(attributes, "text");
    const std::string* image = Find(attributes, "image");
    const std::string name = text ? *text : std::string();
    const std::string icon = image ? *image : std::string();
    AdvisorElementBuildingSiteFacility* element;
    // Facilities of category 2 are the ones that take outputs, so they alone are remembered for
    // the OUTPUT nodes that follow.
    if (m_currentCategory == 2) {
        m_currentWorkFacility = new AdvisorElementBuildingSiteWorkFacility(name, icon, *type, this);
        element = m_currentWorkFacility;
    } else {
        element = new AdvisorElementBuildingSiteFacility(name, icon, *type, m_currentCategory, this);
    }
    AddElement(element);
}

// An output goes to the work facility read last, found by order in the file and not by nesting;
// each further OUTPUT adds to the same element.
void AdvisorBuildingSite::ReadOutput(const Attributes& attributes) {
    const std::string* type = Find(attributes, "type");
    if (!type) Fail("You must specify the type attribute (which is a material type) in OUTPUT nodes in Facility.xml");
    if (!m_currentWorkFacility)
        Fail("OUTPUT nodes must follow a FACILITY of the construction category in Facility.xml");
    m_currentWorkFacility->AddOutput(Logistics::GetMaterialTypeFromString(*type));
}

void AdvisorBuildingSite::AddSpecialAreas(const SpecialAreaCatalog& catalog) {
    // Before the catalogue is read (an interface without a level) there is no area to offer.
    if (catalog.GetDefinitions().empty()) return;
    // With all kinds in the catalogue and none flagged 1, the elements come out as 0, 1, the two
    // hoisters, 4, 5, 6, 7, 8.
    for (int32_t type = 0; type <= 8; ++type) {
        // Passed over before the catalogue is asked, so the absence of kinds 2 and 3 is no error.
        if (type == 2 || type == 3) continue;
        if (type == ErasorArea)
            for (const auto& hoister : Hoisters) {
                // Hoisters have no catalogue definition; added ahead of the checks below, they do
                // not depend on the erasor's flag.
                auto* element = new AdvisorElementBuildingSiteHoister(hoister.name, hoister.icon, hoister.item, this);
                element->SetCriterion("category", hoister.category);
                AddElement(element);
            }
        if (!catalog.GetDefinitions().count(type)) {
            // The kinds after the erasor are the landscaping zones, which come with the landscaping types.
            if (type > LastFileArea) continue;
            throw TARNWICK_ERROR(Tarnwick::ZobrelError, std::string("the special area ") +
                                                            SpecialAreaCatalog::GetTypeName(type) + " is missing in " +
                                                            catalog.GetFileName());
        }
        const SpecialArea& definition = catalog.GetSpecialArea(type);
        if (definition.GetFlag() == 1) continue;
        AddElement(new AdvisorElementBuildingSiteSpecialArea(definition, type, catalog, this));
    }
}

// Free is the credit granted less the credit used: 5 granted and 2 used show 3. Without a current
// site each text shows 0, and a credit without a text widget is skipped.
void AdvisorBuildingSite::UpdateCreditTexts() {
    const BuildingSite* site = BuildingSite::GetCurrent();
    for (int32_t i = 0; i < BuildingSite::CreditCount; ++i) {
        const std::string suffix = "_" + FacilityCatalog::GetCreditName(i) + "Text";
        if (!HasWidget(suffix)) continue;
        const int free = site ? site->GetFacilityCredit(i) - site->GetUsedFacilityCredit(i) : 0;
        char text[16];
        std::snprintf(text, sizeof text, "%d", free);
        GetWidget(suffix)->setText(text);
    }
}

void AdvisorBuildingSite::EnableCategoryNodes(bool enabled) {
    for (const char* suffix : CategoryNodes)
        if (HasWidget(suffix)) GetWidget(suffix)->setEnabled(enabled);
}

// A message given its own case in HandleMessage must be named here too, unless the base already
// asks for it.
bool AdvisorBuildingSite::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_SAVEGAME_LOADED || id == MSG_CONSTRUCTION_STAGE_CHANGED ||
           id == MSG_BUILDING_SITE_CHANGED || Advisor::IsInterestedIn(id);
}

void AdvisorBuildingSite::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_LEVEL_STARTED:
        PostGuidance(ParameterMap(1), Connections, Build::AdvisorBuildingSite);
        EnableCategoryNodes(true);
        break;
    case MSG_CONSTRUCTION_STAGE_CHANGED:
        if (static_cast<const BlockMessage&>(message).x == 3) {
            Open(false);
            EnableCategoryNodes(false);
        }
        break;
    case MSG_SAVEGAME_LOADED:
    case MSG_BUILDING_SITE_CHANGED: UpdateCreditTexts(); break;
    default: Advisor::HandleMessage(message);
    }
}

// The criteria are a copy, so the caller's map stays as it was. Each pass replaces only the type;
// the other entries go out with every request.
void AdvisorBuildingSite::PostGuidance(ParameterMap criteria, std::initializer_list<int32_t> types,
                                       int32_t advisor) const {
    for (int32_t type : types) {
        criteria.Set("type", FacilityCatalog::GetFacilityTypeName(type));
        ParameterMessage request(MSG_ADVISOR_HIGHLIGHT_ON, advisor, criteria);
        Tarnwick::Messenger::GetInstance().Post(request);
    }
}

// Requests are compared by all their entries, so the criteria must carry the same entries besides
// the type as the requests that were posted.
bool AdvisorBuildingSite::AnyGuidanceOn(ParameterMap criteria, std::initializer_list<int32_t> types) const {
    for (int32_t type : types) {
        criteria.Set("type", FacilityCatalog::GetFacilityTypeName(type));
        if (IsHighlightActive(criteria)) return true;
    }
    return false;
}

void AdvisorBuildingSite::SetHighlighted(const ParameterMap& criteria, bool on) {
    // The base runs first, so the request just turned off is already gone when the checks below
    // ask what is still on. Only turning off moves the guidance on, and not in a tutorial project.
    Advisor::SetHighlighted(criteria, on);
    if (on || TutorialProject()) return;
    const auto typeEntry = criteria.GetEntries().find("type");
    if (typeEntry != criteria.GetEntries().end()) {
        // The names end with "end", not with a null.
        int32_t type = -1;
        for (int32_t i = 0; i < FacilityCatalog::TypeCount; ++i)
            if (typeEntry->second == FacilityCatalog::TypeNames[i]) type = i;
        // Types 5 to 8 are the four connections. With 8, 6 and 5 off and 7 still on, the function
        // returns; once 7 goes off too, the shelters are requested.
        if (m_connectionsGuidance && type >= 5 && type <= 8) {
            if (AnyGuidanceOn(criteria, Connections)) return;
            // With the flag cleared, a connection request that goes off later does not ask for the
            // shelters again.
            m_connectionsGuidance = false;
            PostGuidance(criteria, Shelters, Build::AdvisorBuildingSite);
            if (HasWidget("_shelters")) GetWidget("_shelters")->setEnabled(true);
        }
        if (m_sheltersGuidance && ((type >= 0 && type <= 4) || type == SortedDumpster)) {
            if (AnyGuidanceOn(criteria, Shelters)) return;
            m_sheltersGuidance = false;
            // The stock area is named by typeSpecial, so its request is built here and not by
            // PostGuidance, which sets type.
            ParameterMap stock(1);
            stock.Set("typeSpecial", SpecialAreaCatalog::GetTypeName(0));
            ParameterMessage area(MSG_ADVISOR_HIGHLIGHT_ON, Build::AdvisorBuildingSite, stock);
            Tarnwick::Messenger::GetInstance().Post(area);
            PostGuidance(ParameterMap(1), {SortedDumpster}, Build::AdvisorBuildingSite);
        }
    }
    // The last step waits until no request of any kind is on, then addresses the architect's
    // advisor instead of this one. Its flag keeps it to a single request.
    if (m_foundationGuidance && !HasHighlights()) {
        m_foundationGuidance = false;
        ParameterMap foundation(1);
        foundation.Set("CustomNode", "_tracable_foundation");
        ParameterMessage request(MSG_ADVISOR_HIGHLIGHT_ON, Build::AdvisorArchitect, foundation);
        Tarnwick::Messenger::GetInstance().Post(request);
    }
}

void AdvisorBuildingSite::Serialize(Tarnwick::Serializer& s) {
    Advisor::Serialize(s);
    // With an older save the three flags keep the values they already have. The order of the bytes
    // below is part of the save format.
    if (s.GetVersion() < SaveVersion::AdvisorBuildingSiteElements) return;
    s.Mark("AdvisorBuildingSite");
    s.SerializeByte(m_connectionsGuidance);
    s.SerializeByte(m_sheltersGuidance);
    s.SerializeByte(m_foundationGuidance);
    s.Mark("EndAdvisorBuildingSite");
}

void AdvisorBuildingSite::SerializeElements(Tarnwick::Serializer& s) {
    // Older saves hold none of the site's elements.
    if (s.GetVersion() >= SaveVersion::AdvisorBuildingSiteElements) Advisor::SerializeElements(s);
}

} // namespace Build
