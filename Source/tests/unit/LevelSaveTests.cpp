// The save order of a running level on an Ogre root without a display: a
// level saved, read back into itself and saved again gives the same bytes,
// and every cut and many changed bytes of its save are refused without a
// crash, leaving a level that its own save can still put back.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/FloorState.h"
#include "Construction/BuildingSite.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Core/Save/ReferenceLookups.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Needs/NeedStates.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Building/ExternalLinking.h"
#include "Construction/ISiteScene.h"
#include "Construction/Architect.h"
#include "Construction/Choices/Option.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/RoomLayer.h"
#include "Construction/Sectors/SectorFixed.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/Scene/GameSiteScene.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Core/Camera/GameCamera.h"
#include "Core/GameClock.h"
#include "Core/GameTimeSource.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Construction/Facilities/Facility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Core/Input/InputManagerModePlaceCrane.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Input/InputManagerModeSpecialArea.h"
#include "Construction/Sectors/SpecialArea.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveHeader.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/SelectionMark.h"
#include "Core/Scene/WeatherEffects.h"
#include "Core/Shell/GameSaves.h"
#include "Core/Shell/GameArchitectServices.h"
#include "Core/Shell/LevelSaveOrder.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "ProgramWide.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Core/Save/ReferenceLookups.h"
#include "Construction/Architect.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainWorkingClassHero.h"
#include "Entities/Scene/WorkerActor.h"
#include "Entities/Scene/ActorEx.h"
#include "Entities/Scene/SceneActorMaker.h"
#include "Graphics/Actor.h"
#include "IBrain.h"
#include "Messenger.h"
#include "PathFinding/PathFinder.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Core/Scene/GameSiteScene.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "SaveBytes.h"
#include "TestFiles.h"
#include "model/ArchitectFakes.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;
using Tarnwick::Fakes::Bytes;

namespace {

// The site is 400 units square with its entry on the maximum z face, and the camera may go 100
// units past it on each side. Other tests lean on these values: the excavation digs to 3, the
// depth of the ground water, and the test of refused names looks for "Basement.mesh" in the bytes
// of the save.
const char* const Site =
    R"(<BUILDING_SITE minx="-200" miny="-150" minz="-200" maxx="200" maxy="1000" maxz="200"
                      entryx="0" entryy="0" entryz="200"/>
       <CAM_LIMITS minx="-300" minz="-300" maxx="300" maxz="300"/>
       <FLOOR_CONFIGURATION hardRockDepth="5" groundWaterDepth="3"/>
       <BASEMENT name="Basement.mesh"/>)";

// Where two saves first differ, for the failure's message.
std::string Difference(const Bytes& a, const Bytes& b) {
    // The index stops at the first unlike byte or at the end of the shorter save.
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // Both must end together to count as equal. Saves of 10 and 12 bytes that agree as far as they
    // go give "at byte 10 of 10 and 12".
    if (at == a.size() && at == b.size()) return "none";
    return "at byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// The fixture is a small running level: its fields stand for the game's own, and Parts hands them
// to the save order, so that Save writes them and Load puts values back into the same fields. What
// a test adds, such as a delivery area or a building site, is reached through pointers that are
// null until the test sets them. The global services that the constructor replaces are kept in the
// found fields and given back by the destructor.
struct LevelFixture : ::testing::Test {
    LevelFixture() : logistics(std::string(SOURCE_ROOT) + "/Data/Configuration/Logistics.xml") {
        // The services must point to this logistics before the floors are built further down,
        // since the floors make their supply areas in it.
        LogisticsServices::Get().logistics = &logistics;
        // The materials' sounds are not loaded: the test has no sound folder.
        foundSound = std::exchange(LogisticsServices::Get().loadSound, nullptr);
        GraphicsHeadless::DemoMeshes();
        namespace fs = std::filesystem;
        fs::create_directories("Data/Configuration");
        fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Lego.xml", "Data/Configuration/Lego.xml",
                      fs::copy_options::overwrite_existing);
        fs::create_directories("Levels");
        // The level is called "test" throughout the fixture, and this empty scene is the file for
        // that name. A save that names another level is refused for want of its scene.
        TestFiles::WriteFile("Levels/test.xml", "<SCENE/>");
        // The material catalogue names sounds, which a sound system made live
        // by an earlier test loads.
        if (!fs::exists("Data/Sound")) {
            fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "Data/Sound", "Data/Sound");
            // The mark is set just when the link was made here, so the destructor leaves alone a
            // folder or link that was there before.
            madeSounds = true;
        }
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene& scene = GameScene::GetInstance();
        scene.SetCamera(camera);
        scene.SetWeather(std::make_shared<WeatherGenerator>(std::make_unique<WeatherEffects>()));
        // The site's constant is wrapped into a level of the name that Load asks for below; both
        // names have to agree.
        dir.Write("metrics.xml", std::string("<LEVELS><LEVEL name=\"test\">") + Site + "</LEVEL></LEVELS>");
        for (const char* name : {"areas.xml", "climate.xml", "graphics.xml"}) dir.Write(name, "<NONE/>");
        scene.Load(dir.File("metrics.xml"), dir.File("areas.xml"), dir.File("climate.xml"), dir.File("graphics.xml"),
                   "test");
        // The basement's mesh comes from the metrics that Load has just read, so the floors can be
        // built no earlier.
        scene.BuildFloorScenes("test", scene.GetBasementMesh(), nullptr);
        // The camera can take the ground floor now that the floors exist. The saves start from
        // this floor, and tests compare with it after a load.
        camera->SetCurrentFloor(scene.GetGroundFloor());
        marks = std::make_unique<SelectionMark>();
        // The tests expect this time and the 77 points below after a load, so a change here has to
        // be made there too.
        clock.SetTime(GameTime(123456));
        profile.AddPoints(77);
        // Set hands back the source it replaces, which the destructor installs again. The new
        // source holds a pointer to this fixture and must be gone before the fixture is.
        foundTime = GameTimeSource::Set([this] { return clock.GetTime(); });
        // Not the clock of a game engine an earlier test left.
        foundLastHour = GameTimeSource::SetLastHour(nullptr);
        // A game engine an earlier test left installs its maker of scene
        // actors, whose models this folder lacks: the tests here install theirs.
        foundMaker = ActorExFactory::GetMaker();
        ActorExFactory::Install(nullptr);
    }
    // The global hooks go back first, then the level is taken down in roughly the reverse of its
    // building: the marks before the scenes, the scenes before the singletons that hold them.
    ~LevelFixture() override {
        ActorExFactory::Install(foundMaker);
        GameTimeSource::Set(std::move(foundTime));
        GameTimeSource::SetLastHour(std::move(foundLastHour));
        marks.reset();
        GameScene& scene = GameScene::GetInstance();
        scene.SetWeather(nullptr);
        scene.ReleaseScenes();
        BuildingSiteScene::DeleteInstance();
        GameScene::DeleteInstance();
        // The budget and the building manager are singletons that a load can fill even in a test
        // that does not name them, so they are dropped here for every test.
        Budget::DestroyInstance();
        BuildingConstruction::BuildingManager::DeleteInstance();
        // The logistics is a member and dies after this body; the services must not keep its
        // address.
        LogisticsServices::Get().logistics = nullptr;
        LogisticsServices::Get().loadSound = std::move(foundSound);
        std::error_code ignored;
        // Removing the link leaves the folder it points to. With the error code a failure here
        // passes without an exception, which a destructor must not let out.
        if (madeSounds) std::filesystem::remove("Data/Sound", ignored);
    }

    // The members are filled by position, so their order has to match the declaration of Parts.
    // Save and Load call this anew each time, and so they see the pointers and the input modes as
    // the test has set them by then. The callback counts the loads that reach their last step, and
    // the nulls stand for parts that this level goes without.
    LevelSaveOrder::Parts Parts() {
        return {GraphicsHeadless::Engine(),
                named,
                camera.get(),
                marks,
                clock,
                profile,
                nullptr,
                &architect,
                &logistics,
                sav,
                tut,
                mode,
                landscaping,
                locked,
                replay,
                layer,
                [this] { ++postLoads; },
                nullptr,
                inputModes,
                delivery,
                taskMaster,
                humanResource,
                crews,
                advisors,
                buildingSite,
                decorableManager};
    }
    // The bytes are returned from the file, so a later save under the same name does not change an
    // earlier result.
    Bytes Save(const std::string& file = "level.sav") {
        LevelSaveOrder::Parts parts = Parts();
        GameSerializer s;
        uint32_t version = SaveHeader::Version;
        s.Open(file, Tarnwick::Stream::WriteMode, version);
        // The header comes before the body and outside the save order; Load reads the two in the
        // same sequence.
        SaveHeader{SaveHeader::GameSave, "test", ""}.Write(s, true);
        LevelSaveOrder(parts).Serialize(s);
        // The file is closed before it is read back, so that nothing is still waiting in a buffer.
        s.Close();
        return Tarnwick::Fakes::ReadBytes(file);
    }
    // Reads the bytes into the level; rethrows what refused them.
    void Load(const Bytes& bytes) {
        // The bytes go through a file because the serializer opens its stream by name.
        Tarnwick::Fakes::WriteBytes("load.sav", bytes);
        LevelSaveOrder::Parts parts = Parts();
        GameSerializer s;
        try {
            uint32_t version = 0;
            s.Open("load.sav", Tarnwick::Stream::ReadMode, version);
            SaveHeader().Read(s);
            LevelSaveOrder(parts).Serialize(s);
            // A load that ends before the bytes do has misread something, so what is left over
            // counts as a refusal as well.
            if (s.HasMoreData()) throw Tarnwick::Serializer::InvalidStream("more bytes");
        } catch (...) {
            // The serializer is told of the failure before it is closed. Close may throw in its
            // turn, and the inner catch swallows that, so that the bare throw below passes on the
            // first exception, the one that says why the bytes were refused.
            s.SetFailed();
            try {
                s.Close();
            } catch (...) {}
            throw;
        }
        // This close is outside the try, so an error in closing a save that was read in full still
        // reaches the test.
        s.Close();
    }

    // The floors' supply areas and the delivery area live in it.
    Logistics logistics;
    TestFiles::TempDir dir;
    std::shared_ptr<GameCamera> camera;
    std::map<std::string, Tarnwick::BaseActor*> named;
    std::unique_ptr<SelectionMark> marks;
    GameClock clock;
    PlayerProfile profile;
    bool sav = true, tut = false, landscaping = false, locked = false, replay = false;
    // The displayed layer starts at 4, the value that the first test looks for after it has set
    // the layer to 2.
    int mode = 1, layer = 4;
    int postLoads = 0;
    bool madeSounds = false;
    GameTimeSource::Source foundTime, foundLastHour;
    decltype(LogisticsServices::loadSound) foundSound;
    ActorExFactory::IMaker* foundMaker = nullptr;
    // The services and the files are declared before the architect because his initialiser uses
    // both.
    ArchitectFakes::Services architectServices;
    ArchitectFakes::Files architectFiles;
    // The added choice set has Brick as its default, so a test that selects Glass can tell a
    // choice that was read back from one that merely fell back to the default.
    Architect architect{architectServices, architectFiles.Write(std::string(ArchitectFakes::FoundationSet) + R"(
        <CHOICESET name="Structure">
          <OPTION name="Wrap"><VALUE name="Brick" default="true"/><VALUE name="Glass"/></OPTION>
        </CHOICESET>)")};
    // The level's delivery area when the test makes one.
    DeliveryArea* delivery = nullptr;
    // The input modes' step when the test has modes.
    std::function<void(GameSerializer&)> inputModes;
    TaskMaster* taskMaster = nullptr;
    // The level's workforce when the test makes one.
    HumanResource* humanResource = nullptr;
    CrewManagement* crews = nullptr;
    AdvisorManager* advisors = nullptr;
    BuildingSite* buildingSite = nullptr;
    DecorableManager* decorableManager = nullptr;
};

