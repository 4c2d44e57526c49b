#pragma once
#include <string>
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

// Shares its name with the advisor type's enumerator: named as "class AdvisorArchitect".
class AdvisorArchitect;

// An element of the architect advisor: the foundation, the building's
// structure, its exterior, or a generic entry; one bound to a choice set
// shows a row of drop-downs per option of the set when selected, and the
// player's choice there changes the set.
class AdvisorElementArchitect : public AdvisorElement {
public:
    // The kinds of the saved collection.
    enum Kind : int32_t { Generic = 0, Foundation = 1, Exterior = 2, Sector = 3, BuildingConstruction = 4, KindCount };
    static constexpr const char* BuildChoiceLayout = "architectLayouts/buildChoiceDetails";

    AdvisorElementArchitect(Kind kind, const std::string& name, const std::string& imageName,
                            class AdvisorArchitect* advisor);
    AdvisorElementArchitect(Kind kind, const std::string& name, const std::string& imageName,
                            const std::string& detailsLayout, class AdvisorArchitect* advisor);

    Kind GetKind() const { return m_kind; }
    // Empty: no choice set.
    const std::string& GetChoiceSetName() const { return m_choiceSet; }
    void SetChoiceSetName(const std::string& name) { m_choiceSet = name; }
    // The rows of the set's options in the advisor's build-choices layout.
    void BuildChoiceRows();
    bool OnSelected(const CEGUI::EventArgs& args) override;
    void Serialize(Tarnwick::Serializer& serializer) override;

protected:
    class AdvisorArchitect& GetArchitectAdvisor() const { return *m_architectAdvisor; }

private:
    class AdvisorArchitect* m_architectAdvisor;
    Kind m_kind;
    std::string m_choiceSet;
};

} // namespace Build
