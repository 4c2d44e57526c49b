// The vehicles advisor on the null renderer with the demo's layouts: the
// crane models that the availability messages open and close, the rent
// button's requests, the rented cranes the placement adds and the ones given
// back, a rented crane's lift buttons and floors, its tooltip, the price
// calculator and the saved form.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/MessageTextEvent.h"
#include "Core/Messages/MessageTextPair.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/CraneTask.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Catalogues/ModelBase.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "MultiImage.h"
#include "NodeItem.h"
#include "RadioButtonEx.h"
#include "SaveBytes.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"
#include "UI/Advisors/AdvisorElementCrane.h"
#include "UI/Advisors/AdvisorVehicles.h"
#include "UI/Interface/GameUI.h"
#include "WidgetDropDownListbox.h"
#include "unit/HudTestSupport.h"

using namespace Build;
namespace Fakes = Tarnwick::Fakes;

namespace {

// What the advisor posts, and the park's side of the queries it makes: a
// rental gets the next number, a crane's lifts are the list given.
struct Park : Tarnwick::IReceiver {
    // Subscribed for its whole life. As a member of the fixture it is built before SetUp runs, so
    // it already listens while the interface is created.
    Park() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Park() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    // The list decides what ends up in seen, so a test that counts another message has to add its
    // id here first, or its count stays at zero.
    bool IsInterestedIn(unsigned id) const override {
        return id == MSG_RENT_VEHICLE || id == MSG_RETURN_VEHICLE || id == MSG_MODE_PLACE_CRANE ||
               id == MSG_DELIVER_TO_FLOOR || id == MSG_ADVISOR_HIGHLIGHT_OFF || id == MSG_TUTORIAL_TEXT_DONE;
    }
    // The answers go back inside the message: number and first are written through a const
    // reference, and the poster reads them once Post has returned. A rental gets 1, then 2 and so
    // on; a lift query is answered for craneNumber alone, so another crane's query keeps the list
    // pointer it came with.
    void HandleMessage(const Tarnwick::Message& m) override {
        seen.push_back(m.GetId());
        // Only messages of this class leave an entry, written as first text, second text and value
        // with slashes between them: "Crane", "Crane" and 0 give "Crane/Crane/0".
        if (auto* place = dynamic_cast<const MessageTextPair*>(&m))
            placed.push_back(place->GetFirst() + "/" + place->GetSecond() + "/" + std::to_string(place->GetValue()));
        auto* vehicle = dynamic_cast<const VehicleMessage*>(&m);
        if (!vehicle) return;
        if (m.GetId() == MSG_RENT_VEHICLE) vehicle->number = ++rented;
        if (m.GetId() == MSG_RETURN_VEHICLE) returned.push_back({vehicle->number, vehicle->secondFlag});
        // The query receives the address of the fake's own list, not a copy, so a test changes a
        // crane's queue by changing lifts. The list has to outlive whoever keeps that pointer.
        if (m.GetId() == MSG_DELIVER_TO_FLOOR && vehicle->number == craneNumber) vehicle->first = &lifts;
    }
    // Counts since the start of the test or since the test last cleared seen.
    size_t Count(unsigned id) const { return size_t(std::count(seen.begin(), seen.end(), id)); }

    std::vector<unsigned> seen;
    std::vector<std::string> placed;
    // The number of each vehicle given back, with the message's secondFlag.
    std::vector<std::pair<int32_t, bool>> returned;
    // The last number given out. It is not reset when a crane is given back, so a second rental in
    // the same test gets 2.
    int32_t rented = 0;
    // The one crane that has lifts. 1 is the number the first rental of a test receives.
    int32_t craneNumber = 1;
    std::list<CraneTask> lifts;
};

// Builds the attribute map that the models otherwise read from their data. A name given twice
// keeps its last value.
Tarnwick::Zobrel::AttributeMap Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Tarnwick::Zobrel::AttributeMap map;
    for (const auto& p : pairs) map[p.first] = p.second;
    return map;
}

// The expected texts come from the same localised table the widgets use, so the tests compare text
// ids and do not depend on the wording of a language.
CEGUI::String Text(const char* id) { return Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string(id)); }

