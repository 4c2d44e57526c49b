#pragma once
#include <CEGUI/EventArgs.h>
#include <CEGUI/String.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "Graphics/GUIEventSubscriber.h"
#include "IReceiver.h"

namespace CEGUI {
class Editbox;
class Listbox;
class Window;
} // namespace CEGUI

namespace Build {

class GameUI;

// The developer's text window of the in-game interface: a line typed in its
// edit box is split into words, the first names a command, and the command
// prints its results as lines of the list. It owns its three windows
// (created by Init, given back by Shutdown), the command and help tables,
// and the last line for recall with arrow up. Commands whose part of the game
// is not built yet say so when run.
class DebugConsole : public Tarnwick::IReceiver, public Tarnwick::GUIEventSubscriber {
public:
    using Words = std::vector<std::string>;
    static constexpr const char* WindowName = "Console";
    static constexpr const char* ListName = "Console.list";
    static constexpr const char* EditName = "Console.edit";
    static constexpr const char* NotBuiltText = "This command needs a part of the game that is not built yet.";

    explicit DebugConsole(GameUI& ui);
    ~DebugConsole() override;
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // Creates the hidden window under the parent and fills the tables; once.
    void Init(CEGUI::Window* parent);
    void Shutdown();
    CEGUI::Window* GetWindow() const { return m_window; }
    CEGUI::Window* GetEditBox() const;
    // Shows a hidden window, hides a shown one.
    void Toggle();

    void Print(const std::string& text);
    // The texts of the list, oldest first.
    std::vector<std::string> GetLines() const;
    // Runs one line; an unknown command does nothing.
    void RunLine(const std::string& line);
    // The words of a line: cut at blanks, up to the first word that starts with "#".
    static Words Split(const std::string& line);
    // The whole word as a decimal number (a sign allowed); false for anything else.
    static bool ReadNumber(const std::string& word, long& value);
    // Every occurrence of the word replaced, searching on after each inserted text.
    static std::string ReplaceAll(std::string text, const std::string& word, const std::string& by);
    // The game clock's seconds of a day and month, from day 1 of month 1.
    static int64_t DateSeconds(long day, long month);

    bool OnTextAccepted(const CEGUI::EventArgs& args);
    bool OnKeyDown(const CEGUI::EventArgs& args);

    // Messages 1 and 2, which change nothing.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    using Handler = void (DebugConsole::*)(const Words& words);
    struct Command {
        Handler run = nullptr;
        // Printed by "help" for a command without help of its own; empty for none.
        std::string usage;
    };

    void FillTables();
    void Add(const std::string& word, Handler run, const std::string& usage = std::string());
    void PrintUsage(const std::string& word);

    void Help(const Words& w);
    void HelpDeliver(const Words& w);
    void HelpSetProperty(const Words& w);
    void HelpLego(const Words& w);
    void HelpMaterialLego(const Words& w);
    void HelpRooms(const Words& w);

    void Test(const Words& w);
    void NotBuilt(const Words& w);
    void Fireworks(const Words& w);
    void SetProperty(const Words& w);
    void ManualMove(const Words& w);
    void Disabled(const Words& w);
    void Save(const Words& w);
    void Load(const Words& w);
    void Sector(const Words& w);
    void Dispatch(const Words& w);
    void Execute(const Words& w);
    void ShowWidget(const Words& w);
    void ShowRoom(const Words& w);
    void Terminate(const Words& w);
    void Win(const Words& w);
    void BlockMoral(const Words& w);
    void MuteSound(const Words& w);
    void Nothing(const Words& w);
    void TouchLego(const Words& w);
    void ClearLego(const Words& w);
    void Kirk(const Words& w);
    void PickWidget(const Words& w);
    void Profiler(const Words& w);
    void Landscaping(const Words& w);
    void DecorateBuilding(const Words& w);
    void NotImplemented(const Words& w);
    void HowToPlay(const Words& w);
    void TutorialAction(const Words& w);
    void TutorialCondition(const Words& w);
    void Date(const Words& w);
    void Deliver(const Words& w);
    void ClearDeliveryArea(const Words& w);

    // The block, component, side and room of a lego line; false (usage
    // printed) when a number does not read or the block lies outside the site.
    struct LegoArguments;
    bool ParseBlockArguments(const Words& w, LegoArguments& out);

    GameUI& m_ui;
    CEGUI::Window* m_window = nullptr;
    CEGUI::Listbox* m_list = nullptr;
    CEGUI::Editbox* m_edit = nullptr;
    std::map<std::string, Command> m_commands;
    std::map<std::string, Handler> m_help;
    CEGUI::String m_savedText;
    CEGUI::String m_lastLine;
    // The files "execute" runs now, so that a file that runs itself is refused.
    std::set<std::string> m_executing;
};

} // namespace Build
