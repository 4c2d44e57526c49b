/*
 * Applies the detail level and the decoration switch to the scene while the page is open, and
 * writes them to the settings in the same step. The widget events lead to OnDetailChanged and
 * OnAnimationChanged, and Apply drives the same two paths from code for opening, Reset and Cancel.
 * Activate remembers the settings it found, so that Escape can apply them again.
 */
#include "UI/Menu/ScreenOptionsVideo.h"
#include <CEGUI/CEGUI.h>
#include "Construction/Scene/BuildingSiteScene.h"
#include "Graphics/Engine.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Settings.h"
#include "UI/Menu/Menu.h"
#include "WidgetDropDownListbox.h"

namespace Build::Menu {

namespace {
CEGUI::WidgetDropDownListbox& Details() {
    return *static_cast<CEGUI::WidgetDropDownListbox*>(Screen::GetWidget("OVW_Details"));
}
// A check box: the widget set's, on CEGUI's own toggle button.
CEGUI::ToggleButton& Animation() {
    return *static_cast<CEGUI::ToggleButton*>(Screen::GetWidget("OVW_Animation"));
}
} // namespace

void ScreenOptionsVideo::Wire() {
    Screen::Wire();
    OnLeftClick("OVW_Cancel", [this] { Escape(); });
    OnLeftClick("OVW_Ok", [this] { m_menu.ShowScreenFor(Menu::InGameOptionsScreen, Menu::OptionsScreen); });
    OnLeftClick("OVW_Reset", [this] { Apply("High", true); });
    OnEvent("OVW_Details", CEGUI::WidgetDropDownListbox::EventSelectionChanged, [this] { OnDetailChanged(); });
    OnEvent("OVW_Animation", CEGUI::ToggleButton::EventSelectStateChanged,
            [this] { OnAnimationChanged(); });
    // The order fixes the positions Apply selects by: 0 is High, 1 is Med, 2 is Low. Changing one
    // means changing the other.
    for (const char* word : {"High", "Med", "Low"}) Details().AddItem(word, word, "", "", "");
}

void ScreenOptionsVideo::Activate() {
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    // Both values are read before Apply, which may overwrite the same keys. A missing key gives
    // "High" and "Enabled".
    m_savedDetail = settings.GetString(DetailKey, "High");
    m_savedAnimation = settings.GetString(AnimationKey, "Enabled") == "Enabled";
    Apply(m_savedDetail, m_savedAnimation);
    Screen::Activate();
}

void ScreenOptionsVideo::Escape() {
    Apply(m_savedDetail, m_savedAnimation);
    m_menu.ShowScreenFor(Menu::InGameOptionsScreen, Menu::OptionsScreen);
}

unsigned ScreenOptionsVideo::DetailLevel(const std::string& text) {
    if (text == "High") return 2;
    if (text == "Med") return 1;
    return 0;
}

// Any detail text other than "High" and "Med" selects Low, matching the 0 that DetailLevel returns
// for it. List positions and levels run in opposite directions: "High" is position 0 but level 2.
void ScreenOptionsVideo::Apply(const std::string& detail, bool animation) {
    // The animation has no direct call here: if the tick changes, the toggle button's event runs
    // OnAnimationChanged.
    Animation().setSelected(animation);
    Details().SetSelectedItem(detail == "High" ? 0 : detail == "Med" ? 1 : 2);
    // Called directly, so scene and setting follow even if selecting the item raises no event.
    OnDetailChanged();
}

void ScreenOptionsVideo::OnDetailChanged() {
    const CEGUI::WidgetDropDownList::Item* item = Details().GetSelectedItem();
    if (!item) return;
    const std::string text = item->text.c_str();
    // Without a scene manager the choice is still stored below.
    if (Tarnwick::Graphics::TarnOgreSceneManager_Base* scene =
            Tarnwick::Graphics::Engine::GetInstance().GetSceneManager())
        scene->SetSceneDetail(DetailLevel(text));
    Tarnwick::Settings::GetInstance().SetString(DetailKey, text);
}

void ScreenOptionsVideo::OnAnimationChanged() {
    const bool ticked = Animation().isSelected();
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    const std::string current = settings.GetString(AnimationKey, "Enabled");
    // Acts when the stored text is the opposite of the tick. With "Enabled" stored, applying a
    // tick again touches neither the layer nor the setting; with the key missing, "Enabled" is
    // assumed, so unticking hides the layer and stores "Disabled".
    if (ticked && current == "Disabled") {
        settings.SetString(AnimationKey, "Enabled");
        BuildingSiteScene::GetInstance().SetRoomVisible(AnimationLayer, true);
    } else if (!ticked && current == "Enabled") {
        BuildingSiteScene::GetInstance().SetRoomVisible(AnimationLayer, false);
        settings.SetString(AnimationKey, "Disabled");
    }
}

} // namespace Build::Menu
