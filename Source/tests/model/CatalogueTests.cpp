/*
 * Tests the materials catalogue: its name and number tables, its reading of an XML file on first
 * use, the defaults for absent attributes, and its behaviour on faulty input. Most tests write a
 * small file, build a Logistics object on it and let the first request for a material trigger the
 * read. A failed read has to throw, leave its reason in the log and keep the catalogue unloaded.
 * The last test runs the shipped data through the same path and checks it against the actor
 * models.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <set>
#include "LogisticsTestSupport.h"
#include "LogReader.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "ProgramWide.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"

using namespace Build;
using namespace LogisticsTest;

// The spelling of a name is part of the key: "Scafolding" gives 14, while "Scaffolding" is
// unknown. The two directions also fail differently, as an unknown name throws but the number 23,
// one past "Banches", gives an empty string.
TEST(Catalogue, NamesAndNumbers) {
    EXPECT_EQ(Logistics::GetMaterialTypeFromString("Piles"), 0);
    EXPECT_EQ(Logistics::GetMaterialTypeFromString("Scafolding"), 14);
    EXPECT_EQ(Logistics::GetMaterialTypeFromString("Banches"), 22);
    EXPECT_EQ(Logistics::GetStringFromMaterialType(16), "ConstructionGlass");
    EXPECT_EQ(Logistics::GetStringFromMaterialType(23), "");
    EXPECT_EQ(Logistics::GetStringFromMaterialCategory(6), "MaterialExcavatedEarth");
    EXPECT_EQ(Logistics::GetHandlingCategoryFromString("Waste"), 5);
    EXPECT_THROW(Logistics::GetHandlingCategoryFromString("M6"), Toolbox::ConversionError);
    // Caught by hand instead of with EXPECT_THROW because the message and the source are checked
    // too; FAIL covers the case that nothing is thrown.
    try {
        Logistics::GetMaterialTypeFromString("Scaffolding");
        FAIL();
    } catch (const Logistics::UnknownMaterial& error) {
        EXPECT_EQ(error.GetMessage(), "Unknonwn Material in Logistics module : Scaffolding");
        EXPECT_EQ(error.GetSourceFile(), "Logistics");
    }
    EXPECT_NE(ReadLog().find("Unknonwn Material in Logistics module : Scaffolding"), std::string::npos);
}

TEST(Catalogue, ReadsOnFirstUseWithItsDefaults) {
    TestFiles::TempDir dir;
    // Joinery has no output price and Tiling stands under two categories, which sets up the checks
    // on defaults and duplicates. Handling categories count from zero, so M3 becomes 2 and M4
    // becomes 3.
    dir.Write("Logistics.xml", R"(<LOGISTICS>
      <CATEGORY name="M3">
        <MATERIAL name="Joinery" type="MaterialSecondWork" text="_12" description="Doors" full_quantity="8" input_price="90"/>
        <MATERIAL name="Tiling" type="MaterialFinition" full_quantity="24"/>
        <MATERIAL name="Carpet" type="MaterialFinition" full_quantity="12" input_price="15" output_price="3">
          <DELIVERY input="Truck" output="Tipper"/><LOGICAL_SIZE width="2" height="3"/>
        </MATERIAL>
      </CATEGORY>
      <CATEGORY name="M4">
        <MATERIAL name="Tiling" type="MaterialFinition" full_quantity="40" input_price="7"/>
      </CATEGORY>
    </LOGISTICS>)");
    Logistics logistics(dir.File("Logistics.xml"));
    EXPECT_FALSE(logistics.IsLoaded());
    // Asking for a category does not start the read; it answers None until a request such as
    // GetMaterial has loaded the file.
    EXPECT_EQ(logistics.GetMaterialCategory(6), MaterialCategoryNone); // not read yet
    EXPECT_EQ(logistics.GetHandlingCategory(6), HandlingCategoryNone);

    std::shared_ptr<Material> joinery = logistics.GetMaterial(6);
    EXPECT_TRUE(logistics.IsLoaded());
    EXPECT_EQ(joinery->GetText(), "Joinery_12");
    EXPECT_EQ(joinery->GetDescription(), "Doors");
    EXPECT_EQ(joinery->GetOutputPrice(), 90); // sells back at the input price
    EXPECT_EQ(joinery->GetHandlingCategory(), 2);
    EXPECT_EQ(logistics.GetMaterialCategory(6), 3);

    std::shared_ptr<Material> carpet = logistics.GetMaterial(10);
    EXPECT_EQ(carpet->GetInputPrice(), 15);
    EXPECT_EQ(carpet->GetOutputPrice(), 3);
    EXPECT_EQ(carpet->GetDeliveryInput(), "Truck");
    EXPECT_EQ(carpet->GetDeliveryOutput(), "Tipper");
    EXPECT_EQ(carpet->GetWidth(), 2);
    EXPECT_EQ(carpet->GetHeight(), 3);
    EXPECT_FALSE(carpet->IsPerishable());

    // The second Tiling replaced the first.
    std::shared_ptr<Material> tiling = logistics.GetMaterial(9);
    EXPECT_EQ(tiling->GetFullQuantity(), 40);
    EXPECT_EQ(tiling->GetInputPrice(), 7);
    EXPECT_EQ(logistics.GetHandlingCategory(9), 3);
    // Four MATERIAL elements give three records, as a repeated name takes the place of the earlier
    // one.
    EXPECT_EQ(logistics.GetMaterials().size(), 3u);

    // Type 0 is a valid material, but this file has no record for it, and that throws just as an
    // unknown name does.
    EXPECT_THROW(logistics.GetMaterial(0), Logistics::UnknownMaterial);
    // Both pointers were fetched before these calls and still show the new values, so callers
    // share the catalogue's own records and do not hold copies.
    logistics.SetPriceFactor(1.5f);
    logistics.SetMaterialPerishable(10, true);
    EXPECT_FLOAT_EQ(tiling->GetPriceFactor(), 1.5f);
    EXPECT_TRUE(carpet->IsPerishable());
}

// A LIFETIME element alone makes a material perishable. What it omits falls back: the expired
// version to the material itself, the moral to 0 and a weather factor to 1. Only snowy is given,
// so factor 1 is 3 and factor 0 stays at 1.
TEST(Catalogue, LifetimeDefaults) {
    LogisticsFixture f(R"(<LOGISTICS><CATEGORY name="M2">
      <MATERIAL name="Cement" type="MaterialBase" full_quantity="20">
        <LIFETIME gameLifeTimeInSecs="7200" snowy="3" expiredParticle="Dust"/>
      </MATERIAL></CATEGORY></LOGISTICS>)");
    std::shared_ptr<Material> cement = f.logistics->GetMaterial(Cement);
    EXPECT_TRUE(cement->IsPerishable());
    EXPECT_EQ(cement->GetLifetime(), 7200);
    EXPECT_EQ(cement->GetExpiredVersion(), Cement); // expires into itself
    EXPECT_EQ(cement->GetExpiredParticle(), "Dust");
    EXPECT_FLOAT_EQ(cement->GetMoral(), 0.0f);
    EXPECT_FLOAT_EQ(cement->GetWeatherFactor(1), 3.0f);
    EXPECT_FLOAT_EQ(cement->GetWeatherFactor(0), 1.0f);
}

TEST(Catalogue, FaultsNameTheElementAndTheFile) {
    // Each body holds a single fault. Where the logged text names an element it is cut off after
    // "of ", because the path that follows lies in a temporary directory and differs from run to
    // run.
    const struct {
        const char* name;
        const char* body;
        const char* logged;
    } cases[] = {
        {"full quantity below 4",
         R"(<CATEGORY name="M1"><MATERIAL name="Steel" type="MaterialBase" full_quantity="3"/></CATEGORY>)",
         "Steel needs a full_quantity of at least 4, not \"3\" (element MATERIAL of "},
        {"no full quantity", R"(<CATEGORY name="M1"><MATERIAL name="Steel" type="MaterialBase"/></CATEGORY>)",
         "Steel needs a full_quantity of at least 4, not \"\" (element MATERIAL of "},
        {"unknown category", R"(<CATEGORY name="M9"/>)", "Unknown handling category M9 (element CATEGORY of "},
        {"unknown material category",
         R"(<CATEGORY name="M1"><MATERIAL name="Steel" type="Metal" full_quantity="8"/></CATEGORY>)",
         "Unknown material category Metal of Steel (element MATERIAL of "},
        {"material before any category", R"(<MATERIAL name="Steel" type="MaterialBase" full_quantity="8"/>)",
         "Steel has no CATEGORY before it (element MATERIAL of "},
        {"delivery before any material", R"(<DELIVERY input="Truck" output="Truck"/>)",
         "DELIVERY must follow a MATERIAL (element DELIVERY of "},
        {"unknown material",
         R"(<CATEGORY name="M1"><MATERIAL name="Gold" type="MaterialBase" full_quantity="8"/></CATEGORY>)",
         "Unknonwn Material in Logistics module : Gold"},
        {"unknown expired version",
         R"(<CATEGORY name="M1"><MATERIAL name="Steel" type="MaterialBase" full_quantity="8"><LIFETIME expiredVersionMaterial="Rust"/></MATERIAL></CATEGORY>)",
         "Unknonwn Material in Logistics module : Rust"},
    };
    for (const auto& c : cases) {
        TestFiles::TempDir dir;
        dir.Write("Logistics.xml", std::string("<LOGISTICS>") + c.body + "</LOGISTICS>");
        Logistics logistics(dir.File("Logistics.xml"));
        EXPECT_THROW(logistics.GetMaterials(), Tarnwick::ZobrelError) << c.name;
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << c.name;
        // Nothing half-read stays behind.
        EXPECT_FALSE(logistics.IsLoaded()) << c.name;
        // The last case shows why this matters: Steel itself is valid and filed under M1 before
        // its LIFETIME fails, so its category has to be taken back.
        EXPECT_EQ(logistics.GetHandlingCategory(Steel), HandlingCategoryNone) << c.name;
    }
}

// The demo data: every material has a record whose unit splits into four
// steps, and is delivered and removed by an actor model that can carry it.
TEST(Catalogue, DemoDataIsComplete) {
    const std::string root = SOURCE_ROOT;
    ScopedSearchPaths paths;
    Tarnwick::Stream::AddSearchDirectory(root + "/Data");
    // The actor registry is shared by the whole program. Clearing it here and at the end keeps
    // models loaded from other directories out of this test, and these out of later ones.
    ActorModelExRegistry::GetInstance().Clear();
    Logistics logistics(root + "/Data/Configuration/Logistics.xml");
    std::vector<std::shared_ptr<Material>> materials = logistics.GetMaterials();
    ASSERT_EQ(materials.size(), size_t(MaterialTypeCount));
    std::set<int> categories;
    for (const auto& material : materials) {
        const std::string& name = material->GetName();
        EXPECT_GE(material->GetFullQuantity(), 4) << name;
        // A full quantity of 24 splits into four steps of 6, whereas 22 would leave a remainder of
        // 2.
        EXPECT_EQ(material->GetFullQuantity() % 4, 0) << name;
        categories.insert(material->GetHandlingCategory());
        for (const std::string& model : {material->GetDeliveryInput(), material->GetDeliveryOutput()}) {
            ASSERT_TRUE(std::filesystem::exists(root + "/Data/Models/Actors/" + model + ".xml"))
                << name << " " << model;
            EXPECT_GT(ActorModelExRegistry::GetInstance().Get(model).GetCapacity(material->GetHandlingCategory()), 0)
                << name << " " << model;
        }
    }
    // Each handling category must be used by at least one material, or the set comes out smaller.
    EXPECT_EQ(categories.size(), size_t(HandlingCategoryCount));
    EXPECT_EQ(logistics.GetMaterial(3)->GetExpiredVersion(), 19); // concrete hardens into waste
    ActorModelExRegistry::GetInstance().Clear();
}
