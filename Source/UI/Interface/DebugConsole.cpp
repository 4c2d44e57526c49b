/*
 * Runs text commands typed into an in-game console window or read from a command file. Init builds
 * the window and the command tables; an accepted line or a line of an executed file goes through
 * RunLine, which splits it into words and calls the handler registered for the first one. Handlers
 * get the whole word list, so w[0] is the command itself and arguments start at w[1]. They answer
 * through Print and act on the game through the engine, the UI and the game's singletons. Shutdown
 * undoes Init and also runs from the destructor.
 */
#include "UI/Interface/DebugConsole.h"
#include <CEGUI/CEGUI.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/SiteServices.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Lego.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Projects/TutorialHandler.h"
#include "Mechanics/Projects/TutorialVariableRegistry.h"
#include "Mechanics/Workforce/MoraleLock.h"
#include "Messenger.h"
#include "Sound/SoundManager.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "UI/Interface/EndGameWindow.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace {
// An entry's index is the room or layer number passed to the scene, so the order matters. The
// closing "end" stops the loops in Lookup and HelpRooms.
const char* const RoomNames[] = {"default", "decoration", "markers", "blueprint",       "building",
                                 "future",  "material",   "actor",   "actorDecoration", "end"};
// An entry's index is cast to LegoDirection, so "north" is 1. "unspecified" stands at index 8 and
// must stay in step with UnspecifiedSide.
const char* const SideNames[] = {"north_west", "north",      "north_east", "east",        "south_east",
                                 "south",      "south_west", "west",       "unspecified", "end"};
constexpr int UnspecifiedSide = 8;
constexpr unsigned ArrowUp = 200, ArrowDown = 208;
// Used for the help listing alone. Deliver resolves names through Logistics, so a name added here
// does not become deliverable by that.
constexpr const char* MaterialNames[] = {"Piles",
                                         "Steel",
                                         "BreezeBlocks",
                                         "Concrete",
                                         "Reinforce",
                                         "SpecialPrefabricated",
                                         "Joinery",
                                         "PlasterPlate",
                                         "Technique",
                                         "Tiling",
                                         "Carpet",
                                         "WallPaper",
                                         "Stiffeners",
                                         "Cement",
                                         "Scafolding",
                                         "Insulation",
                                         "ConstructionGlass",
                                         "SortedWaste",
                                         "UnsortedWaste",
                                         "HardenConcreteWaste",
                                         "Engraved",
                                         "PartitionStage",
                                         "Banches"};

// Rebuilds an argument that contains blanks, such as a save name. Split has already dropped runs
// of blanks, so words come back with one blank between them, and an empty string results when
// there is no word from that index on.
std::string Join(const DebugConsole::Words& w, size_t from) {
    std::string text;
    for (size_t i = from; i < w.size(); ++i) text += (i > from ? " " : "") + w[i];
    return text;
}

CEGUI::String Utf8(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

// The word's index in the table; the fallback for a word not there.
int Lookup(const char* const* table, const std::string& word, int fallback) {
    // The table must finish with "end", or the loop would run past it. The word "end" itself is
    // not matched and gives the fallback.
    for (int i = 0; std::string(table[i]) != "end"; ++i)
        if (word == table[i]) return i;
    return fallback;
}
} // namespace

// The parsed words of a lego command. The side and room defaults are the ones ParseBlockArguments
// also uses when those words are left out.
struct DebugConsole::LegoArguments {
    GridPosition block;
    LegoComponentType component = 0;
    int side = UnspecifiedSide;
    int room = 0;
};

DebugConsole::DebugConsole(GameUI& ui) : m_ui(ui) {}

DebugConsole::~DebugConsole() { Shutdown(); }

// ---- windows

