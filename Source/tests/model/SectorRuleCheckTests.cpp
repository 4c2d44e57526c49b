// The check lists of the floors and the design rules of each sector type:
// how a list evaluates its tree and selects an item, which checks a type's
// tree holds on a floor and for the whole building, and what a few of them
// answer and say.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Sectors/Checks/ConnexionCheck.h"
#include "Construction/Sectors/Checks/ExternalPlacementCheck.h"
#include "Construction/Sectors/Checks/FacadeRatioCheck.h"
#include "Construction/Sectors/Checks/FloorQuantityCheck.h"
#include "Construction/Sectors/Checks/FloorSelectionCheck.h"
#include "Construction/Sectors/Checks/LiftAccessCheck.h"
#include "Construction/Sectors/Checks/MaxAreaCheck.h"
#include "Construction/Sectors/Checks/MaxThicknessCheck.h"
#include "Construction/Sectors/Checks/MinAreaCheck.h"
#include "Construction/Sectors/Checks/MinThicknessCheck.h"
#include "Construction/Sectors/Checks/NeededQuantityCheck.h"
#include "Construction/Sectors/Checks/SectorTypeCheck.h"
#include "Construction/Sectors/Checks/StairsAccessCheck.h"
#include "Construction/Sectors/Checks/VerticalLinkCheck.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Messenger.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "TestFiles.h"
#include "Text/TextResourceReader.h"
#include "model/SectorGridFixture.h"

using namespace Build;
using SectorFixtures::MessageRecorder;

namespace {

// The kind of a rule check, by its class.
std::string Kind(const CheckListItem& item) {
    const struct {
        const char* name;
        bool (*is)(const CheckListItem&);
    } kinds[] = {
        {"FloorSelection",
         [](const CheckListItem& i) { return dynamic_cast<const FloorSelectionCheck*>(&i) != nullptr; }},
        {"External", [](const CheckListItem& i) { return dynamic_cast<const ExternalPlacementCheck*>(&i) != nullptr; }},
        {"MinThickness", [](const CheckListItem& i) { return dynamic_cast<const MinThicknessCheck*>(&i) != nullptr; }},
        {"MaxThickness", [](const CheckListItem& i) { return dynamic_cast<const MaxThicknessCheck*>(&i) != nullptr; }},
        {"MinArea", [](const CheckListItem& i) { return dynamic_cast<const MinAreaCheck*>(&i) != nullptr; }},
        {"MaxArea", [](const CheckListItem& i) { return dynamic_cast<const MaxAreaCheck*>(&i) != nullptr; }},
        {"Facade", [](const CheckListItem& i) { return dynamic_cast<const FacadeRatioCheck*>(&i) != nullptr; }},
        {"Lifts", [](const CheckListItem& i) { return dynamic_cast<const LiftAccessCheck*>(&i) != nullptr; }},
        {"Stairs", [](const CheckListItem& i) { return dynamic_cast<const StairsAccessCheck*>(&i) != nullptr; }},
        {"VerticalLink", [](const CheckListItem& i) { return dynamic_cast<const VerticalLinkCheck*>(&i) != nullptr; }},
        {"Connexion", [](const CheckListItem& i) { return dynamic_cast<const ConnexionCheck*>(&i) != nullptr; }},
        {"Needed", [](const CheckListItem& i) { return dynamic_cast<const NeededQuantityCheck*>(&i) != nullptr; }},
        {"PerFloor", [](const CheckListItem& i) { return dynamic_cast<const FloorQuantityCheck*>(&i) != nullptr; }},
    };
    for (const auto& k : kinds)
        if (k.is(item)) return k.name;
    return "?";
}

// The root's children, by kind, and the root's mark.
std::string Tree(const std::shared_ptr<SectorTypeCheck>& root) {
    std::string text = root->IsMarked() ? "marked:" : "";
    for (const auto& child : root->GetChildren()) text += " " + Kind(*child);
    return text;
}

// The demo's kinds of types, read from a file with their connexions; the
// ground floor is 5 and its grid is made over a plot.
struct Rules : SectorGridFixture::Floors {
    Rules() {
        dir.Write("types.xml", R"(<T>
            <SECTOR name="Hall" category="SectorPublic" affect_floor="ground" needed_quantity="1"
                ratio_against_facade="0.3"><SURFACE min="12" max="200"/><THICKNESS min="3"/></SECTOR>
            <SECTOR name="Lobby" category="SectorPublic" affect_floor="ground,above_ground"/>
            <SECTOR name="Cellar" category="SectorService" can_build_on="false"/>
            <SECTOR name="Stair" category="SectorCommunication" geometry="fixedsize" size="2,3" is_stairs="true"
                affect_floor="all_floor" needed_quantity_by_floor="1"/>
            <SECTOR name="Ramp" category="SectorCommunication" is_stairs="true" can_build_on="false"/>
            <SECTOR name="Kiosk" category="SectorCommunication" geometry="fixedsize" size="3,2" external="true"/>
            <CONNECTION sector_a="Lobby" sector_b="Stair" type="door" mandatory="true" size="1"/>
            <CONNECTION sector_a="Cellar" sector_b="Stair" type="door" size="1"/></T>)");
        project.ReadSectorTypes(dir.File("types.xml"));
        GroundGrid(RectZone(Rectangle(10, 10, 20, 18)));
    }
    ISectorInfo& Type(const std::string& name) { return project.GetSectorInfo(name); }
    std::shared_ptr<SectorTypeCheck> Checks(const std::string& name, int32_t floor) {
        return Type(name).CreateRuleChecks(floor);
    }

