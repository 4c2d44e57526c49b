// The advisor base: construction, the panel and window, the element list,
// retracting, pausing while open, the shortcut key, tutorial texts and the
// saved form. The message lists and the criteria tree with its highlights
// stand in files of their own.
#include "UI/Advisors/Advisor.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cstdio>
#include "Core/CEGUIStringForm.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Shell/GameEngine.h"
#include "ClassicPushButton.h"
#include "FrameWindowEx.h"
#include "TLImageFill.h"
#include "TextItem.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/Mesh.h"
#include "Graphics/RTTCamera.h"
#include "Graphics/SceneGraphNode.h"
#include "Messenger.h"
#include "NodeItem.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorElement.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/InfoMessageWindow.h"
#include "UI/Interface/StateButtonSuffixes.h"

namespace Build {

namespace {

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

void RelayoutStaticLayouts(CEGUI::Window* window) {
    if (auto* layout = dynamic_cast<CEGUI::StaticLayout*>(window)) layout->DoLayout();
    for (size_t i = 0; i < window->getChildCount(); ++i) RelayoutStaticLayouts(window->getChildAtIdx(i));
}

void DoLayout(CEGUI::Window* window) {
    if (auto* layout = dynamic_cast<CEGUI::StaticLayout*>(window)) layout->DoLayout();
}

void Detach(CEGUI::Window* window) {
    if (window && window->getParent()) window->getParent()->removeChild(window);
}

void FindOrLoadImageset(const char* name) {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    static std::vector<std::string> loaded;
    if (std::find(loaded.begin(), loaded.end(), name) != loaded.end()) return;
    bool any = false;
    // An imageset counts as loaded when a key starts with its name and a slash: for Advisors,
    // Advisors/ArrowFold matches and AdvisorsOld/ArrowFold does not. The file is loaded only when
    // no such key exists.
    for (auto it = images.getIterator(); !it.isAtEnd() && !any; ++it)
        any = it.getCurrentKey().find(CEGUI::String(name) + "/") == 0;
    if (!any) images.loadImageset(std::string(name) + ".imageset");
    loaded.emplace_back(name);
}

// A details layout's widget-name prefix: its name, whose folder separators CEGUI
// does not allow in window names, then the window's name.
std::string DetailsPrefix(const std::string& layout, const std::string& window) {
    // Layout a/b and window Win give a_bWin, and an empty layout name gives just Win.
    // LoadDetailsLayout and the look-ups must build the prefix the same way, or a loaded widget is
    // not found.
    std::string prefix = layout;
    std::replace(prefix.begin(), prefix.end(), '/', '_');
    return prefix + window;
}

// One process-wide value that every advisor writes and reads back.
int32_t& SharedSavedValue() {
    static int32_t value = 0;
    return value;
}

} // namespace

// The list is static, so all advisors share one queue of text keys, whose front key is the one
// ShowTutorialText shows.
std::list<std::string>& Advisor::TutorialTexts() {
    static std::list<std::string> keys;
    return keys;
}

Advisor::Advisor(AdvisorType type) : m_type(type) {
    FindOrLoadImageset(AdvisorElement::ListImageset);
    Widgets().SetReuseCallback(&RelayoutStaticLayouts);
}

Advisor::~Advisor() {
    if (m_subscribed) Tarnwick::Messenger::GetInstance().Unsubscribe(this);
    const bool gui = CEGUI::WindowManager::getSingletonPtr() != nullptr;
    // The button is not destroyed here, only switched off. It is muted meanwhile, because
    // OnHudButtonChanged is still connected and would call Open on an advisor that is being torn
    // down.
    if (m_hudButton && m_hudButton->isSelected() && gui) {
        m_hudButton->setMutedState(true);
        m_hudButton->setSelected(false);
        m_hudButton->setMutedState(false);
    }
    DisconnectConnections(true);
    DisconnectConnections(false);
    m_shortcut.disconnect();
    m_postLoad.disconnect();
    // The showcase goes with its advisor.
    DestroyShowcase();
    for (MessageEntry& entry : m_unread) entry.window.reset();
    for (MessageEntry& entry : m_read) entry.window.reset();
    m_unread.clear();
    m_read.clear();
    for (AdvisorElement* element : m_elements) delete element;
    m_elements.clear();
    // The steps below work on CEGUI windows. When the window manager is already gone they are
    // skipped, while connections, elements and messages have been released above.
    if (!gui) return;
    for (CEGUI::Window* window : m_nodeHighlighters) Widgets().DestroyWidget(window, true);
    for (CEGUI::Window* window : {m_emptyCatalog, m_emptyInventory, m_hudHighlight, m_leftMarker, m_rightMarker})
        if (window) Widgets().DestroyWidget(window, true);
    for (auto& layout : m_detailsLayouts)
        if (layout.second) Widgets().DestroyWidget(layout.second, true);
    for (CEGUI::Window* root : m_interfaceRoots) Widgets().DestroyWidget(root, true);
    if (m_messageRoot) m_messageRoot->RemoveAllNodeItems();
    if (m_window) m_window->hide();
    if (m_treeRoot) m_treeRoot->hide();
}

void Advisor::Subscribe() {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    m_subscribed = true;
}

// Must run before Create, since CreateListMarkers names its markers after the HUD button and hangs
// one on it.
bool Advisor::BindHudButton(const std::string& buttonName, int keyEvent) {
    m_hudButton = static_cast<CEGUI::RadioButtonEx*>(Widgets().GetWidget(buttonName));
    // Deselected before the handler is subscribed, as OnHudButtonChanged would call Open, which
    // needs the tree root and window that Create sets later.
    m_hudButton->setSelected(false);
    m_hudButton->setManualUnselectionEnabled(true);
    m_permanentConnections.push_back(m_hudButton->subscribeEvent(
        CEGUI::RadioButtonEx::EventSelectStateChanged, CEGUI::Event::Subscriber(&Advisor::OnHudButtonChanged, this)));
    if (keyEvent != 0)
        m_shortcut = KeyShortcuts::GetInstance().eventSignals[size_t(keyEvent)].connect(
            [this](KeyShortcuts::KeyDetail&) { OnShortcutKey(); });
    return true;
}

bool Advisor::Create(const std::string& windowName, const std::string& imageset, const std::string& image) {
    (void)imageset, (void)image;
    m_window = static_cast<CEGUI::FrameWindow*>(Widgets().GetWidget(windowName));
    // The name is the prefix of the widgets created and looked up below, so it must be set before
    // CreateWidget and BuildCommonInterface run.
    m_windowName = windowName;
    m_window->hide();
    for (auto* text : {&m_emptyCatalog, &m_emptyInventory}) {
        *text = CreateWidget("TambleLook/TextItem",
                             text == &m_emptyCatalog ? "_messageEmptyCatalog" : "_messageEmptyInventory");
        if (auto* item = dynamic_cast<CEGUI::TextItem*>(*text)) item->setTextFormatting(CEGUI::TLTextFormatting::Centred);
        (*text)->setSize(CEGUI::USize(CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
        Tarnwick::LocalizedWidgetManager::GetInstance().LocalizeWindow(*text, "");
    }
    BuildCommonInterface();
    Initialize();
    SetRetractButtonImages(false);
    const CEGUI::USize minimum = m_window->getMinSize();
    const CEGUI::USize maximum = m_window->getMaxSize();
    m_window->setMinSize(minimum + CEGUI::USize(CEGUI::UDim(0, 1), CEGUI::UDim(0, 1)));
    m_window->setMinSize(minimum);
    m_window->setMaxSize(maximum);
    return true;
}

void Advisor::BuildCommonInterface() {
    const std::string& p = m_windowName;
    CEGUI::Window* common = Widgets().LoadLayout(CommonLayout, p);
    m_window->addChild(common);
    m_interfaceRoots.push_back(common);
    m_interfaceRoots.push_back(Widgets().LoadLayout(NotReadRootLayout, p));
    m_interfaceRoots.push_back(Widgets().LoadLayout(ReadRootLayout, p));
    m_treeRoot = static_cast<CEGUI::NodeItem*>(GetWidget("_root"));
    m_treeRoot->SetSelected(false);
    m_messageRoot = static_cast<CEGUI::NodeItem*>(GetWidget("_rootMessage"));
    m_panelContent = GetWidget("_panelContent");
    m_listFrame = GetWidget("_listFrame");
    m_listScrollPane = GetWidget("_listScrollPane");
    m_list = GetWidget("_list");
    m_treeRoot->hide();
    // The message root stands open: its buttons show while it does.
    m_messageRoot->SetSelected(true);
    m_permanentConnections.push_back(GetWidget("_buttonOK")->subscribeEvent(
        CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(&Advisor::OnCloseClicked, this)));
    m_permanentConnections.push_back(m_window->subscribeEvent(
        CEGUI::FrameWindow::EventCloseClicked, CEGUI::Event::Subscriber(&Advisor::OnCloseClicked, this)));
    // A resize must redo the list because the pane's width decides whether a scroll bar needs
    // room. RelayoutList changes size limits itself, so it and ApplyRetractLimits mute the window
    // to keep this handler from running again.
    m_permanentConnections.push_back(m_window->subscribeEvent(CEGUI::Window::EventSized, [this](const CEGUI::EventArgs&) {
        RelayoutList();
        return true;
    }));
    m_permanentConnections.push_back(m_listScrollPane->subscribeEvent(
        CEGUI::ScrollablePane::EventContentPaneScrolled, [this](const CEGUI::EventArgs&) {
            UpdateListMarkers();
            return true;
        }));
    CEGUI::Window* extra = Widgets().LoadLayout(ExtraWindowLayout, p);
    m_interfaceRoots.push_back(extra);
    m_extraWindow = Tarnwick::GUIWidgetHandler::FullName(extra);
    m_permanentConnections.push_back(GetWidget("_buttonRetract")->subscribeEvent(
        CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(&Advisor::OnRetractClicked, this)));
    CreateListMarkers();
    RelayoutList();
}

void Advisor::CreateListMarkers() {
    const std::string hud = Tarnwick::GUIWidgetHandler::FullName(m_hudButton);
    m_hudHighlight = Widgets().LoadLayout(MarkerLayout, hud);
    m_hudButton->addChild(m_hudHighlight);
    m_hudHighlight->hide();
    m_leftMarker = Widgets().LoadLayout(MarkerLayout, Tarnwick::GUIWidgetHandler::FullName(m_list) + "_left_");
    m_rightMarker = Widgets().LoadLayout(MarkerLayout, hud + "_right_");
    for (CEGUI::Window* marker : {m_leftMarker, m_rightMarker}) {
        // The markers go beside the scroll pane, not into it, so they stay put while the list
        // scrolls.
        m_listScrollPane->getParent()->addChild(marker);
        marker->hide();
        marker->setClippedByParent(false);
        marker->setVerticalAlignment(CEGUI::VA_CENTRE);
    }
    m_leftMarker->setHorizontalAlignment(CEGUI::HA_LEFT);
    // The markers stand just outside the parent: one 20 pixels wide gets offset -20 on the left
    // and +20 on the right. That is why clipping by the parent is turned off above.
    m_leftMarker->setPosition(CEGUI::UVector2(CEGUI::UDim(0, -m_leftMarker->getPixelSize().d_width), CEGUI::UDim(0, 0)));
    m_rightMarker->setHorizontalAlignment(CEGUI::HA_RIGHT);
    m_rightMarker->setPosition(CEGUI::UVector2(CEGUI::UDim(0, m_rightMarker->getPixelSize().d_width), CEGUI::UDim(0, 0)));
}

// ---- widgets

CEGUI::Window* Advisor::GetWidget(const std::string& suffix) const {
    // The window's own widgets win over those of the current details layout. The same suffix can
    // give another widget after SetDetailsLayout, so details widgets have to be looked up again
    // after a switch.
    const std::string own = m_windowName + suffix;
    if (Widgets().HasWidget(own)) return Widgets().GetWidget(own);
    return Widgets().GetWidget(DetailsPrefix(m_detailsLayout, m_windowName) + suffix);
}

bool Advisor::HasWidget(const std::string& suffix) const {
    return Widgets().HasWidget(m_windowName + suffix) || Widgets().HasWidget(DetailsPrefix(m_detailsLayout, m_windowName) + suffix);
}

CEGUI::Window* Advisor::FindDetailsWidget(const std::string& suffix) const {
    const std::string name = DetailsPrefix(m_detailsLayout, m_windowName) + suffix;
    return Widgets().HasWidget(name) ? Widgets().GetWidget(name) : nullptr;
}

CEGUI::Window* Advisor::CreateWidget(const std::string& type, const std::string& suffix) {
    return Widgets().CreateWidget(type, m_windowName + suffix);
}

void Advisor::LoadDetailsLayout(const std::string& name) {
    if (m_detailsLayouts.count(name)) return;
    m_detailsLayouts[name] = Widgets().LoadLayout(name + ".layout", DetailsPrefix(name, m_windowName));
}

// Swaps which loaded layout hangs in the details frame. The old one is detached, not destroyed, so
// it can be hung in again. LoadDetailsLayout must have run first: a name that is not in the map
// adds nothing to the frame, yet still becomes the current name.
void Advisor::SetDetailsLayout(const std::string& name) {
    CEGUI::Window* frame = GetWidget("_detailsFrame");
    if (!m_detailsLayout.empty()) {
        auto old = m_detailsLayouts.find(m_detailsLayout);
        if (old != m_detailsLayouts.end() && old->second && old->second->getParent() == frame)
            frame->removeChild(old->second);
    }
    if (!name.empty()) {
        auto found = m_detailsLayouts.find(name);
        if (found != m_detailsLayouts.end() && found->second) frame->addChild(found->second);
    }
    m_detailsLayout = name;
}

// ---- the panel and the window

bool Advisor::IsWindowVisible() const { return m_window && m_window->isVisible(); }

void Advisor::SetVisible(bool visible) {
    if (m_window) m_window->setVisible(visible);
}

// Only state 1 shows the root; any other value hides it. The last state is kept and saved, and a
// repeated one does nothing.
void Advisor::SetMessageRootVisible(int state) {
    if (state == m_messageRootState) return;
    m_messageRootState = state;
    if (m_messageRoot) m_messageRoot->setVisible(state == 1);
}

void Advisor::Open(bool open) {
    m_open = open;
    m_treeRoot->setVisible(open);
    if (open) {
        // The HUD button stands for the root's title: its nodes show at once.
        m_treeRoot->SetSelected(true);
        MarkTreeNodes(m_treeRoot);
    } else {
        m_treeRoot->SetSelected(false);
        // Deselecting the button fires OnHudButtonChanged, which re-enters Open(false). That inner
        // call already hides the window, so the visibility test on the next line keeps this one
        // from toggling it open again.
        if (m_hudButton->isSelected()) m_hudButton->setSelected(false);
        if (m_window->isVisible()) ToggleWindow();
    }
    OnPanelToggled();
    m_hudHighlight->setVisible(!m_open && !m_highlights.empty());
}

void Advisor::OnPanelToggled() {
    if (GameUI* ui = GameUI::GetCurrent()) ui->UpdateAdvisorMessageRoots();
    GameEngine::GetInstance().CancelSectorMode();
}

void Advisor::OnLeave() { GameEngine::GetInstance().CancelSectorMode(); }

// Hides or shows the window with its events muted, then puts the former mute state back rather
// than clearing it, since a caller may have muted it already. Pausing follows the visibility
// reached.
void Advisor::ToggleWindow() {
    const bool muted = m_window->isMuted();
    m_window->setMutedState(true);
    if (m_window->isVisible()) {
        m_window->hide();
        OnLeave();
    } else {
        m_window->show();
        m_window->activate();
        m_window->moveToFront();
    }
    if (PausesGameWhenOpen()) PauseWhileOpen(m_window->isVisible());
    m_window->setMutedState(muted);
}

// Opening presses speed button 0 and remembers the factor in force before; closing presses the
// button that GetSpeedIndex gives for it. A negative factor means nothing to restore:
// HandleMessage sets -1 on a speed change, so a speed chosen while the window is open stays in
// force after closing.
void Advisor::PauseWhileOpen(bool open) {
    GameUI* ui = GameUI::GetCurrent();
    GameEngine& engine = GameEngine::GetInstance();
    if (open) {
        const float factor = Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor();
        if (ui)
            if (CEGUI::RadioButtonEx* pause = ui->GetSpeedButton(0)) pause->setSelected(true);
        // Selecting the button posts message 3, which clears the saved factor: store it after.
        m_savedSpeed = factor;
    } else if (m_savedSpeed >= 0.0f && ui) {
        if (CEGUI::RadioButtonEx* button = ui->GetSpeedButton(engine.GetSpeedIndex(m_savedSpeed)))
            button->setSelected(true);
    }
}

bool Advisor::OnHudButtonChanged(const CEGUI::EventArgs&) {
    Open(m_hudButton->isSelected());
    return true;
}

// Serves the OK button and the frame's close button. Neither hides the window directly:
// deselecting the HUD button fires OnHudButtonChanged, and Open(false) does the closing.
bool Advisor::OnCloseClicked(const CEGUI::EventArgs&) {
    if (PausesGameWhenOpen()) PauseWhileOpen(false);
    m_hudButton->setSelected(false);
    return true;
}

void Advisor::OnShortcutKey() {
    m_hudButton->setSelected(!m_hudButton->isSelected());
    if (!m_hudButton->isSelected()) return;
    CEGUI::NodeItem* node =
        m_lastSelectedNode && !m_lastSelectedNode->isDisabled() ? m_lastSelectedNode : m_treeRoot;
    // Goes down by the first enabled child until it meets a leaf. With children A (disabled) and
    // B, where B holds the enabled leaf C, the path is root, B, C; a node whose children are all
    // disabled is selected itself.
    while (!node->IsLeaf()) {
        CEGUI::NodeItem* next = nullptr;
        for (CEGUI::NodeItem* child : node->GetChildren())
            if (!child->isDisabled()) {
                next = child;
                break;
            }
        if (!next) break;
        node = next;
    }
    node->SetSelected(true);
}

// ---- elements and the list

void Advisor::AddElement(AdvisorElement* element) { m_elements.push_back(element); }

// Deletes the element, which the advisor owns; one that is not in the list is left untouched. The
// selection is cleared first, so that SelectElement does not later call OnDeselected on a deleted
// object.
void Advisor::RemoveElement(AdvisorElement* element) {
    auto it = std::find(m_elements.begin(), m_elements.end(), element);
    if (it == m_elements.end()) return;
    if (m_selectedElement == element) m_selectedElement = nullptr;
    m_elements.erase(it);
    delete element;
}

// An element not in the list gives the element count, for which GetElementAt answers null.
size_t Advisor::GetElementIndex(const AdvisorElement* element) const {
    return size_t(std::find(m_elements.begin(), m_elements.end(), element) - m_elements.begin());
}

AdvisorElement* Advisor::GetElementAt(size_t index) const {
    return index < m_elements.size() ? m_elements[index] : nullptr;
}

AdvisorElement* Advisor::FindElement(const std::string& name) const {
    for (AdvisorElement* element : m_elements)
        if (element->GetName() == name) return element;
    return nullptr;
}

// When several elements match, the last one wins, as the loop does not stop at the first. The HUD
// button is selected first to open the panel, then the node, then the element's own button.
void Advisor::SelectElementMatching(const ParameterMap& criteria) {
    AdvisorElement* found = nullptr;
    for (AdvisorElement* element : m_elements)
        if (criteria.Matches(element->GetCriteria())) found = element;
    if (!found) return;
    m_hudButton->setSelected(true);
    SelectNodeWhere(*found, m_treeRoot);
    if (auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(found->GetWindow())) button->setSelected(true);
}

bool Advisor::NodeHasElements(CEGUI::Window* node) const {
    const auto* criteria = static_cast<const Criteria*>(node->getUserData());
    if (!criteria) return false;
    for (AdvisorElement* element : m_elements)
        if (element->Matches(*criteria, 2)) return true;
    return false;
}

// Takes the element windows off the list without destroying them, as FillElementList adds the same
// windows again. The loop removes index 0 each time because the remaining children move up.
void Advisor::ClearElementList() {
    while (m_list->getChildCount() > 0) m_list->removeChild(m_list->getChildAtIdx(0));
    if (auto* grid = dynamic_cast<CEGUI::StaticLayout*>(m_list)) grid->SetGridSize(1, 1);
    m_list->setMinSize(CEGUI::USize(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0)));
    m_list->setMaxSize(CEGUI::USize(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0)));
}

void Advisor::SizeElementList() {
    const size_t n = m_list->getChildCount();
    if (n == 0) return;
    if (auto* grid = dynamic_cast<CEGUI::StaticLayout*>(m_list)) grid->SetGridSize(1, unsigned(n));
    // The list is one row: three elements make it 3 * ElementWidth wide and one ElementHeight
    // tall. Both limits are pinned to that size, the maximum first so that a wider list is not cut
    // to the old one.
    const CEGUI::USize size(CEGUI::UDim(0, float(n) * ElementWidth), CEGUI::UDim(0, ElementHeight));
    m_list->setMaxSize(size);
    m_list->setMinSize(size);
    m_list->setSize(size);
}

// Clearing comes first so that a node without criteria, or no node at all, leaves an empty list.
// RelayoutList runs in either case, because the list's width decides the room for the scroll bar.
void Advisor::RefreshElementList() {
    ClearElementList();
    if (m_selectedNode) {
        if (const auto* criteria = static_cast<const Criteria*>(m_selectedNode->getUserData()))
            FillElementList(*criteria);
        SizeElementList();
    }
    RelayoutList();
}

void Advisor::FillElementList(const Criteria& criteria) {
    for (AdvisorElement* element : m_elements)
        if (element->Matches(criteria, 2))
            if (CEGUI::Window* window = element->GetWindow()) m_list->addChild(window);
}

void Advisor::SelectFirstElement() {
    Detach(m_emptyCatalog);
    Detach(m_emptyInventory);
    if (m_list->getChildCount() > 0) {
        if (auto* first = dynamic_cast<CEGUI::RadioButtonEx*>(m_list->getChildAtIdx(0))) {
            // A button already selected would fire no change event, so it is switched off and on
            // to make the event fire for certain.
            first->setSelected(false);
            first->setSelected(true);
        }
    } else {
        SelectElement(false, nullptr);
    }
}

// Moves the selection from one element to the next, or to none. The order matters: the old element
// hears OnDeselected while its details layout and connections still stand, then the layout is
// swapped and the per-selection connections are cut. An element must therefore add its own
// connections after this call.
void Advisor::SelectElement(bool showDetails, AdvisorElement* element) {
    if (m_showcase && !(showDetails && element && element->KeepsShowcase())) DestroyShowcase();
    if (m_selectedElement && !m_elementCallbacksMuted) m_selectedElement->OnDeselected();
    if (element && element->GetDetailsLayout() != m_detailsLayout) SetDetailsLayout(element->GetDetailsLayout());
    DisconnectConnections(true);
    ShowRetractButton(!element || element->IsRetractable());
    CEGUI::Window* frame = GetWidget("_detailsFrame");
    if (frame->getChildCount() > 0) frame->getChildAtIdx(0)->setVisible(showDetails);
    m_selectedElement = element;
}

void Advisor::AddConnection(const CEGUI::Event::Connection& connection, bool perSelection) {
    (perSelection ? m_selectionConnections : m_permanentConnections).push_back(connection);
}

void Advisor::DisconnectConnections(bool perSelection) {
    std::vector<CEGUI::Event::Connection>& connections = perSelection ? m_selectionConnections : m_permanentConnections;
    for (CEGUI::Event::Connection& connection : connections)
        if (connection.isValid()) connection->disconnect();
    connections.clear();
}

// ---- retracting

void Advisor::SetRetracted(bool retracted, int notify) {
    if (retracted == m_retracted) return;
    if (retracted) m_heightBeforeRetraction = m_window->getPixelSize().d_height;
    // Must be set before ApplyRetractLimits, which reads it to choose the maximum. When unfolding,
    // the limits are widened first and the height restored after, since the folded maximum would
    // cut it short.
    m_retracted = retracted;
    ApplyRetractLimits();
    if (!retracted)
        m_window->setSize(CEGUI::USize(m_window->getSize().d_width, CEGUI::UDim(0, m_heightBeforeRetraction)));
    SetRetractButtonImages(retracted);
    if (m_selectedElement && !m_elementCallbacksMuted) m_selectedElement->OnRetractChanged(retracted, notify);
}

// Sets the height limits from what must stay visible: the window's height less the details
// frame's. A window of 600 pixels with a 350 pixel frame gets a minimum of 250. Folded, the
// maximum is 250 too, which fixes the height there; unfolded it is 3000. Widths are kept.
void Advisor::ApplyRetractLimits() {
    const bool muted = m_window->isMuted();
    // Muted because new limits can resize the window, and EventSized leads through RelayoutList
    // back to here.
    m_window->setMutedState(true);
    const float minimum = m_window->getPixelSize().d_height - GetWidget("_retractableFrame")->getPixelSize().d_height;
    const CEGUI::USize min = m_window->getMinSize();
    const CEGUI::USize max = m_window->getMaxSize();
    m_window->setMinSize(CEGUI::USize(min.d_width, CEGUI::UDim(0, minimum)));
    m_window->setMaxSize(CEGUI::USize(max.d_width, CEGUI::UDim(0, m_retracted ? minimum : 3000.0f)));
    m_window->setMutedState(muted);
}

void Advisor::SetRetractButtonImages(bool retracted) {
    auto* button = dynamic_cast<CEGUI::ButtonEx*>(GetWidget("_buttonRetract"));
    if (!button) return;
    const std::string base = std::string("Advisors/") + (retracted ? "ArrowUnfold" : "ArrowFold");
    using S = StateButtonSuffixes;
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    const S::State states[4] = {S::Normal, S::Focus, S::Desactived, S::Pushed};
    const CEGUI::Image* found[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string name = base + S::Get(states[i]);
        // One undefined image ends the method before the button is touched, so it keeps its
        // present imagery instead of a mix.
        if (!images.isDefined(name)) return;
        found[i] = &images.get(name);
    }
    button->setStandardImageryEnabled(false);
    CEGUI::TLImageFill fills[4];
    for (int i = 0; i < 4; ++i) {
        fills[i].setImage(found[i]);
        fills[i].setHorzFormatting(CEGUI::HF_CENTRE_ALIGNED);
        fills[i].setVertFormatting(CEGUI::VF_CENTRE_ALIGNED);
    }
    button->setNormalImage(&fills[0]);
    button->setHoverImage(&fills[1]);
    button->setDisabledImage(&fills[2]);
    button->setPushedImage(&fills[3]);
}

void Advisor::ShowRetractButton(bool show) {
    // Without the button the user could not unfold the window again, so a folded one is unfolded
    // first.
    if (!show && m_retracted) SetRetracted(false, 1);
    CEGUI::Window* button = GetWidget("_buttonRetract");
    float height = 0.0f;
    if (show) {
        // 25 is the height used when the button has no normal image; otherwise the image's
        // rendered height is taken. A hidden button gets height 0, so it takes no room in the
        // layout redone below.
        height = 25.0f;
        if (auto* images = dynamic_cast<CEGUI::ClassicPushButton*>(button))
            if (const CEGUI::TLImageFill* normal = images->getNormalImage())
                if (normal->getImage()) height = normal->getImage()->getRenderedSize().d_height;
    }
    button->setSize(CEGUI::USize(button->getSize().d_width, CEGUI::UDim(0, height)));
    button->setEnabled(show);
    button->setVisible(show);
    DoLayout(m_panelContent);
}

bool Advisor::OnRetractClicked(const CEGUI::EventArgs& args) {
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button != CEGUI::LeftButton) return true;
    SetRetracted(!m_retracted, 1);
    return true;
}

