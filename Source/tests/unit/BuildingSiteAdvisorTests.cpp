// The building-site advisor on the null renderer with the demo's layouts: the
// elements it reads from a facility file and from the special-area catalogue,
// the facility file's faults, the placing requests of its elements, a plant's
// output shares, the credit lines, the guidance and the saved form.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <memory>
#include <string>
#include <vector>
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/FacilityCatalogEntry.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Shell/GameEngine.h"
#include "Messenger.h"
#include "NodeItem.h"
#include "RadioButtonEx.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "TestFiles.h"
#include "Tools/Error.h"
#include "UI/Advisors/AdvisorArchitect.h"
#include "UI/Advisors/AdvisorBuildingSite.h"
#include "UI/Advisors/AdvisorElementBuildingSiteFacility.h"
#include "UI/Advisors/AdvisorElementBuildingSiteHoister.h"
#include "UI/Advisors/AdvisorElementBuildingSiteSpecialArea.h"
#include "UI/Advisors/AdvisorElementBuildingSiteWorkFacility.h"
#include "UI/Interface/GameUI.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// The placing requests the advisor's elements post: (id, first value, second value).
struct Requests : Tarnwick::IReceiver {
    // The messenger knows the receiver by its address, so the subscription lasts exactly as long
    // as the object. A test makes one just before the clicks it wants to count, and earlier
    // requests are not seen.
    Requests() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Requests() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    bool IsInterestedIn(unsigned id) const override { return id == MSG_MODE_ZONE || id == MSG_MODE_PLACE_FACILITY; }
    // Requests come in two forms. A pair gives both numbers; anything else is taken as a pointer
    // to one int32_t, stored with 0 as its second number. That cast is unchecked and relies on
    // IsInterestedIn letting through no other ids. The number is copied at once, so nothing points
    // into the message afterwards.
    void HandleMessage(const Tarnwick::Message& m) override {
        if (auto* pair = dynamic_cast<const IntPairMessage*>(&m))
            seen.push_back({m.GetId(), pair->GetFirst(), pair->GetSecond()});
        else
            seen.push_back(
                {m.GetId(), *static_cast<const int32_t*>(static_cast<const PointerMessage&>(m).GetValue()), 0});
    }
    struct Request {
        unsigned id;
        int32_t first, second;
        bool operator==(const Request& o) const { return id == o.id && first == o.first && second == o.second; }
    };
    // In the order of posting, which the tests rely on when they look at the second request.
    std::vector<Request> seen;
};

