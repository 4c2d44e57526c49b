// The HUD's fixed controls: the game speeds, the camera buttons, the clock,
// the two display switches, the advisor buttons' images, the floor names and
// the terminate-mission window.
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "ButtonEx.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "TLClock.h"
#include "Text/LocalizedWidgetManager.h"
#include "ToggleButton.h"
#include "Tools/ExceptionLog.h"
#include "UI/Interface/ControlBar/HudElement.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace {
using CEGUI::TambleLook::ToggleButton;

// The names of the floors 0 to 25 in the texts.
constexpr int NamedFloors = 26;
// A week has five days; SetClockTime picks the entry by the day's index modulo 5.
const char* const DayNames[5] = {"_427", "_428", "_429", "_430", "_431"};

// The left button gives 0 and all others give 1. The arguments must come from a mouse event, as
// the cast is unchecked.
int ButtonOf(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton ? 0 : 1;
}

// The image is stretched both ways to fill the area it is drawn in.
CEGUI::TLImageFill Centred(const CEGUI::Image& image) {
    CEGUI::TLImageFill fill;
    fill.setImage(&image);
    fill.setHorzFormatting(CEGUI::HF_STRETCHED);
    fill.setVertFormatting(CEGUI::VF_STRETCHED);
    return fill;
}
} // namespace

// ---- wiring

void GameUI::InitCameraButtons() {
    // The camera is asked for at each event and not kept by the handlers, so they follow a change
    // of camera and do nothing while there is none.
    auto camera = [] { return GameScene::GetInstance().GetCamera(); };
    AddConnection(
        Widget(TurnLeftName)->subscribeEvent(CEGUI::PushButton::EventClicked, [camera](const CEGUI::EventArgs&) {
            if (std::shared_ptr<GameCamera> c = camera()) c->TurnLeft();
            return true;
        }));
    AddConnection(
        Widget(TurnRightName)->subscribeEvent(CEGUI::PushButton::EventClicked, [camera](const CEGUI::EventArgs&) {
            if (std::shared_ptr<GameCamera> c = camera()) c->TurnRight();
            return true;
        }));
    using Hook = bool (GameCamera::*)(int);
    // Zooming lasts as long as the button is held, so press and release each get their own camera
    // method. The handlers copy the method pointers and may outlive this lambda.
    auto hold = [this, camera](const char* name, Hook down, Hook up) {
        CEGUI::Window* button = Widget(name);
        AddConnection(
            button->subscribeEvent(CEGUI::Window::EventMouseButtonDown, [camera, down](const CEGUI::EventArgs& args) {
                if (std::shared_ptr<GameCamera> c = camera()) ((*c).*down)(ButtonOf(args));
                return true;
            }));
        AddConnection(
            button->subscribeEvent(CEGUI::Window::EventMouseButtonUp, [camera, up](const CEGUI::EventArgs& args) {
                if (std::shared_ptr<GameCamera> c = camera()) ((*c).*up)(ButtonOf(args));
                return true;
            }));
    };
    hold(ZoomInName, &GameCamera::OnZoomInDown, &GameCamera::OnZoomInUp);
    hold(ZoomOutName, &GameCamera::OnZoomOutDown, &GameCamera::OnZoomOutUp);
    // The bar's "Menu" opens the in-game menu, as Escape does.
    if (m_widgets->HasWidget(MenuButtonName))
        AddConnection(
            Widget(MenuButtonName)->subscribeEvent(CEGUI::PushButton::EventClicked, [this](const CEGUI::EventArgs&) {
                m_engine.OpenInGameMenu();
                return true;
            }));
}

void GameUI::InitSpeedButtons() {
    // A layout used before may come back with another speed selected.
    for (int i = 0; i < 5; ++i) GetSpeedButton(i)->setSelected(false);
    // Needs m_setUp to be true already, since GetSpeedButton gives null before that and the result
    // is used unchecked. Button 2 is selected after its own subscription, so the change reaches
    // OnSpeedButtonChanged and sets the engine to speed 2 as well.
    for (int i = 0; i < 5; ++i) {
        AddConnection(GetSpeedButton(i)->subscribeEvent(CEGUI::RadioButtonEx::EventSelectStateChanged,
                                                        CEGUI::Event::Subscriber(&GameUI::OnSpeedButtonChanged, this)));
        if (i == 2) GetSpeedButton(i)->setSelected(true);
    }
}

