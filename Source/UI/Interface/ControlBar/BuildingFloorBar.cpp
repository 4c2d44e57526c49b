/*
 * Builds the lift picture in its panel, a top piece, a radio button for each floor and a bottom
 * piece, and links the buttons to the game's floors. Clicks go to the game engine, which changes
 * the current floor or sends the selected crew; SelectFloor only sets the button's state. The two
 * markers and the highlighter are single windows that are hung on whichever button they apply to.
 * The markers follow the building manager's floors, on MSG_FLOORS_CHANGED and after loading.
 */
#include "UI/Interface/ControlBar/BuildingFloorBar.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cstdio>
#include "Construction/Building/BuildingManager.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Message.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "StaticImage.h"
#include "TLImageFill.h"
#include "TLMetrics.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Interface/GameUI.h"

namespace Build::BuildingConstruction {

namespace TL = CEGUI::TLMetrics;

namespace {
const CEGUI::Colour LabelColour(0xFF3A2E20);

// A static image of the lift, sized to its picture, without frame or background.
CEGUI::Window* LiftPiece(Tarnwick::GUIWidgetHandler& widgets, const char* name, const CEGUI::Vector2f& position) {
    // The one name serves for both the widget and its picture in the imageset. The cast relies on
    // this widget type being a CEGUI::StaticImage.
    auto& piece = static_cast<CEGUI::StaticImage&>(*widgets.CreateWidget("TambleLook/StaticImage", name));
    const CEGUI::Image& image = FindImage(HudElement::ImagesetName, name);
    piece.setImage(&image);
    piece.setSize(TL::AbsoluteSize(image.getRenderedSize()));
    piece.setPosition(TL::AbsolutePoint(position));
    piece.setBackgroundEnabled(false);
    piece.setFrameEnabled(false);
    return &piece;
}

CEGUI::TLImageFill StretchedImage(const std::string& name) {
    CEGUI::TLImageFill fill;
    fill.setImage(&FindImage(HudElement::ImagesetName, name));
    fill.setHorzFormatting(CEGUI::HF_STRETCHED);
    fill.setVertFormatting(CEGUI::VF_STRETCHED);
    return fill;
}
} // namespace

// The highlighter and the markers must be loaded before Build, which places the markers and
// selects a floor, and that selection runs OnFloorButtonSelected, which uses the highlighter.
// Subscribing comes last, so that a message finds a finished bar.
BuildingFloorBar::BuildingFloorBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor)
    : HudElement(bottomFloor, topFloor, groundFloor), m_buttonImages(ButtonImageBase) {
    m_highlighter = m_widgets->LoadLayout(HighlighterLayout, HighlighterPrefix);
    m_highlighter->setClippedByParent(false);
    m_highlighter->setVerticalAlignment(CEGUI::VA_BOTTOM);
    // The layout's full size is read once and halved: 200 x 40 becomes 100 x 20.
    const CEGUI::Sizef full = m_highlighter->getPixelSize();
    m_highlighter->setSize(TL::AbsoluteSize(full.d_width / 2, full.d_height / 2));
    m_maxMarker = m_widgets->LoadLayout(MaxMarkerLayout, "");
    m_minMarker = m_widgets->LoadLayout(MinMarkerLayout, "");
    Build();
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

// Handlers are cut before any window goes, so that none runs on a half-destroyed bar. The markers
// are destroyed while the buttons they hang on still exist.
BuildingFloorBar::~BuildingFloorBar() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    DisconnectAll();
    for (CEGUI::Window* window : {m_minMarker, m_maxMarker})
        if (window) m_widgets->DestroyWidget(window, true);
    for (CEGUI::RadioButtonEx* button : m_buttons) m_widgets->DestroyWidget(button, true);
    m_buttons.clear();
    if (m_highlighter) m_widgets->DestroyWidget(m_highlighter, true);
}

std::string BuildingFloorBar::ButtonName(int16_t floor) {
    char name[32];
    // The width of three includes the sign: floor 5 gives "floorButton_005", floor -1 gives
    // "floorButton_-01". The longest int16_t value fits the buffer easily.
    std::snprintf(name, sizeof name, "floorButton_%03d", int(floor));
    return name;
}

CEGUI::Window& BuildingFloorBar::Panel() const { return *m_widgets->GetWidget(PanelName); }