void Advisor::RelayoutList() {
    // The list frame's borders and the pane's insets stand in for the frame images above and below the
    // list: the pane holds the list's whole height, so it needs no vertical scroll bar.
    const float chrome = m_listFrame->getPixelSize().d_height - m_listScrollPane->getPixelSize().d_height;
    // The frame is the height of one element plus its chrome: with a frame of 130 and a pane of
    // 120 pixels that adds 10. When the pane is not smaller than its frame, 8 is assumed.
    float height = ElementHeight + (chrome > 0.0f ? chrome : 8.0f);
    // A list wider than the pane scrolls sideways: its bar takes room below the list, not the list's height.
    if (m_list->getPixelSize().d_width > m_listScrollPane->getPixelSize().d_width) {
        height += 25.0f;
        const bool muted = m_window->isMuted();
        m_window->setMutedState(true);
        const CEGUI::USize min = m_window->getMinSize();
        const CEGUI::USize max = m_window->getMaxSize();
        // A window standing at its minimum height is pushed 25 pixels taller, which makes room for
        // the scroll bar. These limits are passing: ApplyRetractLimits at the end replaces both
        // heights.
        m_window->setMinSize(CEGUI::USize(min.d_width, min.d_height + CEGUI::UDim(0, 25)));
        m_window->setMaxSize(CEGUI::USize(max.d_width, max.d_height + CEGUI::UDim(0, 25)));
        m_window->setMutedState(muted);
    }
    m_listFrame->setSize(CEGUI::USize(m_listFrame->getSize().d_width, CEGUI::UDim(0, height)));
    // The fold button and the details stand below the list, whose scroll bar makes it taller.
    const float below = m_listFrame->getYPosition().d_offset + height;
    // With the list frame at 40 and 160 pixels high, below is 200: the button goes to 204 and the
    // details to 232, which leaves 28 pixels between them for a button of the default 25.
    GetWidget("_buttonRetract")->setYPosition(CEGUI::UDim(0, below + 4.0f));
    CEGUI::Window* details = GetWidget("_retractableFrame");
    // Only the top edge moves, so the details give up the height that the list takes.
    // ApplyRetractLimits measures that frame and must therefore run after this.
    CEGUI::URect area = details->getArea();
    area.d_min.d_y = CEGUI::UDim(0, below + 32.0f);
    details->setArea(area);
    DoLayout(m_panelContent);
    ApplyRetractLimits();
}