void DebugConsole::Init(CEGUI::Window* parent) {
    // A second call changes nothing until Shutdown has cleared m_window, so widgets and
    // subscriptions are not doubled.
    if (m_window) return;
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    m_window = widgets.CreateWidget("TambleLook/FrameWindow", WindowName);
    m_list = static_cast<CEGUI::Listbox*>(widgets.CreateWidget("TambleLook/Listbox", ListName));
    m_edit = static_cast<CEGUI::Editbox*>(widgets.CreateWidget("TambleLook/Editbox", EditName));
    auto relative = [](CEGUI::Window* window, float x, float y, float w, float h, float alpha) {
        // The area is given by its edges, not by a size: x 0.1 with width 0.8 puts the right edge
        // at 0.9 of the parent.
        window->setArea(
            CEGUI::URect(CEGUI::UDim(x, 0), CEGUI::UDim(y, 0), CEGUI::UDim(x + w, 0), CEGUI::UDim(y + h, 0)));
        window->setAlpha(alpha);
    };
    relative(m_window, 0.1f, 0.1f, 0.8f, 0.4f, 0.5f);
    relative(m_list, 0.02f, 0.02f, 0.96f, 0.85f, 0.5f);
    relative(m_edit, 0.02f, 0.87f, 0.96f, 0.11f, 1.0f);
    // The look's edit box may draw its text in a colour of its own.
    if (m_edit->isPropertyPresent("NormalTextColour")) m_edit->setProperty("NormalTextColour", "FFFFFFFF");
    m_edit->setAutoRepeatDelay(0.1f);
    m_window->addChild(m_list);
    m_window->addChild(m_edit);
    // Both connections are handed to AddConnection so that Shutdown can cut them together with
    // DisconnectAll before the widgets go.
    AddConnection(m_edit->subscribeEvent(CEGUI::Editbox::EventTextAccepted,
                                         CEGUI::Event::Subscriber(&DebugConsole::OnTextAccepted, this)));
    AddConnection(
        m_edit->subscribeEvent(CEGUI::Window::EventKeyDown, CEGUI::Event::Subscriber(&DebugConsole::OnKeyDown, this)));
    // The console starts hidden; Toggle brings it up.
    m_window->setVisible(false);
    if (parent) parent->addChild(m_window);
    FillTables();
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

void DebugConsole::Shutdown() {
    // Without a window there is nothing to undo, so an explicit Shutdown followed by the
    // destructor's is harmless.
    if (!m_window) return;
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    DisconnectAll();
    // At program exit CEGUI may already be gone, and its windows with it; then the pointers are
    // just dropped.
    if (CEGUI::WindowManager::getSingletonPtr()) {
        Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
        // The children go before the frame, since CEGUI by default destroys child windows along
        // with their parent, which would leave m_list and m_edit dangling for their own calls.
        widgets.DestroyWidget(m_list, false);
        widgets.DestroyWidget(m_edit, false);
        widgets.DestroyWidget(m_window, false);
    }
    m_window = nullptr;
    m_list = nullptr;
    m_edit = nullptr;
    m_commands.clear();
    m_help.clear();
}

CEGUI::Window* DebugConsole::GetEditBox() const { return m_edit; }

void DebugConsole::Toggle() {
    if (!m_window) return;
    m_window->setVisible(!m_window->isVisible());
    if (m_window->isVisible()) {
        m_window->moveToFront();
        // Gives the edit box the input focus, so typing can begin without a click.
        m_edit->activate();
    }
}

void DebugConsole::Print(const std::string& text) {
    if (!m_list) return;
    // The listbox takes ownership: CEGUI list items are deleted by their list unless told
    // otherwise, so there is no delete here. Lines printed before Init or after Shutdown are
    // dropped by the test above.
    auto* item = new CEGUI::ListboxTextItem(Utf8(text));
    item->setTextColours(CEGUI::Colour(1, 1, 1, 1));
    m_list->addItem(item);
    m_list->ensureItemIsVisible(item);
}

std::vector<std::string> DebugConsole::GetLines() const {
    std::vector<std::string> lines;
    if (!m_list) return lines;
    for (size_t i = 0; i < m_list->getItemCount(); ++i)
        lines.push_back(m_list->getListboxItemFromIndex(i)->getText().c_str());
    return lines;
}

// ---- lines

DebugConsole::Words DebugConsole::Split(const std::string& line) {
    Words words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(start, end - start);
        if (word[0] == '#') break;
        words.push_back(std::move(word));
        at = end;
    }
    return words;
}

// Accepts a word only if the whole of it is a decimal number that fits a long: "12" and "-3" pass,
// "12a" and "" do not. On failure value keeps what it held.
bool DebugConsole::ReadNumber(const std::string& word, long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    const long read = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end == word.c_str()) return false;
    value = read;
    return true;
}