CEGUI::Sizef BuildingFloorBar::GetSize() const { return Panel().getPixelSize(); }
void BuildingFloorBar::SetSize(const CEGUI::Sizef& size) { Panel().setSize(TL::AbsoluteSize(size)); }
void BuildingFloorBar::SetWidth(float width) { Panel().setWidth(TL::Absolute(width)); }
void BuildingFloorBar::SetHeight(float height) { Panel().setHeight(TL::Absolute(height)); }
CEGUI::Vector2f BuildingFloorBar::GetPosition() const { return TL::GetAbsolutePosition(Panel()); }
void BuildingFloorBar::SetPosition(const CEGUI::Vector2f& position) { TL::SetAbsolutePosition(Panel(), position); }

// Adds up the panel's size while stacking the pieces: a top of 20, 8 buttons of 16 and a bottom of
// 10 make a height of 158. The width is the wider of the top piece and the buttons.
void BuildingFloorBar::Build() {
    CEGUI::Window& panel = Panel();
    CEGUI::Window* top = LiftPiece(*m_widgets, TopImage, CEGUI::Vector2f(0, 0));
    panel.addChild(top);
    CEGUI::Sizef size = top->getPixelSize();

    // The normal picture sets the size for all the buttons; the focus and pushed pictures are
    // stretched to it, so a row keeps its height in every state.
    const CEGUI::Sizef buttonSize = FindImage(ImagesetName, m_buttonImages.GetNormal()).getRenderedSize();
    const CEGUI::TLImageFill normal = StretchedImage(m_buttonImages.GetNormal());
    const CEGUI::TLImageFill focus = StretchedImage(m_buttonImages.GetFocus());
    const CEGUI::TLImageFill pushed = StretchedImage(m_buttonImages.GetPushed());
    m_buttons.clear();
    for (int f = m_topFloor; f >= m_bottomFloor; --f) {
        auto* button = static_cast<CEGUI::RadioButtonEx*>(
            m_widgets->CreateWidget("TambleLook/RadioButton", ButtonName(int16_t(f))));
        button->setSize(TL::AbsoluteSize(buttonSize));
        button->setPosition(TL::AbsolutePoint(GetFloorPosition(int16_t(f))));
        size.d_height += buttonSize.d_height;
        size.d_width = std::max(size.d_width, buttonSize.d_width);
        // Done before the handlers are connected, so this first setting does not reach
        // OnFloorButtonSelected.
        button->setSelected(false);
        button->setStandardImageryEnabled(false);
        button->setNormalImage(&normal);
        button->setHoverImage(&focus);
        button->setPushedImage(&pushed);
        button->setText(GameUI::GetFloorName(int16_t(f)));
        // The lift's rows are light: the names are written in ink.
        for (auto set : {&CEGUI::ClassicPushButton::setNormalTextColour, &CEGUI::ClassicPushButton::setHoverTextColour,
                         &CEGUI::ClassicPushButton::setPushedTextColour})
            (button->*set)(LabelColour);
        AddConnection(button->subscribeEvent(CEGUI::Window::EventMouseClick,
                                             CEGUI::Event::Subscriber(&BuildingFloorBar::OnFloorButtonClicked, this)));
        AddConnection(button->subscribeEvent(CEGUI::RadioButtonEx::EventSelectStateChanged,
                                             CEGUI::Event::Subscriber(&BuildingFloorBar::OnFloorButtonSelected, this)));
        m_buttons.push_back(button);
        panel.addChild(button);
    }
    // The buttons were made from the top floor down. GetButton and OnFloorButtonClicked count from
    // the bottom floor, so this must come before PlaceFloorMarkers and SelectFloor below.
    std::reverse(m_buttons.begin(), m_buttons.end());

    CEGUI::Window* bottom = LiftPiece(*m_widgets, BottomImage, GetScaleBottom());
    panel.addChild(bottom);
    size.d_height += bottom->getPixelSize().d_height;
    panel.setSize(TL::AbsoluteSize(size));
    PlaceFloorMarkers();
    SelectFloor(m_groundFloor);
    Tarnwick::LocalizedWidgetManager::GetInstance().LocalizeWindow(&panel, "");
}

// With bottom floor -2, floor 0 is index 2. A floor outside the bar gives null, which the callers
// test for.
CEGUI::RadioButtonEx* BuildingFloorBar::GetButton(int16_t floor) const {
    const int index = floor - m_bottomFloor;
    return index >= 0 && size_t(index) < m_buttons.size() ? m_buttons[size_t(index)] : nullptr;
}