// The advisor inside a complete GameUI, with two models of its own that no park owns. Tests drive
// it through posted messages, through its widgets and by calling its methods directly, then read
// the result from the elements, the widgets or the fake park.
struct VehiclesAdvisor : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        // An Error from the layouts is turned into a test failure with its text. FAIL leaves
        // SetUp, and googletest then skips the test body but still runs TearDown.
        try {
            ui->Init();
        } catch (const Tarnwick::Error& e) {
            FAIL() << e.GetMessage();
        }
        // Build::AdvisorVehicles, used as a value here, hides the class of the same name, so the
        // type has to be written with the class keyword. In front of :: the plain name works,
        // because that lookup ignores what is not a type or namespace.
        advisor = static_cast<class AdvisorVehicles*>(ui->GetAdvisor(Build::AdvisorVehicles));
        // Kept so that TearDown can put it back: the manager is shared by the whole program, while
        // project ends with the fixture.
        previousProject = ProjectManager::GetInstance().GetCurrentProject();
        ProjectManager::GetInstance().SetCurrentProject(&project);
        crane.ReadInterface(Attributes({{"text", "_7204"}, {"image", "tower_crane"}, {"description", "_7208"}}));
        excavator.ReadInterface(Attributes({{"text", "_7201"}, {"image", "excavator"}}));
    }
    void TearDown() override {
        // The interface goes first, while the models, the project and the park still exist; as
        // members of the fixture they are destroyed only after TearDown.
        ui.reset();
        ProjectManager::GetInstance().SetCurrentProject(previousProject);
        HudFixture::TearDown();
    }
    // Opens or closes a model as a park would, by message alone; the model's own state is not
    // touched.
    static void Availability(VehicleModel& model, bool open) {
        // The address is converted to the ModelBase part before it is posted. A conversion to a
        // base can change the address, so a receiver has to read it back as the same type.
        PointerMessage message(open ? MSG_MODEL_UNLOCKED : MSG_MODEL_LOCKED, static_cast<ModelBase*>(&model));
        Tarnwick::Messenger::GetInstance().Post(message);
    }
    static CEGUI::NodeItem* Node(const char* suffix, class AdvisorVehicles* of) {
        return static_cast<CEGUI::NodeItem*>(of->GetWidget(suffix));
    }
    // Opens the node's list and selects the element in it.
    void Select(const char* node, AdvisorElement* element) const {
        // The button opens the advisor's window, which a placement may have closed since the last
        // selection.
        advisor->GetHudButton()->setSelected(true);
        // Deselected first so that the next line is a real change, even when the node was already
        // selected. Without it a second Select on the same node might not open the list again.
        Node(node, advisor)->SetSelected(false);
        Node(node, advisor)->SetSelected(true);
        static_cast<CEGUI::RadioButtonEx*>(element->GetWindow())->setSelected(true);
    }
    // Calls the handler directly with a made-up mouse event, past CEGUI's own dispatch. The result
    // is the handler's answer whether it took the event, not whether anything was rented.
    bool Press(CEGUI::MouseButton button) const {
        CEGUI::MouseEventArgs args(advisor->GetWidget("_rentButton"));
        args.button = button;
        return advisor->OnRentButton(args);
    }
    // Null when the element there is of another kind, which is why the tests assert the pointer
    // before they use it.
    AdvisorElementCrane* Element(size_t index) const {
        return dynamic_cast<AdvisorElementCrane*>(advisor->GetElementAt(index));
    }
    // The crane model opened and one crane rented through the placement.
    AdvisorElementCrane* RentedCrane() {
        // The model has to be listed before the rental is posted, because it counts its own
        // rentals from that message. When it is already open, this adds nothing.
        Availability(crane, true);
        VehicleMessage rent(MSG_RENT_VEHICLE);
        rent.modelName = "Crane";
        Tarnwick::Messenger::GetInstance().Post(rent);
        // The fake park wrote the number into the message during Post. No vehicle exists behind
        // this rental, hence the null pointer.
        advisor->AddRentedCrane(uint16_t(rent.number), nullptr, 0);
        // The model stands at 0 and the rental behind it at 1. This holds only when nothing else
        // is in the list, so a test gives its first crane back before it calls this again.
        return Element(1);
    }
    // The task carries a position and no floor: the floor shown by the advisor has to be found
    // from the height of the block's centre.
    CraneTask Lift(int32_t material, int16_t floor) const {
        CraneTask task(uint32_t(park.lifts.size() + 1), {}, GameScene::GetInstance().GetBlockCentre({4, floor, 4}, false));
        task.material = material;
        return task;
    }
    // The panel that holds one child button for each lift of the selected crane.
    CEGUI::Window* LiftButtons() const { return advisor->GetWidget("_layoutMaterials"); }

    Park park;
    // A project outside the campaign unless a test makes it the first campaign project.
    Project project;
    Project* previousProject = nullptr;
    std::unique_ptr<GameUI> ui;
    class AdvisorVehicles* advisor = nullptr;
    // The limit of one location is what lets a single rental exhaust the model. The second
    // argument is the task, which also begins the element's name.
    VehicleModel crane{Attributes({{"id", "3"}, {"type", "Crane"}, {"mesh", "Crane"}, {"cost", "2500"},
                                   {"nb_max_locations", "1"}}),
                       "engin_crane"};
    // A model whose type is not a crane, used to show that the advisor passes over it.
    VehicleModel excavator{Attributes({{"id", "0"}, {"type", "excavator"}, {"mesh", "Truck"}}), "engin_digging"};
};

} // namespace