// This posts a time change to the subscribers and leaves the fixture's clock alone; a test that
// needs both has to set the clock itself.
void PostTime(const GameTime& time) {
    TimeMessage message(MSG_TIME_CHANGED, time);
    Tarnwick::Messenger::GetInstance().Post(message);
}

} // namespace

// The time, points, layer and floor are moved off their saved values before the load, so a load
// that did nothing would fail. The byte comparison is then made between two later saves, a pattern
// that the tests below repeat: load, save, load that save, save again.
TEST_F(LevelFixture, ASaveReadBackIntoTheLevelIsWrittenAgainByteForByte) {
    const Bytes first = Save();
    // The level moves on; the load puts it back.
    clock.SetTime(GameTime(999999));
    profile.AddPoints(5);
    layer = 2;
    // One floor down from the ground floor is another floor that exists; the load has to bring the
    // camera up again.
    camera->SetCurrentFloor(int16_t(camera->GetCurrentFloor() - 1));
    Load(first);
    EXPECT_EQ(clock.GetTime().GetSeconds(), 123456u);
    EXPECT_EQ(profile.GetPoints(), 77u);
    EXPECT_EQ(layer, 4);
    EXPECT_EQ(camera->GetCurrentFloor(), GameScene::GetInstance().GetGroundFloor());
    // One save and one load have run so far, so this also shows that saving does not run the step
    // after a load.
    EXPECT_EQ(postLoads, 1);

    // Nothing moved since: the level's save is the one it was read from. (The
    // camera's pose is not read back, and a floor's move up and down again
    // leaves it a rounding away.)
    const Bytes loaded = Save("loaded.sav");
    Load(loaded);
    EXPECT_EQ(Difference(Save("again.sav"), loaded), "none");
}

// The budget takes a day off when a message brings a new day, so it must remember the last day it
// counted. That memory has to follow the load back to day 2; otherwise the first message after the
// load would be taken for a change of day.
TEST_F(LevelFixture, ABudgetLoadedCountsItsDaysFromTheTimeItWasSaved) {
    // The time is one hour into day 2, so that a later hour of the same day can be posted after
    // the load.
    clock.SetTime(GameTime(2 * GameTime::Day + GameTime::Hour));
    Budget& budget = Budget::GetInstance();
    budget.Start(5000, 30);
    const Bytes saved = Save();
    // A day of play, then the save of day 2 comes back with its 30 days.
    clock.SetTime(GameTime(3 * GameTime::Day));
    // Day 3 is one day on from the start, which leaves 29 of the 30 days.
    PostTime(clock.GetTime());
    ASSERT_EQ(budget.GetDaysLeft(), 29);
    Load(saved);
    EXPECT_EQ(budget.GetDaysLeft(), 30);
    // Two hours into day 2 is still the day of the save, so the count stays at 30; the next
    // message, at the start of day 3, takes it to 29.
    PostTime(GameTime(2 * GameTime::Day + 2 * GameTime::Hour));
    EXPECT_EQ(budget.GetDaysLeft(), 30) << "the load cost a day";
    PostTime(GameTime(3 * GameTime::Day));
    EXPECT_EQ(budget.GetDaysLeft(), 29);
}

TEST_F(LevelFixture, TheArchitectsChoicesAndTheLiveTransactionsComeBack) {
    using ArchitectFakes::OptionId;
    using ArchitectFakes::ValueId;
    // The option is held by reference, so selecting a value changes the architect that the fixture
    // saves.
    Option& wrap = architect.GetChoiceSetByName("Structure").GetOption(OptionId("Wrap"));
    wrap.SelectValue(wrap.GetValue(ValueId("Glass")), true);
    // The counter is shared by all transactions of the program. It is kept here and put back at
    // the end, since the load sets it.
    const int32_t counter = HandlingTransaction::GetCounter();
    const int32_t id = logistics.CreateTransaction(3, 12, nullptr, nullptr, nullptr);
    const Bytes saved = Save();

    // After the save the choice goes back to its default, the saved transaction is cancelled and
    // another is made. The load has to replace the list, not add to it: one transaction is left,
    // with material 3 and quantity 12.
    wrap.SelectValue(wrap.GetValue(ValueId("Brick")), true);
    logistics.CancelTransaction(id);
    logistics.CreateTransaction(5, 1, nullptr, nullptr, nullptr);
    Load(saved);
    const Option& loaded = architect.GetChoiceSetByName("Structure").GetOption(OptionId("Wrap"));
    EXPECT_EQ(loaded.GetCurrentValue().GetName(), "Glass");
    ASSERT_EQ(logistics.GetTransactions().size(), 1u);
    const HandlingTransaction& transaction = logistics.GetTransactions().front();
    EXPECT_EQ(transaction.GetId(), id);
    EXPECT_EQ(transaction.GetMaterial(), 3);
    EXPECT_EQ(transaction.GetQuantity(), 12);
    // The counter holds the last number given out. The transaction made after the save had moved
    // it on, and the load takes it back to the saved one.
    EXPECT_EQ(HandlingTransaction::GetCounter(), id);
    HandlingTransaction::SetCounter(counter);
}