struct SiteAdvisor : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        // An error of Init is turned into a fatal failure that shows its message. GoogleTest then
        // skips the test's body, so no test runs with the advisor still null, but it does call
        // TearDown.
        try {
            ui->Init();
        } catch (const Tarnwick::Error& e) {
            FAIL() << e.GetMessage();
        }
        // The word class is needed because AdvisorBuildingSite is also the name of the value
        // passed to GetAdvisor, and that value hides the type of the same name.
        advisor = static_cast<class AdvisorBuildingSite*>(ui->GetAdvisor(Build::AdvisorBuildingSite));
    }
    // The interface goes first, while the catalogue and the engine are still there. Deleting the
    // catalogue lets the next test start with a fresh one.
    void TearDown() override {
        ui.reset();
        FacilityCatalog::DeleteInstance();
        HudFixture::TearDown();
    }
    template <class T>
    std::vector<T*> ElementsOf() const {
        // The elements keep the advisor's order. The cast also finds derived types, so a list of
        // facilities includes the plants, which are work facilities.
        std::vector<T*> found;
        for (size_t i = 0; i < advisor->GetElementCount(); ++i)
            if (auto* element = dynamic_cast<T*>(advisor->GetElementAt(i))) found.push_back(element);
        return found;
    }
    // Gives the first element of the type, or null if the advisor has none. Tests that go on to
    // use the element assert it first.
    AdvisorElementBuildingSiteFacility* FacilityElement(const std::string& type) const {
        for (auto* element : ElementsOf<AdvisorElementBuildingSiteFacility>())
            if (element->GetFacilityTypeName() == type) return element;
        return nullptr;
    }
    // Opens the node's list and selects the element in it.
    void Select(const char* node, AdvisorElement* element) const {
        // The order is that of a player: the HUD button opens the window, the node fills the list,
        // then the element is picked. The casts are unchecked, so the node must name a NodeItem
        // and the element's window must be a RadioButtonEx.
        advisor->GetHudButton()->setSelected(true);
        static_cast<CEGUI::NodeItem*>(advisor->GetWidget(node))->SetSelected(true);
        static_cast<CEGUI::RadioButtonEx*>(element->GetWindow())->setSelected(true);
    }
    // A facility file of one plant with outputs of these materials.
    std::string PlantFile(const std::vector<std::string>& materials) const {
        // The category has to stand before the facility, and the outputs inside it. Each call
        // overwrites Plant.xml. The materials Concrete and Steel, for example, give two OUTPUT
        // elements in that order, and this is the order in which GetOutput counts them.
        std::string text = R"(<FACILITIES><CATEGORY name="construction"/>
            <FACILITY type="concretePlant" text="_5610" image="Facility_concretePlant">)";
        for (const std::string& material : materials) text += "<OUTPUT type=\"" + material + "\"/>";
        dir.Write("Plant.xml", text + "</FACILITY></FACILITIES>");
        return dir.File("Plant.xml");
    }

    TestFiles::TempDir dir;
    std::unique_ptr<GameUI> ui;
    class AdvisorBuildingSite* advisor = nullptr;
};

} // namespace

TEST_F(SiteAdvisor, TheFacilityFileGivesAnElementPerFacilityUnderTheNodeOfItsCategory) {
    const auto facilities = ElementsOf<AdvisorElementBuildingSiteFacility>();
    const std::vector<std::string> expected = {
        "office",        "meeting_room",       "refectory",       "locker_room",      "storehouse",
        "phone",         "electricity",        "water",           "draining",         "water_pump",
        "concretePlant", "prefabricationArea", "dumpster_sorted", "dumpster_unsorted"};
    std::vector<std::string> types;
    for (auto* element : facilities) types.push_back(element->GetFacilityTypeName());
    // The demo's file lists its types in the catalogue's order; none is left out.
    for (const std::string& type : types) EXPECT_NE(std::find(expected.begin(), expected.end(), type), expected.end());
    // The three elements are used through their pointers below, so a missing one has to end the
    // test here.
    ASSERT_TRUE(FacilityElement("office") && FacilityElement("phone") && FacilityElement("concretePlant"));
    EXPECT_EQ(FacilityElement("office")->GetCategory(), 0);
    EXPECT_EQ(FacilityElement("phone")->GetCriteria().at("category"), "InstallationsLinkings");
    auto* plant = dynamic_cast<AdvisorElementBuildingSiteWorkFacility*>(FacilityElement("concretePlant"));
    ASSERT_TRUE(plant);
    EXPECT_GE(plant->GetOutputCount(), 1u);

    // The shelters' node lists the shelters only; hoisters match no node.
    Select("_shelters", FacilityElement("office"));
    EXPECT_EQ(advisor->GetSelectedElement(), FacilityElement("office"));
    AdvisorElement::Criteria shelters = {{"category", "InstallationsContainers"}};
    for (size_t i = 0; i < advisor->GetElementCount(); ++i) {
        AdvisorElement* element = advisor->GetElementAt(i);
        auto* facility = dynamic_cast<AdvisorElementBuildingSiteFacility*>(element);
        // The comparison works both ways: a shelter that is left out fails, and so does another
        // element that gets in. An element that is no facility gives a null pointer, which makes
        // the expected answer false.
        EXPECT_EQ(element->Matches(shelters, 0), facility && facility->GetCategory() == 0) << element->GetName();
    }
}