TEST_F(VehiclesAdvisor, OnlyCraneModelsComeAndGoWithTheirAvailabilityOnceEach) {
    // The fixture creates no VehiclePark, so the list holds only what a test's messages bring.
    ASSERT_EQ(advisor->GetElementCount(), 0u) << "no park, no model";
    const struct {
        VehicleModel* model;
        bool open;
        size_t elements;
    } steps[] = {{&crane, true, 1}, {&crane, true, 1}, {&excavator, true, 1}, {&excavator, false, 1},
                 {&crane, false, 0}, {&crane, false, 0}};
    // Each message is sent twice for the crane: opening it again must not list it twice, and
    // closing it again must not remove anything else. The excavator leaves the count at 1 in both
    // directions.
    for (const auto& step : steps) {
        Availability(*step.model, step.open);
        EXPECT_EQ(advisor->GetElementCount(), step.elements) << step.model->GetName() << " " << step.open;
    }
    Availability(crane, true);
    AdvisorElementCrane* model = Element(0);
    ASSERT_TRUE(model);
    // The task followed by "Crane", with nothing between them.
    EXPECT_EQ(model->GetName(), "engin_craneCrane");
    EXPECT_EQ(model->GetCriteria().at("task"), "engin_crane");
    EXPECT_EQ(model->GetCriteria().at("rent"), "False");
    EXPECT_EQ(model->GetMaxRentals(), 1);
    // The models' node lists it, the rentals' node does not.
    Select("_models_cranes", model);
    EXPECT_EQ(advisor->GetSelectedElement(), model);
    EXPECT_EQ(model->GetWindow()->getParent(), advisor->GetWidget("_list"));
    // The same task with rent "True" is what a rented crane carries, so this one criterion keeps
    // the model out of the rentals.
    EXPECT_FALSE(model->Matches({{"task", "engin_crane"}, {"rent", "True"}}, 2));
    EXPECT_EQ(advisor->GetWidget("_rentButton")->getText(), Text("RentText_157"));
}