TEST_F(LevelFixture, TheDeliveryAreaComesBackWithItsStacksAtItsStep) {
    GameSiteScene site;
    ISiteScene::Install(&site);
    // The scene is installed by address and lives on this function's stack. The guard is declared
    // after it and so runs before it goes, also when an ASSERT ends the test early.
    struct Uninstall {
        ~Uninstall() { ISiteScene::Install(nullptr); }
    } uninstall;
    GameScene& scene = GameScene::GetInstance();
    // The delivery area's frame is worked out from the scene the fixture loaded, in blocks, so it
    // follows the site's measures without numbers of its own.
    DeliveryArea::Site entry;
    entry.side = scene.GetEntrySide();
    entry.entry = scene.WorldToBlock(scene.GetEntryPoint());
    entry.minimum = scene.WorldToBlock(scene.GetSiteOrigin());
    entry.maximum = scene.WorldToBlock(scene.GetSiteMaximum());
    entry.groundFloor = scene.GetGroundFloor();
    std::shared_ptr<DeliveryArea> area = DeliveryArea::Create(logistics, entry);
    // The shared pointer above owns the area; the fixture just borrows it for the save, and for
    // the loads, which read into this same area.
    delivery = area.get();
    const int32_t cement = Logistics::GetMaterialTypeFromString("Cement");
    const int32_t piles = Logistics::GetMaterialTypeFromString("Piles");
    EXPECT_EQ(area->DeliverInstantly(cement, 50), 0);
    EXPECT_EQ(area->DeliverInstantly(piles, 8), 0);
    const Bytes first = Save();
    // The cement is reserved and then taken out, so that none is available when the load begins;
    // the 50 can then come from the save alone.
    area->ReserveRemove(cement, 50, 1);
    area->CommitRemove(cement, 50);
    EXPECT_EQ(area->GetAvailableQuantity(cement, 1), 0);
    Load(first);
    EXPECT_EQ(area->GetAvailableQuantity(cement, 1), 50);
    EXPECT_EQ(area->GetAvailableQuantity(piles, 1), 8);
    // The stacks' looks are the scene's cells, saved with it.
    const UnloadingAreaUnit& unit = *area->GetFirstArea().GetUnits().begin()->second;
    ASSERT_NE(unit.GetStack(), nullptr);
    // The stack and its look are saved in different places, the one with the area and the other
    // with the scene. The cell at the unit's corner must carry the component that belongs to the
    // stack's present quantity, which shows that the two agree after the load.
    Lego* look = scene.FindPartitionNode(unit.GetCorner(), RoomLayer::Material);
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->FindComponent(unit.GetStack()->GetStepComponent(unit.GetStack()->GetQuantity())));
    const Bytes loaded = Save("loaded.sav");
    Load(loaded);
    EXPECT_EQ(Difference(Save("again.sav"), loaded), "none");
    delivery = nullptr;
}

// A refused load may stop anywhere, so the level can be left half read. The test loads into that
// same level again and again without repairing it, and at the end the whole save has to set it
// right.
TEST_F(LevelFixture, EveryCutAndChangedBytesOfASaveAreRefusedOrReadWhole) {
    const Bytes saved = Save();
    // A save of some size is required first, since the loops below would pass on an empty one
    // without testing anything.
    ASSERT_GT(saved.size(), 1000u);
    // Every cut: each one is refused, whatever it cuts through.
    for (size_t cut = 0; cut < saved.size(); ++cut)
        EXPECT_ANY_THROW(Load(Bytes(saved.begin(), saved.begin() + long(cut)))) << "cut at " << cut;
    // Changed bytes: refused or read, never a crash, a hang or a huge allocation.
    size_t refused = 0;
    // Every seventh byte is tried, which keeps the number of loads down while still touching
    // fields of different kinds.
    for (size_t at = 0; at < saved.size(); at += 7) {
        Bytes changed = saved;
        // The pattern changes with the position, so different bits are turned over: 0x5a at byte
        // 0, 0x61 at byte 7.
        changed[at] ^= uint8_t(0x5a + at);
        try {
            Load(changed);
        } catch (...) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0u);
    // The level's own save still reads back whole after all that.
    clock.SetTime(GameTime(5));
    Load(saved);
    EXPECT_EQ(clock.GetTime().GetSeconds(), 123456u);
    EXPECT_EQ(camera->GetCurrentFloor(), GameScene::GetInstance().GetGroundFloor());
}

namespace {
// The bytes from a mark to the end of its closing mark, where the pair first stands after `after`.
std::pair<size_t, size_t> Block(const Bytes& bytes, const std::string& begin, const std::string& end,
                                size_t after = 0) {
    // A mark stands in the save as the four bytes of its name's hash, so the search is for those
    // bytes and not for the name.
    const Bytes first = Tarnwick::Fakes::Hash(begin), last = Tarnwick::Fakes::Hash(end);
    const auto from = std::search(bytes.begin() + long(after), bytes.end(), first.begin(), first.end());
    const auto to = std::search(from, bytes.end(), last.begin(), last.end());
    // The four bytes added take in the closing mark: one block that opens at byte 100 and whose
    // closing mark starts at 140 gives 100 and 144, the second being one past the end. A mark that
    // is not found gives the size of the save as its place.
    return {size_t(from - bytes.begin()), size_t(to - bytes.begin()) + 4};
}
} // namespace

// Any byte outside the listed ranges has two permitted outcomes: the load refuses it, or the value
// is taken as it stands and the next save writes it out again. A value that was read and quietly
// replaced would make that save differ from the changed bytes.
TEST_F(LevelFixture, AChangedByteIsRefusedOrReadAsItStands) {
    // A save that the level writes again byte for byte once read.
    Load(Save());
    const Bytes saved = Save("stable.sav");
    // What this level's load does not read as it stands: the head (the game
    // checks it before the body), the camera's block (the level's own views
    // stay), the counts per material of logistics (none after a load) and the
    // profile's constant 1.
    const size_t body = Block(saved, "Tarnwick", "EndTarnwick").first;
    // The four bytes of the opening mark are passed over, so this is the place of the profile's
    // first value.
    const size_t profile = Block(saved, "PlayerProfile", "EndPlayerProfile").first + 4;
    // The ranges include their first byte and exclude their last. The search for the map of
    // logistics starts at the logistics block, because an earlier block could hold a mark of the
    // same name.
    const std::vector<std::pair<size_t, size_t>> dropped = {
        {0, body},
        Block(saved, "GameCamera", "EndGameCamera"),
        Block(saved, "MapCollection", "EndLogistics", Block(saved, "Logistics", "EndLogistics").first),
        {profile, profile + 4}};
    std::vector<size_t> misread;
    size_t loaded = 0;
    for (size_t at = 0; at < saved.size(); ++at) {
        Bytes changed = saved;
        changed[at] ^= 0xa5; // a switch becomes neither 0 nor 1, a small number a large one
        try {
            Load(changed);
        } catch (...) {
            // A refused change needs no repair here: the next changed save is read over whatever
            // the level was left with.
            continue;
        }
        ++loaded;
        const bool drops = std::any_of(dropped.begin(), dropped.end(),
                                       [at](const auto& block) { return at >= block.first && at < block.second; });
        // The save is compared with the changed bytes, not with the stable ones, since a value
        // that was accepted must come out again. The positions are collected so that the failure
        // can tell how many there are.
        if (!drops && Save("again.sav") != changed) misread.push_back(at);
        // After a change that was accepted the level really holds the odd value, so the stable
        // save is read back before the next byte is tried.
        Load(saved);
    }
    EXPECT_GT(loaded, 0u);
    // The message is put together only when the check fails, and then the list has a first
    // element.
    EXPECT_TRUE(misread.empty()) << misread.size() << " changed bytes were read as other values, the first at "
                                 << misread.front() << " of " << saved.size();
}