// ---- tutorial texts

void Advisor::OnTutorialTextDone(int32_t textNumber) {
    char key[16];
    // Number 7 gives _0007, which is then compared with the queued keys. The longest 32-bit value,
    // -2147483648, needs 13 bytes with its terminator and fits the buffer.
    std::snprintf(key, sizeof key, "_%04d", int(textNumber));
    std::list<std::string>& keys = TutorialTexts();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return;
    keys.remove(key);
    ShowTutorialText();
}

void Advisor::ShowTutorialText() {
    if (!HasWidget("_tutorialText")) return;
    CEGUI::Window* text = GetWidget("_tutorialText");
    std::list<std::string>& keys = TutorialTexts();
    if (!keys.empty()) text->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(keys.front()));
    if (text->getParent()) text->getParent()->setVisible(!keys.empty());
}

// ---- messages

bool Advisor::IsInterestedIn(unsigned id) const {
    return id == MSG_GAME_SPEED_CHANGED || id == MSG_ADVISOR_HIGHLIGHT_ON || id == MSG_ADVISOR_HIGHLIGHT_OFF ||
           id == MSG_TUTORIAL_TEXT_DONE;
}

void Advisor::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_GAME_SPEED_CHANGED: m_savedSpeed = -1.0f; break;
    case MSG_ADVISOR_HIGHLIGHT_ON:
    case MSG_ADVISOR_HIGHLIGHT_OFF: {
        // The id decides the message's class, so the cast holds only for these two ids. A
        // highlight request names one advisor type and the others ignore it, while the speed and
        // tutorial messages carry no such test.
        const auto& highlight = static_cast<const ParameterMessage&>(message);
        if (highlight.GetAdvisorType() == m_type)
            OnHighlightMessage(highlight.GetParameters(), message.GetId() == MSG_ADVISOR_HIGHLIGHT_ON);
        break;
    }
    case MSG_TUTORIAL_TEXT_DONE: OnTutorialTextDone(static_cast<const BlockMessage&>(message).x); break;
    default: break;
    }
}

