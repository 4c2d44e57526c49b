#pragma once
#include <array>
#include <map>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <memory>
#include <string>
#include <vector>
#include "Core/Keys/KeyBinding.h"
#include "Graphics/KeyDetail.h"
#include "Tools/Error.h"

namespace Ogre {
struct FrameEvent;
}

namespace Build {

class IKeyTexts;

// The keyboard mapped to the game's named key events. Each event has one
// binding and a signal that any part of the game connects to. The bindings
// come from Keyboard.xml (the program has no keys of its own), are edited on
// the options screen through a pending copy applied or dropped as a whole,
// and are written back at exit when an applied change altered them.
class KeyShortcuts {
public:
    using KeyDetail = Tarnwick::Graphics::KeyDetail;
    using EventSignal = boost::signals2::signal<void(KeyDetail&)>;
    // The input listener's key signals and the graphics engine's frame signal.
    using KeySignal = boost::signals2::signal<void(KeyDetail&)>;
    using FrameSignal = boost::signals2::signal<void(const Ogre::FrameEvent&)>;

    enum KeyEvent : int {
        Pause = 0,
        Quick_Save_Slot1,
        Quick_Save_Slot2,
        Quick_Save_Slot3,
        Quick_Save_Slot4,
        Quick_Load_Slot1,
        Quick_Load_Slot2,
        Quick_Load_Slot3,
        Quick_Load_Slot4,
        Quit_Mode,
        Confirm,
        Scroll_Up,
        Scroll_Down,
        Scroll_Left,
        Scroll_Right,
        Zoom_In,
        Zoom_Out,
        Pitch_Up,
        Pitch_Down,
        Rotate_Left,
        Rotate_Right,
        Floor_Up,
        Floor_Down,
        Floor_Reset,
        Camera_ChangeMode,
        Camera_Custom0,
        Camera_Custom1,
        Camera_Custom2,
        Camera_Custom3,
        Camera_Custom4,
        Camera_Custom5,
        Camera_Custom6,
        Camera_Custom7,
        Camera_Custom8,
        Camera_Custom9,
        LControl_Pushed,
        LControl_Released,
        LControl_Pressed,
        RControl_Pushed,
        RControl_Released,
        RControl_Pressed,
        Quit_Game,
        Screenshot,
        Toggle_Console,
        Toggle_Interface,
        Toggle_Music,
        Show_OrganizationWindowCareer,
        Show_OrganizationWindowCrew,
        Show_OrganizationWindowVehicle,
        Show_OrganizationWindowBonus,
        Show_OrganizationWindowOrder,
        ToggleVader,
        SkipCinematic,
        ToggleDebugHUD,
        Show_Advisor_Building_Site,
        Show_Advisor_Architect,
        Show_Advisor_Human_Resources,
        Show_Advisor_Vehicles,
        Show_Advisor_Logistics,
        Show_Advisor_Project,
        EventCount // also "no event" for the conflict answer of Rebind
    };

    static constexpr const char* FileName = "Data/Configuration/Keyboard.xml";
    // Text ids of the modifier names in key texts.
    static constexpr const char* ControlTextId = "_1885";
    static constexpr const char* AltTextId = "_1884";
    static constexpr const char* ShiftTextId = "_1883";

    class UnknownKeyEvent : public Tarnwick::Error {
    public:
        explicit UnknownKeyEvent(const std::string& name);
    };

    // Made on first use from FileName; destroyed at program exit.
    static KeyShortcuts& GetInstance();

    // Bindings read from that file, which the destructor writes back when modified.
    explicit KeyShortcuts(const std::string& fileName);
    ~KeyShortcuts();
    KeyShortcuts(const KeyShortcuts&) = delete;
    KeyShortcuts& operator=(const KeyShortcuts&) = delete;

    // The event names in event order; the description text id of an event, or null.
    static const char* GetEventName(int index);
    static const char* GetDescriptionTextId(int index);
    // Throws UnknownKeyEvent.
    static int GetEventIndex(const std::string& name);
    // The text id of a key's localised name, or null when the key has none.
    static const char* GetKeyNameTextId(int code);

    // Key events from the input listener (keys the GUI did not take) and the frame signal.
    void ConnectInput(KeySignal& pressed, KeySignal& released, FrameSignal& frameStarted);
    void SetKeyTexts(std::unique_ptr<IKeyTexts> texts);

    void OnKeyPressed(KeyDetail& detail);
    void OnKeyReleased(KeyDetail& detail);
    // Fires every held pushed-trigger event, with a detail that carries no key.
    void FireHeldEvents();

    // Modifier names, then the key's name or the characters it types.
    std::string GetKeyText(const KeyDetail& detail) const;
    // For each event with a description, in event order: its description, the
    // text of its key in force and its index.
    void FillBindingList(std::vector<std::string>& descriptions, std::vector<std::string>& keyTexts,
                         std::vector<int>& indexes) const;
    // Gives the event the key in the pending copy and takes the key from the
    // other event that holds it (conflict: that event; left as given when none).
    // Answers the text of the key.
    std::string Rebind(int event, const KeyDetail& detail, int& conflict);
    void ApplyPending();
    void CancelPending();

    // Writes the bindings in force to the file, replacing it whole.
    void WriteFile(const std::string& fileName) const;

    const KeyBinding& GetBinding(int index) const { return bindings[size_t(index)]; }
    const KeyBinding& GetPendingBinding(int index) const { return pending[size_t(index)]; }
    bool IsHeld(int index) const { return held[size_t(index)]; }
    bool IsModified() const { return modified; }

    std::array<EventSignal, EventCount> eventSignals;

private:
    void ReadFile();
    friend struct KeyFileReading;
    void ReadKey(const std::map<std::string, std::string>& attributes);
    void OnKey(KeyDetail& detail, int32_t kind);
    void Fire(int index, KeyDetail& detail);
    std::string Text(const char* textId) const;
    // The binding as it will be once applied: the pending one when touched.
    const KeyBinding& Effective(size_t index) const { return changedFlags[index] ? pending[index] : bindings[index]; }

    std::array<bool, EventCount> held{};
    bool modified = false;
    std::array<KeyBinding, EventCount> bindings{};
    std::array<KeyBinding, EventCount> pending{};
    std::array<bool, EventCount> changedFlags{};

    std::string m_fileName;
    // A file that could not be read whole is the player's to repair: never replaced.
    bool m_keepFile = false;
    std::unique_ptr<IKeyTexts> m_texts;
    std::vector<boost::signals2::scoped_connection> m_inputConnections;
};

} // namespace Build