void GameUI::InitDisplaySwitches() {
    auto* blueprint = static_cast<ToggleButton*>(Widget(BlueprintSwitchName));
    // Both switches get their start state before they are subscribed, so setting it does not run
    // the handlers. The engine's layer is therefore set by hand below: 4, the one that goes with
    // an unselected blueprint switch.
    blueprint->setSelected(false);
    AddConnection(blueprint->subscribeEvent(ToggleButton::EventSelectedStateChanged,
                                            CEGUI::Event::Subscriber(&GameUI::OnBlueprintSwitchChanged, this)));
    auto* arrows = static_cast<ToggleButton*>(Widget(NeedArrowsSwitchName));
    arrows->setSelected(true);
    AddConnection(arrows->subscribeEvent(ToggleButton::EventSelectedStateChanged,
                                         CEGUI::Event::Subscriber(&GameUI::OnNeedArrowsSwitchChanged, this)));
    m_engine.SetDisplayedLayer(4);
}

void GameUI::InitTerminateWindow() {
    Widget(TerminateWindowName)->setVisible(false);
    AddConnection(Widget(TerminateButtonName)
                      ->subscribeEvent(CEGUI::PushButton::EventClicked,
                                       CEGUI::Event::Subscriber(&GameUI::OnTerminateMissionValidated, this)));
}

void GameUI::InitClock() {
    // If the widget is of another type m_clock is null, and SetClockTime then does nothing.
    m_clock = dynamic_cast<CEGUI::TLClock*>(Widget(ClockName));
    if (m_clock) m_clock->SetCurTimeFormat(ClockFormat);
}

// ---- speeds

CEGUI::RadioButtonEx* GameUI::GetSpeedButton(int index) const {
    // Null for an index outside 0 to 4 or before the layout is set up; callers that may run at
    // such times have to test the result.
    if (index < 0 || index > 4 || !m_setUp) return nullptr;
    return static_cast<CEGUI::RadioButtonEx*>(Widget(SpeedButtons[index]));
}

void GameUI::SelectGameSpeedButton(float factor) {
    const int index = m_engine.GetSpeedIndex(factor);
    // An index of 5 or more, for a factor that has no button, falls back to button 2. Selecting a
    // button goes on through OnSpeedButtonChanged to the engine's speed.
    if (CEGUI::RadioButtonEx* button = GetSpeedButton(index < 5 ? index : 2)) button->setSelected(true);
}

void GameUI::EnableSpeedButtons(bool enabled) {
    for (int i = 0; i < 5; ++i)
        if (CEGUI::RadioButtonEx* button = GetSpeedButton(i)) button->setEnabled(enabled);
}

void GameUI::SetLandscapingPhase(bool on, bool allow) {
    // Entering the phase sets speed 0 and locks the speed buttons. Leaving it sets speed 2, not
    // the speed that was set before the phase.
    m_engine.SetGameSpeed(on ? 0 : 2);
    EnableSpeedButtons(!on);
    if (m_setUp) Widget(LandscapingName)->setEnabled(on && allow);
}

bool GameUI::OnSpeedButtonChanged(const CEGUI::EventArgs& args) {
    auto* button = static_cast<CEGUI::RadioButtonEx*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    // The event also comes from the button that loses the selection; just the newly selected one
    // may set the speed.
    if (!button->isSelected()) return true;
    for (int i = 0; i < 5; ++i)
        if (button == GetSpeedButton(i)) {
            m_engine.SetGameSpeed(i);
            break;
        }
    return true;
}

// ---- display switches

bool GameUI::OnBlueprintSwitchChanged(const CEGUI::EventArgs&) {
    // Layer 3 while the switch is on, 4 while it is off, the same 4 that InitDisplaySwitches
    // starts with.
    m_engine.SetDisplayedLayer(static_cast<ToggleButton*>(Widget(BlueprintSwitchName))->isSelected() ? 3 : 4);
    return true;
}

bool GameUI::OnNeedArrowsSwitchChanged(const CEGUI::EventArgs&) {
    // The state is kept in a member as well as applied to the current floor, so it can be read
    // without the switch.
    m_attachedWidgetsShown = static_cast<ToggleButton*>(Widget(NeedArrowsSwitchName))->isSelected();
    UpdateAttachedWidgets(m_attachedWidgetsShown, GameScene::GetInstance().GetCurrentFloor());
    return true;
}

void GameUI::SerializeDisplaySwitches(Tarnwick::Serializer& s) {
    for (const char* name : {BlueprintSwitchName, NeedArrowsSwitchName}) {
        // A missing button still takes its byte, as 0, so the stream has two bytes here in a fixed
        // order whatever the layout holds. Changing the order of the names would swap the two
        // states in existing data.
        auto* button = m_setUp && m_widgets->HasWidget(name) ? static_cast<ToggleButton*>(Widget(name)) : nullptr;
        uint8_t selected = button && button->isSelected() ? 1 : 0;
        s.SerializeByte(selected);
        // Sets the button from the byte as SerializeByte left it. A change of state runs the
        // switch's handler, which brings the layer or the arrows into line.
        if (button) button->setSelected(selected != 0);
    }
}

// ---- clock and floor names