// Both markers are taken off first, so one whose floor has no button hangs nowhere instead of
// staying on its old floor.
void BuildingFloorBar::PlaceFloorMarkers() {
    BuildingManager& manager = BuildingManager::GetInstance();
    const int16_t low = manager.GetArchimedeUplift();
    const int16_t high = manager.GetMaxFloor();
    for (CEGUI::Window* marker : {m_minMarker, m_maxMarker})
        if (CEGUI::Window* parent = marker->getParent()) parent->removeChild(marker);
    if (CEGUI::RadioButtonEx* button = GetButton(low)) button->addChild(m_minMarker);
    if (CEGUI::RadioButtonEx* button = GetButton(high)) button->addChild(m_maxMarker);
    // When both markers share a button, the lower one is moved down by the height of the other, so
    // that they do not overlap; otherwise it sits at the top.
    const float h = low == high ? m_maxMarker->getPixelSize().d_height : 0.0f;
    m_minMarker->setYPosition(TL::Absolute(h));
    m_minMarker->setXPosition(TL::Absolute(0));
}

// A floor without a button leaves the highlighter where it was. On a selected button it is
// attached but hidden, and OnFloorButtonSelected shows it once the button is no longer selected.
void BuildingFloorBar::ShowHighlighter(int16_t floor) {
    CEGUI::RadioButtonEx* button = GetButton(floor);
    if (!button) return;
    if (CEGUI::Window* parent = m_highlighter->getParent()) parent->removeChild(m_highlighter);
    button->addChild(m_highlighter);
    m_highlighter->setVisible(!button->isSelected());
}

void BuildingFloorBar::HideHighlighter() {
    // Only detached, not destroyed, so ShowHighlighter can hang it on a button again.
    if (CEGUI::Window* parent = m_highlighter->getParent()) parent->removeChild(m_highlighter);
}

// Does not tell the engine, so it can follow a floor change without causing another. CEGUI clears
// the button selected before, as they are radio buttons of one group.
void BuildingFloorBar::SelectFloor(int16_t floor) {
    if (CEGUI::RadioButtonEx* button = GetButton(floor)) button->setSelected(true);
}

bool BuildingFloorBar::OnFloorButtonClicked(const CEGUI::EventArgs& args) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    auto found = std::find(m_buttons.begin(), m_buttons.end(), mouse.window);
    // The index counts up from the bottom floor: index 3 with bottom floor -2 is floor 1. A window
    // not in the list counts as the bottom floor.
    const int16_t floor = int16_t(m_bottomFloor + (found == m_buttons.end() ? 0 : found - m_buttons.begin()));
    if (mouse.button == CEGUI::LeftButton)
        GameEngine::GetInstance().SetCurrentFloor(floor);
    else if (mouse.button == CEGUI::RightButton)
        GameEngine::GetInstance().MoveSelectedCrewToFloor(floor);
    // Leaves the event unhandled, so CEGUI can pass it on.
    return false;
}

bool BuildingFloorBar::OnFloorButtonSelected(const CEGUI::EventArgs& args) {
    auto* button = static_cast<CEGUI::RadioButtonEx*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    // The event comes both for the button that gains the selection and for the one that loses it,
    // so this hides as well as shows the highlighter.
    if (m_highlighter->getParent() == button) m_highlighter->setVisible(!button->isSelected());
    return true;
}

void BuildingFloorBar::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_FLOORS_CHANGED) PlaceFloorMarkers();
}

bool BuildingFloorBar::IsInterestedIn(unsigned id) const { return id == MSG_FLOORS_CHANGED; }

void BuildingFloorBar::Serialize(Tarnwick::Serializer& s) {
    s.Mark("BuildingFloorBar");
    HudElement::Serialize(s);
    std::string base = m_buttonImages.GetBase();
    s.ReadWriteString(base);
    if (s.IsReading()) {
        m_buttonImages.SetBase(base);
        // The selection is not saved; it is taken from the scene, whose current floor must
        // therefore be restored by now.
        SelectFloor(GameScene::GetInstance().GetCurrentFloor());
        // Put off until loading is over, because the markers' floors come from the building
        // manager, which may not be complete yet. The callback holds this bar, which must live
        // until then.
        s.ConnectPostLoad([this](Tarnwick::Serializer&) { PlaceFloorMarkers(); });
    }
    s.Mark("BuildingFloorBarEnd");
}

} // namespace Build::BuildingConstruction
