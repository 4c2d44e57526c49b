/*
 * Builds one advisor message window from a layout, fills it from its message and turns mouse
 * presses into calls on the current GameUI. CreateLayout claims a window number, derives the
 * widget names from it and subscribes the handlers; Fill then writes the icon, text and choices
 * into those widgets, so it needs the layout first. Widgets are looked up by name at each use;
 * just the choice windows are kept as pointers. Loading goes through Serialize and a postponed
 * OnLoaded, which makes the layout anew.
 */
#include "UI/Interface/InfoMessageWindow.h"
#include <CEGUI/CEGUI.h>
#include <CEGUI/LeftAlignedRenderedString.h>
#include <CEGUI/RenderedStringWordWrapper.h>
#include "Core/Camera/GameCamera.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Interface/ControlBar/HudElement.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace {
std::set<int>& Numbers() {
    static std::set<int> numbers;
    return numbers;
}

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

// The cast makes CEGUI decode the bytes as UTF-8; given plain char it would take each byte as a
// character of its own.
CEGUI::String Utf8(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

bool LeftButton(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton;
}

bool TutorialScript() {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    return project && project->HasTutorial();
}
} // namespace

// Indexed by the advisor's number, so the order matters; Fill accepts 0 to 5.
const char* const InfoMessageWindow::AdvisorIcons[] = {"ButtonAdvisor01Normal", "ButtonAdvisor02Normal",
                                                       "ButtonAdvisor03Normal", "ButtonAdvisor04Normal",
                                                       "ButtonAdvisor05Normal", "ButtonAdvisor06Normal"};

const std::set<int>& InfoMessageWindow::GetNumbersInUse() { return Numbers(); }

// Cuts at the last "--", and just when digits alone follow it: "Info--3" gives "Info" and
// "Info--3--12" gives "Info--3", while "Info--" and "Info--3a" come back unchanged.
std::string InfoMessageWindow::BasePrefix(const std::string& prefix) {
    const size_t at = prefix.rfind("--");
    if (at == std::string::npos || at + 2 == prefix.size()) return prefix;
    for (size_t i = at + 2; i < prefix.size(); ++i)
        if (prefix[i] < '0' || prefix[i] > '9') return prefix;
    return prefix.substr(0, at);
}

// The message must be stored before CreateLayout, which asks it whether to load the tutorial
// layout.
InfoMessageWindow::InfoMessageWindow(std::shared_ptr<InfoMessage> message, const std::string& basePrefix,
                                     const std::string& extraWindow)
    : m_message(std::move(message)), m_extra(extraWindow) {
    CreateLayout(basePrefix);
    Fill();
}

InfoMessageWindow::InfoMessageWindow() = default;

// The handlers hold this, so they are disconnected before the widgets they listen to are
// destroyed.
InfoMessageWindow::~InfoMessageWindow() {
    DisconnectAll();
    ReleaseLayout();
}

CEGUI::Window* InfoMessageWindow::GetRoot() const {
    return m_root.empty() || !Widgets().HasWidget(Utf8(m_root)) ? nullptr : Widgets().GetWidget(Utf8(m_root));
}

// Plain concatenation: under the prefix "Info--0" the suffix "2_radioButton" names
// "Info--02_radioButton", the radio button of choice 2.
CEGUI::Window* InfoMessageWindow::GetChild(const std::string& suffix) const {
    return Widgets().GetWidget(Utf8(m_prefix + suffix));
}

