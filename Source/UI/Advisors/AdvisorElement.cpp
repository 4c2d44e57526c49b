/*
 * Holds the behaviour common to an advisor's list entries: building the list button on demand,
 * reacting when it is selected, marking it highlighted or unavailable, matching it against
 * criteria, and saving it. The button is made on the first GetWindow call, which also subscribes
 * OnSelectStateChanged. A selection then runs through that handler to the advisor, to OnSelected
 * and to OnRetractChanged, the last two being where derived elements hook in. Until the button
 * exists, title and availability live in the fields alone, so the code that touches m_window has
 * to cope with null.
 */
#include "UI/Advisors/AdvisorElement.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include <regex>
#include "Core/CEGUIStringForm.h"
#include "Graphics/GUIWidgetHandler.h"
#include "MultiImage.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/Advisor.h"

namespace Build {

namespace {

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

// Shared by every advisor's copies; never goes back.
int& CloneCounter() {
    static int counter = 0;
    return counter;
}

// Copying "Roof" first gives "Roof_clone_0"; copying that copy next gives "Roof_clone_0_clone_1".
// The number keeps widget names, which derive from the element's name, apart.
std::string CloneName(const std::string& name) {
    char text[512];
    std::snprintf(text, sizeof text, "%s_clone_%d", name.c_str(), CloneCounter()++);
    return text;
}

// The whole value has to fit: the pattern "roof" accepts "roof" but not "roof_2", which needs
// "roof.*". The expression is compiled anew on each call.
bool WholeMatch(const std::string& value, const std::string& pattern) {
    // The patterns are the game's own data: a bad one throws std::regex_error.
    return std::regex_match(value, std::regex(pattern));
}

} // namespace

AdvisorElement::AdvisorElement(const std::string& name, const std::string& imageName,
                               const std::string& detailsLayout, Advisor* advisor)
    : m_name(name), m_detailsLayout(detailsLayout), m_imageName(imageName), m_advisor(advisor) {
    if (m_advisor && !m_detailsLayout.empty()) m_advisor->LoadDetailsLayout(m_detailsLayout);
    LoadHighlightFrame();
}

// Windows and event connections are not taken over; the copy makes its own button on first use.
// The name is set before the body runs, so the frame is already loaded under the clone's name.
// CopyTitle is not empty, which keeps BuildWindow from replacing it with a localized text.
AdvisorElement::AdvisorElement(const AdvisorElement& other)
    : m_name(CloneName(other.m_name)), m_detailsLayout(other.m_detailsLayout), m_title(CopyTitle),
      m_imageName(other.m_imageName), m_criteria(other.m_criteria), m_advisor(other.m_advisor),
      m_available(other.m_available) {
    LoadHighlightFrame();
}

AdvisorElement::~AdvisorElement() {
    // Callbacks are cut before any window goes, so none can reach a half-destroyed element. With
    // the window manager already gone, the window pointers must not be used at all.
    m_postLoad.disconnect();
    DisconnectAll();
    if (!CEGUI::WindowManager::getSingletonPtr()) return;
    // The frame goes before the button because it may be hanging in it as a child.
    if (m_highlightFrame) Widgets().DestroyWidget(m_highlightFrame, true);
    if (m_window) Widgets().DestroyWidget(m_window, true);
}

void AdvisorElement::LoadHighlightFrame() {
    if (CEGUI::WindowManager::getSingletonPtr()) {
        m_highlightFrame = Widgets().LoadLayout(HighlightLayout, m_name);
        // Having a parent is what counts as highlighted, so a new frame has to start detached.
        if (m_highlightFrame && m_highlightFrame->getParent())
            m_highlightFrame->getParent()->removeChild(m_highlightFrame);
    }
}

bool AdvisorElement::Matches(const Criteria& given, int mode) const {
    // The element's own mode is resolved once; a result other than 0 or 1 matches nothing.
    if (mode == 2) mode = GetMatchMode();
    if (mode == 0) {
        // An empty request passes here, while in mode 1 it fails. A given key the element lacks is
        // a mismatch, but extra keys of the element are not looked at.
        for (const auto& pair : given) {
            auto own = m_criteria.find(pair.first);
            if (own == m_criteria.end() || !WholeMatch(pair.second, own->second)) return false;
        }
        return true;
    }
    if (mode == 1) {
        // Keys are ignored in this mode: a value given for one key may match the pattern of
        // another.
        for (const auto& pair : given)
            for (const auto& own : m_criteria)
                if (WholeMatch(pair.second, own.second)) return true;
        return false;
    }
    return false;
}

CEGUI::Window* AdvisorElement::GetWindow() {
    if (!m_windowBuilt) BuildWindow();
    return m_window;
}

void AdvisorElement::BuildWindow() {
    // Set before building, so a CreateWindow that returns null is not tried again by later
    // GetWindow calls.
    m_windowBuilt = true;
    // A title already set, by SetTitle or from a save, wins over the localized one.
    if (m_title.empty()) m_title = Tarnwick::LocalizedWidgetManager::GetInstance().GetText(m_name);
    m_window = CreateWindow();
    if (m_window)
        AddConnection(m_window->subscribeEvent(CEGUI::RadioButtonEx::EventSelectStateChanged,
                                               CEGUI::Event::Subscriber(&AdvisorElement::OnSelectStateChanged, this)));
}

void AdvisorElement::AddListImage(const std::string& image) {
    // Does nothing while the button is missing or is not a multi-image widget.
    if (auto* images = dynamic_cast<CEGUI::MultiImage*>(m_window))
        images->AddImage(ListImageset, image, 0, 0, 1.0f, CEGUI::MultiImage::ImageAlignment(1),
                         CEGUI::ColourRect(CEGUI::Colour(0u)));
}

CEGUI::Window* AdvisorElement::CreateWindow() {
    // Stored in the field at once because AddListImage works on m_window, not on a parameter.
    m_window = m_advisor->CreateWidget("TambleLook/RadioButton", m_name + "_button");
    if (!m_imageName.empty()) AddListImage(m_imageName);
    m_window->setText(m_title);
    m_window->setProperty("VerticalTextAlignment", "2");
    m_window->setUserData(this);
    return m_window;
}

bool AdvisorElement::OnSelected(const CEGUI::EventArgs&) {
    if (m_advisor->HasWidget("_detailsTitle")) m_advisor->GetWidget("_detailsTitle")->setText(m_title);
    return true;
}

void AdvisorElement::SetTitle(const CEGUI::String& title) {
    m_title = title;
    if (m_window) m_window->setText(title);
}

void AdvisorElement::SetCriteria(const Criteria& criteria) {
    // Merges into the present criteria: equal keys are overwritten, others stay.
    for (const auto& pair : criteria) SetCriterion(pair.first, pair.second);
}

bool AdvisorElement::IsHighlighted() const { return m_highlightFrame && m_highlightFrame->getParent(); }

void AdvisorElement::SetHighlightFrame(bool on) {
    // After this test the off branch can rely on the frame having a parent.
    if (!m_highlightFrame || IsHighlighted() == on) return;
    if (on) {
        // Highlighting an element whose button was not yet needed builds it here.
        if (CEGUI::Window* window = GetWindow()) window->addChild(m_highlightFrame);
    } else {
        m_highlightFrame->getParent()->removeChild(m_highlightFrame);
    }
}

void AdvisorElement::SetAvailable(bool available) {
    if (available == m_available) return;
    m_available = available;
    if (auto* images = dynamic_cast<CEGUI::MultiImage*>(m_window)) {
        // Asking the widget first keeps the icon from being added twice or removed when absent.
        const bool shown = images->HasImage(ListImageset, UnavailableImage);
        if (available && shown) images->RemoveImage(ListImageset, UnavailableImage);
        if (!available && !shown) AddListImage(UnavailableImage);
    }
    // Replays the selection so that the details on show follow the new availability.
    if (m_window && m_advisor->GetSelectedElement() == this) {
        CEGUI::WindowEventArgs args(m_window);
        OnSelectStateChanged(args);
    }
}

void AdvisorElement::RefreshAvailability() {
    // SetAvailable ignores an unchanged value, so the flag is flipped and flipped back to force
    // the icon and details to update. The flag ends as it began.
    const bool available = m_available;
    SetAvailable(!available);
    SetAvailable(available);
}

void AdvisorElement::DisconnectAll() {
    for (CEGUI::Event::Connection& connection : m_connections)
        if (connection.isValid()) connection->disconnect();
    m_connections.clear();
}

bool AdvisorElement::OnSelectStateChanged(const CEGUI::EventArgs& args) {
    auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    // The event also comes when a button loses its selection; that half is dropped here.
    if (!button || !button->isSelected()) return false;
    // The advisor learns of the selection before OnSelected fills the details.
    m_advisor->SelectElement(true, this);
    const bool handled = OnSelected(args);
    OnRetractChanged(m_advisor->IsRetracted(), 1);
    return handled;
}

void AdvisorElement::Serialize(Tarnwick::Serializer& s) {
    s.Mark("AdvisorElement");
    // Not a field of its own: it is derived from the frame, and on reading the frame is moved only
    // if the saved state differs.
    bool highlighted = IsHighlighted();
    s.SerializeByte(highlighted);
    if (s.IsReading() && highlighted != IsHighlighted()) SetHighlightFrame(highlighted);
    s.ReadWriteString(m_name);
    s.ReadWriteString(m_detailsLayout);
    s.ReadWriteString(m_imageName);
    std::string title = m_title.c_str();
    SerializeCEGUIString(s, title);
    if (s.IsReading()) SetTitle(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(title.c_str())));
    s.SerializeByte(m_available);
    // The flag was read straight into the field, past SetAvailable, so the widgets are brought in
    // line once loading is complete.
    if (s.IsReading()) m_postLoad = s.ConnectPostLoad([this](Tarnwick::Serializer&) { RefreshAvailability(); });
    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_criteria.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // Two 4-byte lengths a pair at the least.
        s.RequireCount(count, 8, "element criteria");
        // Criteria the element had before loading must not mix with the saved ones.
        m_criteria.clear();
        for (uint32_t i = 0; i < count; ++i) {
            std::string key, value;
            s.ReadWriteString(key);
            s.ReadWriteString(value);
            m_criteria[key] = value;
        }
    } else {
        for (auto& pair : m_criteria) {
            // Map keys are const, so the key goes through a local copy.
            std::string key = pair.first;
            s.ReadWriteString(key);
            s.ReadWriteString(pair.second);
        }
    }
    s.Mark("EndMapCollection");
    s.Mark("EndAdvisorElement");
}

} // namespace Build