// ---- the saved form

void Advisor::SerializeWindowGeometry(Tarnwick::Serializer& s) {
    s.Mark("CEGUIWindow" + m_windowName);
    // In pixels: the layout gives the window relative metrics, which a load would lose.
    const CEGUI::Sizef parent = m_window->getParentPixelSize();
    const CEGUI::Sizef display = CEGUI::System::getSingleton().getRenderer()->getDisplaySize();
    // The position is resolved against the parent and the limits against the display: a position
    // of half the parent plus 10 becomes 510 in a parent 1000 wide.
    const CEGUI::Vector2f position = CEGUI::CoordConverter::asAbsolute(m_window->getPosition(), parent);
    const CEGUI::Sizef size = m_window->getPixelSize();
    const CEGUI::Sizef minimum = CEGUI::CoordConverter::asAbsolute(m_window->getMinSize(), display);
    const CEGUI::Sizef maximum = CEGUI::CoordConverter::asAbsolute(m_window->getMaxSize(), display);
    float values[8] = {position.d_x,     position.d_y,      size.d_width,     size.d_height,
                       minimum.d_width,  minimum.d_height,  maximum.d_width,  maximum.d_height};
    for (float& value : values) s.SerializeInt(value);
    if (s.IsReading()) {
        auto abs = [](float v) { return CEGUI::UDim(0, v); };
        m_window->setPosition(CEGUI::UVector2(abs(values[0]), abs(values[1])));
        // The limits go in before the size, or the size would be clamped to those in force before
        // the load.
        m_window->setMinSize(CEGUI::USize(abs(values[4]), abs(values[5])));
        m_window->setMaxSize(CEGUI::USize(abs(values[6]), abs(values[7])));
        m_window->setSize(CEGUI::USize(abs(values[2]), abs(values[3])));
    }
    s.Mark("EndCEGUIWindow" + m_windowName);
}

