#pragma once
#include <initializer_list>
#include <string>
#include "UI/Advisors/Advisor.h"

namespace Build {

class AdvisorElementBuildingSiteWorkFacility;
class SpecialAreaCatalog;

// The building-site advisor: the facilities the player buys (read from the
// facility file: shelters, connections, plants, waste facilities), the
// special areas he lays out and the hoists and discharge spouts he hangs,
// each an element whose button enters its placement; its window's bottom
// shows the site's free facility credits. Its guidance lights the way at a
// level's start: the four connections, then the shelters, then the stock
// area and the sorted dumpster, then the architect's foundation, each step
// once the one before is installed; its three flags are saved with the game.
class AdvisorBuildingSite : public Advisor {
public:
    static constexpr const char* ButtonName = "BuildingSiteButton";
    static constexpr const char* WindowName = "BuildingSiteWindow";
    static constexpr const char* TreeFile = "Interface/treeCriterionsBuildingSite.xml";
    static constexpr const char* DetailsLayout = "buildingSiteLayouts/defaultDetails";
    static constexpr const char* CreditsLayout = "buildingSiteLayouts/facilityCredits.layout";
    static constexpr const char* FacilityFile = "Configuration/Facility.xml";
    // The tree nodes on offer from the level's start until the work is done.
    static constexpr const char* CategoryNodes[] = {"_connections", "_shelters", "_areas_materials", "_areas_wastes"};
    // The guidance's facility types, in the order of its requests.
    static constexpr std::initializer_list<int32_t> Connections = {8, 6, 5, 7};
    static constexpr std::initializer_list<int32_t> Shelters = {3, 1, 0, 2, 4};
    static constexpr int32_t SortedDumpster = 12;

    AdvisorBuildingSite();
    ~AdvisorBuildingSite() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    void SerializeElements(Tarnwick::Serializer& serializer) override;
    void Initialize() override;
    void ReadCriteriaTree(const std::string& fileName) override;
    // The base's, then the next guidance step once a step's last request is off.
    void SetHighlighted(const ParameterMap& criteria, bool on) override;
    bool ShowsGuidance() const override { return true; }

    // Adds an element per FACILITY of the file, an output per OUTPUT of a plant.
    void ReadFacilities(const std::string& fileName);
    // An element per special-area kind of the catalogue the player lays out, the hoisters before the erasor.
    void AddSpecialAreas(const SpecialAreaCatalog& catalog);
    // Each credit's free amount in the credits panel.
    void UpdateCreditTexts();
    bool IsConnectionsGuidancePending() const { return m_connectionsGuidance; }
    bool IsSheltersGuidancePending() const { return m_sheltersGuidance; }
    bool IsFoundationGuidancePending() const { return m_foundationGuidance; }

    // ---- the facility file's reader
    void ReadCategory(const std::map<std::string, std::string>& attributes);
    void ReadFacility(const std::map<std::string, std::string>& attributes);
    void ReadOutput(const std::map<std::string, std::string>& attributes);

private:
    void EnableCategoryNodes(bool enabled);
    // Requests, one per facility type, of the criteria with their "type" set to each.
    void PostGuidance(ParameterMap criteria, std::initializer_list<int32_t> types, int32_t advisor) const;
    // Whether the criteria with their "type" set to one of the types is a request still on.
    bool AnyGuidanceOn(ParameterMap criteria, std::initializer_list<int32_t> types) const;

    // Of the catalogue's categories; 4 until the file's first CATEGORY.
    int32_t m_currentCategory = 4;
    AdvisorElementBuildingSiteWorkFacility* m_currentWorkFacility = nullptr;
    bool m_connectionsGuidance = true;
    bool m_sheltersGuidance = true;
    bool m_foundationGuidance = true;
};

} // namespace Build