TEST_F(LevelFixture, TheLevelsValuesOutsideTheirTablesAreRefused) {
    const Bytes saved = Save();
    // The save ends with the game time and the hour mark, the three flags and the displayed layer.
    const size_t layer = saved.size() - 4, replay = layer - 1, time = replay - 2 - 8;
    // Each case gives a place, the value to write there, how many of its bytes to write and a part
    // of the message expected.
    const struct {
        size_t at;
        uint32_t value;
        size_t size;
        const char* refusal;
    } cases[] = {
        {layer, 2, 4, "The displayed layer 2"},
        {layer, 6, 4, "The displayed layer 6"},
        {replay, 2, 1, "A switch of 2"},
        {time, GameTime::Year, 4, "A game time of 6912000 seconds"},
    };
    for (const auto& c : cases) {
        Bytes changed = saved;
        // The value is little-endian, so the one byte copied for the switch is its lowest, the 2.
        // The time of exactly one year is refused, so the times that can be read end before it.
        const Bytes value = Tarnwick::Fakes::Le32(c.value);
        std::copy(value.begin(), value.begin() + long(c.size), changed.begin() + long(c.at));
        try {
            Load(changed);
            // Reaching this line means that the value was accepted. Other kinds of exception than
            // InvalidStream are not caught and fail the test too.
            ADD_FAILURE() << c.refusal << ": read";
        } catch (const Tarnwick::Serializer::InvalidStream& e) {
            // The message is compared as well, so a refusal for some other reason does not count.
            EXPECT_NE(e.GetText().find(c.refusal), std::string::npos) << e.GetText();
        }
    }
    Load(saved);
    EXPECT_EQ(clock.GetTime().GetSeconds(), 123456u);
}

// A save with one name altered keeps its layout and can be read up to the name, so the refusal has
// to come from looking the name up. The cases cover the level's scene, its basement mesh, an
// actor's model and an actor's type, and two of them try a path where a plain name belongs.
TEST_F(LevelFixture, NamesThatTheLevelOrTheResourcesDoNotHoldAreRefused) {
    Build::SceneActorMaker maker;
    Build::ActorExFactory::IMaker* previous = Build::ActorExFactory::GetMaker();
    Build::ActorExFactory::Install(&maker);
    Build::ActorExFactory::Create(Build::ActorEx::TypeName, "Worker", "", true);
    const Bytes saved = Save();
    // A text is stored as its length in four bytes followed by its characters.
    auto text = [](const std::string& t) {
        return Tarnwick::Fakes::Cat({Tarnwick::Fakes::Le32(uint32_t(t.size())), Bytes(t.begin(), t.end())});
    };
    struct Case {
        const char *before, *was, *is, *refusal;
    };
    // Each name keeps its length, as one changed byte leaves it.
    const Case cases[] = {
        {"", "test", "tesu", "The scene of the level \"tesu\""},
        {"", "test", "../x", "The scene of the level \"../x\""},
        {"test", "Basement.mesh", "Basemenu.mesh", "The basement mesh \"Basemenu.mesh\", which no resource holds"},
        {"ActorEx", "Worker", "Workex", "The actor model \"Workex\", whose mesh no resource holds"},
        {"ActorEx", "Worker", "../Wor", "The actor name \"../Wor\", which is not a plain file name"},
        {"", "ActorEx", "ActorEy", "Unable to create Actor of type ActorEy"},
    };
    // The header holds the level's name too, so the search begins at the body and finds the name
    // that the level itself reads.
    const size_t body = Block(saved, "Tarnwick", "EndTarnwick").first;
    for (const Case& c : cases) {
        // Where a name could stand in several places, the text stored just before it is searched
        // for along with it: "Worker" is taken where it directly follows "ActorEx".
        const Bytes place = Tarnwick::Fakes::Cat({*c.before ? text(c.before) : Bytes(), text(c.was)});
        const Bytes name(c.is, c.is + std::strlen(c.is));
        Bytes changed = saved;
        auto at = std::search(changed.begin() + long(body), changed.end(), place.begin(), place.end());
        ASSERT_NE(at, changed.end()) << c.was;
        // The characters are written over the tail of the place found, so the lengths and the text
        // before stay as they were. For "ActorEx" and "Worker" the place has 4 + 7 + 4 + 6 = 21
        // bytes and the six characters go in from offset 15.
        std::copy(name.begin(), name.end(), at + long(place.size() - name.size()));
        try {
            Load(changed);
            ADD_FAILURE() << c.is << " was read";
        } catch (const Tarnwick::Serializer::InvalidStream& e) {
            EXPECT_NE(e.GetText().find(c.refusal), std::string::npos) << e.GetText();
        }
    }
    Load(saved);
    // The one worker is there once: the refused loads and this last one have left no further
    // actors behind.
    EXPECT_EQ(SaveBlocks::ActorCount(GraphicsHeadless::Engine()), 1);
    // The maker lives on this function's stack, so the actor goes and the earlier maker is
    // installed again before the test ends.
    GraphicsHeadless::Engine().UnregisterAllActors();
    Build::ActorExFactory::Install(previous);
}

// The load replaces the actors, so the test keeps the walker's name, place and number of moves as
// copies and finds the new actor through the engine. The old pointers are not used after the load.
TEST_F(LevelFixture, ThePathGraphAndTheActorsWithTheirMovesAndBrainsComeBack) {
    using Build::ActorEx;
    // The worker's brain handles material, which reads his model's handling.
    ScopedSearchPaths paths;
    Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    Build::SceneActorMaker maker;
    Build::ActorExFactory::IMaker* previous = Build::ActorExFactory::GetMaker();
    Build::ActorExFactory::Install(&maker);
    Tarnwick::PathFinding::PathFinder& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
    // With 101 levels the highest index is 100, the level of the first area; the second lies on
    // level 5, so the save has to keep the levels apart.
    finder.Reset(101);
    finder.AddWalkableArea({0, 0, 100}, {20, 10, 100});
    finder.AddWalkableArea({0, 0, 5}, {4, 4, 5});
    const size_t sectors = finder.GetSectors().size();
    Tarnwick::Graphics::Engine& engine = GraphicsHeadless::Engine();
    // A hired worker's body with his brain walks; a plain game actor stands.
    auto* walker = static_cast<Build::WorkerActor*>(
        Build::ActorExFactory::Create(Build::WorkerActor::TypeName, "Man", "", true));
    auto* idle = Build::ActorExFactory::Create(ActorEx::TypeName, "Worker", "", true);
    (void)idle;
    // State 3 is set by hand so that the brain's state after the load can be told from a new
    // brain's.
    Build::BrainFactory::Create(Build::BrainWorkingClassHero::TypeName, walker)->SetState(3, false);
    walker->PlaceAt({15, 0, 25});
    // The order to walk starts a sequence that is still running when the save is made. Its count
    // is taken after this, and the load must end with the same number, neither losing moves nor
    // adding to the old ones.
    walker->MoveTo({95, 0, 55});
    named["walker"] = walker;
    const std::string walkerName = static_cast<Tarnwick::BaseActor*>(walker)->GetName();
    const Tarnwick::Graphics::Point3 feet = walker->GetPosition();
    Tarnwick::SequenceManager& sequences = Tarnwick::SequenceManager::GetInstance();
    const size_t moves = sequences.GetSequenceCount();
    const Bytes saved = Save();

    // The graph is emptied first, so the sectors counted below come from the save.
    finder.Reset(101);
    Load(saved);
    EXPECT_EQ(finder.GetSectors().size(), sectors);
    ASSERT_EQ(SaveBlocks::ActorCount(engine), 2);
    // The walker was made before the idle actor and keeps index 0; the order of the actors is thus
    // part of what comes back.
    Tarnwick::BaseActor* loaded = engine.GetActorByIndex(0);
    EXPECT_EQ(loaded->GetName(), walkerName);
    EXPECT_NEAR(loaded->GetPosition().x, feet.x, 0.01);
    EXPECT_NEAR(loaded->GetPosition().z, feet.z, 0.01);
    ASSERT_NE(loaded->GetBrain(), nullptr);
    EXPECT_EQ(loaded->GetBrain()->GetState(), 3);
    EXPECT_EQ(engine.GetActorByIndex(1)->GetBrain(), nullptr);
    // The entry in the map of names has to lead to the new actor, not to the address it held when
    // the save was made.
    EXPECT_EQ(named.at("walker"), loaded);
    EXPECT_EQ(sequences.GetSequenceCount(), moves);
    const Bytes loadedSave = Save("loaded.sav");
    Load(loadedSave);
    EXPECT_EQ(Difference(Save("again.sav"), loadedSave), "none");

    // The sequences move actors, so they are cleared before the actors are unregistered; the maker
    // goes back last.
    sequences.Clear();
    engine.UnregisterAllActors();
    finder.Clear();
    Build::ActorExFactory::Install(previous);
}

