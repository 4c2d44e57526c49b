/*
 * Builds the window that closes a project and books its result. The constructor loads the layout
 * and calls Fill, which asks the current project for its balance tree, copies it into the tree
 * view and turns the total into points, records, a text and a face. The profile changes while the
 * window is built, so building it a second time books the result again. Saving is switched off at
 * the end of the constructor and on again by the destructor. OK only asks the engine for the next
 * state and hides the window; its owner destroys it later.
 */
#include "UI/Interface/EndGameWindow.h"
#include <CEGUI/CEGUI.h>
#include "Core/Profile/PlayerProfile.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/TextTree.h"
#include "StaticImage.h"
#include "Text/LocalizedWidgetManager.h"
#include "TreeView.h"
#include "UI/Interface/ControlBar/HudElement.h"

namespace Build {

namespace {
Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

CEGUI::String Utf8(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

CEGUI::String Text(const char* id) { return Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string(id)); }

// Copies the children of a node depth first. The node passed in gives no line of its own, so the
// root of the text tree does not show.
void AddNodes(const TextTree::Node& from, CEGUI::TreeView::Node& to) {
    for (const TextTree::Node& child : from.children) {
        CEGUI::TreeView::Node* node = to.Add(Utf8(child.name), Utf8(child.text), nullptr);
        AddNodes(child, *node);
        // Only the closed state is passed on; other nodes keep the state Add gave them.
        if (!child.opened) node->SetOpened(false);
    }
}
} // namespace

void EndGameWindow::ShowTree(const TextTree& tree, CEGUI::TreeView& view) {
    // Emptied first, so a second call replaces the lines instead of adding to them.
    view.GetRootNode()->RemoveAll();
    AddNodes(tree.GetRootNode(), *view.GetRootNode());
}

EndGameWindow::EndGameWindow(CEGUI::Window* parent) {
    m_root = Widgets().LoadLayout(LayoutFile, Prefix);
    Fill();
    GameEngine& engine = GameEngine::GetInstance();
    if (parent) parent->addChild(m_root);
    m_root->setVisible(true);
    // The parent may be null; a window that hangs nowhere is not made modal.
    if (m_root->getParent()) m_root->setModalState(true);
    AddConnection(Widgets().GetWidget("EG_OK")->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                               CEGUI::Event::Subscriber(&EndGameWindow::OnOk, this)));
    engine.SetSaveAllowed(false);
}

EndGameWindow::~EndGameWindow() {
    DisconnectAll();
    if (m_root) Widgets().DestroyWidget(m_root, true);
    GameEngine::GetInstance().SetSaveAllowed(true);
}

void EndGameWindow::Fill() {
    Tarnwick::GUIWidgetHandler& widgets = Widgets();
    auto* view = static_cast<CEGUI::TreeView*>(widgets.GetWidget("EG_Tree"));
    CEGUI::Window* verdict = widgets.GetWidget("EG_Verdict");
    auto* face = static_cast<CEGUI::StaticImage*>(widgets.GetWidget("EG_Smilley"));
    widgets.GetWidget("EG_Background")->setEnabled(false);

    TextTree tree;
    m_result = ProjectManager::GetInstance().RequireCurrentProject().BuildBalanceTree(tree, 0, true);
    ShowTree(tree, *view);
    const int total = m_result.GetTotal();
    ProjectEvaluation evaluation;
    evaluation.budget = float(m_result.budget);
    evaluation.delay = float(m_result.delay);
    evaluation.quality = float(m_result.quality);
    evaluation.total = float(m_result.flag);

    PlayerProfile& profile = GameEngine::GetInstance().GetPlayerProfile();
    CEGUI::String text;
    const char* image = nullptr;
    // A total of 3 adds 300 points and names them in the text; 0 updates the records without
    // points, and a negative total does the same with the unhappy face.
    if (total > 0) {
        profile.AddPoints(uint32_t(total * 100));
        profile.UpdateRecords(evaluation);
        text = Text("_1737") + "\n" +
               Tarnwick::LocalizedWidgetManager::GetInstance().GetTextWithValue("_1739", "%points",
                                                                                std::to_string(total * 100));
        image = "CustomerVeryHappy";
    } else if (total == 0) {
        profile.UpdateRecords(evaluation);
        text = Text("_1737");
        image = "CustomerHappy";
    } else {
        profile.UpdateRecords(evaluation);
        text = Text("_1740") + "\n" + Text("_1741");
        image = "CustomerUnHappy";
    }
    face->setImage(&FindImage(ImagesetName, image));
    verdict->setText(text);
}

bool EndGameWindow::OnOk(const CEGUI::EventArgs&) {
    // A second click before the window is gone changes nothing.
    if (m_answered) return true;
    m_answered = true;
    GameEngine& engine = GameEngine::GetInstance();
    engine.SetNextState(GameEngine::StateDemoInfo);
    engine.SetLandscapingPhase(false);
    // The object goes with the interface at the end of this frame, when the
    // level ends: CEGUI is still handling its click.
    if (m_root) {
        // Modal state is given up before hiding, or the hidden window would go on holding the
        // input.
        if (m_root->getModalState()) m_root->setModalState(false);
        m_root->setVisible(false);
    }
    return true;
}

} // namespace Build