TEST_F(VehiclesAdvisor, TheRentButtonAsksForThePlacementWithTheLeftButtonOnlyUntilTheModelsLimit) {
    Availability(crane, true);
    AdvisorElementCrane* model = Element(0);
    Select("_models_cranes", model);
    ASSERT_TRUE(advisor->IsWindowVisible());
    // The handler takes these clicks too and answers true, so its result cannot tell them from a
    // rental; the empty seen on the next line does.
    for (CEGUI::MouseButton other : {CEGUI::RightButton, CEGUI::MiddleButton}) EXPECT_TRUE(Press(other));
    EXPECT_TRUE(park.seen.empty()) << "only the left button rents";
    EXPECT_TRUE(Press(CEGUI::LeftButton));
    EXPECT_EQ(park.placed, (std::vector<std::string>{"Crane/Crane/0"}));
    EXPECT_FALSE(advisor->IsWindowVisible()) << "the window gives the site to the placement";

    // The placement's rental reaches the model: its one crane is rented.
    EXPECT_TRUE(model->IsRetractable());
    // The press above only asked for a placement. The rental itself is this message, which the
    // placement would post and which the test posts in its stead.
    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = "Crane";
    Tarnwick::Messenger::GetInstance().Post(rent);
    EXPECT_EQ(model->GetRentalsCounted(), 1);
    // One of one is rented: the element that could fold the window for a placement no longer can.
    EXPECT_FALSE(model->IsRetractable());
    EXPECT_TRUE(advisor->GetWidget("_rentButton")->isDisabled());
    // Selecting the model again fills the details anew, and the button must come out disabled from
    // that path as well as from the rental message.
    Select("_models_cranes", model);
    EXPECT_TRUE(advisor->GetWidget("_rentButton")->isDisabled());
    EXPECT_FALSE(advisor->GetWidget("_buttonRetract")->isVisible()) << "no fold to start a placement";
    // Another model's rental counts nothing here.
    rent.modelName = "excavator";
    // The message is counted by model name, so the crane stays at 1.
    Tarnwick::Messenger::GetInstance().Post(rent);
    EXPECT_EQ(model->GetRentalsCounted(), 1);
}

TEST_F(VehiclesAdvisor, ARentedCraneIsListedApartAndGoesWhenGivenBackHereOrByThePark) {
    AdvisorElementCrane* rented = RentedCrane();
    ASSERT_TRUE(rented);
    EXPECT_TRUE(rented->IsRented());
    EXPECT_EQ(rented->GetVehicleNumber(), 1u);
    EXPECT_EQ(rented->GetCriteria().at("rent"), "True");
    EXPECT_TRUE(rented->GetMesh().empty());
    EXPECT_EQ(advisor->GetCraneRentals(), 1);
    EXPECT_FALSE(Node("_rents_cranes", advisor)->isDisabled());
    // Adding a rented crane posts this once; opening the model and posting the rental do not.
    EXPECT_EQ(park.Count(MSG_ADVISOR_HIGHLIGHT_OFF), 1u);
    EXPECT_EQ(park.Count(MSG_TUTORIAL_TEXT_DONE), 0u) << "not the first campaign project";

    // Given back from its details: the park is not to announce it again.
    Select("_rents_cranes", rented);
    EXPECT_EQ(advisor->GetWidget("_rentButton")->getText(), Text("DismissText_158"));
    EXPECT_FALSE(advisor->GetWidget("_rentButton")->isDisabled());
    EXPECT_TRUE(Press(CEGUI::LeftButton));
    // The flag is true for a return that the advisor itself asks for.
    EXPECT_EQ(park.returned, (std::vector<std::pair<int32_t, bool>>{{1, true}}));
    // The fake park never answers with MSG_VEHICLE_RETURNED, so the advisor has removed the
    // element on its own, without waiting for the park.
    EXPECT_EQ(advisor->GetElementCount(), 1u);
    EXPECT_EQ(advisor->GetCraneRentals(), 0);
    EXPECT_TRUE(Node("_rents_cranes", advisor)->isDisabled());
    EXPECT_EQ(Element(0)->GetRentalsCounted(), 0) << "the return frees the model";

    // Given back by the park on its own (message 123).
    rented = RentedCrane();
    // This crane has number 2, since the fake park goes on counting.
    ASSERT_TRUE(rented);
    Vehicle other("Crane", true), returned("Crane", true);
    other.SetVehicleModelName("Crane"), other.SetNumber(7);
    returned.SetVehicleModelName("Crane"), returned.SetNumber(uint16_t(rented->GetVehicleNumber()));
    // Number 7 is posted first and matches no rental. Had it removed one, or had the right one
    // been missed, the count of elements afterwards would not be the single model.
    for (Vehicle* vehicle : {&other, &returned}) {
        VehicleMessage back(MSG_VEHICLE_RETURNED);
        back.vehicle = vehicle;
        Tarnwick::Messenger::GetInstance().Post(back);
    }
    EXPECT_EQ(advisor->GetElementCount(), 1u);
    EXPECT_EQ(advisor->GetCraneRentals(), 0);
}

