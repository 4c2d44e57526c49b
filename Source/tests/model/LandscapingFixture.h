#pragma once
// A landscaping catalogue of two zone types and two element types read from
// a file of the test's own, the demo pavilion's project values on two of
// them, the site's fake scene, the serializer's type look-ups and a game
// clock that records the hours it is given. Everything program-wide is put
// back as it was found.
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Building/SiteServices.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Core/Save/ReferenceLookups.h"
#include "Mechanics/Projects/Budget.h"
#include "TestFiles.h"
#include "model/SiteFakes.h"

namespace LandscapingFixture {

inline const char* const Catalogue = R"xml(<LANDSCAPINGS>
  <LANDSCAPING_TYPE type="zone">
    <LANDSCAPING name="Garden" graphics="Landscaping_Ground_01" localisation_id="_9610"/>
    <LANDSCAPING name="Parking" graphics="Landscaping_Road_01"/>
  </LANDSCAPING_TYPE>
  <LANDSCAPING_TYPE type="element">
    <LANDSCAPING name="Tree_A" graphics="Tree_A" size="1,1" ground_graphics="keep"/>
    <LANDSCAPING name="Bench" graphics="Tree_B" size="(2|1)" ground_graphics="Landscaping_Ground_02"/>
  </LANDSCAPING_TYPE>
</LANDSCAPINGS>)xml";

struct Site {
    SiteFakes::FakeSite scene;
    Build::ReferenceLookups lookups = Build::ReferenceLookups::Get();
    Build::SiteServices services = Build::SiteServices::Get();
    const bool hadBudget = Build::Budget::Exists();
    std::vector<int32_t> hours;

    Site() {
        TestFiles::WriteFile("landscaping.xml", Catalogue);
        Build::LandscapingFactory::DestroyInstance();
        Build::LandscapingFactory& catalogue = Build::LandscapingFactory::GetInstance();
        catalogue.Read("landscaping.xml");
        catalogue.ReadProjectLandscaping({{"name", "Garden"},
                                          {"unit_money_cost", "20"},
                                          {"unit_time_cost_in_hours", "1"},
                                          {"minimum_presence", "4"}});
        catalogue.ReadProjectLandscaping({{"name", "Tree_A"},
                                          {"unit_money_cost", "150"},
                                          {"unit_time_cost_in_hours", "2"},
                                          {"minimum_presence", "1"}});
        Build::LandscapingFactory::InstallReferenceLookups();
        Build::SiteServices::Get().addGameHours = [this](int32_t h) { hours.push_back(h); };
        Build::Budget::GetInstance().Start(10000, 20);
    }
    ~Site() {
        Build::ReferenceLookups::Get() = lookups;
        Build::SiteServices::Get() = services;
        Build::LandscapingFactory::DestroyInstance();
        if (!hadBudget) Build::Budget::DestroyInstance();
    }

    static const Build::LandscapingInfo& Type(const std::string& name) {
        return *Build::LandscapingFactory::GetInstance().GetType(name);
    }
};

} // namespace LandscapingFixture
