/*
 * Checks how a material chooses its step component, tracks reservations and age, expires, refuses
 * clearing and is saved. The fixture loads one shared record per material, and GetMaterialCopy
 * makes separate stacks from it. A stack is filled by AddReservedAdd and then CommitAdd, which
 * stamps it with the clock's time; Refresh later measures its age against that stamp and reports
 * expiry by throwing MaterialExpired. Tests that depend on time therefore declare the Clock ahead
 * of the fixture and the stacks.
 */
#include <gtest/gtest.h>
#include "LogisticsTestSupport.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Materials/MaterialExpired.h"
#include "Mechanics/Logistics/Materials/MaterialStepTables.h"

using namespace Build;
using namespace LogisticsTest;
using Tarnwick::Fakes::Bytes;

namespace {

// A catalogue record of the material as the demo file has it.
std::shared_ptr<Material> Record(LogisticsFixture& f, int type) { return f.logistics->GetMaterial(type); }

// Concrete names a material to turn into and Cement does not, which gives the tests both kinds of
// expiry. Only Concrete has weather factors.
const char* PerishableCatalogue() {
    return R"(<LOGISTICS><CATEGORY name="M2">
  <MATERIAL name="Concrete" type="MaterialBase" full_quantity="100">
    <LIFETIME gameLifeTimeInSecs="3600" expiredVersionMaterial="HardenConcreteWaste" rainy="0.5" heat_wave="2"/>
  </MATERIAL>
  <MATERIAL name="Cement" type="MaterialBase" full_quantity="20"><LIFETIME gameLifeTimeInSecs="3600"/></MATERIAL>
</CATEGORY></LOGISTICS>)";
}
// Material types and weather codes are separate numberings, so Concrete and HeatWave can both be
// 3.
constexpr int Concrete = 3, HardenConcreteWaste = 19, Rainy = 0, Sunny = 2, HeatWave = 3;

} // namespace

TEST(MaterialSteps, QuantityToStepAndComponent) {
    LogisticsFixture f(PerishableCatalogue());
    std::shared_ptr<Material> concrete = Record(f, Concrete); // full quantity 100
    // With a full quantity of 100 each of the four steps covers 25, upper bound included: 25 is
    // still step 0 and 26 is step 1. Negative and overfull quantities are held to steps 0 and 3.
    const struct {
        int32_t quantity, step;
    } cases[] = {{0, 0},  {1, 0},  {25, 0}, {26, 1},  {50, 1},
                 {51, 2}, {75, 2}, {76, 3}, {100, 3}, {130, 3}, // overfull shows as full
                 {-5, 0}};
    // "Material_Concrete_01" and "Material_Concrete_1x1_01" of the component table.
    for (const auto& c : cases) {
        // The steps of a family have consecutive component numbers, so 51 units, step 2, give 271.
        EXPECT_EQ(concrete->GetStepComponent(c.quantity), 269 + c.step) << c.quantity;
        EXPECT_EQ(concrete->GetStep1x1Component(c.quantity), 421 + c.step) << c.quantity;
    }
    // A unit too small to split shows step 0 rather than dividing by zero.
    MeshTable table;
    EXPECT_EQ(table.GetStep(3, 3), 0);
    EXPECT_EQ(table.GetStep(3, 0), 0);
}

// Keys count steps from 1, whereas the step numbers in the test above count from 0. BreezeBlocks_4
// is 252 + 16 = 268, right before the first Concrete component, 269.
TEST(MaterialSteps, FixedTablesUseTheComponentFamilies) {
    const auto& steps = MaterialStepTables::Steps();
    const auto& oneCell = MaterialStepTables::Steps1x1();
    EXPECT_EQ(steps.size(), 92u);
    EXPECT_EQ(oneCell.size(), 92u);
    EXPECT_EQ(steps.at("Piles_1"), 253);                  // Material_Piles_01
    EXPECT_EQ(steps.at("BreezeBlocks_4"), 252 + 4 * 4);   // Material_BreezeBlock_04
    EXPECT_EQ(steps.at("HardenConcreteWaste_1"), 397);    // Material_Concrete_Crack_01
    EXPECT_EQ(oneCell.at("SortedWaste_1x1_1"), 533);      // Material_SortedWaste_1x1_01
    EXPECT_EQ(oneCell.at("Banches_1x1_2"), 402 + 4 * 27); // Material_Banches_1x1_02
}