// Kind 1 is the only one told, and only when the number of rented cranes leaves zero. The last
// case repeats the first to show that the condition is judged anew after all cranes were given
// back, not once for the advisor's life.
TEST_F(VehiclesAdvisor, OnlyTheFirstCraneOfTheFirstCampaignProjectTellsTheTutorial) {
    Availability(crane, true);
    const struct {
        int32_t kind;
        size_t told;
    } cases[] = {{1, 1}, {2, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        project.SetKind(c.kind);
        // Cleared for each case, so that the count below belongs to this kind alone.
        park.seen.clear();
        // Added directly, without a rental message, so the model's limit of one plays no part. Two
        // cranes and one expected message show that the second stays silent.
        for (uint16_t number : {1, 2}) advisor->AddRentedCrane(number, nullptr, 0);
        EXPECT_EQ(advisor->GetCraneRentals(), 2);
        EXPECT_EQ(park.Count(MSG_TUTORIAL_TEXT_DONE), c.told) << c.kind;
        // Both given back by the park: none rented again.
        for (uint16_t number : {1, 2}) {
            Vehicle returned("Crane", true);
            returned.SetVehicleModelName("Crane"), returned.SetNumber(number);
            VehicleMessage back(MSG_VEHICLE_RETURNED);
            back.vehicle = &returned;
            Tarnwick::Messenger::GetInstance().Post(back);
        }
        EXPECT_EQ(advisor->GetCraneRentals(), 0);
        EXPECT_EQ(advisor->GetElementCount(), 1u);
    }
}

TEST_F(VehiclesAdvisor, ARentedCranesLiftsAreButtonsThatShowTheMaterialAndTheFloor) {
    AdvisorElementCrane* rented = RentedCrane();
    ASSERT_TRUE(rented);
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    // Set before the crane is selected, because the selection is what asks for the lifts. The
    // three floors cover the three forms of the text: above the ground, on it and below it.
    park.lifts = {Lift(CraneTask::MaterialSteel, int16_t(ground + 2)), Lift(CraneTask::MaterialConcrete, ground),
                  Lift(CraneTask::MaterialPiles, int16_t(ground - 1))};
    Select("_rents_cranes", rented);
    ASSERT_EQ(LiftButtons()->getChildCount(), 3u);
    EXPECT_EQ(LiftButtons()->getPixelSize().d_width, 78.0f);
    // The buttons are numbered from 0 in the order of the lifts, so the third ends in _2.
    EXPECT_EQ(LiftButtons()->getChildAtIdx(2)->getName(), "VehiclesWindowButtonMaterial_2");
    // The first lift is shown at the start: there is one after it and none before it.
    EXPECT_FALSE(advisor->GetWidget("_buttonNext")->isDisabled());
    EXPECT_TRUE(advisor->GetWidget("_buttonPrevious")->isDisabled());

    // Above the ground the floor's name follows two spaces, below it one space, and the ground
    // floor has a text of its own without a name. The comparison is exact, so the spaces count.
    const struct {
        int16_t index;
        CEGUI::String floor;
        const char* image;
    } shown[] = {{0, Text("_2148") + "  " + GameUI::GetFloorName(int16_t(ground + 2)), "LocMaterialSteel"},
                 {1, Text("_2144"), "LocMaterialConcrete"},
                 {2, Text("_2145") + " " + GameUI::GetFloorName(int16_t(ground - 1)), "LocMaterialPiles"},
                 // Past the last: the text says so, the material stays.
                 {3, Text("_2149"), "LocMaterialPiles"}};
    auto* material = dynamic_cast<CEGUI::MultiImage*>(advisor->GetWidget("_material"));
    ASSERT_TRUE(material);
    for (const auto& step : shown) {
        rented->ShowDelivery(step.index);
        EXPECT_EQ(advisor->GetWidget("_deliverFloor")->getText(), step.floor) << step.index;
        EXPECT_TRUE(material->HasImage("Advisors", step.image)) << step.index;
        // Each step replaces the image. If it were added to the one before, HasImage would still
        // pass and only this count would show it.
        EXPECT_EQ(material->GetImageCount(), 1u);
    }
    // Asking for index 3 changed the text but not the current lift, which stays at the last valid
    // index, 2.
    EXPECT_EQ(rented->GetCurrentDelivery(), 2);
    EXPECT_TRUE(advisor->GetWidget("_buttonNext")->isDisabled()) << "no lift after the last";
    EXPECT_FALSE(advisor->GetWidget("_buttonPrevious")->isDisabled());

    // The crane's queue changes (43): the buttons follow it, another crane's change leaves them.
    park.lifts.pop_front();
    // Same type but number 5: the list has already lost a lift, so three buttons here prove that
    // the advisor did not read it again.
    MessageTextEvent otherCrane(MSG_CRANE_43, "Crane", 5);
    Tarnwick::Messenger::GetInstance().Post(otherCrane);
    EXPECT_EQ(LiftButtons()->getChildCount(), 3u);
    MessageTextEvent changed(MSG_CRANE_43, "Crane", 1);
    Tarnwick::Messenger::GetInstance().Post(changed);
    EXPECT_EQ(LiftButtons()->getChildCount(), 2u);
    // The steel lift was removed, and the display starts again at the first one left, the concrete
    // on the ground floor, although index 2 was shown before.
    EXPECT_EQ(advisor->GetWidget("_deliverFloor")->getText(), Text("_2144"));
    // A model lifts nothing.
    Select("_models_cranes", Element(0));
    EXPECT_EQ(LiftButtons()->getChildCount(), 0u);
}

TEST_F(VehiclesAdvisor, TheElementsAndRentalsRoundTripAndOlderSavesKeepTheModels) {
    // A real park is needed here, because a saved element names its model and the reading has to
    // find it. Its Crane, once unlocked, gives the element that the fixture's own model gives in
    // other tests.
    VehiclePark demo;
    demo.GetModel("Crane").Unlock();
    ASSERT_EQ(advisor->GetElementCount(), 1u);
    AdvisorElementCrane* model = Element(0);
    advisor->AddRentedCrane(3, nullptr, 0);
    ASSERT_EQ(advisor->GetElementCount(), 2u);
    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = "Crane";
    // Handed to the model alone and not posted, so no park takes part. It sets the count to 1, a
    // value the reading can be checked against.
    model->HandleMessage(rent);
    auto save = [&](uint32_t version) {
        return Fakes::Write([&](Tarnwick::Serializer& s) { advisor->Serialize(s); }, true, version);
    };
    const Fakes::Bytes saved = save(SaveVersion::Current);
    // Another state, then the save read back.
    advisor->AddRentedCrane(4, nullptr, 0);
    // Read into a list of three elements, which becomes two again: crane 4 is gone, so the reading
    // replaces the list and does not add to it.
    Fakes::Read(saved, [&](Tarnwick::Serializer& s) { advisor->Serialize(s); });
    ASSERT_EQ(advisor->GetElementCount(), 2u);
    EXPECT_EQ(Element(0)->GetRentalsCounted(), 1);
    EXPECT_EQ(Element(1)->GetVehicleNumber(), 3u);
    EXPECT_EQ(advisor->GetCraneRentals(), 1);
    // Saving what was read gives the same bytes, which also covers the saved values that the
    // checks above do not look at.
    EXPECT_EQ(save(SaveVersion::Current), saved);

    // Before the advisor saved its elements: the list stays as the models gave it.
    const Fakes::Bytes older = save(SaveVersion::AdvisorVehiclesElements - 1);
    advisor->AddRentedCrane(5, nullptr, 0);
    Fakes::Read(older, [&](Tarnwick::Serializer& s) { advisor->Serialize(s); });
    // The model and cranes 3 and 5: reading the older save neither cleared the list nor removed
    // the crane added after it.
    EXPECT_EQ(advisor->GetElementCount(), 3u);
}

TEST_F(VehiclesAdvisor, ASavedRentedCraneWithoutItsModelOrOfAModelTheParkLacksIsRefused) {
    VehiclePark demo;
    demo.GetModel("Crane").Unlock();
    advisor->AddRentedCrane(2, nullptr, 0);
    // Writes the elements alone, without the rest of the advisor, so the tampering below works on
    // a short stream.
    auto elements = [&] {
        return Fakes::Write([&](Tarnwick::Serializer& s) { advisor->SerializeElements(s); }, true,
                            SaveVersion::Current);
    };
    // The rented crane alone: no model before it.
    advisor->RemoveElement(Element(0));
    const Fakes::Bytes orphan = elements();
    EXPECT_THROW(Fakes::Read(orphan, [&](Tarnwick::Serializer& s) { advisor->SerializeElements(s); }),
                 Tarnwick::Serializer::InvalidStream);
    // A model the park does not know, as long as "Crane".
    Fakes::Bytes unknown = orphan;
    const std::string name = "Crane";
    // Both names have five letters, so the name is overwritten in place and every other byte,
    // including any length, stays right.
    auto at = std::search(unknown.begin(), unknown.end(), name.begin(), name.end());
    ASSERT_NE(at, unknown.end());
    const std::string drone = "Drone";
    std::copy(drone.begin(), drone.end(), at);
    EXPECT_THROW(Fakes::Read(unknown, [&](Tarnwick::Serializer& s) { advisor->SerializeElements(s); }),
                 Tarnwick::Serializer::InvalidStream);
    // A count beyond the bytes left.
    Fakes::Bytes huge = orphan;
    const Fakes::Bytes count = Fakes::Le32(1000000);
    // The count is four bytes, lowest first, from offset 9: 1000000 is 0x000F4240 and becomes 40
    // 42 0F 00. The offset depends on what is written before the count, so a change to that layout
    // has to move it.
    std::copy(count.begin(), count.end(), huge.begin() + 9);
    // Any exception will do here; what matters is that the reading stops and does not go on for a
    // million elements.
    EXPECT_ANY_THROW(Fakes::Read(huge, [&](Tarnwick::Serializer& s) { advisor->SerializeElements(s); }));
}

TEST_F(VehiclesAdvisor, TheStandardVehiclesNodeOpensTheOrganisationWindowAndFollowsItsClosing) {
    // The node shows and hides this window, so the test creates it before the node is used.
    ui->CreateOrganizationWindow();
    OrganizationWindow* window = ui->GetOrganizationWindow();
    ASSERT_TRUE(window);
    advisor->GetHudButton()->setSelected(true);
    CEGUI::NodeItem* node = Node(AdvisorVehicles::StandardVehiclesNode, advisor);
    node->SetSelected(true);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(advisor->IsWindowVisible()) << "the node lists no element";
    // Closed by the player: the node follows without hiding the window again.
    window->Hide();
    // The test posts the closing itself, after hiding the window, so the node is checked against
    // the message.
    EmptyMessage closed(MSG_ORGANIZATION_WINDOW_CLOSED);
    Tarnwick::Messenger::GetInstance().Post(closed);
    EXPECT_FALSE(node->IsSelected());
    // After the closing by message, the node must still be able to open the window again, and
    // deselecting it must hide it.
    node->SetSelected(true);
    ASSERT_TRUE(window->IsVisible());
    node->SetSelected(false);
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(VehiclesAdvisor, ThePriceFollowsTheNoticeAndDelayChosenAndGoesBelowNothingPast50) {
    auto box = [&](const char* suffix) {
        return dynamic_cast<CEGUI::WidgetDropDownListbox*>(advisor->GetWidget(suffix));
    };
    CEGUI::WidgetDropDownListbox* notice = box(AdvisorVehicles::NoticeBox);
    CEGUI::WidgetDropDownListbox* delay = box(AdvisorVehicles::DelayBox);
    ASSERT_TRUE(notice && delay);
    CEGUI::Window* price = advisor->GetWidget("_textPrice");
    // The expected text has the value in place of %d, as the advisor's own text should.
    auto priced = [](const std::string& value) {
        return Tarnwick::LocalizedWidgetManager::GetInstance().GetTextWithValue(AdvisorVehicles::PriceText, "%d",
                                                                                 CEGUI::String(value));
    };
    // The layout's choices, the first of each chosen: no notice, at once.
    EXPECT_GT(notice->GetItemCount(), 1u);
    EXPECT_GT(delay->GetItemCount(), 1u);
    // Nothing is deducted yet. Every price in this test fits 5000 less 100 for each unit of notice
    // and delay together.
    EXPECT_EQ(price->getText(), priced("5000"));
    // Without a place for the number, priced would give the same text for any value and the
    // comparisons below would pass whatever the price.
    ASSERT_NE(priced("1").find("1"), CEGUI::String::npos) << "the text has a place for the price";

    // Leaves the box with one item and fires the change by hand, so the values need not be among
    // the layout's choices.
    auto choose = [](CEGUI::WidgetDropDownListbox* of, const char* value) {
        of->Clear();
        of->AddItem(value, value, "", "", "");
        CEGUI::WindowEventArgs args(of);
        of->fireEvent(CEGUI::WidgetDropDownListbox::EventSelectionChanged, args);
    };
    // 10 and 20 make 30, so 5000 - 3000 = 2000; 0 and 50 reach exactly 0; 30 and 30 make 60 and
    // give -1000, as the price is not held at zero; 5 and 0 give 4500.
    const struct {
        const char *notice, *delay, *price;
    } cases[] = {{"10", "20", "2000"}, {"0", "50", "0"}, {"30", "30", "-1000"}, {"5", "0", "4500"}};
    for (const auto& c : cases) {
        // This already fires a change with the delay of the case before, so the price is checked
        // only after both boxes are set.
        choose(notice, c.notice);
        choose(delay, c.delay);
        EXPECT_EQ(price->getText(), priced(c.price)) << c.notice << " " << c.delay;
    }
    // A box without a choice leaves the last price.
    delay->Clear();
    CEGUI::WindowEventArgs args(delay);
    delay->fireEvent(CEGUI::WidgetDropDownListbox::EventSelectionChanged, args);
    // 4500 is the price of the last case above; an empty box must not be read as 0, which would
    // give another price for a notice other than 5.
    EXPECT_EQ(price->getText(), priced("4500"));
}

TEST_F(VehiclesAdvisor, ARentedCranesTooltipIsItsStatusOnceACrewTakesOrLetsItGo) {
    AdvisorElementCrane* rented = RentedCrane();
    ASSERT_TRUE(rented);
    AdvisorElementCrane* model = Element(0);
    // The demo's park tells the machines' model texts; the fake park answers the advisor's messages.
    VehiclePark machines;
    // Done after the crane was rented, whose number 1 came from the fake park. The real one stays
    // only as a source of texts.
    Tarnwick::Messenger::GetInstance().Unsubscribe(&machines);
    const CEGUI::String told = Text("_7204") + " 1\n" + Text("_7204");
    // Type and number must both match the rented crane. The first two cases each get one of them
    // wrong and must leave the tooltip alone; the last two show that a member added and a member
    // removed both renew it.
    const struct {
        const char* type;
        uint16_t number;
        unsigned id;
        bool told;
    } cases[] = {{"Crane", 7, MSG_CREW_MEMBER_ADDED, false},
                 {"OtherCrane", 1, MSG_CREW_MEMBER_ADDED, false},
                 {"Crane", 1, MSG_CREW_MEMBER_ADDED, true},
                 {"Crane", 1, MSG_CREW_MEMBER_REMOVED, true}};
    for (const auto& c : cases) {
        // Reset for each case, so that a text left by the case before cannot pass for a new one.
        for (AdvisorElementCrane* element : {rented, model}) element->GetWindow()->setTooltipText("before");
        Vehicle vehicle("Crane", true);
        vehicle.SetVehicleModelName(c.type), vehicle.SetNumber(c.number);
        CrewMessage member(c.id);
        // The message carries the vehicle as its CrewMember part, the machine being the object
        // that the crew joins or leaves.
        member.object = static_cast<CrewMember*>(&vehicle);
        Tarnwick::Messenger::GetInstance().Post(member);
        EXPECT_EQ(rented->GetWindow()->getTooltipText(), c.told ? told : CEGUI::String("before"))
            << c.type << " " << c.number << " " << c.id;
        EXPECT_EQ(model->GetWindow()->getTooltipText(), "before") << "a model has no machine";
    }
}