    TestFiles::TempDir dir;
};

} // namespace

TEST(CheckListTest, AListPassesWhenEveryItemDoesAndSelectsAnItemOnce) {
    struct Item : CheckListItem {
        Item(bool checkable, bool satisfied) : m_checkable(checkable), m_satisfied(satisfied) {}
        bool IsCheckable() const override { return m_checkable; }
        bool IsSatisfied() const override { return m_satisfied; }
        bool Matches(const void* object) const override { return object == this; }
        void OnActivate() override { ++activated; }
        bool m_checkable, m_satisfied;
        int activated = 0;
    };
    CheckList list("test");
    int confirmed = 0;
    list.ConnectConfirm([&] { ++confirmed; });
    EXPECT_TRUE(list.Update()); // an empty list passes
    auto group = std::make_shared<Item>(false, true), hooked = std::make_shared<Item>(true, true),
         failed = std::make_shared<Item>(true, false);
    group->AddChild(hooked);
    list.AddItem(group);
    EXPECT_TRUE(list.Update());
    EXPECT_EQ(group->GetState(), CheckListItem::Plain);
    group->SetMarked(true);
    list.Update();
    EXPECT_EQ(group->GetState(), CheckListItem::Marked);
    EXPECT_EQ(hooked->GetState(), CheckListItem::Hooked);
    list.Confirm();
    EXPECT_EQ(confirmed, 1);
    hooked->AddChild(failed);
    EXPECT_FALSE(list.Update());
    EXPECT_EQ(group->GetState(), CheckListItem::Crossed); // every ancestor of a failing item
    EXPECT_EQ(hooked->GetState(), CheckListItem::Crossed);
    list.Confirm();
    EXPECT_EQ(confirmed, 1); // not while something fails
    list.SelectItem(failed.get());
    list.SelectItem(failed.get());
    EXPECT_EQ(failed->activated, 1);
    EXPECT_EQ(list.GetSelectedItem(), failed.get());
    list.SelectItem(&list); // nothing stands for it
    EXPECT_EQ(list.GetSelectedItem(), failed.get());
}

