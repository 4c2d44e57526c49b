/*
 * Builds a check list's window from a layout, looks up its parts by the list's name and links
 * their clicks to the list. The tree found in the layout becomes the base class's m_tree, so the
 * inherited line operations work on it. Button clicks go straight to the list, while a click on a
 * line is first turned into a path of child indices. Without the widget library, the maker gives
 * no view at all.
 */
#include "UI/CheckLists/CheckListWindow.h"
#include <CEGUI/CEGUI.h>
#include "Construction/CheckLists/CheckList.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"
#ifdef TERVANE_WITH_WIDGETS
#include "ButtonEx.h"
#include "TreeView.h"
#endif

namespace Build {

#ifdef TERVANE_WITH_WIDGETS
namespace {
using Node = CEGUI::TreeView::Node;
// A line fits its 16-pixel icon.
constexpr unsigned LineHeight = 18;
const CEGUI::Image* Image(const char* set, const char* name) {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    const CEGUI::String full = CEGUI::String(set) + "/" + name;
    // Asks first, because getting an undefined image throws.
    return images.isDefined(full) ? &images.get(full) : nullptr;
}

bool LeftButton(const CEGUI::EventArgs& args) {
    // Arguments that are not from the mouse count as no left click, since the cast then gives
    // null.
    const auto* mouse = dynamic_cast<const CEGUI::MouseEventArgs*>(&args);
    return mouse && mouse->button == CEGUI::LeftButton;
}
} // namespace

// The base starts without a tree; its line methods work only once m_tree is set below.
CheckListWindow::CheckListWindow(CheckList& list) : m_list(list) {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    const std::string& name = list.GetName();
    m_window = widgets.LoadLayout(LayoutFile, name);
    if (!m_window)
        throw TARNWICK_ERROR(Tarnwick::Error, std::string("The layout ") + LayoutFile + " could not be loaded");
    // Stays hidden until SetVisible is called.
    m_window->setVisible(false);
    m_tree = dynamic_cast<CEGUI::TreeView*>(widgets.GetWidget(name + "_conditionsTree"));
    if (!m_tree) throw TARNWICK_ERROR(Tarnwick::Error, name + "_conditionsTree is no tree view");
    m_tree->SetPixelNodeHeight(LineHeight);
    m_validation = widgets.GetWidget(name + "_validationButton");
    m_cancel = widgets.GetWidget(name + "_cancelButton");
    m_title = widgets.GetWidget(name + "_listTitle");
    m_message = widgets.GetWidget(name + "_validationMsg");
    m_title->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(list.GetTitleTextId()));
    // The button handlers hold the list rather than this window, so the list must live until the
    // destructor disconnects them.
    CheckList* owner = &list;
    m_connections.push_back(
        m_validation->subscribeEvent(CEGUI::Window::EventMouseClick, [owner](const CEGUI::EventArgs& e) {
            // Other buttons are passed on too, as 1, and the list tells them apart.
            owner->OnValidationClicked(LeftButton(e) ? CheckList::LeftButton : 1);
            return true;
        }));
    m_connections.push_back(
        m_cancel->subscribeEvent(CEGUI::Window::EventMouseClick, [owner](const CEGUI::EventArgs& e) {
            owner->OnCancelClicked(LeftButton(e) ? CheckList::LeftButton : 1);
            return true;
        }));
    // Only a ButtonEx takes these backgrounds; another kind of window keeps the look its layout
    // gave it.
    if (auto* cancel = dynamic_cast<CEGUI::ButtonEx*>(m_cancel)) {
        cancel->SetNormalBackground(Image("TambleLook", "CloseButtonNormal"));
        cancel->SetHoverBackground(Image("TambleLook", "CloseButtonHover"));
        cancel->SetPushedBackground(Image("TambleLook", "CloseButtonPushed"));
        cancel->SetDisabledBackground(Image("TambleLook", "CloseButtonNormal"));
    }
    // Lines with and without children raise different events, and one handler serves both.
    m_connections.push_back(m_tree->subscribeEvent(CEGUI::TreeView::EventLeafItemClicked,
                                                   CEGUI::Event::Subscriber(&CheckListWindow::OnItemClicked, this)));
    m_connections.push_back(m_tree->subscribeEvent(CEGUI::TreeView::EventTitleItemClicked,
                                                   CEGUI::Event::Subscriber(&CheckListWindow::OnItemClicked, this)));
    // Attached last, so a failed lookup above leaves nothing under the parent.
    widgets.GetWidget(ParentName)->addChild(m_window);
}

CheckListWindow::~CheckListWindow() {
    // Comes before the lines are removed, so that no handler can run on a half-destroyed window.
    for (auto& connection : m_connections) connection->disconnect();
    // With the window manager gone, the tree and the window can no longer be used.
    if (!CEGUI::WindowManager::getSingletonPtr()) return;
    m_tree->GetRootNode()->RemoveAll();
    // Not kept for reuse: a kept tree outlives the GUI system that a new level's may replace.
    Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_window, false);
}

void CheckListWindow::SetVisible(bool visible) { m_window->setVisible(visible); }

void CheckListWindow::SetValidationEnabled(bool enabled) {
    m_validation->setEnabled(enabled);
    // The message stands in for the button: it shows exactly while validation is disabled.
    m_message->setVisible(!enabled);
}

// The clicked line's place, child index by child index from the root.
bool CheckListWindow::OnItemClicked(const CEGUI::EventArgs& args) {
    const auto* item = dynamic_cast<const CEGUI::TreeView::ItemEventArgs*>(&args);
    if (!item || !item->node) return true;
    std::vector<int> path;
    const Node* root = m_tree->GetRootNode();
    // Climbs from the clicked node, putting each index in front. For the first child of the root's
    // third child it inserts 0, then 2, giving {2, 0}. A click on the root itself gives an empty
    // path.
    for (const Node* node = item->node; node && node != root; node = node->GetParent()) {
        // A chain that ends before reaching the root does not belong to this tree, so the click is
        // dropped.
        if (!node->GetParent()) return true;
        path.insert(path.begin(), node->GetParent()->GetChildIndex(node));
    }
    m_list.OnItemClicked(path);
    return true;
}

std::unique_ptr<ICheckListView> CheckListWindow::Create(CheckList& list) {
    return std::make_unique<CheckListWindow>(list);
}
#else
// Builds without the widgets have no view, so callers must be ready for null.
std::unique_ptr<ICheckListView> CheckListWindow::Create(CheckList&) { return nullptr; }
#endif

} // namespace Build