TEST(MaterialRecord, CopiesKeepTheTimeButNotTheSounds) {
    Clock clock;
    // Set before the fixture, because the record takes its creation time when the catalogue is
    // loaded.
    clock.now = 500;
    LogisticsFixture f(R"(<LOGISTICS><CATEGORY name="M1">
      <MATERIAL name="Steel" type="MaterialSteelAndGlass" full_quantity="16"><SOUND sample="clank" actor="Crane"/></MATERIAL>
    </CATEGORY></LOGISTICS>)");
    std::shared_ptr<Material> record = Record(f, Steel);
    // Asserted because at() on the next line would throw if the entry were absent.
    ASSERT_EQ(record->GetSounds().count("Crane"), 1u);
    EXPECT_EQ(record->GetSounds().at("Crane").sample, "clank");

    clock.now = 900;
    std::shared_ptr<Material> stack = f.logistics->GetMaterialCopy(Steel);
    EXPECT_NE(stack, record);
    EXPECT_TRUE(stack->GetSounds().empty());
    // The copy was made at 900 but keeps the time of its record.
    EXPECT_EQ(stack->GetCreated().GetSeconds(), 500u);
    EXPECT_EQ(stack->GetStepComponent(16), record->GetStepComponent(16));

    // A stack ages from its last addition; an empty commit changes nothing.
    stack->AddReservedAdd(4);
    // Committing zero must not renew the stamp, or a stack could be kept fresh without adding
    // anything.
    stack->CommitAdd(0);
    EXPECT_EQ(stack->GetCreated().GetSeconds(), 500u);
    stack->CommitAdd(4);
    EXPECT_EQ(stack->GetCreated().GetSeconds(), 900u);
    EXPECT_EQ(stack->GetQuantity(), 4);
    // The commit used up the whole reservation of 4.
    EXPECT_FALSE(stack->IsReserved());
}

TEST(MaterialLifetime, ExpiresAtTheFirstHourlyRefreshAfterItsLifetime) {
    Clock clock;
    clock.now = 1000;
    LogisticsFixture f(PerishableCatalogue());
    std::shared_ptr<Material> stack = f.logistics->GetMaterialCopy(Concrete);
    stack->AddReservedAdd(10);
    stack->CommitAdd(10);
    // The age must exceed the lifetime, so 3600 against 3600 does not expire; the refresh an hour
    // later sees 7200 and does.
    stack->Refresh(GameTime(1000 + 3600), Sunny); // exactly the lifetime: not yet
    EXPECT_FALSE(stack->IsExpired());
    try {
        stack->Refresh(GameTime(1000 + 3600 + 3600), Sunny);
        // Reached only if Refresh did not throw.
        FAIL() << "no expiry";
    } catch (const MaterialExpired& expiry) {
        EXPECT_EQ(expiry.type, Concrete);
        EXPECT_EQ(expiry.expiredVersion, HardenConcreteWaste);
        // This stack stands alone, with no holder to report.
        EXPECT_EQ(expiry.holder, nullptr);
    }
    // Expiry ends the perishable state, which is why the much later refresh below stays quiet.
    EXPECT_FALSE(stack->IsPerishable());
    EXPECT_NO_THROW(stack->Refresh(GameTime(99999), Sunny)); // once only
}

TEST(MaterialLifetime, WeatherChangesTheLifetime) {
    LogisticsFixture f(PerishableCatalogue());
    const struct {
        int weather;
        // The expected values fit 3600 * (2 - factor): heat wave 2 gives 0 and rain 0.5 gives
        // 5400. Sunny has no factor and 7 is no listed weather, so both keep 3600.
        int32_t lifetime;
    } cases[] = {{Sunny, 3600}, {HeatWave, 0}, {Rainy, 5400}, {7, 3600}};
    for (const auto& c : cases) {
        // A fresh copy per case, since Refresh changes the lifetime held by the stack.
        std::shared_ptr<Material> stack = f.logistics->GetMaterialCopy(Concrete);
        stack->Refresh(GameTime(0), c.weather);
        EXPECT_EQ(stack->GetLifetime(), c.lifetime) << c.weather;
    }
}

TEST(MaterialLifetime, AReservedStackWaitsOnlyWhenItTurnsIntoAnother) {
    Clock clock;
    LogisticsFixture f(PerishableCatalogue());
    constexpr int CementType = 13;
    for (int type : {Concrete, CementType}) {
        std::shared_ptr<Material> stack = f.logistics->GetMaterialCopy(type);
        stack->AddReservedAdd(8);
        stack->CommitAdd(8);
        // Leaves 2 of the 8 units promised to someone, which is the state under test.
        stack->AddReservedRemove(2);
        if (type == Concrete) {
            // Concrete would become another material under the reservation, so it is only marked
            // as expired. Removing the reserved 2 clears the last reservation, and the delayed
            // exception comes from Remove.
            EXPECT_NO_THROW(stack->Refresh(GameTime(8000), Sunny));
            EXPECT_TRUE(stack->IsExpired());
            EXPECT_THROW(stack->Remove(2), MaterialExpired); // released: it may turn now
        } else {
            // Cement has no expired version, so the reservation does not hold it back.
            EXPECT_THROW(stack->Refresh(GameTime(8000), Sunny), MaterialExpired);
        }
    }
    // Nothing happens to an empty stack.
    std::shared_ptr<Material> empty = f.logistics->GetMaterialCopy(Concrete);
    // The age of 8000 is past the lifetime of 3600, yet with no quantity there is nothing to
    // expire.
    EXPECT_NO_THROW(empty->Refresh(GameTime(8000), Sunny));
}