// The building in the level's save: the demo project's types traced and
// placed on the ground floor, its marks on the building scene's cells.
TEST_F(LevelFixture, TheBuildingsGridsSectorsFixedSectorsTemplatesAndRowsComeBack) {
    using BuildingConstruction::BuildingManager;
    namespace fs = std::filesystem;
    // The blueprint is looked for under the working folder, so it is copied there before the
    // building manager is used.
    fs::create_directories("Configuration/Construction");
    fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Construction/SectorBlueprint.xml",
                  "Configuration/Construction/SectorBlueprint.xml", fs::copy_options::overwrite_existing);
    ProjectManager& projects = ProjectManager::GetInstance();
    // The project manager may still hold the demo project from another test; the file is read just
    // when the project is missing.
    if (!projects.GetProjects().count("Pavilion"))
        projects.ReadProjectFile((fs::path(SOURCE_ROOT) / "Data/Projects/C01.xml").string());
    projects.SetCurrentProject(projects.GetProjects().at("Pavilion").get());
    Project& project = projects.RequireCurrentProject();
    GameSiteScene site;
    ISiteScene::Install(&site);

    BuildingManager& manager = BuildingManager::GetInstance();
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    // The ground is prepared before anything is drawn on it: the excavation gets its footprint, is
    // validated, and the first milestone is reached.
    manager.GetExcavationArea()->SetFootprint(RectZone(Rectangle(10, 10, 20, 18)));
    manager.GetExcavationArea()->SetValidated(true);
    manager.ReachMilestone(0);
    auto grid = manager.GetSectorGrid(ground);
    grid->DrawRing();
    // The hall covers x from 10 up to 16 and z from 10 up to 18. The stair core at (12, 13) falls
    // inside it and becomes a fixed sector of the hall, while the porch at (15, 8) lies outside
    // and counts as a sector of its own. That gives two sectors and one fixed sector below.
    grid->AddSectorRectangle(Rectangle(10, 10, 16, 18), project.GetSectorInfo("Hall"), false);
    grid->MoveFixedSectorPreview(GridPoint(12, 13), project.GetSectorInfo("StairCore"));
    ASSERT_TRUE(grid->PlaceFixedSector());
    grid->MoveFixedSectorPreview(GridPoint(15, 8), project.GetSectorInfo("Porch"));
    ASSERT_TRUE(grid->PlaceFixedSector());
    grid->GetSectorByIndex(0)->Commit();
    manager.SelectFloor(ground);
    manager.RegisterObject(BuildingConstruction::RegistryRow::Wall, GridPoint(10, 10), Orientations::North);
    const Bytes saved = Save();

    // The manager is deleted so that the building can come from the save alone. The reference
    // taken above is no longer valid from here on, and the checks use the new instance.
    BuildingManager::DeleteInstance();
    Load(saved);
    BuildingManager& loaded = BuildingManager::GetInstance();
    ASSERT_TRUE(loaded.HasFloor(ground));
    const auto& back = loaded.GetSectorGrids().at(ground);
    EXPECT_EQ(back->GetSectorCount(), 2); // the hall and the porch
    EXPECT_EQ(back->GetFixedSectors().size(), 1u);
    EXPECT_EQ(back->GetSectorByIndex(0)->GetFixedSectors().size(), 1u);
    // The addresses are compared: the sector has to lead to the current project's own description
    // of the hall and not to a copy of it.
    EXPECT_EQ(back->GetCellSectorInfo(GridPoint(11, 11)), &project.GetSectorInfo("Hall"));
    EXPECT_TRUE(back->IsRingDrawn());
    EXPECT_EQ(loaded.GetStackTemplates().at(ground).size(), 1u);
    EXPECT_EQ(loaded.GetRegisteredObjectFacing(ground, GridPoint(10, 10), 1), BuildingConstruction::RegistryRow::Wall);
    EXPECT_TRUE(loaded.IsMilestoneReached(0));
    // The marks are the building scene's cells, saved with it.
    Lego* mark = GameScene::GetInstance().FindPartitionNode(GridPosition(18, ground, 14), RoomLayer::Blueprint);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->FindComponent(LegoKind::BlockMark_SectorEmpty));
    // As the level's own save: the camera's pose is not read back.
    const Bytes loadedSave = Save("loaded.sav");
    Load(loadedSave);
    EXPECT_EQ(Difference(Save("again.sav"), loadedSave), "none");

    BuildingManager::DeleteInstance();
    ISiteScene::Install(nullptr);
    ProjectManager::DestroyInstance();
}

// The floors' work and needs, the milestones and the site's credits and
// circles in the level's save, at their steps.
TEST_F(LevelFixture, TheFloorsWorkAndNeedsTheMilestonesAndTheSitesCreditsComeBack) {
    using BuildingConstruction::BuildingManager;
    GameSiteScene site;
    ISiteScene::Install(&site);
    BuildingSite own;
    buildingSite = &own;
    ISiteBuyable office;
    // The first and the last of the nine gains differ from zero and from each other, so a shifted
    // or shortened list would show in the two credits read back.
    office.GetGain() = {2, 0, 0, 0, 0, 0, 0, 0, 1};
    own.AddFacilityCredits(office);
    own.AddExclusionRadius(GridPosition(12, 5, 30), 15);

    BuildingManager& manager = BuildingManager::GetInstance();
    // The floors have to exist before work and needs can be put on them.
    manager.InitializeFloors();
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    // Of 40 units planned at step 2 ten are done, so the floor is still at step 2 when it comes
    // back.
    manager.AddPlannedWork(ground, 2, 40);
    manager.AddDoneWork(ground, 2, 10);
    manager.AddMaterialNeed(ground, MaterialNeed(INeed::Point(105, 0, 105), NeedStates::MustOrder, 4, 12));
    manager.UpdateWorkerNeed(ground,
                             std::make_shared<WorkerNeed>(INeed::Point(105, 0, 105), NeedStates::AtWrongFloor, 1));
    manager.ReachMilestone(1);
    const Bytes saved = Save();

    BuildingManager::DeleteInstance();
    // A second, empty site takes the load, so what it holds afterwards cannot be left over from
    // the first.
    BuildingSite read;
    buildingSite = &read;
    Load(saved);
    BuildingManager& loaded = BuildingManager::GetInstance();
    const auto state = loaded.GetFloorState(ground);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->GetStep(), 2);
    EXPECT_EQ(state->GetPlannedWork(2), 40);
    EXPECT_EQ(state->GetDoneWork(2), 10);
    // This counts needs and not pieces: the one need for material 4 asks for 12 of it.
    EXPECT_EQ(state->GetMaterialNeeds().Count(NeedStates::MustOrder, 4), 1);
    EXPECT_EQ(state->GetWorkerNeeds().GetWorstState(), NeedStates::AtWrongFloor);
    EXPECT_TRUE(loaded.IsMilestoneReached(1));
    EXPECT_EQ(read.GetFacilityCredit(0), 2);
    EXPECT_EQ(read.GetFacilityCredit(8), 1);
    ASSERT_EQ(read.GetExclusionRadii().size(), 1u);
    EXPECT_EQ(read.GetExclusionRadii()[0].z, 30);
    // As the level's own save: the camera's pose is not read back.
    const Bytes loadedSave = Save("loaded.sav");
    Load(loadedSave);
    EXPECT_EQ(Difference(Save("again.sav"), loadedSave), "none");

    // Both sites are locals, so the fixture's pointer is cleared before they go.
    buildingSite = nullptr;
    BuildingManager::DeleteInstance();
    ISiteScene::Install(nullptr);
}