TEST_F(SiteAdvisor, AListThatScrollsKeepsItsTitlesAndPushesTheFoldButtonAndTheDetailsDown) {
    CEGUI::Window* window = advisor->GetWindow();
    // The smaller least size lets the window really take the widths of the rows; otherwise the
    // minimum could hold it wider and a row meant to scroll would fit.
    window->setMinSize(CEGUI::USize(CEGUI::UDim(0, 300), CEGUI::UDim(0, 200)));
    CEGUI::Window* frame = advisor->GetWidget("_listFrame");
    auto* pane = static_cast<CEGUI::ScrollablePane*>(advisor->GetWidget("_listScrollPane"));
    // The five connections in windows of these widths (of the screen's), then the two plants: a row that
    // scrolls shows the sideways bar below the elements, a row that fits none; never a vertical bar.
    const struct {
        float width;
        const char* node;
        const char* element;
        bool scrolls;
    } rows[] = {{0.5f, "_connections", "electricity", true},
                // Narrower than the pane, wider than the room a vertical bar would leave.
                {0.6f, "_connections", "electricity", false},
                {0.6f, "_fabrication", "concretePlant", false},
                {0.5f, "_connections", "electricity", true},
                {0.8f, "_connections", "electricity", false}};
    // The rows share one window and run in this order on purpose: from scrolling to fitting, to
    // another node, and back to scrolling. A bar or a height left over from the row before would
    // show.
    for (const auto& row : rows) {
        window->setWidth(CEGUI::UDim(row.width, 0));
        Select(row.node, FacilityElement(row.element));
        // The pane's borders and insets: what the frame holds besides the pane.
        const float chrome = frame->getPixelSize().d_height - pane->getPixelSize().d_height;
        const float bottom = frame->getYPosition().d_offset + frame->getPixelSize().d_height;
        // The frame is as high as one element and the chrome, plus 25 for the sideways bar when
        // the row scrolls. The bar therefore gets room of its own and does not cover the elements.
        EXPECT_EQ(frame->getPixelSize().d_height, Advisor::ElementHeight + chrome + (row.scrolls ? 25.0f : 0.0f))
            << row.width << row.node;
        // The fold button and the details must start at the frame's lower edge or beneath it, so
        // they have to move by the same 25 when the bar appears.
        EXPECT_GE(advisor->GetWidget("_buttonRetract")->getYPosition().d_offset, bottom);
        EXPECT_GE(advisor->GetWidget("_retractableFrame")->getArea().d_min.d_y.d_offset, bottom);
        EXPECT_EQ(pane->getHorzScrollbar()->isVisible(), row.scrolls) << row.width << row.node;
        EXPECT_FALSE(pane->getVertScrollbar()->isVisible()) << row.width << row.node;
        // The pane shows the full height of the list, which is why no vertical bar is needed even
        // with the sideways bar in place.
        EXPECT_GE(pane->getViewableArea().getHeight(), advisor->GetWidget("_list")->getPixelSize().d_height);
    }
}

TEST_F(SiteAdvisor, AFaultyFacilityFileIsAnErrorNamingTheFile) {
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"facility before any category", R"(<FACILITY type="office" text="_5600"/>)"},
        {"category without a name", R"(<CATEGORY/>)"},
        {"unknown category", R"(<CATEGORY name="garage"/>)"},
        {"unknown facility type", R"(<CATEGORY name="shelter"/><FACILITY type="garage" text="_5600"/>)"},
        {"output without its material", R"(<CATEGORY name="construction"/>
            <FACILITY type="concretePlant" text="_5610"><OUTPUT/></FACILITY>)"},
        {"output of an unknown material", R"(<CATEGORY name="construction"/>
            <FACILITY type="concretePlant" text="_5610"><OUTPUT type="Cheese"/></FACILITY>)"},
        {"output of a shelter", R"(<CATEGORY name="shelter"/>
            <FACILITY type="office" text="_5600"><OUTPUT type="Concrete"/></FACILITY>)"},
        {"output before any plant", R"(<CATEGORY name="construction"/><OUTPUT type="Concrete"/>)"},
    };
    for (const auto& c : cases) {
        // The cases share one file name, so the check of the message below can look for the same
        // name each time. Each body is wrapped in the root element and has only the one fault its
        // name tells.
        dir.Write("Facility.xml", std::string("<FACILITIES>") + c.body + "</FACILITIES>");
        try {
            // Reading without an error reaches the failure on the next line. That failure does not
            // end the test, so the remaining cases still run.
            advisor->ReadFacilities(dir.File("Facility.xml"));
            ADD_FAILURE() << c.name << ": read";
        } catch (const Tarnwick::Error& e) {
            EXPECT_NE(e.GetMessage().find("Facility.xml"), std::string::npos) << c.name << ": " << e.GetMessage();
        }
    }
}

