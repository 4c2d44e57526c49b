/*
 * Links two nodes of the advisor's tree with the organisation window and the game's pause.
 * Selecting a node opens the window and pauses, deselecting it closes and resumes; a window closed
 * by other means comes back as a message, which deselects the node here. The nodes are enabled
 * when a level starts and disabled once the site's work is done.
 */
#include "UI/Advisors/AdvisorHumanResources.h"
#include <CEGUI/CEGUI.h>
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "NodeItem.h"
#include "Serializer.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace {
// The site milestone at which no work is left.
constexpr int16_t WorkDone = 3;
} // namespace

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorHumanResources.
AdvisorHumanResources::AdvisorHumanResources() : Advisor(Build::AdvisorHumanResources) {
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Human_Resources);
    Create(WindowName, "Advisors", "AdvisorSmall01");
    Subscribe();
}

AdvisorHumanResources::~AdvisorHumanResources() = default;

void AdvisorHumanResources::Initialize() {
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    ReadCriteriaTree(TreeFile);
}

// The base reads the tree first, since the two nodes are looked up as its widgets. Both share one
// handler, which tells them apart by the event's window.
void AdvisorHumanResources::ReadCriteriaTree(const std::string& fileName) {
    Advisor::ReadCriteriaTree(fileName);
    for (const char* suffix : {CrewNode, AdvisorNode})
        AddConnection(GetWidget(suffix)->subscribeEvent(
                          CEGUI::NodeItem::EventLeafSelectedStateChanged,
                          CEGUI::Event::Subscriber(&AdvisorHumanResources::OnOrganizationNodeSelected, this)),
                      false);
}

// Without a current GameUI no window is shown, yet the pause still follows the node's state.
bool AdvisorHumanResources::OnOrganizationNodeSelected(const CEGUI::EventArgs& args) {
    auto* node = static_cast<CEGUI::NodeItem*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    GameUI* ui = GameUI::GetCurrent();
    if (node->IsSelected()) {
        if (ui) ui->ShowOrganizationWindow(true, node == GetWidget(CrewNode) ? 1 : 4);
        PauseWhileOpen(true);
        SetLastSelectedNode(node);
    } else {
        if (ui) ui->ShowOrganizationWindow(false, 0);
        PauseWhileOpen(false);
    }
    return true;
}

void AdvisorHumanResources::EnableOrganizationNodes(bool enabled) {
    for (const char* suffix : {CrewNode, AdvisorNode}) GetWidget(suffix)->setEnabled(enabled);
}

bool AdvisorHumanResources::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_ORGANIZATION_WINDOW_CLOSED || id == MSG_CONSTRUCTION_STAGE_CHANGED ||
           Advisor::IsInterestedIn(id);
}

void AdvisorHumanResources::HandleMessage(const Tarnwick::Message& message) {
    // The three cases end here; other messages go on to the base.
    switch (message.GetId()) {
    case MSG_LEVEL_STARTED: EnableOrganizationNodes(true); break;
    case MSG_ORGANIZATION_WINDOW_CLOSED:
        for (const char* suffix : {CrewNode, AdvisorNode}) {
            auto* node = static_cast<CEGUI::NodeItem*>(GetWidget(suffix));
            if (!node->IsSelected()) continue;
            // Muted, the node sends no event while it is deselected. Otherwise
            // OnOrganizationNodeSelected would ask the interface to hide a window that is already
            // closed. As that handler does not run, the pause is lifted by hand after the loop.
            node->setMutedState(true);
            node->SetSelected(false);
            node->setMutedState(false);
        }
        PauseWhileOpen(false);
        break;
    case MSG_CONSTRUCTION_STAGE_CHANGED:
        if (static_cast<const BlockMessage&>(message).x == WorkDone) {
            Open(false);
            EnableOrganizationNodes(false);
        }
        break;
    default: Advisor::HandleMessage(message); break;
    }
}

// Does nothing in a tutorial project. The inner call carries "CustomNode" and no "career", so it
// goes straight to the base and the recursion ends after one step; the caller's own criteria are
// then highlighted too.
void AdvisorHumanResources::SetHighlighted(const ParameterMap& criteria, bool on) {
    if (TutorialProject()) return;
    if (criteria.Contains("career")) {
        ParameterMap crew(1);
        crew.Set("CustomNode", CrewNode);
        SetHighlighted(crew, on);
    }
    Advisor::SetHighlighted(criteria, on);
}

void AdvisorHumanResources::Serialize(Tarnwick::Serializer& s) {
    Advisor::Serialize(s);
    // The advisor adds no data of its own, but both marks belong to the save format and must stay,
    // in this number and spelling.
    s.Mark("AdvisorHumanResources");
    s.Mark("AdvisorHumanResources");
}

} // namespace Build