void Advisor::SerializeEnabledStates(Tarnwick::Serializer& s, CEGUI::Window* node) {
    bool enabled = !node->isEffectiveDisabled();
    s.SerializeByte(enabled);
    if (s.IsReading()) node->setEnabled(enabled);
    for (size_t i = 0; i < node->getChildCount(); ++i) {
        CEGUI::Window* child = node->getChildAtIdx(i);
        // No count or name is stored, so loading must meet the same nodes in the same order as
        // saving did, or later values are read from the wrong place. Children of another type are
        // skipped with all below them.
        if (child->getType() == node->getType() && SavesNodeState(*child, s.GetVersion()))
            SerializeEnabledStates(s, child);
    }
}

// One method saves and loads, so the order of its calls is the save format and must not change
// without a version test like the one for the tutorial texts. Selections travel as names, since
// pointers mean nothing in a later session, and PostLoad turns the names back into a node and an
// element.
void Advisor::Serialize(Tarnwick::Serializer& s) {
    s.Mark("Advisor");
    bool hudSelected = m_hudButton->isSelected();
    if (s.IsReading()) {
        m_selectedNode = nullptr;
        m_lastSelectedNode = nullptr;
        m_selectedElement = nullptr;
    } else {
        m_savedNodeName = m_selectedNode ? Tarnwick::GUIWidgetHandler::FullName(m_selectedNode) : "";
        m_savedElementName = m_selectedElement ? m_selectedElement->GetName() : "";
    }
    s.SerializeByte(m_elementCallbacksMuted);
    s.SerializeInt(m_savedSpeed);
    if (s.GetVersion() >= SaveVersion::AdvisorTutorialTexts) {
        s.SerializeListCollection(TutorialTexts());
        if (s.IsReading()) ShowTutorialText();
    }
    s.ReadWriteString(m_savedNodeName);
    s.ReadWriteString(m_savedElementName);
    SerializeWindowGeometry(s);
    SerializeEnabledStates(s, m_treeRoot);
    s.SerializeByte(hudSelected);
    // Read straight into the member, not through SetRetracted: the window's size and limits came
    // with its geometry above, and the button's images follow in PostLoad.
    s.SerializeByte(m_retracted);
    s.SerializeInt(m_heightBeforeRetraction);
    s.SerializeInt(m_messageRootState);
    s.SerializeByte(m_open);
    s.SerializeInt(SharedSavedValue());
    SerializeInfoMessages(s);
    if (s.IsReading()) {
        // A button already as saved fires nothing; its panel is set to match
        // only when it differs, so that a restored input mode stays.
        if (hudSelected != m_hudButton->isSelected()) m_hudButton->setSelected(hudSelected);
        else if (m_treeRoot->isVisible() != bool(hudSelected)) Open(hudSelected);
        // A connection from an earlier load may still stand; cutting it keeps PostLoad to one run.
        m_postLoad.disconnect();
        // The saved selection waits for the post-load signal, since the elements are read only
        // further down and choosing one now would act on their old state.
        m_postLoad = s.ConnectPostLoad([this](Tarnwick::Serializer&) { PostLoad(); });
    }
    SerializeElements(s);
    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_highlights.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // 9 is the least number of bytes one request takes, which lets a count too large for the
        // data be refused before the loop.
        s.RequireCount(count, 9, "highlight requests");
        m_highlights.clear();
        for (uint32_t i = 0; i < count; ++i) {
            std::pair<ParameterMap, bool> request;
            request.first.Serialize(s);
            s.SerializeByte(request.second);
            m_highlights.push_back(std::move(request));
        }
    } else {
        for (auto& request : m_highlights) {
            request.first.Serialize(s);
            s.SerializeByte(request.second);
        }
    }
    s.Mark("EndMapCollection");
    s.Mark("ListCollection");
    count = uint32_t(m_customNodes.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 4, "highlighted nodes");
        m_customNodes.assign(count, std::string());
    }
    for (std::string& name : m_customNodes) SerializeCEGUIString(s, name);
    s.Mark("EndListCollection");
    s.Mark("EndAdvisor");
}