void GameUI::SetClockTime(uint32_t t) {
    if (!m_clock) return;
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    // An hour is 3600 units of t, a day has 8 hours shown as 9 to 16, a month 20 days (576000) and
    // a year 12 months. For t = 100000 the hour is 27 % 8 + 9 = 12, the day 3 + 1 = 4, the month 1
    // and the day name DayNames[3], "_430". At t = 576000 it is 9 o'clock on day 1 of month 2. As
    // 20 is a multiple of 5, each month starts with the same day name.
    m_clock->SetCurHour(((t / 3600) % 8) + 9);
    m_clock->SetCurDay(((t / 28800) % 20) + 1);
    m_clock->SetCurMonth(((t / 576000) % 12) + 1);
    m_clock->SetCurDayName(texts.GetText(std::string(DayNames[((t / 28800) % 20) % 5])));
}

CEGUI::String GameUI::GetFloorName(int16_t floor) {
    if (floor >= 0 && floor < NamedFloors) {
        // Floors 0 to 24 have consecutive ids, "_282" to "_306"; floor 25 stands apart as "_1864".
        const std::string id = "_" + std::to_string(floor < NamedFloors - 1 ? 282 + floor : 1864);
        return Tarnwick::LocalizedWidgetManager::GetInstance().GetText(id);
    }
    // The texts name 26 floors: the others by their number above the ground floor.
    return CEGUI::String(std::to_string(floor - GameScene::GetInstance().GetGroundFloor()));
}

// ---- the end of a project

void GameUI::ShowTerminateMissionWindow() {
    if (!m_setUp) return;
    CEGUI::Window* text = Widget(TerminateTextName);
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    texts.LocalizeWindow(text, "");
    // Set after LocalizeWindow, so this text is the last one the window receives.
    text->setText(texts.GetText(std::string("_2264")));
    Widget(TerminateWindowName)->setVisible(true);
}

bool GameUI::OnTerminateMissionValidated(const CEGUI::EventArgs&) {
    // A replay goes back to the city map without ending the game again; a played mission loads the
    // end screen and then ends.
    if (m_engine.IsReplay()) {
        m_engine.SetReplayFlag(false);
        m_engine.SetNextState(GameEngine::StateCityMap);
    } else {
        m_widgets->LoadLayout(EndScreenLayout, "");
        m_engine.EndGame();
    }
    // m_setUp is tested after the calls above and not before them, so the widget is looked up only
    // if the interface is set up at this point.
    if (m_setUp) Widget(TerminateWindowName)->setVisible(false);
    return true;
}

// ---- advisor buttons

void GameUI::SetAdvisorButtonImages(const HiredAdvisor& advisor) {
    // The type indexes AdvisorTypeNames and AdvisorButtons below, so it must be in range before
    // either is read.
    if (!m_setUp || advisor.type < 0 || advisor.type >= AdvisorCount) return;
    char number[16];
    // Numbers count from 0 but the image names from 01: number 0 gives a base ending in "_01_",
    // and the first image looked up ends in "_01_Normal".
    std::snprintf(number, sizeof number, "%02d", int(advisor.number + 1));
    const std::string base = std::string("Button_") + AdvisorTypeNames[advisor.type] + "_" + number + "_";
    FindOrLoadImageset(AdvisorImageset);
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // These are parts of the image names, so their spelling has to match the imageset. Their order
    // is that of found[]: normal, hover, pushed, disabled.
    const char* const states[4] = {"Normal", "Focus", "Clicked", "Desactived"};
    const CEGUI::Image* found[4] = {};
    // All four images are found before the button is touched, so a missing one never leaves it
    // with a mixture of old and new pictures.
    for (int i = 0; i < 4; ++i) {
        const CEGUI::String name = CEGUI::String(AdvisorImageset) + "/" + base + states[i];
        if (!images.isDefined(name)) {
            // A button without pictures would be blank: it keeps the ones it has.
            Tarnwick::ExceptionLog::GetInstance().LogWarning("The imageset " + std::string(AdvisorImageset) +
                                                                 " has no image " + base + states[i] +
                                                                 ": the advisor's button keeps its images",
                                                             __FILE__, TARNWICK_STAMP, __LINE__);
            return;
        }
        found[i] = &images.get(name);
    }
    auto* button = dynamic_cast<CEGUI::ClassicPushButton*>(Widget(AdvisorButtons[advisor.type]));
    if (!button) return;
    // The standard imagery is switched off so that the four images set below are drawn in its
    // place.
    button->setStandardImageryEnabled(false);
    const CEGUI::TLImageFill normal = Centred(*found[0]), hover = Centred(*found[1]), pushed = Centred(*found[2]),
                             disabled = Centred(*found[3]);
    button->setNormalImage(&normal);
    button->setHoverImage(&hover);
    button->setPushedImage(&pushed);
    button->setDisabledImage(&disabled);
}

} // namespace Build