// The landscaping laid out on the site and the decorated flag in the level's
// save: a garden of the demo's catalogue comes back and the site, once
// decorated, is not decorated again.
TEST_F(LevelFixture, TheLandscapingAndTheDecoratedFlagComeBack) {
    GameSiteScene site;
    ISiteScene::Install(&site);
    // The lookups are copied whole, so that the assignment at the end undoes both functions set
    // below.
    const ReferenceLookups lookups = ReferenceLookups::Get();
    // Writing turns a landscaping type into its name and reading turns the name back into the
    // type; both directions have to use the same catalogue.
    ReferenceLookups::Get().landscapingName = [](const LandscapingInfo& type) { return type.GetName(); };
    ReferenceLookups::Get().landscapingType = [](const std::string& name) -> const LandscapingInfo* {
        // The factory keeps ownership; the reader gets a bare pointer that holds as long as the
        // factory does.
        return LandscapingFactory::GetInstance().GetType(name).get();
    };
    // The old factory is dropped first, so that the demo's catalogue is the one in use.
    LandscapingFactory::DestroyInstance();
    LandscapingFactory::GetInstance().Read(SOURCE_ROOT "/Data/Configuration/Landscaping.xml");
    {
        // The sites and decorations live in a block of their own, so they are gone before the
        // factory with the types is destroyed.
        BuildingSite own;
        buildingSite = &own;
        own.AddLandscapingArea("Garden", RectZone(Rectangle(2, 2, 5, 4)));
        DecorableManager decorations("none.xml");
        // The flag is set on the first manager alone; the second starts undecorated and must learn
        // it from the save.
        decorations.DecorateAll();
        decorableManager = &decorations;
        const Bytes saved = Save();

        BuildingSite read;
        DecorableManager readDecorations("none.xml");
        buildingSite = &read;
        decorableManager = &readDecorations;
        Load(saved);
        // The garden runs from 2 up to 5 and from 2 up to 4, so it covers 3 by 2 = 6 blocks.
        EXPECT_EQ(read.CountLandscaping(*LandscapingFactory::GetInstance().GetType("Garden")), 6);
        EXPECT_TRUE(readDecorations.IsDecorated());
        const Bytes loadedSave = Save("loaded.sav");
        Load(loadedSave);
        EXPECT_EQ(Difference(Save("again.sav"), loadedSave), "none");
        buildingSite = nullptr;
        decorableManager = nullptr;
    }
    LandscapingFactory::DestroyInstance();
    ReferenceLookups::Get() = lookups;
    BuildingConstruction::BuildingManager::DeleteInstance();
    ISiteScene::Install(nullptr);
}

// The jobs of the building in the level's save: a hall traced on the ground
// floor of the demo project and validated, its jobs in the task master; the
// save read back into the level and written again gives the same bytes.
TEST_F(LevelFixture, TheJobsOfTheBuildingComeBackInTheLevelsSaveByteForByte) {
    using BuildingConstruction::BuildingManager;
    namespace fs = std::filesystem;
    fs::create_directories("Configuration/Construction");
    fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Construction/SectorBlueprint.xml",
                  "Configuration/Construction/SectorBlueprint.xml", fs::copy_options::overwrite_existing);
    ProjectManager& projects = ProjectManager::GetInstance();
    if (!projects.GetProjects().count("Pavilion"))
        projects.ReadProjectFile((fs::path(SOURCE_ROOT) / "Data/Projects/C01.xml").string());
    projects.SetCurrentProject(projects.GetProjects().at("Pavilion").get());
    GameSiteScene site;
    ISiteScene::Install(&site);
    TaskMaster master;
    taskMaster = &master;
    GameArchitectServices services(&master);
    const std::string data = std::string(SOURCE_ROOT) + "/Data/Configuration/Construction/";
    // This architect hides the fixture's member of the same name. The building works with this
    // one, while Parts goes on saving the member.
    Architect architect(services,
                        {data + "FinishingsMaterials.xml", data + "RulesAndChoices.xml", data + "KeyFactors.xml"});
    // Jobs refer to sectors, which the save can hold only as keys. Both functions ask for the
    // manager at the time of the call, so they hold no address of an instance that might be
    // replaced.
    ReferenceLookups& lookups = ReferenceLookups::Get();
    lookups.sectorKey = [](const Sector& sector) { return BuildingManager::GetInstance().GetSectorKey(sector); };
    lookups.sectorByKey = [](uint32_t key) { return BuildingManager::GetInstance().GetSectorByKey(key); };

    BuildingManager& manager = BuildingManager::GetInstance();
    // The architect is set before the hall is validated, since validation is what brings the jobs
    // into being.
    manager.SetArchitect(&architect);
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    manager.GetExcavationArea()->SetFootprint(RectZone(Rectangle(10, 10, 20, 18)));
    manager.GetExcavationArea()->SetValidated(true);
    manager.ReachMilestone(0);
    auto grid = manager.GetSectorGrid(ground);
    grid->AddSectorRectangle(Rectangle(10, 10, 16, 18), projects.RequireCurrentProject().GetSectorInfo("Hall"), false);
    // Validating the grid makes the hall's three jobs; the schemas checked below show that the
    // first has something to build from.
    grid->Validate();
    ASSERT_EQ(master.GetJobs().size(), 3u);
    ASSERT_FALSE(master.GetJobs().front()->GetSchemas().empty());
    const Bytes saved = Save();

    // The task master is emptied and the building is left standing, so the jobs have to come from
    // the save and find their sectors in the building it brings.
    master.Reset();
    Load(saved);
    ASSERT_EQ(master.GetJobs().size(), 3u);
    const Job& hall = *master.GetJobs().front();
    EXPECT_EQ(hall.GetMetaJob().name, "Hall");
    EXPECT_EQ(hall.GetSectorUnion().size(), 1u);
    // The addresses have to match: the job works on the very sector in the grid, and a copy would
    // not follow later changes to it.
    EXPECT_EQ(hall.GetSectorUnion().front(), BuildingManager::GetInstance().GetSectorGrid(ground)->GetSectorByIndex(0));
    // As the level's own save: the camera's pose is not read back.
    const Bytes loaded = Save("loaded.sav");
    Load(loaded);
    EXPECT_EQ(Difference(Save("again.sav"), loaded), "none");

    // The jobs go before the building whose sectors they hold, and the building gives up its
    // architect before that local is destroyed.
    master.Reset();
    lookups.sectorKey = nullptr;
    lookups.sectorByKey = nullptr;
    BuildingManager::GetInstance().SetArchitect(nullptr);
    BuildingManager::DeleteInstance();
    ISiteScene::Install(nullptr);
    ProjectManager::DestroyInstance();
    taskMaster = nullptr;
}

