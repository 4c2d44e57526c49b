/*
 * Reads project files and saves through the project manager and checks the sector types,
 * connexions, aliases and counters that come out. Small helpers build save bytes by hand, joining
 * lengths, numbers and hashed marks in the order the reader expects, and Read hands them to
 * Serialize of a project or of the manager. Most tests start from the same two projects, so Hall
 * stands at place 0 of Tower and Flat at place 1, with aliases after them. A World makes the
 * project singletons afresh and clears them when it goes, so in the round trip the saved bytes
 * alone carry state from the first world to the second.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorInfo.h"
#include "LogReader.h"
#include "Mechanics/Projects/NoSectorInfoWithThisName.h"
#include "Mechanics/Projects/ProjectDataError.h"
#include "Mechanics/Projects/SectorInfoAlias.h"
#include "ProjectsTestSupport.h"
#include "SaveBytes.h"
#include "Tools/ZobrelError.h"

using namespace Build;
using namespace ProjectsTest;
using Tarnwick::Fakes::Bytes;
using Tarnwick::Fakes::Cat;
using Tarnwick::Fakes::Hash;
using Tarnwick::Fakes::Le32;

namespace {

// Two types, the second after its bounds, and their connexions, after a
// QUALITY whose ecology key factor weighs the types' ecology weights.
const char* const Sectors = R"(
  <QUALITY ecology_variable="lighting" nature="2"/>
  <SECTOR name="Hall" category="SectorPublic" text="_9106" weight_quality_ecology="4"/>
  <SECTOR name="Flat" category="SectorHome"/>
  <SURFACE min="9" max="80"/><THICKNESS min="3"/><FACTORS energy="2.5"/>
  <CONNECTION sector_a="Hall" sector_b="Flat" type="door" mandatory="true"/>
  <CONNECTION sector_a="Flat" type="window"/>)";

// Tower has the two types and Other has none, which lets a test see that types stay with their own
// project. The file numbers give the read order Tower, Other, while the order by name is Other,
// Tower.
World::Files TowerFiles() {
    return {{"Projects/C01.xml", ProjectFile("Tower", Sectors)}, {"Projects/C02.xml", ProjectFile("Other")}};
}

// Low byte first: -2 becomes FE FF. The cast to unsigned comes before the shift, so no negative
// number is shifted.
Bytes Le16(int16_t v) { return {uint8_t(v), uint8_t(uint16_t(v) >> 8)}; }
// The length goes first and no zero ends the text, so an empty string is a length of 0 and nothing
// else.
Bytes Str(const std::string& s) { return Cat({Le32(uint32_t(s.size())), Bytes(s.begin(), s.end())}); }
// Unlike Str, the length counts the closing zero, which is written too: an empty text has length 1
// and one zero byte between the two marks.
Bytes CeguiString(const std::string& s) {
    return Cat(
        {Hash("CEGUIString"), Le32(uint32_t(s.size() + 1)), Bytes(s.begin(), s.end()), {0}, Hash("EndCEGUIString")});
}
// Nine floats of 4 bytes make the 36, copied as they lie in memory, so their byte order is the
// machine's own. Floats({}) gives nine zeros.
Bytes Floats(const std::array<float, 9>& values) {
    Bytes bytes(36);
    std::memcpy(bytes.data(), values.data(), 36);
    return bytes;
}
// The marks are passed in because vectors, maps and lists each have their own pair; only the count
// of 0 stands between them.
Bytes EmptyCollection(const char* begin, const char* end) { return Cat({Hash(begin), Le32(0), Hash(end)}); }

// A sector-type record of the older layout, with what it is read for.
Bytes OlderRecord(const std::string& name, const std::string& text, uint32_t target, int16_t total,
                  std::pair<int32_t, int16_t> kind, const std::array<float, 9>& scores) {
    // The arguments land in the fields the tests look at, and the other numbers are filler. The
    // total is the sixth of seven 16-bit numbers, with other values around it, and the scores are
    // the second block of floats, after a block of nines, so a reader that is one field off gives
    // a wrong number. The map has one entry, floor to count: {2, 3} is three sectors on floor 2.
    return Cat({Hash("SectorInfo"),
                Str(name),
                Str("x"),
                CeguiString(text),
                Str(""),
                Str(""),
                Str(""),
                Le32(7),
                Le32(8),
                Str(""),
                Hash("SectorInfo"),
                Le32(target),
                Hash("SectorInfo"),
                {1},
                Le16(1),
                Le16(2),
                Le16(3),
                Le16(4),
                Le16(5),
                Le16(total),
                Le16(7),
                Hash("MapCollection"),
                Le32(1),
                Le32(uint32_t(kind.first)),
                Le16(kind.second),
                Hash("EndMapCollection"),
                Le32(9),
                Floats({9, 9, 9, 9, 9, 9, 9, 9, 9}),
                Floats(scores),
                Le32(0),
                Le32(0),
                EmptyCollection("VectorCollection", "EndVectorCollection"),
                EmptyCollection("MapCollection", "EndMapCollection"),
                Le16(0),
                Le16(0),
                {0, 0, 0, 0, 0, 0, 0},
                Le32(0),
                EmptyCollection("VectorCollection", "EndVectorCollection"),
                EmptyCollection("VectorCollection", "EndVectorCollection"),
                {0, 0},
                Hash("EndSectorInfo")});
}

} // namespace

TEST(ProjectSectorTypeTest, TheProjectFileGivesItsTypesAndConnexions) {
    World world(TowerFiles());
    const Project& tower = world.Projects().GetProject("Tower");
    // Stops the test here if the count is wrong, before the types are looked up by name.
    ASSERT_EQ(tower.GetSectorInfos().size(), 2u);
    const ISectorInfo& hall = tower.GetSectorInfo("Hall");
    const ISectorInfo& flat = tower.GetSectorInfo("Flat");
    // Places count from 0 in the order of the SECTOR elements, so Hall is 0 and Flat is 1.
    EXPECT_EQ(tower.GetSectorInfoIndex(flat), 1);
    // The QUALITY element names "lighting", which is key factor 7, so Hall's
    // weight_quality_ecology of 4 is found under 7.
    EXPECT_EQ(hall.GetDefinition().GetQualityWeight(7), 4); // the project's ecology key factor
    // SURFACE and THICKNESS belong to the last SECTOR before them, here Flat.
    EXPECT_EQ(flat.GetDefinition().minArea, 9);
    EXPECT_EQ(flat.GetDefinition().maxArea, 80);
    EXPECT_EQ(flat.GetDefinition().minThickness, 3);
    // Hall has no SURFACE after it, so its upper bound stays at -1 and does not take Flat's 80.
    EXPECT_EQ(hall.GetDefinition().maxArea, -1);
    ASSERT_EQ(tower.GetConnexions().size(), 2u);
    EXPECT_EQ(&tower.GetConnexions()[0]->GetSectorA(), &hall);
    // This end is a pointer and sector A a reference: the second CONNECTION of the file names no
    // sector_b.
    EXPECT_EQ(tower.GetConnexions()[0]->GetSectorB(), &flat);
    EXPECT_EQ(&tower.GetConnexions()[0]->GetProject(), &tower);
    std::list<const SectorConnexion*> ofFlat;
    // Flat is sector B of the first connexion and sector A of the second. Both ends are looked at,
    // which gives 2.
    tower.GetConnexions(flat, ofFlat);
    EXPECT_EQ(ofFlat.size(), 2u);
    EXPECT_TRUE(world.Projects().GetProject("Other").GetSectorInfos().empty());
}

TEST(ProjectSectorTypeTest, SectorElementsOutOfPlaceAreRefused) {
    // The rules of order: a SECTOR needs a PROJECT before it, SURFACE and FACTORS need a SECTOR,
    // and a CONNECTION may name only types of its project, which B is not.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<P><SECTOR name="A" category="SectorHome"/><PROJECT name="Q"/></P>)", "SECTOR comes before PROJECT"},
        {R"(<P><PROJECT name="Q"/><SURFACE min="1"/><SECTOR name="A" category="SectorHome"/></P>)",
         "SURFACE node without a SECTOR node before it in project Q"},
        {R"(<P><PROJECT name="Q"/><FACTORS energy="1"/></P>)", "FACTORS node without a SECTOR node"},
        {R"(<P><PROJECT name="Q"/><SECTOR name="A" category="SectorHome"/><CONNECTION sector_a="B"/></P>)",
         "Unable to convert XML token where value is B"},
    };
    for (const auto& [file, logged] : cases) {
        // Building the world only writes the file. It is read when Projects() first makes the
        // manager, so the error is expected there.
        World world(World::Files{{"Projects/C01.xml", file}});
        EXPECT_THROW(world.Projects(), Tarnwick::ZobrelError) << file;
        // The four faults throw the same class, so the logged text is what tells them apart.
        EXPECT_NE(ReadLog().find(logged), std::string::npos) << logged;
    }
}

TEST(ProjectSectorTypeTest, AliasesStandForTheirTypeAndGoAtTheLevelsStart) {
    World world(TowerFiles());
    Project& tower = world.Projects().GetProject("Tower");
    // The cast is unchecked. It holds because Flat comes from a SECTOR element; an entry made as
    // an alias must not be cast this way.
    SectorInfo& flat = static_cast<SectorInfo&>(tower.GetSectorInfo("Flat"));
    ISectorInfo& mine = tower.CreateAliasSectorInfo(flat, "Mine");
    ISectorInfo& ofMine = tower.CreateAliasSectorInfo(mine, "Mine again"); // an alias of an alias
    EXPECT_TRUE(ofMine.IsAlias());
    // An alias of an alias points straight at the type, so ofMine does not depend on mine, which
    // is taken out below.
    EXPECT_EQ(&ofMine.GetTarget(), &flat);
    // Without a display name an alias shows the common text 419, not its own name.
    EXPECT_STREQ(ofMine.GetText().GetUtf8(), "Custom room");
    EXPECT_EQ(&ofMine.GetDefinition(), &flat.GetDefinition());
    EXPECT_EQ(tower.GetSectorInfoIndex(ofMine), 3);
    // The arguments are the floor and the change. An alias has no counters of its own: one sector
    // through mine and one through flat make 2 on floor 2, seen from either entry.
    tower.ChangeSectorCount(mine, 2, 1);
    tower.ChangeSectorCount(flat, 2, 1);
    EXPECT_EQ(flat.GetCount(2), 2);
    EXPECT_EQ(ofMine.GetCounts().total, 2);
    // The target must be an entry of this project; a type made on the side is refused.
    EXPECT_THROW(tower.CreateAliasSectorInfo(SectorInfo("Nowhere", SectorDefinition()), "x"), NoSectorInfoWithThisName);

    // The entry is handed to the caller. Holding it in removed keeps the reference mine valid for
    // the second call, which finds nothing to take out and returns null.
    std::unique_ptr<ISectorInfo> removed = tower.RemoveSectorInfo(mine);
    EXPECT_EQ(removed.get(), &mine);
    EXPECT_EQ(tower.RemoveSectorInfo(mine), nullptr);
    EXPECT_EQ(tower.GetSectorInfos().size(), 3u);

    // Aliases go and types stay where they are with empty counters, so flat can still be used
    // after this and ofMine cannot.
    tower.ResetSectorInfos();
    EXPECT_EQ(tower.GetSectorInfos().size(), 2u);
    EXPECT_EQ(flat.GetCounts().total, 0);
    EXPECT_TRUE(flat.GetCounts().byFloor.empty());
}

TEST(ProjectSaveTest, TheNewFormRoundTripsAliasesCountersAndTheManagersState) {
    // Declared outside the block so that the bytes outlive the first world. That world has to be
    // gone before the second is made, because its destructor resets the singletons and deletes the
    // project folder.
    Bytes saved;
    {
        World world(TowerFiles());
        ProjectManager& manager = world.Projects();
        manager.SetCurrentProject("Tower");
        Project& tower = manager.GetProject("Tower");
        ISectorInfo& flat = tower.GetSectorInfo("Flat");
        tower.CreateAliasSectorInfo(flat, "Mine");
        // Lobby has a display name and Mine has none, so the save holds an alias of either sort.
        static_cast<SectorInfoAlias&>(tower.CreateAliasSectorInfo(tower.GetSectorInfo("Hall"), "Lobby"))
            .SetDisplayName("Grand lobby");
        tower.ChangeSectorCount(flat, 3, 2);
        flat.SetKeyFactorScores({1, 2, 3, 4, 5, 6, 7, 8, 9});
        tower.SetChosenEstate(4);
        manager.SetMode(ProjectManager::FreeMode);
        manager.GetAvailableProjects();
        manager.GetTutorialProjects();
        saved = Tarnwick::Fakes::Write([&](Tarnwick::Serializer& s) { manager.Serialize(s); });
    }
    World world(TowerFiles());
    ProjectManager& manager = world.Projects();
    // The reading manager stands on another project, so Tower can only come from the save. The
    // record of saving hooks is emptied and the message file noted, to show later that reading did
    // not go through SetCurrentProject.
    manager.SetCurrentProject("Other");
    world.saveAllowed.clear();
    const std::string messages = world.Messages().GetFileName();
    Tarnwick::Fakes::Read(saved, [&](Tarnwick::Serializer& s) { manager.Serialize(s); });

    EXPECT_EQ(manager.GetCurrentName(), "Tower");
    // The current project must be the manager's own object and not a copy made while reading.
    EXPECT_EQ(manager.GetCurrentProject(), &manager.GetProject("Tower"));
    EXPECT_TRUE(world.saveAllowed.empty()); // read as it is, without selecting the project
    EXPECT_EQ(world.Messages().GetFileName(), messages);
    EXPECT_EQ(manager.GetMode(), ProjectManager::FreeMode);
    EXPECT_EQ(manager.GetReadOrder(), (std::list<std::string>{"Tower", "Other"}));

    const Project& tower = manager.GetProject("Tower");
    EXPECT_EQ(tower.GetChosenEstate(), 4);
    ASSERT_EQ(tower.GetSectorInfos().size(), 4u);
    const ISectorInfo& flat = tower.GetSectorInfo("Flat");
    EXPECT_EQ(flat.GetCounts().total, 2);
    EXPECT_EQ(flat.GetCounts().byFloor.at(3), 2);
    EXPECT_FLOAT_EQ(flat.GetKeyFactorScore(8), 9.0f);
    // Aliases follow the types of the project file in the order they were made, so Mine is at 2
    // and Lobby at 3.
    const ISectorInfo& mine = *tower.GetSectorInfos()[2];
    const ISectorInfo& lobby = *tower.GetSectorInfos()[3];
    EXPECT_EQ(mine.GetName(), "Mine");
    // Compared by address: the alias has to be bound to the type object of this world.
    EXPECT_EQ(&mine.GetTarget(), &flat);
    EXPECT_EQ(lobby.GetName(), "Lobby");
    EXPECT_EQ(&lobby.GetTarget(), &tower.GetSectorInfo("Hall"));
    EXPECT_STREQ(lobby.GetText().GetUtf8(), "Grand lobby");
}

TEST(ProjectSaveTest, DamagedSavesAreRefused) {
    World world(TowerFiles());
    Project& tower = world.Projects().GetProject("Tower");
    // Puts the start of a save before the body: the version, a byte of 1 and the project's mark.
    // Version 99 takes the newer form, where 51 takes the older one. The same tower is used for
    // all three reads, so the later ones meet a project that has already refused a save.
    auto read = [&](const Bytes& body) {
        Tarnwick::Fakes::Read(Cat({Le32(99), {1}, Hash("Project"), body}),
                              [&](Tarnwick::Serializer& s) { tower.Serialize(s); });
    };
    // In the newer form a type is its name, scores and counters, and an alias is its target's
    // name, its own name, scores and display text. The leading count covers both: 3 is two types
    // and one alias, 1 is too few for the two types, and 0x7fffffff asks for 2147483645 aliases
    // from a stream that has ended.
    const Bytes hall = Cat({Str("Hall"), Floats({}), Le16(0), EmptyCollection("MapCollection", "EndMapCollection")});
    const Bytes flat = Cat({Str("Flat"), Floats({}), Le16(0), EmptyCollection("MapCollection", "EndMapCollection")});
    // An alias whose target the project does not have.
    EXPECT_THROW(read(Cat({Le32(3), hall, flat, Str("Attic"), Str("Mine"), Floats({}), CeguiString("")})),
                 Tarnwick::Serializer::InvalidStream);
    // Fewer types than the project file gives.
    EXPECT_THROW(read(Cat({Le32(1), hall})), Tarnwick::Serializer::InvalidStream);
    // More aliases than the stream could hold.
    EXPECT_THROW(read(Cat({Le32(0x7fffffff), hall, flat})), Tarnwick::Stream::FileError);
}

TEST(ProjectSaveTest, ASaveNamingAProjectNotInstalledIsRefusedByName) {
    World world(TowerFiles());
    ProjectManager& manager = world.Projects();
    manager.SetCurrentProject("Other");
    const Bytes none = EmptyCollection("ListCollection", "EndListCollection");
    const Bytes elsewhere = Cat({Hash("ListCollection"), Le32(1), Str("Elsewhere"), Hash("EndListCollection")});
    // The current project, then each of the three lists of names.
    const std::vector<Bytes> bodies = {
        Cat({Str("Elsewhere")}),
        Cat({Str(""), EmptyCollection("VectorCollection", "EndVectorCollection"), elsewhere}),
        Cat({Str(""), EmptyCollection("VectorCollection", "EndVectorCollection"), none, elsewhere}),
        Cat({Str(""), EmptyCollection("VectorCollection", "EndVectorCollection"), none, none, elsewhere}),
    };
    // An empty current name passes, and so do empty lists, so each further body moves the unknown
    // name one list on. The bytes stop right after it, which means the refusal must come before a
    // later field is read.
    for (const Bytes& body : bodies) {
        try {
            Tarnwick::Fakes::Read(Cat({Le32(99), {1}, Hash("ProjectManager"), Le32(0), body}),
                                  [&](Tarnwick::Serializer& s) { manager.Serialize(s); });
            // Reached only if the read raised nothing. It marks the failure and goes on, so the
            // checks below still run.
            ADD_FAILURE() << "read";
        } catch (const Tarnwick::Serializer::InvalidStream& e) {
            EXPECT_NE(e.GetText().find("The project Elsewhere, which is not installed"), std::string::npos)
                << e.GetText();
        }
        // Looking for the unknown name must not add an empty project under it.
        EXPECT_EQ(manager.GetProjects().count("Elsewhere"), 0u);
        // Asks only that the unknown name was not taken over, not that Other is still current.
        EXPECT_NE(manager.GetCurrentName(), "Elsewhere");
    }
}

TEST(ProjectSaveTest, Version51SavesEveryProjectInTheOlderLayout) {
    World world(TowerFiles());
    ProjectManager& manager = world.Projects();
    Project& tower = manager.GetProject("Tower");
    tower.CreateAliasSectorInfo(tower.GetSectorInfo("Hall"), "Stale"); // gone once read
    // The stream has Flat before Hall while the project has Hall before Flat, so matching by place
    // and matching by name give different results. The last scores, 2 and 4, differ from the other
    // eight, which shows that the whole block was read in step.
    const std::array<float, 9> hallScores{1, 1, 1, 1, 1, 1, 1, 1, 2}, flatScores{3, 3, 3, 3, 3, 3, 3, 3, 4};
    // Projects in name order: Other (no types), then Tower with two types and an alias of the flat.
    const Bytes stream = Cat({Le32(51),
                              Hash("ProjectManager"),
                              Hash("Project"),
                              Le32(0),
                              Hash("EndProject"),
                              Hash("Project"),
                              Le32(3),
                              {0},
                              OlderRecord("Flat", "", 0xdeadbeef, 5, {2, 3}, flatScores),
                              {0},
                              OlderRecord("Hall", "", 0xdeadbeef, 1, {4, 1}, hallScores),
                              {0},
                              OlderRecord("Corner", "Corner flat", 1, 0, {0, 0}, {}),
                              Hash("EndProject"),
                              Str("Tower"),
                              EmptyCollection("VectorCollection", "EndVectorCollection"),
                              EmptyCollection("ListCollection", "EndListCollection"),
                              EmptyCollection("ListCollection", "EndListCollection"),
                              EmptyCollection("ListCollection", "EndListCollection"),
                              Hash("EndProjectManager")});
    Tarnwick::Fakes::Read(stream, [&](Tarnwick::Serializer& s) { manager.Serialize(s); });

    EXPECT_EQ(manager.GetCurrentName(), "Tower");
    // The lists in the stream are empty, and they replace the names found when the files were
    // read.
    EXPECT_TRUE(manager.GetReadOrder().empty());
    // Two types and Corner make 3; with Stale kept there would be 4.
    ASSERT_EQ(tower.GetSectorInfos().size(), 3u);
    // Each entry takes the counters of the record in its place, and the type
    // the record names takes its scores.
    const ISectorInfo& hall = tower.GetSectorInfo("Hall");
    const ISectorInfo& flat = tower.GetSectorInfo("Flat");
    // Hall is at place 0, where the stream has the record named Flat: 5 in all, 3 of them on floor
    // 2. Flat gets the total of 1 from the record named Hall.
    EXPECT_EQ(hall.GetCounts().total, 5);
    EXPECT_EQ(hall.GetCounts().byFloor.at(2), 3);
    EXPECT_EQ(flat.GetCounts().total, 1);
    // Scores go by name, so Hall has the 2 of hallScores although its counters came from the other
    // record.
    EXPECT_FLOAT_EQ(hall.GetKeyFactorScore(8), 2.0f);
    EXPECT_FLOAT_EQ(flat.GetKeyFactorScore(8), 4.0f);
    const ISectorInfo& corner = *tower.GetSectorInfos()[2];
    EXPECT_EQ(corner.GetName(), "Corner");
    EXPECT_STREQ(corner.GetText().GetUtf8(), "Corner flat");
    // The target index 1 counts in the project's order, where it is Flat. In the order of the
    // stream it would be Hall.
    EXPECT_EQ(&corner.GetTarget(), &flat);

    // An alias record whose target index the project lacks.
    const Bytes damaged = Cat({Le32(51),
                               Hash("Project"),
                               Le32(3),
                               {0},
                               OlderRecord("Hall", "", 0xdeadbeef, 0, {0, 0}, {}),
                               {0},
                               OlderRecord("Flat", "", 0xdeadbeef, 0, {0, 0}, {}),
                               {0},
                               OlderRecord("Corner", "", 7, 0, {0, 0}, {})});
    // The project has types at 0 and 1 only, so target 7 is refused. The bytes go to the project
    // itself, so they start at its mark and not at the manager's.
    EXPECT_THROW(Tarnwick::Fakes::Read(damaged, [&](Tarnwick::Serializer& s) { tower.Serialize(s); }),
                 Tarnwick::Serializer::InvalidStream);
}