void InfoMessageWindow::CreateLayout(const std::string& basePrefix) {
    // Takes the lowest free number: with 0, 1 and 3 in use the new window gets 2.
    int n = 0;
    while (Numbers().count(n)) ++n;
    const bool tutorial = m_message && m_message->IsTutorial();
    // The two layouts hold the same names: under one prefix they would clash in the widget cache.
    std::string base = basePrefix;
    // The suffix is added once: "Info" becomes "InfoTutorial", and a base that already ends in it
    // stays as it is. The length test keeps base.size() - 8 from wrapping below zero.
    if (tutorial && (base.size() < 8 || base.compare(base.size() - 8, 8, "Tutorial") != 0)) base += "Tutorial";
    m_prefix = base + "--" + std::to_string(n);
    Widgets().LoadLayout(tutorial ? TutorialLayout : Layout, m_prefix);
    Numbers().insert(n);
    m_number = n;
    static_cast<CEGUI::ScrollablePane*>(GetChild("_mainTextContainer"))->setVerticalScrollPosition(0);
    m_root = m_prefix + "_InfoMessageWindow";
    m_mainText = m_prefix + "_mainText";
    m_choicesPanel = m_prefix + "_choicesPanel";
    m_advisorIcon = m_prefix + "_advisorIcon";
    m_reachSite = m_prefix + "_reachBuildingSiteButton";
    m_reachUI = m_prefix + "_reachUIButton";
    m_close = m_prefix + "_closeButton";
    m_previous = m_prefix + "_previousButton";
    m_next = m_prefix + "_nextButton";
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    if (!m_extra.empty() && Widgets().HasWidget(Utf8(m_extra))) Widgets().GetWidget(Utf8(m_extra))->setVisible(true);
    Widgets().GetWidget(Utf8(m_previous))->setText(texts.GetTextForName("_2231"));
    Widgets().GetWidget(Utf8(m_next))->setText(texts.GetTextForName("_2230"));

    auto on = [this](const std::string& name, const CEGUI::String& event,
                     bool (InfoMessageWindow::*handler)(const CEGUI::EventArgs&)) {
        AddConnection(Widgets().GetWidget(Utf8(name))->subscribeEvent(event, CEGUI::Event::Subscriber(handler, this)));
    };
    // EventMouseButtonDown fires for every mouse button; OnClose, OnPrevious and OnNext filter for
    // the left one, the other handlers act on any.
    on(m_reachSite, CEGUI::Window::EventMouseButtonDown, &InfoMessageWindow::OnReachBuildingSite);
    on(m_reachUI, CEGUI::Window::EventMouseButtonDown, &InfoMessageWindow::OnReachUI);
    if (!m_extra.empty() && Widgets().HasWidget(Utf8(m_extra)))
        on(m_extra, CEGUI::Window::EventMouseButtonDown, &InfoMessageWindow::OnExtraWindow);
    on(m_close, CEGUI::Window::EventMouseButtonDown, &InfoMessageWindow::OnClose);
    on(m_previous, CEGUI::Window::EventMouseButtonDown, &InfoMessageWindow::OnPrevious);
    on(m_next, CEGUI::Window::EventMouseButtonDown, &InfoMessageWindow::OnNext);
    AddConnection(GetRoot()->subscribeEvent(CEGUI::Window::EventSized, [this](const CEGUI::EventArgs&) {
        FitMainText();
        return true;
    }));
    FitMainText();
    if (GameUI* ui = GameUI::GetCurrent()) ui->GetRootWindow()->addChild(GetRoot());
}

void InfoMessageWindow::ReleaseLayout() {
    if (!CEGUI::WindowManager::getSingletonPtr()) return;
    if (!m_extra.empty() && Widgets().HasWidget(Utf8(m_extra))) {
        CEGUI::Window* extra = Widgets().GetWidget(Utf8(m_extra));
        // Destroying the root takes its children along, so the borrowed window is removed first,
        // but just when it hangs in this window: another message window's Show may have moved it
        // there.
        if (extra->getParent() && Contains(extra)) extra->getParent()->removeChild(extra);
    }
    for (CEGUI::Window* choice : m_choices) Widgets().DestroyWidget(choice, true);
    m_choices.clear();
    if (!m_root.empty() && Widgets().HasWidget(Utf8(m_root))) Widgets().DestroyWidgetNamed(Utf8(m_root), true);
    // Freed after the widgets are gone, so that no new window claims names still in use. The -1
    // means that no number is held, and a second call frees none.
    if (m_number >= 0) Numbers().erase(m_number);
    m_number = -1;
}

// Before OnLoaded has made the layout this just stores the message, and OnLoaded fills the window
// later. The layout chosen in CreateLayout stays, whatever the new message is.
void InfoMessageWindow::SetMessage(std::shared_ptr<InfoMessage> message) {
    m_message = std::move(message);
    if (!m_root.empty() && Widgets().HasWidget(Utf8(m_root))) Fill();
}

// Wraps the text to the container's width less 40 pixels, then sets the height from the line count
// plus one spare line. A container 400 wide gives a width of 360; five lines in a font 18.6 high,
// cut to 18, give (5 + 1) * 18 = 108.
void InfoMessageWindow::FitMainText() {
    CEGUI::Window* text = Widgets().GetWidget(Utf8(m_mainText));
    const float width = GetChild("_mainTextContainer")->getPixelSize().d_width - 40;
    text->setWidth(CEGUI::UDim(0, std::max(width, 1.0f)));
    const CEGUI::Font* font = text->getFont();
    // Without a font there is no line height: the new width is set and the old height stays.
    if (!font) return;
    CEGUI::RenderedStringWordWrapper<CEGUI::LeftAlignedRenderedString> wrapped(text->getRenderedString());
    wrapped.format(text, CEGUI::Sizef(std::max(width, 1.0f), 1e6f));
    const size_t lines = wrapped.getFormattedLineCount();
    text->setHeight(CEGUI::UDim(0, float((lines + 1) * size_t(font->getFontHeight()))));
}

