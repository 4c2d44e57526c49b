/*
 * Gives the forward and back buttons of a briefing their look and makes a left click on either
 * show its target screen. The click handler copies the menu pointer and the target, because the
 * Button it came from is only borrowed for the call. The connections are handed to the screen.
 */
#include "UI/Menu/BriefingButtons.h"
#include "ButtonEx.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/Screen.h"

namespace Build::Menu {

void BriefingButtons::Wire(Screen& screen, const Button& forward, const Button& back) {
    for (const Button* button : {&forward, &back}) {
        static_cast<CEGUI::ButtonEx*>(Screen::GetWidget(button->widget))
            ->SetStandardizedFrame("TambleLook", button->image, 7);
        const int target = button->target;
        Menu* menu = &screen.GetMenu();
        screen.AddConnection(Screen::GetWidget(button->widget)
                                 ->subscribeEvent(CEGUI::Window::EventMouseClick, [menu, target](const CEGUI::EventArgs& args) {
                                     if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton)
                                         menu->ShowScreen(target);
                                     return true;
                                 }));
    }
}

} // namespace Build::Menu