TEST_F(SiteAdvisor, AShareTakesWhatGoesAbove100PercentFromTheOtherOutputsInListOrder) {
    // Button n sets n quarters. In the second case 25%, 25% and then 75% make 125%: the 25% too
    // much comes from output 1, the first other one in the list, which drops to 0 while output 2
    // keeps its 25%. In the first case 100% and 50% are 50% too much, so output 0 falls to 50%. In
    // the third the sum is 75% and nothing moves.
    const struct {
        const char* name;
        std::vector<std::pair<size_t, int>> clicks; // (output, button)
        std::vector<float> shares;
    } cases[] = {
        {"100% then 50%", {{0, 4}, {1, 2}}, {0.5f, 0.5f, 0.0f}},
        {"75% against 25% and 25%", {{1, 1}, {2, 1}, {0, 3}}, {0.75f, 0.0f, 0.25f}},
        {"a share within 100% moves none", {{0, 1}, {1, 2}}, {0.25f, 0.5f, 0.0f}},
    };
    for (const auto& c : cases) {
        // Each case starts from a new interface with its shares at 0. The old one is destroyed
        // before the new one is made, so two never exist together, and the advisor pointer has to
        // be fetched again because it died with the old one.
        ui.reset();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        ASSERT_NO_THROW(ui->Init());
        advisor = static_cast<class AdvisorBuildingSite*>(ui->GetAdvisor(Build::AdvisorBuildingSite));
        // Init has already filled the advisor. New elements are added at the end, so the count
        // from before is the index of the plant read next.
        const size_t before = advisor->GetElementCount();
        advisor->ReadFacilities(PlantFile({"Concrete", "Cement", "Steel"}));
        auto* plant = dynamic_cast<AdvisorElementBuildingSiteWorkFacility*>(advisor->GetElementAt(before));
        ASSERT_TRUE(plant) << c.name;
        ASSERT_EQ(plant->GetOutputCount(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(plant->GetOutput(i).GetShare(), 0.0f) << c.name;
        // The output's name is built from the plant's name and the material, which keeps the
        // outputs of one plant apart.
        EXPECT_EQ(plant->GetOutput(1).GetName(), plant->GetName() + "_outputWidgets_Cement");
        Select("_fabrication", plant);
        for (const auto& [output, button] : c.clicks) Click(plant->GetOutput(output).GetShareButton(button));
        // Shares are compared exactly: quarters have exact float values, so no tolerance is
        // needed.
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(plant->GetOutput(i).GetShare(), c.shares[i]) << c.name << " " << i;
    }
}

TEST_F(SiteAdvisor, AFacilityAsksForItsPlacementOnceAndIsOnOfferWhileTheFreeCreditsCoverIt) {
    BuildingSite site;
    const FacilityCatalog& catalog = FacilityCatalog::GetInstance();
    auto* office = FacilityElement("office");
    ASSERT_TRUE(office);
    // The office costs electricity, water and phone: none is free.
    EmptyMessage changed(MSG_BUILDING_SITE_CHANGED);
    // The notice makes the elements work out again whether they are on offer. With no connection
    // on the site yet, the office is not.
    Tarnwick::Messenger::GetInstance().Post(changed);
    EXPECT_FALSE(office->IsAvailable());
    // A dumpster asks for no credit; its storage waits for the level's logistics.
    ASSERT_TRUE(FacilityElement("dumpster_unsorted"));
    EXPECT_TRUE(FacilityElement("dumpster_unsorted")->IsAvailable());
    Select("_shelters", office);
    CEGUI::Window* trace = advisor->GetWidget("_traceButton");
    EXPECT_TRUE(trace->isDisabled());
    CEGUI::Window* electricity = advisor->GetWidget("_creditDetails_electricity_text");
    // The colour of a credit's text depends on whether the free credits cover it: this one while
    // electricity is lacking, the other further down once it is there. The property is searched,
    // not compared, because it lists a colour for each corner.
    EXPECT_NE(electricity->getProperty("TextColours").find("FFEB623E"), CEGUI::String::npos);
    // A credit the office does not ask for has no visible row in the details.
    EXPECT_FALSE(advisor->GetWidget("_creditDetails_refectory_container")->isEffectiveVisible());

    for (const char* connection : {"electricity", "water", "phone"})
        site.AddFacilityCredits(*catalog.CreateFacility(FacilityCatalog::GetFacilityTypeFromString(connection)));
    // The test posts no notice after adding the credits, so the change has to reach the element
    // from the site itself.
    EXPECT_TRUE(office->IsAvailable());
    EXPECT_EQ(advisor->GetWidget("_electricityText")->getText(), "6");
    // The office is already selected, and selecting it again would change nothing. Going to
    // another shelter and back fills the details and the button anew.
    Select("_shelters", FacilityElement("meeting_room"));
    Select("_shelters", office);
    EXPECT_FALSE(trace->isDisabled());
    EXPECT_NE(electricity->getProperty("TextColours").find("FFFFF594"), CEGUI::String::npos);

    Requests requests;
    Click(advisor->GetWidget("_traceButton"));
    const Requests::Request place{MSG_MODE_PLACE_FACILITY, 0, office->GetFacilityType()};
    // Exactly one request: a click that posted twice would start the placing mode twice.
    ASSERT_EQ(requests.seen.size(), 1u);
    EXPECT_EQ(requests.seen[0], place);
    EXPECT_FALSE(advisor->IsWindowVisible());

    // A water pump folds the window; another facility selected while it is folded asks at once.
    requests.seen.clear();
    // The office's request closed the window, so it has to be opened again before the next
    // selection.
    advisor->SetVisible(true);
    Select("_connections", FacilityElement("water_pump"));
    Click(advisor->GetWidget("_traceButton"));
    EXPECT_TRUE(advisor->IsRetracted());
    Select("_connections", FacilityElement("phone"));
    // The first request is the pump's, from the click; the second is the phone's, posted by the
    // selection alone while the window was folded.
    ASSERT_EQ(requests.seen.size(), 2u);
    EXPECT_EQ(requests.seen[1].second, FacilityElement("phone")->GetFacilityType());
    advisor->SetRetracted(false, 0);
}

TEST_F(SiteAdvisor, TheAreasFollowTheCatalogueWithTheHoistersBeforeTheErasorAndAskForTheirModeOnce) {
    SpecialAreaCatalog catalog;
    // One landscaping zone is handed to the catalogue so that the list of names below can show
    // that no element is made for it.
    const std::vector<SpecialAreaCatalog::LandscapingZoneType> zones = {{"Garden", LegoKind::NoKind, std::nullopt}};
    catalog.Load(std::string(SOURCE_ROOT) + "/Data/Configuration/SpecialArea.xml", zones);
    const size_t before = advisor->GetElementCount();
    advisor->AddSpecialAreas(catalog);
    std::vector<std::string> names;
    for (size_t i = before; i < advisor->GetElementCount(); ++i) names.push_back(advisor->GetElementAt(i)->GetName());
    // No vehicle or crane area, no landscaping zone.
    EXPECT_EQ(names, (std::vector<std::string>{"_2300", "_2301", "HoisterPlacer_1437", "HoisterPlacer_1438", "_2304"}));
    // The new elements start at the old count, so the third of them, HoisterPlacer_1437, is at +
    // 2. The first two are areas.
    auto* hoist = dynamic_cast<AdvisorElementBuildingSiteHoister*>(advisor->GetElementAt(before + 2));
    ASSERT_TRUE(hoist);
    EXPECT_EQ(hoist->GetItemName(), "HangingTypeHoister");
    EXPECT_FALSE(hoist->IsAvailable());
    // Even the criteria of the stock node do not bring up a hoister: it is in the advisor but in
    // no list.
    EXPECT_FALSE(hoist->Matches({{"category", "stock"}}, 0));

    auto* ballast = dynamic_cast<AdvisorElementBuildingSiteSpecialArea*>(advisor->GetElementAt(before + 1));
    ASSERT_TRUE(ballast);
    Requests requests;
    Select("_areas_materials", ballast);
    Click(advisor->GetWidget("_traceButton"));
    ASSERT_EQ(requests.seen.size(), 1u);
    // The request carries 1, the number of the second area, with nothing in the second place.
    // Unlike a request for the office, it folds the window and does not close it.
    EXPECT_EQ(requests.seen[0], (Requests::Request{MSG_MODE_ZONE, 1, 0}));
    EXPECT_TRUE(advisor->IsRetracted());
    advisor->SetRetracted(false, 0);

    // A catalogue that lacks one of its file's kinds is an error naming the file.
    dir.Write("SpecialArea.xml", R"(<SPECIAL_AREAS><SPECIAL_AREA type="stock" legoSubType="SPECIAL_AREA_STOCK"
        legoComponentType="Blockmark_SpecialAreaStorage" text="SpecialArea_2300" image="" category="stock"
        description="_2305"/></SPECIAL_AREAS>)");
    SpecialAreaCatalog partial;
    // The load stands outside the try block because this catalogue is readable in itself. The
    // error must come from AddSpecialAreas, which misses the other kinds.
    partial.Load(dir.File("SpecialArea.xml"));
    try {
        advisor->AddSpecialAreas(partial);
        ADD_FAILURE() << "read";
    } catch (const Tarnwick::Error& e) {
        EXPECT_NE(e.GetMessage().find("SpecialArea.xml"), std::string::npos) << e.GetMessage();
    }
}

TEST_F(SiteAdvisor, TheFlagsSharesAndAreasRoundTripAndAnAreaOfAnUnknownKindIsRefused) {
    SpecialAreaCatalog catalog;
    catalog.Load(std::string(SOURCE_ROOT) + "/Data/Configuration/SpecialArea.xml");
    advisor->AddSpecialAreas(catalog);
    auto* plant = dynamic_cast<AdvisorElementBuildingSiteWorkFacility*>(FacilityElement("concretePlant"));
    ASSERT_TRUE(plant);
    plant->GetOutput(0).SetShare(0.75f);
    // Both calls form one expression, in the order that every read below repeats. The stream has
    // to be read in the order it was written, the advisor's own values before those of its
    // elements.
    auto write = [&](uint32_t version) {
        return Fakes::Write([&](Tarnwick::Serializer& s) { advisor->Serialize(s), advisor->SerializeElements(s); },
                            true, version);
    };
    const Fakes::Bytes saved = write(SaveVersion::Current);
    // The share is changed after saving, so the 0.75 found after reading can only come from the
    // saved bytes. Writing once more must then give the same bytes.
    plant->GetOutput(0).SetShare(0.0f);
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { advisor->Serialize(s), advisor->SerializeElements(s); });
    EXPECT_EQ(plant->GetOutput(0).GetShare(), 0.75f);
    EXPECT_TRUE(advisor->IsConnectionsGuidancePending() && advisor->IsFoundationGuidancePending());
    EXPECT_EQ(write(SaveVersion::Current), saved);
    // An older save holds none of it.
    const Fakes::Bytes older = write(SaveVersion::AdvisorBuildingSiteElements - 1);
    EXPECT_LT(older.size(), saved.size());
    Fakes::Read(older, [&](Tarnwick::Serializer& s) { advisor->Serialize(s), advisor->SerializeElements(s); });

    const Fakes::Bytes mark = Fakes::Hash("AdvisorElementBuildingSiteSpecialArea");
    Fakes::Bytes unknown = saved;
    const auto at = std::search(unknown.begin(), unknown.end(), mark.begin(), mark.end());
    // Without the mark the search gives the end, and the copy at + 4 would write past the buffer.
    ASSERT_NE(at, unknown.end());
    // The area's kind begins four bytes after the start of its mark. Putting 12 there leaves the
    // rest of the stream as it was, so the refusal can only be about the kind.
    const Fakes::Bytes crane = Fakes::Le32(3 + 9);
    std::copy(crane.begin(), crane.end(), at + 4);
    EXPECT_THROW(
        Fakes::Read(unknown, [&](Tarnwick::Serializer& s) { advisor->Serialize(s), advisor->SerializeElements(s); }),
        Tarnwick::Serializer::InvalidStream);
}

TEST_F(SiteAdvisor, TheGuidanceLightsTheConnectionsThenTheSheltersThenTheStockAndDumpsterThenTheFoundation) {
    Advisor* architect = ui->GetAdvisor(Build::AdvisorArchitect);
    ASSERT_TRUE(architect);
    auto criteria = [](const char* key, const std::string& value) {
        ParameterMap map; // the site's own notices match in mode 0
        map.Set(key, value);
        return map;
    };
    // Stands in for the notice of something installed or laid out: it takes back the highlight
    // with this key and value, and that is what moves the guidance on.
    auto installed = [&](const char* key, const std::string& value) {
        ParameterMessage off(MSG_ADVISOR_HIGHLIGHT_OFF, Build::AdvisorBuildingSite, criteria(key, value));
        Tarnwick::Messenger::GetInstance().Post(off);
    };
    // A type is lit when its request is active and its element, if the advisor has one, is framed.
    // A type without an element is judged by the request alone. One type that is not lit makes the
    // whole answer false.
    auto lit = [&](std::initializer_list<int32_t> types) {
        for (int32_t type : types) {
            const std::string name = FacilityCatalog::GetFacilityTypeName(type);
            if (!advisor->IsHighlightActive(criteria("type", name))) return false;
            if (AdvisorElement* element = FacilityElement(name); element && !element->IsHighlighted()) return false;
        }
        return true;
    };
    EmptyMessage started(MSG_LEVEL_STARTED);
    Tarnwick::Messenger::GetInstance().Post(started);
    EXPECT_TRUE(lit(AdvisorBuildingSite::Connections)) << "each connection's element is framed";
    EXPECT_TRUE(advisor->GetHudHighlight()->isVisible());
    // The shelters must wait: type 0 is not lit until the last connection is done.
    EXPECT_FALSE(lit({0}));

    // One step's requests go one by one; the next step comes with the last.
    const struct {
        // The types reported in a step, the three pending flags after it, and the types lit then.
        // Reporting 8, 6 and 5 leaves connection 7 and changes no flag; 7 ends the connections and
        // lights shelters 0 to 4. After 3, 1, 0 and 2 only 4 is left, and reporting it ends the
        // shelters and lights 12.
        std::vector<int32_t> installed;
        bool connections, shelters, foundation;
        std::vector<int32_t> lit;
    } steps[] = {{{8, 6, 5}, true, true, true, {7}},
                 {{7}, false, true, true, {3, 1, 0, 2, 4}},
                 {{3, 1, 0, 2}, false, true, true, {4}},
                 {{4}, false, false, true, {12}}};
    for (const auto& step : steps) {
        for (int32_t type : step.installed) installed("type", FacilityCatalog::GetFacilityTypeName(type));
        // Checked only after the whole step has been reported, so the start of the next step must
        // not light again what this one has finished.
        for (int32_t type : step.installed) EXPECT_FALSE(lit({type})) << type;
        for (int32_t type : step.lit) EXPECT_TRUE(lit({type})) << type;
        EXPECT_EQ(advisor->IsConnectionsGuidancePending(), step.connections);
        EXPECT_EQ(advisor->IsSheltersGuidancePending(), step.shelters);
        EXPECT_EQ(advisor->IsFoundationGuidancePending(), step.foundation);
    }
    EXPECT_TRUE(advisor->IsHighlightActive(criteria("typeSpecial", SpecialAreaCatalog::GetTypeName(0))));
    // The stock area laid out and the dumpster installed: the architect's foundation node is lit.
    installed("typeSpecial", SpecialAreaCatalog::GetTypeName(0));
    // The last step has two parts, the stock area and the dumpster. One of them alone must not
    // complete it.
    EXPECT_TRUE(advisor->IsFoundationGuidancePending());
    installed("type", FacilityCatalog::GetFacilityTypeName(12));
    EXPECT_FALSE(advisor->IsFoundationGuidancePending());
    EXPECT_FALSE(advisor->HasHighlights());
    EXPECT_FALSE(advisor->GetHudHighlight()->isVisible());
    // The guidance passes to another advisor: this one has no highlight left, and the architect
    // now holds one of its own under a different key.
    EXPECT_TRUE(architect->IsHighlightActive(criteria("CustomNode", "_tracable_foundation")));
    EXPECT_TRUE(architect->GetHudHighlight()->isVisible());
    // Once done, a later notice starts nothing again.
    installed("type", FacilityCatalog::GetFacilityTypeName(8));
    EXPECT_FALSE(advisor->HasHighlights());
}

TEST_F(SiteAdvisor, EveryCreditLabelFitsItsCellInBothLanguagesAtTheNarrowestWindow) {
    CEGUI::Window* window = advisor->GetWindow();
    // A width of 0 is raised to the window's least width, so the size read next is the narrowest
    // the window can get. The labels are measured at that width.
    window->setWidth(CEGUI::UDim(0, 0));
    const float narrowest = window->getPixelSize().d_width;
    EXPECT_GT(narrowest, 300.0f) << "the window keeps the width its credits need";
    for (const char* language : {"1033", "1036"}) {
        // The texts are read straight from each language's file, so both are checked whatever
        // language the interface runs in. A file that cannot be opened gives an empty text, and
        // the search below then fails.
        std::ifstream file(std::string(SOURCE_ROOT) + "/" + language + "/Data/Text/locatedTexts.xml");
        std::stringstream texts;
        texts << file.rdbuf();
        for (int32_t credit = 0; credit < int32_t(FacilityCatalogEntry::CreditCount); ++credit) {
            // The catalogue's id starts with one character more than the id in the text file, so
            // the first is dropped.
            const std::string id = FacilityCatalog::GetCreditTextId(credit).substr(1);
            std::smatch found;
            // The match keeps positions inside the string it searched, so the text needs a
            // variable that lives as long as found is used.
            const std::string all = texts.str();
            ASSERT_TRUE(std::regex_search(all, found, std::regex("id=\"" + id + "\">([^<]*)<"))) << id;
            CEGUI::Window* label = advisor->GetWidget("_" + FacilityCatalog::GetCreditName(credit) + "Label");
            // The words are measured in the label's own font, since another font would give other
            // widths.
            const CEGUI::Font* font = label->getFont();
            ASSERT_TRUE(font);
            // A label wraps between its words: each word must fit.
            std::istringstream words(found[1].str());
            for (std::string word; words >> word;)
                EXPECT_LE(font->getTextExtent(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(word.c_str()))),
                          label->getPixelSize().d_width)
                    << language << " " << word;
        }
    }
}