TEST_F(LevelFixture, TheDemosWorkforceComesBackInTheLevelsSaveByteForByte) {
    // The hires come with the scene's bodies, as in the game, whose brains
    // handle material, which reads their models' handling: the crews name
    // their members by their actors.
    ScopedSearchPaths paths;
    Tarnwick::Stream::AddSearchDirectory(std::string(SOURCE_ROOT) + "/Data");
    // The members are set up before the constructor's body runs, so the earlier maker is read
    // before this one is installed. The object is declared before the workforce and so goes after
    // it, taking the moves, then the bodies, then the maker.
    struct Bodies {
        Build::SceneActorMaker maker;
        Build::ActorExFactory::IMaker* previous = Build::ActorExFactory::GetMaker();
        Bodies() { Build::ActorExFactory::Install(&maker); }
        ~Bodies() {
            Tarnwick::SequenceManager::GetInstance().Clear();
            GraphicsHeadless::Engine().UnregisterAllActors();
            Build::ActorExFactory::Install(previous);
        }
    } bodies;
    const std::string data = std::string(SOURCE_ROOT) + "/Data/Configuration/";
    ScopedTexts texts;
    texts->Load(std::string(SOURCE_ROOT) + "/1033/Data/Text/locatedTexts.xml");
    // The budget's warnings read the advisors' messages.
    std::filesystem::create_directories("Configuration");
    std::filesystem::copy_file(data + "InfoMessages.xml", "Configuration/InfoMessages.xml",
                               std::filesystem::copy_options::overwrite_existing);
    HumanResource workers(data + "Worker.xml");
    CrewManagement company(data + "CrewIcon.xml");
    // The workforce and the crews have to know each other, and the crews have to exist, before a
    // hire can be assigned to one.
    workers.SetCrewManagement(&company);
    company.CreateInitialCrews();
    // The hires are paid from a budget that can afford them, whether or not a
    // project that refuses debts is current.
    Budget::GetInstance().SetMoney(1000000);
    std::vector<std::string> names;
    // The names are copied out first, so that the loop which hires does not walk the list of
    // candidates while hiring changes the workforce.
    for (const auto& record : workers.GetCandidates()) names.push_back(record->GetFullName());
    for (const std::string& name : names) company.AssignToCrew(workers.Hire(name), 1);
    ASSERT_EQ(workers.GetEmployed().size(), 16u);
    BonusCatalog::GetInstance().Read(data + "BonusModel.xml");
    AdvisorManager hired;
    hired.SetCrewManagement(&company);
    hired.Load(data + "Advisors.xml");
    // (A hired advisor's cash gain is granted again by each load: the budget would differ.)
    humanResource = &workers;
    crews = &company;
    advisors = &hired;

    const Bytes saved = Save();
    // One worker leaves, one crew is dissolved and one advisor is hired after the save. The load
    // must undo all three: 16 members in crew 1, five crews and that advisor not hired.
    workers.Dismiss(workers.GetEmployed().front()->GetFullName());
    company.DeleteCrew(3);
    hired.HireAdvisor(hired.GetAdvisor(0, 1));
    Load(saved);
    EXPECT_EQ(company.GetCrewCount(), 5);
    EXPECT_EQ(company.GetCrew(1).GetMembers().size(), 16u);
    EXPECT_EQ(company.GetFreeIconCount(), 0u);
    EXPECT_FALSE(hired.GetAdvisor(0, 1).IsHired());
    EXPECT_TRUE(hired.GetDefaultAdvisor(0).IsHired());
    EXPECT_EQ(BonusCatalog::GetInstance().GetModels().size(), 3u);
    // As in the level's own test, the camera's floor settles after a first load.
    const Bytes loaded = Save("loaded.sav");
    Load(loaded);
    EXPECT_EQ(Difference(Save("again.sav"), loaded), "none");

    // The advisors stop before the catalogue and the messages are taken away.
    hired.Deactivate();
    BonusCatalog::DeleteInstance();
    InfoMessageManager::DestroyInstance();
    std::filesystem::remove("Configuration/InfoMessages.xml");
    humanResource = nullptr;
    crews = nullptr;
    advisors = nullptr;
}

// The scouring, special-area and crane modes' blocks at the modes' step,
// written again byte for byte once read back.
TEST_F(LevelFixture, ThePlacementModesComeBackInTheLevelsSave) {
    // Other tests make the models' folder themselves.
    struct ModelFolder {
        // Both questions are asked before the constructor makes the folders, so the destructor can
        // tell what it found and remove just what was added.
        bool hadModels = std::filesystem::exists("Data/Models");
        bool hadActors = std::filesystem::exists("Data/Models/Actors");
        ModelFolder() { std::filesystem::create_directories("Data/Models/Actors"); }
        ~ModelFolder() {
            std::error_code ignored;
            std::filesystem::remove("Data/Models/Actors/SavedCrane.xml", ignored);
            if (!hadActors) std::filesystem::remove_all("Data/Models/Actors", ignored);
            if (!hadModels) std::filesystem::remove_all("Data/Models", ignored);
        }
    } folder;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when the crane's radius of 20 is read from it.
    std::ofstream("Data/Models/Actors/SavedCrane.xml") << R"(<MODEL><PART radius="20"/></MODEL>)";
    dir.Write("SpecialArea.xml", R"(<SPECIAL_AREAS>
      <SPECIAL_AREA type="vehicle" legoSubType="SPECIAL_AREA_VEHICLE" legoComponentType="" text="_2302"/>
    </SPECIAL_AREAS>)");
    SpecialAreaCatalog catalogue;
    catalogue.Load(dir.File("SpecialArea.xml"));
    // One Serialize serves for saving and for loading, as the serializer's mode decides the
    // direction. The order of the three modes is therefore the order of their blocks in the save.
    struct Modes {
        explicit Modes(const SpecialAreaCatalog& catalogue) { special.SetCatalogue(&catalogue); }
        InputManagerModeScouring scouring;
        InputManagerModeSpecialArea special;
        InputManagerModePlaceCrane crane;
        void Serialize(GameSerializer& s) {
            scouring.Serialize(s);
            special.Serialize(s);
            crane.Serialize(s);
        }
    };
    // The modes are held by pointer so that they can be destroyed half way through the test.
    auto saved = std::make_unique<Modes>(catalogue);
    saved->scouring.SetScouring("vertical", 1, 1);
    saved->special.SetAreaType(2);
    // The rectangle runs from 3 up to 6 and from 4 up to 8, so it has 3 by 4 = 12 blocks, the area
    // expected after the load.
    saved->special.GetCurrentArea()->GetZone().AddRectangle(Rectangle(3, 4, 6, 8));
    saved->crane.SetCrane("SavedCrane", "Tower", 4);
    saved->crane.SetFloor(5);
    inputModes = [&](GameSerializer& s) { saved->Serialize(s); };
    const Bytes first = Save();

    Modes loaded(catalogue);
    // The step is pointed at the second set before the load, so the values are read into modes
    // that have had none of the settings above.
    inputModes = [&](GameSerializer& s) { loaded.Serialize(s); };
    Load(first);
    EXPECT_EQ(loaded.scouring.GetTool(), 1);
    EXPECT_EQ(loaded.scouring.GetForbiddenZone().GetArea(), saved->scouring.GetForbiddenZone().GetArea());
    ASSERT_TRUE(loaded.special.GetCurrentArea());
    EXPECT_EQ(loaded.special.GetCurrentArea()->GetZone().GetArea(), 12);
    EXPECT_EQ(loaded.crane.GetRadius(), 20);
    EXPECT_EQ(loaded.crane.GetCraneName(), "Tower");
    EXPECT_EQ(loaded.crane.GetPanelValue(), 4);
    ASSERT_TRUE(loaded.crane.GetItem());
    EXPECT_EQ(loaded.crane.GetItem()->GetCentre(), saved->crane.GetItem()->GetCentre());
    // After the last comparison the first set goes, and the remaining saves depend on the loaded
    // modes alone.
    saved.reset();
    // As the level's own test: the camera's floor moved once leaves a rounding.
    const Bytes written = Save("loaded.sav");
    Load(written);
    EXPECT_EQ(Difference(Save("again.sav"), written), "none");
    // The closing mark of the last of the three modes shows that the step did write its blocks;
    // without it two saves that both lack them would also be equal.
    const Bytes mark = Tarnwick::Fakes::Hash("EndInputManagerModePlaceCrane");
    EXPECT_NE(std::search(first.begin(), first.end(), mark.begin(), mark.end()), first.end());
}