void InfoMessageWindow::Fill() {
    if (!m_message) return;
    const int advisor = int(m_message->GetAdvisor());
    // An advisor outside 0 to 5 keeps the icon already shown.
    if (advisor >= 0 && advisor < 6) {
        FindOrLoadImageset("Advisors");
        Widgets()
            .GetWidget(Utf8(m_advisorIcon))
            ->setProperty("Image", std::string("Advisors/") + AdvisorIcons[advisor]);
    }
    Widgets().GetWidget(Utf8(m_mainText))->setText(Utf8(m_message->GetText()));
    FitMainText();
    // The old choices go first: CreateChoice gives the new ones the same names, built from the
    // prefix and the index.
    for (CEGUI::Window* choice : m_choices) Widgets().DestroyWidget(choice, true);
    m_choices.clear();
    auto* panel = static_cast<CEGUI::StaticLayout*>(Widgets().GetWidget(Utf8(m_choicesPanel)));
    const size_t n = m_message->GetChoices().size();
    panel->SetGridSize(unsigned(std::max<size_t>(n, 1)), 1);
    for (size_t i = 0; i < n; ++i) {
        CEGUI::Window* choice = CreateChoice(i, m_message->GetChoiceText(i));
        const CEGUI::Sizef size = choice->getPixelSize(), panelSize = panel->getPixelSize();
        panel->setWidth(CEGUI::UDim(0, std::max(panelSize.d_width, size.d_width)));
        panel->setHeight(CEGUI::UDim(0, panelSize.d_height + size.d_height));
        panel->addChild(choice);
        m_choices.push_back(choice);
    }
    if (n > 0) {
        // A negative selection counts as the first choice; one past the end selects none. This
        // waits until m_choices is full, because OnChoiceSelected searches it.
        const size_t selected = size_t(std::max(0, m_message->GetSelectedChoice()));
        if (selected < n)
            static_cast<CEGUI::RadioButtonEx*>(GetChild(std::to_string(selected) + "_radioButton"))->setSelected(true);
    }
}

CEGUI::Window* InfoMessageWindow::CreateChoice(size_t index, const std::string& text) {
    const std::string prefix = m_prefix + std::to_string(index);
    CEGUI::Window* root = Widgets().LoadLayout(ChoiceLayout, prefix);
    auto* radio = static_cast<CEGUI::RadioButtonEx*>(Widgets().GetWidget(Utf8(prefix + "_radioButton")));
    AddConnection(radio->subscribeEvent(CEGUI::RadioButtonEx::EventSelectStateChanged,
                                        CEGUI::Event::Subscriber(&InfoMessageWindow::OnChoiceSelected, this)));
    radio->setGroupID(1);
    Widgets().GetWidget(Utf8(prefix + "_textItem"))->setText(Utf8(text));
    return root;
}

// The event reports both selecting and deselecting, and just the first is acted on: the other
// buttons are cleared here and the index is stored in the message.
bool InfoMessageWindow::OnChoiceSelected(const CEGUI::EventArgs& args) {
    const CEGUI::Window* clicked = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    auto* radio = static_cast<const CEGUI::RadioButtonEx*>(clicked);
    if (!radio->isSelected()) return true;
    size_t index = 0;
    for (size_t i = 0; i < m_choices.size(); ++i)
        if (GetChild(std::to_string(i) + "_radioButton") == clicked) index = i;
    for (size_t i = 0; i < m_choices.size(); ++i) {
        if (i == index) continue;
        auto* other = static_cast<CEGUI::RadioButtonEx*>(GetChild(std::to_string(i) + "_radioButton"));
        // Muted, the button sends no event while it is cleared, so this handler is not entered
        // again for it.
        other->setMutedState(true);
        other->setSelected(false);
        other->setMutedState(false);
    }
    if (m_message) m_message->SetSelectedChoice(int32_t(index));
    return true;
}

void InfoMessageWindow::UpdatePageButtons() {
    GameUI* ui = GameUI::GetCurrent();
    if (!ui || !m_message) return;
    Widgets().GetWidget(Utf8(m_previous))->setEnabled(ui->HasPreviousInfoMessage(m_message));
    // Next stays enabled for a tutorial message even when none follows; OnNext then decides
    // whether to move on.
    Widgets().GetWidget(Utf8(m_next))->setEnabled(m_message->IsTutorial() || ui->HasNextInfoMessage(m_message));
}