TEST(MaterialRecord, WastesAreClearedOnlyFromMilestoneThree) {
    LogisticsFixture f;
    int milestone = 2;
    // Captured by reference, so the assignment below changes what the model sees without
    // installing the function again.
    LogisticsServices::Get().siteMilestone = [&] { return milestone; };
    EXPECT_TRUE(Record(f, Steel)->CanBeCleared());
    EXPECT_FALSE(Record(f, SortedWaste)->CanBeCleared());
    milestone = 3;
    EXPECT_TRUE(Record(f, SortedWaste)->CanBeCleared());
    // The function refers to a local variable, so it must be gone from the shared services before
    // the test returns.
    LogisticsServices::Get().siteMilestone = nullptr;
}

TEST(MaterialSave, WrittenFieldsInOrderAndReadBack) {
    Clock clock;
    clock.now = 4242;
    LogisticsFixture f(PerishableCatalogue());
    std::shared_ptr<Material> stack = f.logistics->GetMaterialCopy(Concrete);
    stack->AddReservedAdd(30);
    // Committing 20 of the 30 reserved leaves 10, so the quantity and both reservations have
    // different values in the stream and a swap would show.
    stack->CommitAdd(20);
    stack->AddReservedRemove(5);

    ReferenceSerializer tables;
    Bytes bytes = WriteSave(tables, [&](Tarnwick::Serializer& s) { stack->Serialize(s); });
    using Tarnwick::Fakes::Cat;
    using Tarnwick::Fakes::Hash;
    using Tarnwick::Fakes::Le32;
    // A string is its length in four bytes followed by its characters, with no terminator.
    auto text = [](const std::string& t) {
        Bytes b = Le32(uint32_t(t.size()));
        b.insert(b.end(), t.begin(), t.end());
        return b;
    };
    // The step table as four pairs of step and component between its marks: a first component of
    // 269 gives 0 and 269 up to 3 and 272.
    auto steps = [&](uint32_t first) {
        Bytes b = Cat({Hash("MapCollectionEnumEnum"), Le32(4)});
        for (uint32_t i = 0; i < 4; ++i) b = Cat({b, Le32(i), Le32(first + i)});
        return Cat({b, Hash("EndMapCollectionEnumEnum"), {4, 0}, Le32(0)});
    };
    // The stream opens with version 99 in four bytes, low byte first, and the marks flag. The
    // order of the rest is the save format itself, so moving a field in Serialize breaks this
    // comparison even if reading back still works.
    const Bytes expected = Cat({{99, 0, 0, 0, 1},
                                Hash("Material"),
                                text("Concrete"),
                                text("Concrete"),
                                Le32(100),
                                {1, 0, 1, 0},
                                Le32(Concrete),
                                Le32(2),
                                Le32(M2),
                                text(""),
                                text(""),
                                Le32(0),
                                Le32(0),
                                Le32(0),
                                Le32(20),
                                Le32(10),
                                Le32(0),
                                Le32(5),
                                steps(269),
                                steps(421),
                                Le32(4242),
                                {1},
                                Le32(HardenConcreteWaste),
                                Le32(3600),
                                {0},
                                text(""),
                                Le32(0),
                                Hash("EndMaterial")});
    EXPECT_EQ(bytes, expected);

    // Default-constructed, without a catalogue, so each value below has to come from the stream.
    Material read;
    ReadSave(tables, bytes, [&](Tarnwick::Serializer& s) { read.Serialize(s); });
    EXPECT_EQ(read.GetName(), "Concrete");
    EXPECT_EQ(read.GetQuantity(), 20);
    EXPECT_EQ(read.GetReservedAdd(), 10);
    EXPECT_EQ(read.ReservedRemove(), 5);
    // A quantity of 100 is step 3, and 269 + 3 = 272 shows that the step table was restored along
    // with the plain fields.
    EXPECT_EQ(read.GetStepComponent(100), 272);
    EXPECT_EQ(read.GetCreated().GetSeconds(), 4242u);
    EXPECT_TRUE(read.IsPerishable());
    EXPECT_EQ(read.GetExpiredVersion(), HardenConcreteWaste);
}
