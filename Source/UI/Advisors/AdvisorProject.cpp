/*
 * Sets up the project advisor: its button, window and details layout, and a fixed table of
 * elements added on top of the criteria read from the tree file. The table's strings and briefing
 * number decide which element class is built, and each element gets a single "type" criterion.
 * Saving leans on the same classes: the save's version decides whether no elements, all but the
 * two quality ones, or all of them are serialized, so changes to the table affect the saved form
 * too.
 */
#include "UI/Advisors/AdvisorProject.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"
#include "UI/Advisors/AdvisorElementBriefing.h"
#include "UI/Advisors/AdvisorElementExpenseDiagram.h"
#include "UI/Advisors/AdvisorElementQualityDetails.h"
#include "UI/Advisors/AdvisorElementQualityOverview.h"

namespace Build {

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorProject.
AdvisorProject::AdvisorProject() : Advisor(Build::AdvisorProject) {
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Project);
    Create(WindowName, "Advisors", "AdvisorSmall05");
    Subscribe();
}

AdvisorProject::~AdvisorProject() = default;

void AdvisorProject::Initialize() {
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    ReadCriteriaTree(TreeFile);
}

// The base reads the tree file first, then ten fixed elements are added in table order. Each call
// creates new ones.
void AdvisorProject::ReadCriteriaTree(const std::string& fileName) {
    Advisor::ReadCriteriaTree(fileName);
    const char* const standard = "standardLayouts/defaultDetails";
    const struct {
        const char* name;
        const char* icon;
        const char* layout;
        const char* type;
        int32_t briefing; // -1: no briefing page
    } entries[] = {
        {"briefingalpha_1692", "ListHistorique", "menuLayouts/screenConfirmationAlpha", "Briefing", 0},
        {"briefingbeta_1693", "ListHistorique", "menuLayouts/screenConfirmationBeta", "Briefing", 1},
        {"briefinggamma_2293", "ListHistorique", "menuLayouts/screenConfirmationGamma", "Briefing", 2},
        {DiagramElement, "ListHistorique", "projectLayouts/diagramDetails", "SpendTotal", -1},
        {"_167", "ListBatiment", standard, "ProgressionActual", -1},
        {"_168", "ListEtages", standard, "ProgressionActual", -1},
        {"_169", "ListCourbes", standard, "ProgressionHistoric", -1},
        {"_170", "ListTableau", standard, "ProgressionHistoric", -1},
        {QualityDetailsElement, "ProjectDetails", "projectLayouts/qualityDetails", "Quality", -1},
        {QualityOverviewElement, "ProjectView", "projectLayouts/qualityOverview", "Quality", -1},
    };
    for (const auto& entry : entries) {
        AdvisorElement* element = nullptr;
        // A briefing number of 0 or more decides first; after that the name picks the class, and
        // unmatched names such as "_167" become plain elements. The names are compared through
        // std::string because comparing two char pointers would compare addresses.
        if (entry.briefing >= 0)
            element = new AdvisorElementBriefing(entry.briefing, entry.name, entry.icon, entry.layout, this);
        else if (entry.name == std::string(DiagramElement))
            element = new AdvisorElementExpenseDiagram(entry.name, entry.icon, entry.layout, this);
        else if (entry.name == std::string(QualityDetailsElement))
            element = new AdvisorElementQualityDetails(entry.name, entry.icon, entry.layout, this);
        else if (entry.name == std::string(QualityOverviewElement))
            element = new AdvisorElementQualityOverview(entry.name, entry.icon, entry.layout, this);
        else
            element = new AdvisorElement(entry.name, entry.icon, entry.layout, this);
        element->SetCriteria({{"type", entry.type}});
        AddElement(element);
    }
}

void AdvisorProject::Serialize(Tarnwick::Serializer& s) {
    Advisor::Serialize(s);
    // Older saves end after the base part, so the section marks are left out for them.
    if (s.GetVersion() < SaveVersion::AdvisorProjectElements) return;
    s.Mark("AdvisorProject");
    s.Mark("EndAdvisorProject");
}

// Only the quality node depends on the version: saves from before the quality entries hold no
// state for it, while other nodes are always included.
bool AdvisorProject::SavesNodeState(const CEGUI::Window& node, uint32_t version) const {
    return version >= SaveVersion::AdvisorProjectQuality || node.getName() != QualityNode;
}

void AdvisorProject::SerializeElements(Tarnwick::Serializer& s) {
    // Older saves hold none of the project's elements, and before that the quality entries' none of theirs.
    if (s.GetVersion() < SaveVersion::AdvisorProjectElements) return;
    if (s.GetVersion() >= SaveVersion::AdvisorProjectQuality) {
        Advisor::SerializeElements(s);
        return;
    }
    // For the versions in between, elements are serialized in list order with the two quality
    // classes skipped. Of the ten added here, eight take part; reading the other two would consume
    // data that belongs to what follows.
    for (size_t i = 0; i < GetElementCount(); ++i)
        if (!dynamic_cast<AdvisorElementQualityDetails*>(GetElementAt(i)) &&
            !dynamic_cast<AdvisorElementQualityOverview*>(GetElementAt(i)))
            GetElementAt(i)->Serialize(s);
}

} // namespace Build