void InfoMessageWindow::Show() {
    UpdatePageButtons();
    CEGUI::Window* root = GetRoot();
    if (!root) return;
    if (!m_extra.empty() && Widgets().HasWidget(Utf8(m_extra))) {
        CEGUI::Window* extra = Widgets().GetWidget(Utf8(m_extra));
        // The extra window hangs beside the close button of whichever message window claimed it
        // last, so it is taken from its former parent here. Tutorial messages hide it.
        CEGUI::Window* holder = Widgets().GetWidget(Utf8(m_close))->getParent();
        if (extra->getParent() != holder) {
            if (extra->getParent()) extra->getParent()->removeChild(extra);
            holder->addChild(extra);
        }
        extra->setVisible(!(m_message && m_message->IsTutorial()));
    }
    root->setVisible(true);
    static_cast<CEGUI::StaticLayout*>(GetChild("_globalContainer"))->DoLayout();
    root->moveToFront();
    root->activate();
}

void InfoMessageWindow::Hide() {
    if (CEGUI::Window* root = GetRoot()) root->setVisible(false);
}

bool InfoMessageWindow::Contains(const CEGUI::Window* window) const {
    const CEGUI::Window* root = GetRoot();
    return root && window && (window == root || window->isAncestor(root));
}

bool InfoMessageWindow::OnReachBuildingSite(const CEGUI::EventArgs&) {
    // A -1 in any coordinate means that the message points at no block, and the click is just
    // consumed.
    if (!m_message || m_message->GetX() == -1 || m_message->GetFloor() == -1 || m_message->GetZ() == -1) return true;
    const GridPosition block(m_message->GetX(), m_message->GetFloor(), m_message->GetZ());
    GameScene& scene = GameScene::GetInstance();
    if (std::shared_ptr<GameCamera> camera = scene.GetCamera()) {
        camera->SetCurrentFloor(block.floor);
        const auto centre = scene.GetBlockCentre(block, true);
        camera->LookAt(Tarnwick::Graphics::Point3(centre.x, centre.y, centre.z));
    }
    return true;
}

bool InfoMessageWindow::OnReachUI(const CEGUI::EventArgs&) {
    if (m_message && !m_message->GetCriteria().GetEntries().empty())
        if (GameUI* ui = GameUI::GetCurrent())
            ui->OpenAdvisorOnCriteria(m_message->GetAdvisor(), m_message->GetCriteria());
    return true;
}

bool InfoMessageWindow::OnExtraWindow(const CEGUI::EventArgs& args) {
    if (GameUI* ui = GameUI::GetCurrent()) ui->OnAdvisorExtraWindowClicked(args);
    return true;
}

bool InfoMessageWindow::OnClose(const CEGUI::EventArgs& args) {
    if (LeftButton(args) && m_message)
        if (GameUI* ui = GameUI::GetCurrent()) ui->CloseInfoMessage(m_message);
    return true;
}

bool InfoMessageWindow::OnPrevious(const CEGUI::EventArgs& args) {
    if (!LeftButton(args) || !m_message) return true;
    // Hidden before the interface is asked, so that a Show it makes on this same window is not
    // undone.
    Hide();
    if (GameUI* ui = GameUI::GetCurrent()) ui->ShowPreviousInfoMessage(m_message);
    return true;
}

bool InfoMessageWindow::OnNext(const CEGUI::EventArgs& args) {
    // While the current project has a tutorial, the click is consumed and the window stays.
    if (!LeftButton(args) || !m_message || TutorialScript()) return true;
    Hide();
    if (GameUI* ui = GameUI::GetCurrent()) ui->ShowNextInfoMessage(m_message);
    return true;
}

bool InfoMessageWindow::IsInterestedIn(unsigned id) const {
    return id == MSG_OPEN_INFO_MESSAGE || id == MSG_INFO_MESSAGE_103;
}

void InfoMessageWindow::HandleMessage(const Tarnwick::Message&) { UpdatePageButtons(); }

// Writes or reads nine names in a fixed order between two marks. After reading, just m_prefix and
// m_extra still count, since CreateLayout derives the others again, m_previous and m_next
// included.
void InfoMessageWindow::Serialize(Tarnwick::Serializer& s) {
    s.Mark("InfoMessageWindow_Begin");
    for (std::string* name : {&m_prefix, &m_root, &m_mainText, &m_choicesPanel, &m_advisorIcon, &m_reachSite,
                              &m_reachUI, &m_extra, &m_close})
        s.ReadWriteString(*name);
    s.Mark("InfoMessageWindow_End");
    if (s.IsReading()) s.ConnectPostLoad([this](Tarnwick::Serializer&) { OnLoaded(); });
}

// The new number can differ from the saved one: "Info--3" comes back as "Info--0" when 0 is free.
// Fill does nothing while the message is not set; SetMessage fills the window then. It stays
// hidden until Show.
void InfoMessageWindow::OnLoaded() {
    // The saved prefix ends in its own number: a base without it, so that
    // loading again and again does not lengthen the names.
    CreateLayout(BasePrefix(m_prefix));
    Fill();
    Hide();
}

} // namespace Build