std::string DebugConsole::ReplaceAll(std::string text, const std::string& word, const std::string& by) {
    // An empty word is found at every position, so the loop below would not end.
    if (word.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains the word, such
    // as "a" by "aa", is not replaced again.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

// Counts 20 days to a month and 28800 seconds to a day, with day 1 of month 1 at zero. Day 3 of
// month 2 gives (3 + 40 - 21) x 28800 = 633600. Day and month are not limited here; Date checks
// the result.
int64_t DebugConsole::DateSeconds(long day, long month) { return (int64_t(day) + int64_t(month) * 20 - 21) * 28800; }

// The command word is matched exactly, case included. A line without words and an unknown command
// are both ignored without a message.
void DebugConsole::RunLine(const std::string& line) {
    const Words words = Split(line);
    if (words.empty()) return;
    const auto command = m_commands.find(words[0]);
    if (command != m_commands.end()) (this->*command->second.run)(words);
}

bool DebugConsole::OnTextAccepted(const CEGUI::EventArgs&) {
    const CEGUI::String line = m_edit->getText();
    if (line.empty()) return true;
    // A game error raised by a command becomes a console line, and the input is still remembered
    // and cleared below. Exceptions of other types pass through.
    try {
        RunLine(line.c_str());
    } catch (const Tarnwick::Error& error) {
        Print(std::string("Error : ") + error.GetMessage());
    }
    // The draft kept for the down arrow belongs to the line just entered, so it is dropped; the
    // entered line becomes the one the up arrow recalls.
    m_savedText.clear();
    m_lastLine = line;
    m_edit->setText("");
    return true;
}

bool DebugConsole::OnKeyDown(const CEGUI::EventArgs& args) {
    const auto& key = static_cast<const CEGUI::KeyEventArgs&>(args);
    if (unsigned(key.scancode) == ArrowUp) {
        // Keeps what was being typed before the last line replaces it, so that the down arrow can
        // bring it back.
        m_savedText = m_edit->getText();
        m_edit->setText(m_lastLine);
    } else if (unsigned(key.scancode) == ArrowDown) {
        if (!m_savedText.empty()) m_edit->setText(m_savedText);
    } else {
        // Tells CEGUI that the key was not handled here.
        return false;
    }
    return true;
}

bool DebugConsole::IsInterestedIn(unsigned id) const { return id == MSG_LEVEL_STARTED || id == MSG_SAVEGAME_LOADED; }

void DebugConsole::HandleMessage(const Tarnwick::Message&) {}

// ---- tables

void DebugConsole::Add(const std::string& word, Handler run, const std::string& usage) {
    // A word registered twice keeps the later handler and usage.
    m_commands[word] = Command{run, usage};
}

// Prints nothing for an unknown word or a command registered without a usage text, so handlers may
// call it with w[0] unconditionally.
void DebugConsole::PrintUsage(const std::string& word) {
    const auto command = m_commands.find(word);
    if (command != m_commands.end() && !command->second.usage.empty()) Print(command->second.usage);
}

// Registers the commands under their exact spelling. Some words share one handler, which then
// tells them apart by w[0], as ShowRoom does for "showRoom" and "hideRoom"; renaming such a word
// means changing that test too.
void DebugConsole::FillTables() {
    Add("help", &DebugConsole::Help, "usage : no parameter or a command name as single parameter");
    Add("test", &DebugConsole::Test);
    Add("deliver", &DebugConsole::Deliver, "usage : deliver MATERIAL_NAME QUANTITY");
    Add("clearmaterials", &DebugConsole::NotBuilt);
    Add("setproperty", &DebugConsole::SetProperty, "usage : PropertyName Value [WindowName]");
    Add("manualmove", &DebugConsole::ManualMove, "Usage : manualmove on | off");
    Add("anticollision", &DebugConsole::Disabled);
    Add("obliterate", &DebugConsole::NotBuilt);
    Add("save", &DebugConsole::Save, "Usage : save FILE_NAME");
    Add("load", &DebugConsole::Load, "Usage : load FILE_NAME");
    Add("crane", &DebugConsole::NotBuilt, "USAGE: crane steel");
    Add("sector", &DebugConsole::Sector,
        " Usage : sector operation args \n\toperation = { addRectangle, removeRectangle } \n");
    Add("dispatch", &DebugConsole::Dispatch);
    Add("execute", &DebugConsole::Execute, "usage : execute FILE_NAME [fileValue replacedBy] [...]");
    Add("show", &DebugConsole::ShowWidget);
    Add("hide", &DebugConsole::ShowWidget);
    Add("showRoom", &DebugConsole::ShowRoom, "usage : [show|hide]Room ROOM_NAME");
    Add("hideRoom", &DebugConsole::ShowRoom, "usage : [show|hide]Room ROOM_NAME");
    Add("terminate", &DebugConsole::Terminate);
    Add("win", &DebugConsole::Win);
    Add("blockmoral", &DebugConsole::BlockMoral, "usage : blockmoral PERCENTAGE");
    Add("mutesound", &DebugConsole::MuteSound, "usage : mutesound yes/no");
    Add("break", &DebugConsole::Nothing);
    Add("touchLegoComponent", &DebugConsole::TouchLego, "touchLegoComponent x y z component [side] [room]");
    Add("clearLegoComponent", &DebugConsole::ClearLego, "clearLegoComponent x y z component [side] [room]");
    Add("materialLegoComponent", &DebugConsole::NotBuilt,
        "usage : materialLegoComponent x y z component [side] [room] materialName materialSide");
    Add("kirk", &DebugConsole::Kirk);
    Add("gimmeFacilities", &DebugConsole::NotBuilt);
    Add("pickWidget", &DebugConsole::PickWidget);
    Add("attachMesh", &DebugConsole::NotBuilt, "usage : attachMesh x y z mesh [side]");
    Add("dettachMesh", &DebugConsole::NotBuilt, "usage : dettachMesh x y z mesh");
    Add("showPathfinder", &DebugConsole::NotBuilt, "Usage : ShowPathfinder (%floor_num|ground) [bool_show_walls]");
    Add("hidePathfinder", &DebugConsole::NotBuilt, "Usage : HidePathfinder floor");
    Add("profilerStart", &DebugConsole::Profiler);
    Add("profilerStop", &DebugConsole::Profiler);
    Add("landscapingModeEnabled", &DebugConsole::Landscaping, "Usage : landscapingModeEnabled [true|false]");
    Add("showMaterialStorageInfo", &DebugConsole::NotImplemented);
    Add("hideMaterialStorageInfo", &DebugConsole::NotImplemented);
    Add("addMaterialNeed", &DebugConsole::NotBuilt,
        "Usage : addMaterialNeed MaterialNeedType MaterialType quantity x y z");
    Add("removeMaterialNeed", &DebugConsole::NotBuilt,
        "Usage : removeMaterialNeed MaterialNeedType MaterialType quantity floor");
    Add("decorateBuilding", &DebugConsole::DecorateBuilding);
    Add("clearDeliveryArea", &DebugConsole::ClearDeliveryArea);
    Add("tutorialAction", &DebugConsole::TutorialAction, "usage : tutorialAction %actionType% %parameter%");
    Add("tutorialCondition", &DebugConsole::TutorialCondition, "usage : tutorialCondition %test% [%operator%] %value%");
    Add("fireworks", &DebugConsole::Fireworks,
        "usage : \nfireworks x y z timer \nOR\nfireworks fuseCount fireFieldTimeLength");
    Add("htp", &DebugConsole::HowToPlay);
    Add("date", &DebugConsole::Date, "Usage : date %day %month");

    // Commands listed here have a help function, which Help calls in place of printing the usage.
    // The others need no entry.
    m_help["deliver"] = &DebugConsole::HelpDeliver;
    m_help["setproperty"] = &DebugConsole::HelpSetProperty;
    m_help["touchLegoComponent"] = &DebugConsole::HelpLego;
    m_help["clearLegoComponent"] = &DebugConsole::HelpLego;
    m_help["materialLegoComponent"] = &DebugConsole::HelpMaterialLego;
    m_help["showRoom"] = &DebugConsole::HelpRooms;
    m_help["hideRoom"] = &DebugConsole::HelpRooms;
}

// ---- help

void DebugConsole::Help(const Words& w) {
    if (w.size() == 1) {
        Print("Available commands :");
        for (const auto& command : m_commands) Print(" - " + command.first);
    } else if (w.size() == 2) {
        // Help functions receive the words of the help line itself, so w[1] is the command asked
        // about and w[0] is "help".
        const auto help = m_help.find(w[1]);
        if (help != m_help.end()) {
            (this->*help->second)(w);
            return;
        }
        // The usage in place of a run with dummy words: a command that checks
        // no words would run for real.
        Print("No help available for this command.");
        PrintUsage(w[1]);
    } else {
        PrintUsage("help");
    }
}

void DebugConsole::HelpDeliver(const Words&) {
    Print("Here is the list of available materials :");
    for (const char* name : MaterialNames) Print(std::string("- ") + name);
}

void DebugConsole::HelpSetProperty(const Words&) { Print("Set the property on the current mouse-focused widget"); }

// One function serves both lego commands because it looks up the usage of the word asked about.
void DebugConsole::HelpLego(const Words& w) { PrintUsage(w[1]); }

void DebugConsole::HelpMaterialLego(const Words&) { Print("side possible values : front, back, all"); }

void DebugConsole::HelpRooms(const Words&) {
    Print("List of rooms :");
    for (int i = 0; std::string(RoomNames[i]) != "end"; ++i) Print(std::string(" - ") + RoomNames[i]);
}

// ---- commands

void DebugConsole::Test(const Words&) { Print("Hello World."); }

void DebugConsole::NotBuilt(const Words& w) {
    (void)w;
    Print(NotBuiltText);
}

// A field over the site's free ground through the building manager, or one
// rocket at a world point; delays in seconds, at most a game day's worth.
void DebugConsole::Fireworks(const Words& w) {
    constexpr long MaxSeconds = 86400, MaxRockets = 10000;
    long count = 0, seconds = 0;
    // Three words select the field form: "fireworks 50 30" passes 50 and 30 on. The size is tested
    // first so that w[1] and w[2] exist, and the limits are checked on the long values before they
    // are narrowed to int. Three words with bad numbers fall through to the point form, whose size
    // test fails, and so end in the usage.
    if (w.size() == 3 && ReadNumber(w[1], count) && ReadNumber(w[2], seconds) && count >= 0 && count <= MaxRockets &&
        seconds >= 0 && seconds <= MaxSeconds) {
        Print("Firing standard level-ending fireworks field");
        // Only a running level has free ground to fire from.
        if (m_ui.GetEngine().GetBuildingSite() && BuildingConstruction::BuildingManager::HasInstance())
            BuildingConstruction::BuildingManager::GetInstance().LaunchFireworks(int(count), int(seconds));
        return;
    }
    float point[3] = {};
    bool read = w.size() == 5 && ReadNumber(w[4], seconds) && seconds >= 0 && seconds <= MaxSeconds;
    for (size_t i = 0; read && i < 3; ++i) {
        char* end = nullptr;
        errno = 0;
        point[i] = std::strtof(w[i + 1].c_str(), &end);
        // The whole word must be consumed, and the value must be finite because strtof accepts
        // "inf" and "nan" without setting errno.
        read = errno == 0 && end != w[i + 1].c_str() && *end == '\0' && std::isfinite(point[i]);
    }
    if (!read) {
        PrintUsage(w[0]);
        return;
    }
    const SiteServices& services = SiteServices::Get();
    // The rocket launcher is an optional service; when it is not set, a valid command does
    // nothing.
    if (services.launchRocket) services.launchRocket(point[0], point[1], point[2], int32_t(seconds));
}

void DebugConsole::SetProperty(const Words& w) {
    if (w.size() < 3 || w.size() > 4) {
        PrintUsage(w[0]);
        return;
    }
    if (w.size() == 4) {
        CEGUI::WindowManager& manager = CEGUI::WindowManager::getSingleton();
        Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
        (void)manager;
        // The name is tested before GetWidget is asked for it, so a mistyped window gives a
        // message.
        if (!widgets.HasWidget(Utf8(w[3]))) {
            Print("The window doesn't exist.");
            return;
        }
        // CEGUI throws when a window lacks the property or rejects the value; catching it here
        // keeps a typing error from leaving the console.
        try {
            widgets.GetWidget(Utf8(w[3]))->setProperty(Utf8(w[1]), Utf8(w[2]));
        } catch (const CEGUI::Exception&) {
            Print("The property could not be set, this widget probably doesn't have it");
        }
        return;
    }
    CEGUI::Window* root = m_ui.GetRootWindow();
    const CEGUI::Vector2f mouse = CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().getPosition();
    CEGUI::Window* under = root ? root->getTargetChildAtPosition(mouse) : nullptr;
    if (!under || under == root) Print("There is no widget under the mouse");
}

void DebugConsole::ManualMove(const Words& w) {
    if (w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
        const bool on = w[1] == "on";
        m_ui.GetEngine().SetNormalModeOption(on);
        Print(on ? "Actor manual moving is now enabled." : "Actor manual moving is now disabled.");
    } else {
        PrintUsage(w[0]);
    }
}

void DebugConsole::Disabled(const Words&) { Print("This command is currently disabled."); }

void DebugConsole::Save(const Words& w) {
    // The words after the command are joined again, so a file name may contain blanks.
    const std::string name = Join(w, 1);
    if (name.empty()) {
        PrintUsage(w[0]);
        return;
    }
    Print("Saving to file...");
    m_ui.GetEngine().SaveGame(name, "");
}

void DebugConsole::Load(const Words& w) {
    const std::string name = Join(w, 1);
    if (name.empty()) {
        PrintUsage(w[0]);
        return;
    }
    // Opened just to test that the file exists; the engine is given the bare name, without this
    // folder.
    std::ifstream file("Data/Savegame/" + name);
    if (!file) {
        Print("File not found : " + w[1]);
        return;
    }
    Print("Loading from file...");
    m_ui.GetEngine().LoadGame(name);
}

void DebugConsole::Sector(const Words& w) {
    if (w.size() < 2 || (w[1] != "addRectangle" && w[1] != "removeRectangle")) {
        PrintUsage(w[0]);
        return;
    }
    long number = 0;
    bool read = w.size() == 7;
    for (size_t i = 2; read && i < 6; ++i) read = ReadNumber(w[i], number);
    if (!read)
        Print("\tDEPRECATED ! args :\tsector " + w[1] +
              " left top right bottom SectorName \n\tSectorName should be taken from project file definition \n");
}

void DebugConsole::Dispatch(const Words&) {
    BlockMessage request(MSG_DISPATCH_REQUEST, 0, 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(request);
}

void DebugConsole::Execute(const Words& w) {
    // The command and the file make two words and the replacements come in pairs, so a valid line
    // has an even count: "execute a.txt X 3" has four and puts 3 in place of X.
    if (w.size() < 2 || w.size() % 2 != 0) {
        PrintUsage(w[0]);
        return;
    }
    std::string path;
    try {
        // The path found, not the word typed, is the key in m_executing.
        path = Tarnwick::Stream::FindFile(w[1]);
    } catch (const Tarnwick::Stream::FileError&) {
        Print("File not found.");
        return;
    }
    std::ifstream file(path);
    if (!file) {
        Print("File not found : " + w[1]);
        return;
    }
    // A file that runs itself, directly or through others, would never end.
    if (!m_executing.insert(path).second) {
        Print("The file " + w[1] + " is already running: not run again.");
        return;
    }
    try {
        std::string line;
        while (std::getline(file, line)) {
            // Cuts at a '#' anywhere in the line, unlike Split, which needs it to begin a word.
            // This happens before the replacements, so a '#' in a replacing value is not cut at
            // this point.
            const size_t comment = line.find('#');
            if (comment != std::string::npos) line.erase(comment);
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            // The pairs are applied one after the other, so a later pair also changes text that an
            // earlier one put in.
            for (size_t pair = 2; pair + 1 < w.size(); pair += 2) line = ReplaceAll(line, w[pair], w[pair + 1]);
            // May come back into Execute through an "execute" line, which is why the running paths
            // are kept in a set.
            RunLine(line);
        }
    } catch (...) {
        // The path must be released on an error as well, or the file would count as running from
        // then on and be refused. The error then travels on to whoever started the command.
        m_executing.erase(path);
        throw;
    }
    m_executing.erase(path);
}

void DebugConsole::ShowWidget(const Words& w) {
    if (w.size() < 2) return;
    // "show" and "hide" share this handler; the command word decides which of the two is meant.
    m_ui.ShowDebugCoordinates(w[1], CEGUI::String(Utf8(w[0])).compare("show") == 0);
}

void DebugConsole::ShowRoom(const Words& w) {
    if (w.size() != 2) {
        PrintUsage(w[0]);
        return;
    }
    // Uses the strict conversion and not Lookup, so an unknown room does not quietly become room
    // 0.
    const int layer = Toolbox::GetEnumFromString(RoomNames, w[1]);
    BuildingSiteScene::GetInstance().SetRoomVisible(layer, w[0] == "showRoom");
}

void DebugConsole::Terminate(const Words&) { m_ui.ShowTerminateMissionWindow(); }

void DebugConsole::Win(const Words&) { EndGameWindow window(m_ui.GetRootWindow()); }

void DebugConsole::BlockMoral(const Words& w) {
    if (w.size() != 2) {
        PrintUsage(w[0]);
        return;
    }
    MoraleLock& lock = MoraleLock::Get();
    char* end = nullptr;
    const double p = std::strtod(w[1].c_str(), &end);
    // A number above 0 and up to 100 sets the lock; other input, including 0 and "nan", releases
    // it. So "blockmoral 0" is a way to unblock.
    if (end != w[1].c_str() && *end == '\0' && p > 0 && p <= 100) {
        lock.on = true;
        lock.percentage = float(p);
        Print("Moral blocked to " + w[1]);
    } else {
        lock.on = false;
        Print("Moral unblocked due to invalid percentage.");
    }
}

void DebugConsole::MuteSound(const Words& w) {
    if (w.size() > 2) {
        PrintUsage(w[0]);
        return;
    }
    Tarnwick::Sound::SoundManager& sound = Tarnwick::Sound::SoundManager::GetInstance();
    // No argument mutes, as do "yes" and "true"; another word unmutes.
    const bool mute = w.size() == 1 || w[1] == "yes" || w[1] == "true";
    if (mute)
        sound.MuteMusic();
    else
        sound.UnmuteMusic();
    // Unmuting sets the four groups to 100 whatever their volume was before.
    for (int group = 0; group < 4; ++group) sound.SetVolume(group, mute ? 0 : 100);
}

void DebugConsole::Nothing(const Words&) {}

// Reads x, y, z, component and the optional side and room. Here y is the floor and may equal the
// top floor, while x and z must stay below the scene's size. An unknown side or room falls back to
// "unspecified" or room 0 without a message; bad coordinates print the usage and return false,
// with out unchanged.
bool DebugConsole::ParseBlockArguments(const Words& w, LegoArguments& out) {
    long x = 0, y = 0, z = 0;
    const GameScene& scene = GameScene::GetInstance();
    // The word count is tested first, so the words up to w[4] exist. The range tests must precede
    // the narrowing to int16_t below, or a large number could wrap into a valid block.
    if (w.size() < 5 || !ReadNumber(w[1], x) || !ReadNumber(w[2], y) || !ReadNumber(w[3], z) || x < 0 || z < 0 ||
        x >= scene.GetWidthInBlocks() || z >= scene.GetDepthInBlocks() || y < scene.GetBottomFloor() ||
        y > scene.GetTopFloor()) {
        PrintUsage(w[0]);
        return false;
    }
    out.block = GridPosition(int16_t(x), int16_t(y), int16_t(z));
    out.component = GetLegoComponentTypeFromString(w[4]);
    out.side = w.size() > 5 ? Lookup(SideNames, w[5], UnspecifiedSide) : UnspecifiedSide;
    out.room = w.size() > 6 ? Lookup(RoomNames, w[6], 0) : 0;
    return true;
}

void DebugConsole::TouchLego(const Words& w) {
    LegoArguments a;
    if (!ParseBlockArguments(w, a)) return;
    // A component already present is kept and not doubled, as the call creates one just when it is
    // missing.
    GameScene::GetInstance().GetPartitionNode(a.block, a.room).GetOrCreateComponent(a.component, LegoDirection(a.side));
}

void DebugConsole::ClearLego(const Words& w) {
    LegoArguments a;
    if (!ParseBlockArguments(w, a)) return;
    Lego& lego = GameScene::GetInstance().GetPartitionNode(a.block, a.room);
    LegoDirection direction = 0;
    // The search tells whether the component is there at all; the side to remove comes from the
    // command, not from the direction found.
    if (lego.FindComponent(a.component, &direction)) lego.RemoveComponent(a.component, LegoDirection(a.side));
}

void DebugConsole::Kirk(const Words&) {
    Print("Space, the last frontier !\n");
    m_ui.GetEngine().GetPlayerProfile().AddPoints(1000);
}

void DebugConsole::PickWidget(const Words&) {
    Print("The Widget currently containing the mouse is :");
    const CEGUI::Window* window = CEGUI::System::getSingleton().getDefaultGUIContext().getWindowContainingMouse();
    // No window under the mouse gives a null pointer, printed as "none".
    Print(window ? std::string(window->getNamePath().c_str()) : std::string("none"));
}

void DebugConsole::Profiler(const Words&) {
    Print("Profiling is not available in this exe. Please, recompile one with profiler well integrated before trying "
          "this command");
}

// The decoration manager dresses the site, once per level.
void DebugConsole::DecorateBuilding(const Words&) {
    if (DecorableManager* decorations = m_ui.GetEngine().GetDecorableManager()) decorations->DecorateAll();
}

void DebugConsole::Landscaping(const Words& w) {
    // Without an argument the mode is switched on.
    bool value = true;
    if (w.size() > 1) {
        if (w[1] == "true" || w[1] == "1") {
            value = true;
        } else if (w[1] == "false" || w[1] == "0") {
            value = false;
        } else {
            PrintUsage(w[0]);
            return;
        }
    }
    m_ui.GetEngine().SetLandscapingPhase(value);
}

void DebugConsole::NotImplemented(const Words&) { Print("Not yet implemented"); }

void DebugConsole::HowToPlay(const Words&) {
    // The toggle is skipped unless the how-to-play window has been created.
    if (Tarnwick::GUIWidgetHandler::GetInstance().HasWidget(GameUI::HowToPlayWindowName)) m_ui.ToggleHowToPlayWindow();
}

void DebugConsole::TutorialAction(const Words& w) {
    if (w.size() != 3) {
        Print("usage : " + w[0] + " %actionType% %parameter%");
        return;
    }
    const Tutorial::Action action(w[1], w[2]);
    action.Execute();
}

void DebugConsole::TutorialCondition(const Words& w) {
    if (w.size() != 3 && w.size() != 4) {
        Print("usage : " + w[0] + " %test% [%operator%] %value%");
        return;
    }
    // Declared before the condition that is built with it, so it is destroyed after it.
    Tutorial::VariableRegistry registry;
    // With three words the operator is "=" and the value is the last word, so "tutorialCondition X
    // 5" tests X = 5; with four, w[2] is the operator. w.back() is the value in both forms.
    const Tutorial::Condition condition(w[1], w.size() == 4 ? w[2] : "=", w.back(), registry);
    Print("The value is currently " + condition.GetValueText());
    Print(std::string("Your condition appears to be ") + (condition.Evaluate() ? "true" : "false"));
    registry.Clear();
}

void DebugConsole::Date(const Words& w) {
    long day = 0, month = 0;
    if (w.size() != 3 || !ReadNumber(w[1], day) || !ReadNumber(w[2], month)) {
        PrintUsage(w[0]);
        return;
    }
    const int64_t seconds = DateSeconds(day, month);
    // Checked in 64 bits before the narrowing to uint32_t. Day 0 of month 1 gives -28800 and is
    // refused, while day 25 of month 1 is accepted and equals day 5 of month 2.
    if (seconds < 0 || seconds > int64_t(UINT32_MAX)) {
        PrintUsage(w[0]);
        return;
    }
    // The game clock and the displayed clock are set from the same value, so the display agrees
    // with the game at once.
    m_ui.GetEngine().GetClock().SetTime(GameTime(uint32_t(seconds)));
    m_ui.SetClockTime(uint32_t(seconds));
}

// ---- the delivery area

void DebugConsole::Deliver(const Words& w) {
    int32_t material = -1;
    long quantity = 0;
    // The words are read only when there are exactly three; otherwise w[1] and w[2] might not
    // exist.
    bool valid = w.size() == 3;
    if (valid) {
        try {
            material = Logistics::GetMaterialTypeFromString(w[1]);
        } catch (const Logistics::UnknownMaterial&) {
            // An unknown material is turned into the usage text and does not leave the handler as
            // an exception.
            valid = false;
        }
        // The leading number of the word, as the C library reads one.
        char* end = nullptr;
        errno = 0;
        quantity = std::strtol(w[2].c_str(), &end, 10);
        // Text after the digits is accepted, so "12x" counts as 12, unlike in ReadNumber. The
        // limits are tested because long may be wider than the int32_t passed on.
        valid = valid && end != w[2].c_str() && errno == 0 && quantity >= INT32_MIN && quantity <= INT32_MAX;
    }
    if (!valid) {
        PrintUsage(w[0]);
        Print("This command delivers instantly QUANTITY of MATERIAL_NAME in the delivery area");
        return;
    }
    // The shared pointer keeps the area alive during the call. Without a delivery area the command
    // does nothing.
    if (const std::shared_ptr<DeliveryArea> area = m_ui.GetEngine().GetDeliveryArea())
        area->DeliverInstantly(material, int32_t(quantity));
}

void DebugConsole::ClearDeliveryArea(const Words&) {
    if (const std::shared_ptr<DeliveryArea> area = m_ui.GetEngine().GetDeliveryArea()) area->ClearArea();
}

} // namespace Build
