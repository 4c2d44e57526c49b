/*
 * Pins arrow windows beside the widgets a tutorial names and moves them along with those widgets.
 * Show loads an arrow, notes from its alignment which side it belongs on and files it under its
 * target; Place then runs at each frame start while there are arrows. Hide removes the arrows of
 * one widget, while Reset removes them all and writes back the property values that SetProperty
 * kept.
 */
#include "UI/Interface/TutorialArrows.h"
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreFrameListener.h>
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Tools/Error.h"

namespace Build {

namespace {
CEGUI::String Utf8(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

CEGUI::Window* Target(const std::string& widget) {
    // An unknown name fails here, before the callers have changed anything.
    if (!Widgets().HasWidget(Utf8(widget)))
        throw TARNWICK_ERROR(Tarnwick::Error, "The tutorial names the widget " + widget + ", which does not exist");
    return Widgets().GetWidget(Utf8(widget));
}

// Sorts both CEGUI alignments into 0 for left or top, 1 for the centre and 2 for right or bottom.
int Mode(int alignment) { return alignment == 0 ? 0 : alignment == 1 ? 1 : 2; }
} // namespace

TutorialArrows::~TutorialArrows() { Reset(); }

int TutorialArrows::TakeNumber() {
    // A number that an arrow still shows would name its windows twice.
    for (int step = 0; step < Numbers; ++step) {
        const int number = (m_counter + step) % Numbers;
        if (!m_numbers.count(number)) {
            // The search goes on after the number last given, so a number just freed is not taken
            // again at once.
            m_counter = (number + 1) % Numbers;
            m_numbers.insert(number);
            return number;
        }
    }
    // All the regular numbers are in use: take the first free one above them and leave the counter
    // alone.
    int number = Numbers;
    while (m_numbers.count(number)) ++number;
    m_numbers.insert(number);
    return number;
}

void TutorialArrows::Show(const std::string& widget, const std::string& layout) {
    CEGUI::Window* target = Target(widget);
    const std::string file = LayoutFolder + layout + ".layout";
    Arrow arrow;
    arrow.number = TakeNumber();
    // CEGUI reads "/" in a name as a path: the folder's separator becomes "_".
    std::string named = file;
    for (char& c : named)
        if (c == '/') c = '_';
    const std::string prefix = "TutoArrow" + std::to_string(arrow.number) + named;
    try {
        arrow.window = Widgets().LoadLayout(file, prefix);
    } catch (...) {
        // A failed load gives its number back, and no arrow is recorded.
        m_numbers.erase(arrow.number);
        throw;
    }
    arrow.window->setAlwaysOnTop(true);
    // Connected for the first arrow only, so this test must come before the arrow is added. Hide
    // disconnects again with the last one.
    if (m_arrows.empty())
        m_frame = Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal.connect(
            [this](const Ogre::FrameEvent&) { Place(); });
    if (CEGUI::Window* sheet = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow())
        sheet->addChild(arrow.window);
    // The layout's alignment says on which side of the target the arrow goes. It is read first and
    // then reset to left and top, so that Place can set positions in pixels from the sheet's
    // corner.
    arrow.horizontal = Mode(int(arrow.window->getHorizontalAlignment()));
    arrow.vertical = Mode(int(arrow.window->getVerticalAlignment()));
    arrow.window->setHorizontalAlignment(CEGUI::HA_LEFT);
    arrow.window->setVerticalAlignment(CEGUI::VA_TOP);
    m_arrows[target].push_back(arrow);
}

void TutorialArrows::Release(std::vector<Arrow>& arrows, bool keep) {
    for (Arrow& arrow : arrows) {
        m_numbers.erase(arrow.number);
        if (CEGUI::WindowManager::getSingletonPtr()) Widgets().DestroyWidget(arrow.window, keep);
    }
    arrows.clear();
}

void TutorialArrows::Hide(const std::string& widget) {
    const auto found = m_arrows.find(Target(widget));
    if (found == m_arrows.end()) return;
    Release(found->second, false);
    m_arrows.erase(found);
    if (m_arrows.empty()) m_frame.disconnect();
}

void TutorialArrows::SetProperty(const std::string& widget, const std::string& property, const std::string& value) {
    CEGUI::Window* target = Target(widget);
    if (!m_properties.count(target)) m_properties[target] = {Utf8(property), target->getProperty(Utf8(property))};
    target->setProperty(Utf8(property), Utf8(value));
}

void TutorialArrows::Reset() {
    for (auto& [target, arrows] : m_arrows) Release(arrows, true);
    m_arrows.clear();
    m_frame.disconnect();
    // The next arrows are numbered from 0 again.
    m_counter = 0;
    if (CEGUI::WindowManager::getSingletonPtr())
        for (auto& [widget, property] : m_properties)
            if (CEGUI::WindowManager::getSingleton().isAlive(widget))
                widget->setProperty(property.first, property.second);
    m_properties.clear();
}

void TutorialArrows::Place() {
    CEGUI::Window* sheet = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    for (auto& [target, arrows] : m_arrows) {
        const CEGUI::Rectf r = target->getUnclippedOuterRect().get();
        CEGUI::Window* top = target;
        while (top->getParent()) top = top->getParent();
        // An arrow shows only while its target has a width, is visible together with its parents
        // and hangs under the current sheet.
        const bool visible = r.getWidth() > 0 && target->isEffectiveVisible() && top == sheet;
        for (Arrow& arrow : arrows) {
            arrow.window->setVisible(visible);
            if (!visible) continue;
            const CEGUI::Sizef size = arrow.window->getPixelSize();
            // For a target at left 100 with width 80 and an arrow 40 wide, x is 60 on the left,
            // (80 - 40) / 2 + 100 = 120 in the centre and 180 on the right. The vertical works
            // alike.
            const float x = arrow.horizontal == 0   ? r.left() - size.d_width
                            : arrow.horizontal == 1 ? (r.getWidth() - size.d_width) / 2 + r.left()
                                                    : r.right();
            const float y = arrow.vertical == 0   ? r.top() - size.d_height
                            : arrow.vertical == 1 ? (r.getHeight() - size.d_height) / 2 + r.top()
                                                  : r.bottom();
            arrow.window->setPosition(CEGUI::UVector2(CEGUI::UDim(0, x), CEGUI::UDim(0, y)));
        }
    }
}

const std::vector<TutorialArrows::Arrow>* TutorialArrows::FindArrows(const CEGUI::Window* target) const {
    // The cast only serves the lookup, as the map's keys are not const; the window is not changed.
    const auto found = m_arrows.find(const_cast<CEGUI::Window*>(target));
    return found == m_arrows.end() ? nullptr : &found->second;
}

} // namespace Build