// The demo's facilities installed on the site and a storehouse waiting in
// the facility placement: each comes back installed (the plant with its
// batches), subscribed once, and the save is written again byte for byte.
TEST_F(LevelFixture, TheSitesFacilitiesAndTheFacilityPlacementComeBack) {
    using BuildingConstruction::BuildingManager;
    GameSiteScene site;
    ISiteScene::Install(&site);
    FacilityCatalog::SetInstance(
        std::make_unique<FacilityCatalog>(std::string(SOURCE_ROOT) + "/Data/Configuration/Facility.xml"));
    BuildingManager::GetInstance().GetExcavationArea()->SetFootprint(RectZone(Rectangle(20, 20, 30, 30)));
    BuildingSite own;
    buildingSite = &own;
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    // The table serves for placing the facilities and again for checking them, so it also fixes
    // the order in which they have to come back.
    const std::pair<int32_t, GridPosition> placed[] = {{Facility::Storehouse, GridPosition(5, ground, 5)},
                                                       {Facility::WaterPump, GridPosition(18, ground, 25)},
                                                       {Facility::ConcretePlant, GridPosition(8, ground, 35)},
                                                       {Facility::Office, GridPosition(35, ground, 5)}};
    for (const auto& [type, centre] : placed) {
        std::shared_ptr<Facility> facility = FacilityCatalog::GetInstance().CreateFacility(type);
        facility->SetPositionRaw(centre);
        // A facility is installed after it has its position, and the site lists it from then on.
        facility->Install();
    }
    own.SetProductionLevel(Facility::ConcretePlant, Logistics::GetMaterialTypeFromString("Concrete"), 0.75f);
    InputManagerModePlaceFacility mode;
    mode.SetFloor(ground);
    mode.SetFacility(Facility::Storehouse);
    inputModes = [&](GameSerializer& s) { mode.Serialize(s); };
    const Bytes saved = Save();

    // The first facilities are uninstalled before the load, so they do not go on acting beside
    // those read from the save.
    for (const auto& facility : own.GetFacilities()) facility->Uninstall();
    BuildingSite read;
    buildingSite = &read;
    InputManagerModePlaceFacility loadedMode;
    inputModes = [&](GameSerializer& s) { loadedMode.Serialize(s); };
    Load(saved);
    ASSERT_EQ(read.GetFacilities().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Facility& facility = *read.GetFacility(i);
        EXPECT_EQ(facility.GetType(), placed[i].first);
        EXPECT_EQ(facility.GetCentre(), placed[i].second);
        EXPECT_TRUE(facility.IsInstalled());
        const auto& subscribers = Tarnwick::Messenger::GetInstance().GetSubscribers();
        // Exactly one subscription is right: without one the facility would miss its messages, and
        // with two it would handle each of them twice.
        EXPECT_EQ(std::count(subscribers.begin(), subscribers.end(), static_cast<const Tarnwick::IReceiver*>(&facility)), 1)
            << i;
    }
    // Index 2 is the concrete plant in the table above, so the cast to a work facility holds; its
    // queue has the three batches.
    EXPECT_EQ(std::static_pointer_cast<WorkFacility>(read.GetFacility(2))->GetQueue().size(), 3u);
    EXPECT_EQ(read.GetFacilityCredit(4), own.GetFacilityCredit(4));
    ASSERT_TRUE(loadedMode.GetItem());
    EXPECT_EQ(loadedMode.GetFacilityType(), Facility::Storehouse);
    const Bytes loaded = Save("loaded.sav");
    Load(loaded);
    EXPECT_EQ(Difference(Save("again.sav"), loaded), "none");

    // The loaded facilities are uninstalled while their site still exists; the site and the mode
    // are locals, so the fixture lets go of both before the end.
    for (const auto& facility : read.GetFacilities()) facility->Uninstall();
    // The storehouses' spare tools leave the game with their brains.
    GraphicsHeadless::Engine().UnregisterAllActors();
    buildingSite = nullptr;
    inputModes = nullptr;
    FacilityCatalog::DeleteInstance();
    BuildingManager::DeleteInstance();
    ISiteScene::Install(nullptr);
}

// The excavation in the level's save, as the building manager's copy and as
// the game's own: its bands, linking, ring and well count come back, and two
// copies that disagree are a damaged save.
TEST_F(LevelFixture, TheExcavationWithItsBandsLinkingRingAndCountsComesBack) {
    using BuildingConstruction::BuildingManager;
    namespace fs = std::filesystem;
    fs::create_directories("Configuration/Construction");
    fs::copy_file(fs::path(SOURCE_ROOT) / "Data/Configuration/Construction/SectorBlueprint.xml",
                  "Configuration/Construction/SectorBlueprint.xml", fs::copy_options::overwrite_existing);
    GameSiteScene site;
    ISiteScene::Install(&site);
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    BuildingManager& manager = BuildingManager::GetInstance();
    ExcavationArea& area = *manager.GetExcavationArea();
    // Three floors deep reaches the level's ground water.
    area.SetKind("talus");
    // The site's ground water lies at depth 3 too, so this depth is what calls for wells.
    area.SetDepth(3);
    area.AddFootprintRects(RectZone(Rectangle(10, 10, 16, 16)));
    // The linking is 3 wide and 10 long with its centre at (13, 5). Half of each, rounded down, is
    // taken off the centre, which gives the footprint from (12, 0) up to (15, 10) that is checked
    // after the load.
    auto linking = std::make_shared<ExternalLinking>(1, int16_t(3));
    linking->Resize(GridPoint(3, 10), false);
    linking->SetPositionRaw(GridPosition(13, ground, 5));
    manager.AddExternalLinking(linking);
    // The excavation is validated once the linking is in place, so that the slope, its linked part
    // and the ring of wells are worked out with it.
    area.Validate();
    const GridPosition well(5, ground, 12);
    // One well is set in the ring, so the wells remaining have to be one fewer than the ring's
    // blocks, and the excavation is still waiting for the rest.
    area.OnWellChanged(well, true);
    const int32_t slope = area.GetSlopeZone().GetArea(), ring = area.GetWellsRing().GetArea();
    const int32_t linked = area.GetLinkedSlopePart().GetArea();
    // A ring without blocks would make the comparisons of the wells below say nothing.
    ASSERT_GT(ring, 0);
    const Bytes saved = Save();

    BuildingManager::DeleteInstance();
    Load(saved);
    const ExcavationArea& read = *BuildingManager::GetInstance().GetExcavationArea();
    EXPECT_EQ(read.GetDepth(), 3);
    EXPECT_EQ(read.GetFootprint().GetArea(), 36);
    EXPECT_EQ(read.GetSlopeZone().GetArea(), slope);
    EXPECT_EQ(read.GetLinkedSlopePart().GetArea(), linked);
    EXPECT_EQ(read.GetWellsRing().GetArea(), ring);
    EXPECT_EQ(read.GetWellsRemaining().GetArea(), ring - 1);
    EXPECT_EQ(read.GetWellCount(well), 1);
    EXPECT_TRUE(read.IsValidated() && read.AreWellsPending());
    ASSERT_EQ(read.GetLinkings().size(), 1u);
    // The excavation and the manager have to share one linking after the load; two equal ones
    // would drift apart at the next change.
    EXPECT_EQ(read.GetLinkings()[0], BuildingManager::GetInstance().GetExternalLinkingAt(0));
    EXPECT_EQ(read.GetLinkings()[0]->GetFootprint(), Rectangle(12, 0, 15, 10));

    // The game's copy (the second) one floor shallower than the manager's.
    const Bytes mark = Tarnwick::Fakes::Hash("ExcavationArea");
    auto at = std::search(saved.begin(), saved.end(), mark.begin(), mark.end());
    // The search above stops at the first place of the mark and the two passes here go on to the
    // third. Each pass starts four bytes further, past the mark just found, or it would find the
    // same one again.
    for (int copy = 0; copy < 2 && at != saved.end(); ++copy) at = std::search(at + 4, saved.end(), mark.begin(), mark.end());
    ASSERT_NE(at, saved.end());
    Bytes unlike = saved;
    // The byte lies 17 past the start of the mark and holds the depth, which goes from 3 to 2. The
    // layout stays whole, so it is the disagreement between the copies that has to be refused.
    unlike[size_t(at - saved.begin()) + 17] = 2;
    EXPECT_ANY_THROW(Load(unlike));
    BuildingManager::DeleteInstance();
    ISiteScene::Install(nullptr);
}