// Elements are stored without count or name: a load needs the same elements in the same order as
// the save had.
void Advisor::SerializeElements(Tarnwick::Serializer& s) {
    for (AdvisorElement* element : m_elements) element->Serialize(s);
}

void Advisor::PostLoad() {
    m_postLoad.disconnect();
    if (!m_savedNodeName.empty() && Widgets().HasWidget(m_savedNodeName)) {
        if (auto* node = dynamic_cast<CEGUI::NodeItem*>(Widgets().GetWidget(m_savedNodeName))) {
            // Off and on again, so that the selection is handled even if the node already stands
            // selected. The element step below is skipped unless m_selectedNode has been set by
            // then.
            node->SetSelected(false);
            node->SetSelected(true);
        }
    }
    if (!m_savedElementName.empty() && m_selectedNode)
        if (AdvisorElement* element = FindElement(m_savedElementName))
            if (auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(element->GetWindow())) {
                button->setSelected(true);
                CEGUI::WindowEventArgs args(button);
                // Called directly as well, because a button that was already selected fires no
                // event and the element would miss its selection.
                element->OnSelectStateChanged(args);
            }
    SetRetractButtonImages(m_retracted);
    m_hudHighlight->setVisible(!m_open && !m_highlights.empty());
    UpdateListMarkers();
    RefreshNodeHighlighters();
}

} // namespace Build