TEST(SectorRuleCheckTest, EachTypeGetsTheChecksOfItsDefinitionOnAFloorAndForTheBuilding) {
    Rules r;
    const int32_t whole = SectorRuleCheck::WholeBuilding;
    const struct {
        const char* type;
        int32_t floor;
        const char* tree;
    } cases[] = {
        {"Hall", 5, " MinThickness MinArea MaxArea Facade Lifts Stairs Needed"},
        {"Hall", 6, " FloorSelection"}, // not a floor of the type: nothing more
        {"Hall", whole, " FloorSelection MinThickness MinArea MaxArea Facade Lifts Stairs Needed"},
        {"Cellar", whole, ""},    // every floor: no floor selection, and it carries nothing
        {"Cellar", 5, "marked:"}, // a connexion and no quantity to reach
        {"Lobby", 5, "marked: Lifts Stairs Connexion"},
        {"Lobby", whole, " FloorSelection Lifts Stairs Connexion"}, // never marked for the building
        {"Stair", 5, " VerticalLink PerFloor"},
        {"Stair", whole, " FloorSelection"}, // no bound, facade, access or link checks for a placed item
        {"Ramp", 5, ""},                     // stairs that are traced have no link check
        {"Kiosk", 5, " External"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tree(r.Checks(c.type, c.floor)), c.tree) << c.type << " " << c.floor;
}

TEST(SectorRuleCheckTest, TheFloorSelectionTellsTheFloorsOfTheType) {
    Rules r;
    EXPECT_EQ(r.Checks("Hall", 6)->GetChildren().front()->GetText(), "_1634");
    EXPECT_EQ(r.Checks("Lobby", 2)->GetChildren().front()->GetText(), "_1635");
    EXPECT_STREQ(FloorSelectionCheck::TextId({8, 16}), "_1636");
    EXPECT_STREQ(FloorSelectionCheck::TextId({1}), "_1633");
    EXPECT_STREQ(FloorSelectionCheck::TextId({31}), "_25");
}

// A hall below its minimum area fails its check, except in free projects.
TEST(SectorRuleCheckTest, BoundsHoldForEverySectorOfTheTypeAndAlwaysInFreeProjects) {
    Rules r;
    auto grid = Rules::Manager().GetSectorGrid(5);
    grid->AddSectorRectangle(Rectangle(10, 10, 13, 13), r.Type("Hall"), false); // 9 cells, 3 wide
    auto checks = r.Checks("Hall", 5);
    auto findKind = [&](const char* kind) {
        for (const auto& child : checks->GetChildren())
            if (Kind(*child) == kind) return child;
        return std::shared_ptr<CheckListItem>();
    };
    EXPECT_TRUE(checks->IsCheckable());
    EXPECT_TRUE(findKind("MinThickness")->IsSatisfied());
    EXPECT_FALSE(findKind("MinArea")->IsSatisfied());
    EXPECT_TRUE(findKind("MinArea")->IsCheckable()); // as its root
    ProjectManager& projects = ProjectManager::GetInstance();
    const int32_t mode = projects.GetMode();
    projects.SetMode(ProjectManager::FreeMode);
    EXPECT_TRUE(findKind("MinArea")->IsSatisfied());
    projects.SetMode(mode);
    // A lone hall on the facade, with nothing across its walls.
    EXPECT_TRUE(findKind("Facade")->IsSatisfied());
    // No stairs on the floor: the access checks fail, and with them the tree.
    EXPECT_FALSE(findKind("Stairs")->IsSatisfied());
    CheckList list("floor");
    list.AddItem(checks);
    EXPECT_FALSE(list.Update());
}

// The access checks apply once the type is on the floor and the project has
// a type of their kind to place: without a lift type no lift can reach a room.
TEST(SectorRuleCheckTest, AnAccessCheckAppliesOnlyWhenTheProjectHasATypeOfItsKind) {
    Rules r;
    auto lobby = r.Checks("Lobby", 5);
    std::shared_ptr<CheckListItem> lifts, stairs;
    for (const auto& child : lobby->GetChildren()) {
        if (Kind(*child) == "Lifts") lifts = child;
        if (Kind(*child) == "Stairs") stairs = child;
    }
    ASSERT_TRUE(lifts && stairs);
    EXPECT_FALSE(stairs->IsCheckable()) << "no lobby yet";
    Rules::Manager().GetSectorGrid(5)->AddSectorRectangle(Rectangle(10, 10, 14, 14), r.Type("Lobby"), false);
    EXPECT_TRUE(stairs->IsCheckable());
    EXPECT_FALSE(lifts->IsCheckable());
    r.project.AddType("Lift", {{"geometry", "fixedsize"}, {"size", "2,2"}, {"is_lift", "true"}});
    EXPECT_TRUE(lifts->IsCheckable());
}

// Without a sector of the type the connexion check does not apply, so the tree passes.
TEST(SectorRuleCheckTest, AConnexionCheckAppliesOnlyOnceTheTypeIsOnTheFloor) {
    Rules r;
    auto lobby = r.Checks("Lobby", 5);
    const auto& connexion = lobby->GetChildren().back();
    ASSERT_EQ(Kind(*connexion), "Connexion");
    EXPECT_FALSE(connexion->IsCheckable());
    EXPECT_FALSE(connexion->IsSatisfied());
    EXPECT_TRUE(lobby->Evaluate());
    EXPECT_EQ(connexion->GetText().substr(0, 4), "1643");
}

TEST(SectorRuleCheckTest, CountsFillTheirTexts) {
    Rules r;
    r.dir.Write("texts.xml", R"(<TEXTS><item id="2096">%number of %required</item>
        <item id="1632">%number built, %required needed</item></TEXTS>)");
    ASSERT_TRUE(Tarnwick::TextResourceReader::GetInstance().Load(r.dir.File("texts.xml")));
    auto stair = r.Checks("Stair", 5);
    EXPECT_EQ(stair->GetChildren().front()->GetText(), "0 of 1");
    EXPECT_TRUE(stair->GetChildren().front()->IsCheckable()); // up to the uplift floor, the ground here
    EXPECT_FALSE(stair->GetChildren().front()->IsSatisfied());
    EXPECT_EQ(r.Checks("Hall", 5)->GetChildren().back()->GetText(), "0 built, 1 needed");
}

// A click on a rule enters the sector mode for its type where the floor
// allows; the title follows the type's text.
TEST(SectorRuleCheckTest, AClickAsksForTheSectorModeOfTheTypeOnItsFloors) {
    Rules r;
    std::vector<void*> asked;
    MessageRecorder recorder({MSG_MODE_SECTOR}, [&](const Tarnwick::Message& m) {
        asked.push_back(static_cast<const PointerMessage&>(m).GetValue());
    });
    r.Checks("Hall", 5)->OnActivate();
    r.Checks("Hall", 6)->OnActivate();
    EXPECT_EQ(asked, std::vector<void*>{&r.Type("Hall")});
    auto hall = r.Checks("Hall", 5);
    EXPECT_TRUE(hall->Matches(&r.Type("Hall")));
    EXPECT_FALSE(hall->Matches(&r.Type("Lobby")));
    PointerMessage changed(MSG_SECTOR_CHANGED, &r.Type("Hall"));
    Tarnwick::Messenger::GetInstance().Post(changed);
    EXPECT_EQ(hall->GetTitle(), "Hall"); // the type's text is not loaded: its name stands in
}
