#pragma once
#include <CEGUI/EventArgs.h>
#include <CEGUI/String.h>
#include <boost/signals2/signal.hpp>
#include <string>
#include "Graphics/GUIEventSubscriber.h"

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class GUIWidgetHandler;
}

namespace Build {

// The game's modal notice and question box, built in code over the in-game
// root window: a title, a text, an OK button (kind 0) or Yes and No buttons
// (kinds 1 and 2). The first left click on a button fires its signal and the
// box goes: it is made on the heap and deletes itself. Its windows carry a
// suffix of their own ("_0_occurence", "_1_occurence", ...) so that several
// boxes can stand at once; they are destroyed with it.
class InfoBox : public Tarnwick::GUIEventSubscriber {
public:
    enum Kind { Notice = 0, Question = 1, OtherQuestion = 2 };
    static constexpr const char* FontName = "Text_Menu";
    using AnswerSignal = boost::signals2::signal<void(const CEGUI::EventArgs&)>;

    InfoBox(int kind, const CEGUI::String& title, const CEGUI::String& text);
    InfoBox(const InfoBox&) = delete;
    InfoBox& operator=(const InfoBox&) = delete;

    AnswerSignal yesSignal;
    AnswerSignal noSignal;

    int GetKind() const { return m_kind; }
    const std::string& GetSuffix() const { return m_suffix; }
    CEGUI::Window* GetFrame() const { return m_frame; }
    CEGUI::Window* GetYesButton() const { return m_yes; }
    CEGUI::Window* GetNoButton() const { return m_no; }

    // The boxes answered since the last frame go at the start of the next one,
    // out of the click that answered them (which CEGUI is still handling).
    static void DeleteAnswered();
    static int GetOpenCount() { return s_open; }

private:
    ~InfoBox() override;
    bool OnYes(const CEGUI::EventArgs& args);
    bool OnNo(const CEGUI::EventArgs& args);
    bool Answer(const CEGUI::EventArgs& args, AnswerSignal& signal);

    int m_kind;
    std::string m_suffix;
    Tarnwick::GUIWidgetHandler* m_widgets;
    CEGUI::Window* m_frame = nullptr;
    CEGUI::Window* m_container = nullptr;
    CEGUI::Window* m_buttons = nullptr;
    CEGUI::Window* m_text = nullptr;
    CEGUI::Window* m_image = nullptr;
    CEGUI::Window* m_yes = nullptr;
    CEGUI::Window* m_no = nullptr;
    bool m_answered = false;
    static int s_open;
};

} // namespace Build
