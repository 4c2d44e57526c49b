/*
 * Feeds sectors of known area and quality to a QualityBalance and checks the scores it gives for a
 * type and for all types together. A type's score is the mean of its sectors weighted by area, and
 * the overall score weighs each type by its area times its weight for the key factor. The
 * project's types are added before the balance is made, because it gets its entries in the
 * constructor.
 */
#include <gtest/gtest.h>
#include "Construction/Sectors/QualityBalance.h"
#include "Construction/Sectors/SectorArea.h"
#include "model/SectorFixtures.h"

using namespace Build;
using SectorFixtures::CurrentProject;
using SectorFixtures::MakeSector;

namespace {
// An entry of the project that stands for another type.
class Alias : public ISectorInfo {
public:
    // Keeps a reference to the target, which has to outlive the alias. Definition and counters are
    // the target's own, so nothing is stored twice.
    Alias(const std::string& name, SectorInfo& target) : ISectorInfo(name), m_target(target) {}
    Tarnwick::UnicodeString GetText() const override { return {}; }
    const SectorDefinition& GetDefinition() const override { return m_target.GetDefinition(); }
    const SectorCounts& GetCounts() const override { return m_target.GetCounts(); }
    SectorCounts& GetCounts() override { return m_target.GetCounts(); }
    bool IsAlias() const override { return true; }
    const SectorInfo& GetTarget() const override { return m_target; }
    SectorInfo& GetTarget() override { return m_target; }

private:
    SectorInfo& m_target;
};

// The area is width x depth. The single sample is the sector's whole quality and counts for every
// key factor, so the expected means can be worked out by hand.
std::shared_ptr<Sector> Worked(ISectorInfo& type, int16_t width, int16_t depth, float quality) {
    auto sector = MakeSector(type, {Rectangle(0, 0, width, depth)});
    sector->AddQualitySample(quality);
    return sector;
}
} // namespace

TEST(QualityBalanceTest, RecordsAreAreaWeightedMeansOfTheirSectors) {
    CurrentProject project;
    SectorInfo& office = project.AddType("Office");
    ISectorInfo& corner = project.AddSectorInfo(std::make_unique<Alias>("Corner office", office));
    QualityBalance balance(project.GetSectorInfos());
    std::list<std::string> names;
    balance.GetTypeNames(names);
    EXPECT_EQ(names, (std::list<std::string>{"Office"})); // no record of its own for the alias
    balance.AddSector(Worked(office, 2, 5, 1));
    balance.AddSector(Worked(corner, 6, 5, 5)); // counted with the office
    // Areas 10 and 30 with qualities 1 and 5 give (10 x 1 + 30 x 5) / 40 = 4.
    EXPECT_EQ(balance.GetTypeScore("Office", 2, 0), 4.f);
    EXPECT_EQ(balance.GetTypeScore("Office", 2, 8), 4.f);
    EXPECT_EQ(balance.GetTypeScore("Office", 1, 3), 0.f);
    EXPECT_EQ(balance.GetTypeScore("Corner office", 2, 0), 0.f);
    // Emptied so that the list holds the names of the next call alone. By then there is also a
    // record under the alias's name, with a score of 0, as its sector went to Office.
    names.clear();
    balance.GetTypeNames(names);
    EXPECT_EQ(names, (std::list<std::string>{"Corner office", "Office"}));
}

TEST(QualityBalanceTest, TypesCombineByWeightAndArea) {
    CurrentProject project;
    // Life weights 2 and 1, usage weights 1 and 0; the hall builds nothing.
    SectorInfo& office = project.AddType("Office", {{"weight_quality_life", "2"}, {"weight_quality_ecology", "0"}});
    // A weight left out is 1 for life and for usage, so Flat counts 1 for life and Office 1 for
    // usage.
    SectorInfo& flat = project.AddType("Flat", {{"weight_quality_usage", "0"}, {"weight_quality_ecology", "0"}});
    // The weights of 9 would pull the scores down if a type without sectors entered the sum of
    // weights.
    project.AddType("Hall", {{"weight_quality_life", "9"}, {"weight_quality_usage", "9"}});
    QualityBalance balance(project.GetSectorInfos());
    // With no area yet there is nothing to divide by, and the score is 0.
    EXPECT_EQ(balance.GetScore(2, 0), 0.f);
    // Qualities 1 and 4 also reach both limits of kind 0: 2 x 1 - 2 = 0, and 2 x 4 - 2 = 6, which
    // is held at 5.
    balance.AddSector(Worked(office, 5, 2, 1)); // area 10
    balance.AddSector(Worked(flat, 5, 4, 4));   // area 20
    // (20 + 80) / 40 = 2.5.
    EXPECT_EQ(balance.GetScore(2, 0), (10 * 2 * 1 + 20 * 1 * 4) / float(10 * 2 + 20 * 1));
    EXPECT_EQ(balance.GetScore(2, 1), 1.f); // the flat weighs nothing for usage
    EXPECT_EQ(balance.GetScore(2, 3), 0.f); // no built type weighs durability
    EXPECT_EQ(balance.GetScore(0, 4), 0.f);
    EXPECT_EQ(balance.GetScore(3, 0), 0.f);
    // Quality kind 0 is the type's score + 2 x mean - 2, within 0 and 5.
    EXPECT_EQ(balance.GetScore(0, 0), (10 * 2 * 0 + 20 * 1 * 5) / float(10 * 2 + 20 * 1));
    balance.AddSector(Worked(office, 1, 10, 4));
    // Office now has areas 10 and 10 with qualities 1 and 4, so its mean is 2.5. Its area of 20
    // then counts twice over in the overall score: (100 + 80) / 60 = 3.
    EXPECT_EQ(balance.GetTypeScore("Office", 2, 0), 2.5f);
    EXPECT_EQ(balance.GetScore(2, 0), (20 * 2 * 2.5f + 20 * 1 * 4) / float(20 * 2 + 20 * 1));
}

// The caller feeds the balance every sector of an area.
TEST(QualityBalanceTest, FedFromTheSectorsOfAnArea) {
    CurrentProject project;
    SectorInfo& flat = project.AddType("Flat");
    SectorArea area(1);
    area.AddSector(Worked(flat, 2, 2, 3));
    area.AddSector(Worked(flat, 2, 2, 5));
    QualityBalance balance(project.GetSectorInfos());
    area.ForEachSector([&](const std::shared_ptr<Sector>& sector) { balance.AddSector(sector); });
    // Two sectors of area 4 with qualities 3 and 5 give 4.
    EXPECT_EQ(balance.GetScore(2, 0), 4.f);
    EXPECT_EQ(balance.GetScore(2, 2), 0.f); // security weighs nothing
}
