/*
 * Ties keys to named game events. The bindings are read from a file of KEY elements at
 * construction; key signals are then compared with them, and a match fires the event's signal at
 * once or, for pushed events, marks it held so that it fires on frames. Changes from Rebind wait
 * in pending, flagged in changedFlags, until ApplyPending copies them into the bindings or
 * CancelPending drops them. The destructor writes the file back if a binding was modified. An
 * event's index is its position in the name table, and the other per-event arrays use the same
 * index.
 */
#include "Core/Keys/KeyShortcuts.h"
#include <cstdio>
#include <exception>
#include "Core/Keys/IKeyTexts.h"
#include "Tools/AtomicFile.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"

namespace Build {

namespace {

// The position is the event's index and the name is what the file stores. Inserting an entry means
// inserting one at the same place in DescriptionTextIds: index 10 is "Confirm" here and "_1964"
// there. A renamed event is no longer recognised in existing files.
const char* const EventNames[KeyShortcuts::EventCount] = {
    "Pause",
    "Quick_Save_Slot1",
    "Quick_Save_Slot2",
    "Quick_Save_Slot3",
    "Quick_Save_Slot4",
    "Quick_Load_Slot1",
    "Quick_Load_Slot2",
    "Quick_Load_Slot3",
    "Quick_Load_Slot4",
    "Quit_Mode",
    "Confirm",
    "Scroll_Up",
    "Scroll_Down",
    "Scroll_Left",
    "Scroll_Right",
    "Zoom_In",
    "Zoom_Out",
    "Pitch_Up",
    "Pitch_Down",
    "Rotate_Left",
    "Rotate_Right",
    "Floor_Up",
    "Floor_Down",
    "Floor_Reset",
    "Camera_ChangeMode",
    "Camera_Custom0",
    "Camera_Custom1",
    "Camera_Custom2",
    "Camera_Custom3",
    "Camera_Custom4",
    "Camera_Custom5",
    "Camera_Custom6",
    "Camera_Custom7",
    "Camera_Custom8",
    "Camera_Custom9",
    "LControl_Pushed",
    "LControl_Released",
    "LControl_Pressed",
    "RControl_Pushed",
    "RControl_Released",
    "RControl_Pressed",
    "Quit_Game",
    "Screenshot",
    "Toggle_Console",
    "Toggle_Interface",
    "Toggle_Music",
    "Show_OrganizationWindowCareer",
    "Show_OrganizationWindowCrew",
    "Show_OrganizationWindowVehicle",
    "Show_OrganizationWindowBonus",
    "Show_OrganizationWindowOrder",
    "ToggleVader",
    "SkipCinematic",
    "ToggleDebugHUD",
    "Show_Advisor_Building_Site",
    "Show_Advisor_Architect",
    "Show_Advisor_Human_Resources",
    "Show_Advisor_Vehicles",
    "Show_Advisor_Logistics",
    "Show_Advisor_Project",
};

// The descriptions the options screen lists; events without one are not listed.
const char* const DescriptionTextIds[KeyShortcuts::EventCount] = {
    nullptr, "_1879", "_1945", "_1947", "_1949", "_1880", "_1946", "_1948", "_1950", "_2005", "_1964", "_1965",
    "_1966", "_1967", "_1968", "_1969", "_1970", "_1971", "_1972", "_1973", "_1974", "_1975", "_1976", "_1977",
    nullptr, "_1978", "_1979", "_1980", "_1981", "_1982", "_1983", "_1984", "_1985", "_1986", "_1987", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "_2003", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "_2154", "_2155", "_2156", "_2157", "_2158", "_2159",
};

// Keys whose names are texts of their own, searched in this order.
struct KeyName {
    // Decimal here but hexadecimal in the file: code 57 is written there as 39.
    int code;
    const char* textId;
};
// Two codes may share one text, as 28 and 156 do.
const KeyName KeyNames[] = {
    {1, "_1888"},   {57, "_1886"},  {15, "_1951"},  {14, "_1889"},  {28, "_1887"},  {156, "_1887"}, {210, "_1890"},
    {211, "_1891"}, {199, "_1892"}, {207, "_1893"}, {201, "_1894"}, {209, "_1895"}, {183, "_1942"}, {70, "_1943"},
    {197, "_1944"}, {59, "_1952"},  {60, "_1953"},  {61, "_1954"},  {62, "_1955"},  {63, "_1956"},  {64, "_1957"},
    {65, "_1958"},  {66, "_1959"},  {67, "_1960"},  {68, "_1961"},  {87, "_1962"},  {88, "_1963"},
};

// Indexed by KeyBinding::Trigger, and the same words that ReadKey looks for.
const char* const TriggerNames[] = {"pressed", "released", "pushed"};

using Attributes = std::map<std::string, std::string>;

// A missing attribute gives a reference to a static empty string, so callers can hold the result
// by reference in either case.
const std::string& Attribute(const Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

// The leading hexadecimal digits; none gives 0.
int ParseHex(const std::string& text) {
    // Unsigned, so that too many digits wrap around instead of overflowing a signed integer.
    uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // "1c" gives 1, then 1 * 16 + 12 = 28. A "0x" prefix is not understood: reading stops at
        // the x and the result is 0.
        value = value * 16 + uint32_t(digit);
    }
    return int(value);
}

const char* Bool(bool value) { return value ? "true" : "false"; }

} // namespace

// The reader's entry for KEY elements.
struct KeyFileReading {
    // The handler is a plain function without an object, so it reaches the KeyShortcuts through
    // the owner that ReadFile gave to the reader.
    static Tarnwick::ZobrelItem* OnKey(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                       Tarnwick::Zobrel::AttributeMap& attributes) {
        reader->GetOwner<KeyShortcuts>()->ReadKey(attributes);
        return nullptr;
    }
};

KeyShortcuts::UnknownKeyEvent::UnknownKeyEvent(const std::string& name)
    : Error("Unknow key event " + name, "Source/Core/KeyShortcuts", 241, TARNWICK_STAMP) {}

KeyShortcuts& KeyShortcuts::GetInstance() {
    static KeyShortcuts instance(FileName);
    return instance;
}

KeyShortcuts::KeyShortcuts(const std::string& fileName) : m_fileName(fileName) {
    ReadFile();
    held.fill(false);
    changedFlags.fill(false);
}

KeyShortcuts::~KeyShortcuts() {
    // The connected handlers capture this, so they go before anything else.
    m_inputConnections.clear();
    // After a partly read file nothing is written, even if bindings were modified, because writing
    // would replace the entries that were not read.
    if (!modified || m_keepFile) return;
    try {
        WriteFile(m_fileName);
    } catch (const Tarnwick::Stream::StreamError& error) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning("The key bindings could not be written to " + m_fileName +
                                                             ": " + error.GetText(),
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
    } catch (...) {
        // at exit there is nobody left to tell
    }
}

const char* KeyShortcuts::GetEventName(int index) { return index >= 0 && index < EventCount ? EventNames[index] : ""; }

// Null means that the event is not offered for rebinding, or that the index is out of range.
const char* KeyShortcuts::GetDescriptionTextId(int index) {
    return index >= 0 && index < EventCount ? DescriptionTextIds[index] : nullptr;
}

int KeyShortcuts::GetEventIndex(const std::string& name) {
    for (int i = 0; i < EventCount; ++i)
        if (name == EventNames[i]) return i;
    // ReadKey catches this, so one unknown name in the file costs only its own element.
    throw UnknownKeyEvent(name);
}

const char* KeyShortcuts::GetKeyNameTextId(int code) {
    // A null result tells GetKeyText to ask the keyboard layout instead.
    for (const KeyName& entry : KeyNames)
        if (entry.code == code) return entry.textId;
    return nullptr;
}

void KeyShortcuts::ReadFile() {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("KEY").function = &KeyFileReading::OnKey;
    try {
        reader.Read(m_fileName);
    } catch (const Tarnwick::Stream::FileError& error) {
        // This case does not set m_keepFile, so bindings modified later can still be written to a
        // new file.
        Tarnwick::ExceptionLog::GetInstance().LogWarning(
            "The key bindings file " + m_fileName + " could not be opened (" + error.GetText() + "); no key is bound",
            __FILE__, TARNWICK_STAMP, __LINE__);
    } catch (const Tarnwick::ZobrelError&) {
        // Logged by the reader; the keys read before the fault stay bound.
        m_keepFile = true;
        Tarnwick::ExceptionLog::GetInstance().LogWarning("The key bindings file " + m_fileName +
                                                             " could not be read whole; it is kept as it is",
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
    }
}

// Flags that are absent count as false, and a trigger that is absent or unknown counts as pressed.
// A later element for the same event replaces the earlier one.
void KeyShortcuts::ReadKey(const std::map<std::string, std::string>& attributes) {
    KeyBinding binding;
    binding.key.shift = Attribute(attributes, "shift") == "true";
    binding.key.alt = Attribute(attributes, "alt") == "true";
    binding.key.control = Attribute(attributes, "control") == "true";
    const std::string& trigger = Attribute(attributes, "trigger");
    binding.trigger = trigger == "released" ? KeyBinding::Released
                      : trigger == "pushed" ? KeyBinding::Pushed
                                            : KeyBinding::Pressed;
    const std::string& modal = Attribute(attributes, "authorize_when_modal");
    binding.authorizeWhenModal = modal == "true" || modal == "yes";
    binding.key.key = ParseHex(Attribute(attributes, "value"));
    try {
        bindings[size_t(GetEventIndex(Attribute(attributes, "event")))] = binding;
    } catch (const UnknownKeyEvent& error) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning(error.GetMessage() + " in " + m_fileName +
                                                             ": its KEY element is ignored",
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
    }
}

void KeyShortcuts::ConnectInput(KeySignal& pressed, KeySignal& released, FrameSignal& frameStarted) {
    // Connecting again first drops the old connections, so that a key is not handled twice.
    m_inputConnections.clear();
    m_inputConnections.emplace_back(pressed.connect([this](KeyDetail& d) { OnKeyPressed(d); }));
    m_inputConnections.emplace_back(released.connect([this](KeyDetail& d) { OnKeyReleased(d); }));
    m_inputConnections.emplace_back(frameStarted.connect([this](const Ogre::FrameEvent&) { FireHeldEvents(); }));
    // The release of a key held before the switch may not arrive through the new signals, so
    // nothing counts as held. Pending changes are dropped too.
    held.fill(false);
    changedFlags.fill(false);
}

void KeyShortcuts::SetKeyTexts(std::unique_ptr<IKeyTexts> texts) { m_texts = std::move(texts); }

void KeyShortcuts::OnKeyPressed(KeyDetail& detail) { OnKey(detail, KeyBinding::Pressed); }

void KeyShortcuts::OnKeyReleased(KeyDetail& detail) { OnKey(detail, KeyBinding::Released); }

void KeyShortcuts::OnKey(KeyDetail& detail, int32_t kind) {
    // The loop does not stop at a match, so one key may serve several events, for example one on
    // press and another on release.
    for (int i = 0; i < EventCount; ++i) {
        const KeyBinding& binding = bindings[size_t(i)];
        if (detail.modal && !binding.authorizeWhenModal) continue;
        if (!binding.HasKey(detail)) continue;
        // The kind is only ever Pressed or Released, so a Pushed binding never matches here. It
        // takes the branch below, where a press sets held and a release clears it, and
        // FireHeldEvents does the firing.
        if (binding.trigger == kind)
            Fire(i, detail);
        else if (binding.trigger == KeyBinding::Pushed)
            held[size_t(i)] = kind == KeyBinding::Pressed;
    }
}

void KeyShortcuts::FireHeldEvents() {
    for (int i = 0; i < EventCount; ++i) {
        if (!held[size_t(i)]) continue;
        // Each event gets a fresh, blank detail: handlers receive it by reference, and what one
        // changes must not reach the next.
        KeyDetail none;
        Fire(i, none);
    }
}

// A failing handler must not unwind through the input processing of the
// render loop, nor keep the other handlers of the key from running.
void KeyShortcuts::Fire(int index, KeyDetail& detail) {
    try {
        eventSignals[size_t(index)](detail);
    } catch (const Tarnwick::Error& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace(std::string("The key event ") + EventNames[index] +
                                                    " failed: " + error.GetMessage());
    } catch (const std::exception& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace(std::string("The key event ") + EventNames[index] +
                                                    " failed: " + error.what());
    }
}

std::string KeyShortcuts::Text(const char* textId) const { return m_texts ? m_texts->GetText(textId) : std::string(); }

std::string KeyShortcuts::GetKeyText(const KeyDetail& detail) const {
    std::string text;
    // Modifiers come first, in the order control, alt, shift. Control with code 28 gives the
    // control text followed by text "_1887".
    if (detail.control) text += Text(ControlTextId);
    if (detail.alt) text += Text(AltTextId);
    if (detail.shift) text += Text(ShiftTextId);
    if (const char* name = GetKeyNameTextId(detail.key))
        text += Text(name);
    else if (m_texts)
        text += m_texts->GetKeyCharacters(detail);
    return text;
}

void KeyShortcuts::FillBindingList(std::vector<std::string>& descriptions, std::vector<std::string>& keyTexts,
                                   std::vector<int>& indexes) const {
    descriptions.reserve(EventCount);
    keyTexts.reserve(EventCount);
    indexes.reserve(EventCount);
    for (int i = 0; i < EventCount; ++i) {
        // Rows and event indexes therefore differ: event 0 has no description, so the first row is
        // event 1. The caller finds the event of a row through indexes. The vectors are appended
        // to, not cleared.
        if (!DescriptionTextIds[i]) continue;
        descriptions.push_back(Text(DescriptionTextIds[i]));
        keyTexts.push_back(GetKeyText(bindings[size_t(i)].key));
        indexes.push_back(i);
    }
}

// Nothing changes in the bindings themselves until ApplyPending. The conflict argument is written
// only when another event loses its key, so the caller has to set it to a "none" value beforehand;
// if several events lose theirs, it names the last.
std::string KeyShortcuts::Rebind(int event, const KeyDetail& detail, int& conflict) {
    if (event < 0 || event >= EventCount) return GetKeyText(detail);
    const size_t p = size_t(event);
    // Starting from the current binding keeps the trigger and the modal permission; only the key
    // is replaced.
    KeyBinding chosen = bindings[p];
    chosen.key = KeyDetail();
    chosen.key.key = detail.key;
    chosen.key.shift = detail.shift;
    chosen.key.control = detail.control;
    chosen.key.alt = detail.alt;
    // The event itself is left out: a key given again to its own event stays
    // its key. The others are compared as they will be once applied, so a key
    // given earlier on the same screen is taken away too, and one already
    // moved elsewhere is not.
    for (size_t i = 0; i < size_t(EventCount); ++i) {
        // Say event 1 has key 60 and event 2 has key 61. Giving 61 to event 1 leaves event 2
        // without a key and reports 2. Giving 60 to event 2 afterwards reports nothing, as event 1
        // already counts as having 61.
        if (i == p || !Effective(i).HasKey(chosen.key)) continue;
        changedFlags[i] = true;
        pending[i] = bindings[i];
        // The event that loses its key keeps its trigger and modal permission for when it is given
        // a new one.
        pending[i].key = KeyDetail();
        conflict = int(i);
    }
    changedFlags[p] = true;
    pending[p] = chosen;
    return GetKeyText(detail);
}

void KeyShortcuts::ApplyPending() {
    for (size_t i = 0; i < size_t(EventCount); ++i) {
        if (!changedFlags[i]) continue;
        const KeyBinding& next = pending[i];
        // Compared before the copy below. Choosing the key an event already has leaves modified
        // alone, so it causes no rewrite of the file.
        if (!next.HasKey(bindings[i].key) || next.trigger != bindings[i].trigger) modified = true;
        bindings[i] = next;
    }
    changedFlags.fill(false);
}

// The entries left in pending do no harm, since they are read only where a flag is set and Rebind
// fills an entry whenever it sets its flag.
void KeyShortcuts::CancelPending() { changedFlags.fill(false); }

void KeyShortcuts::WriteFile(const std::string& fileName) const {
    std::string text = "<KEYBOARD>\n";
    // Events without a key are written as well, so the file lists the whole table.
    for (size_t i = 0; i < size_t(EventCount); ++i) {
        const KeyBinding& b = bindings[i];
        char value[16];
        // Hexadecimal without a prefix, the form ParseHex reads: 28 becomes "1c" and comes back as
        // 28.
        std::snprintf(value, sizeof value, "%x", unsigned(b.key.key));
        // A trigger outside 0 to 2 is written as pressed, which keeps the index within
        // TriggerNames.
        int32_t trigger = b.trigger >= 0 && b.trigger <= 2 ? b.trigger : KeyBinding::Pressed;
        text += std::string("\t<KEY value=\"") + value + "\" shift=\"" + Bool(b.key.shift) + "\" control=\"" +
                Bool(b.key.control) + "\" alt=\"" + Bool(b.key.alt) + "\" trigger=\"" + TriggerNames[trigger] +
                "\" authorize_when_modal=\"" + Bool(b.authorizeWhenModal) + "\" event=\"" + EventNames[i] + "\"/>\n";
    }
    text += "</KEYBOARD>";
    // The text is complete before the file is touched, so the writer has a single block to put
    // out.
    Tarnwick::AtomicFile::Write(fileName,
                                [&text](Tarnwick::Stream& file) { file.ReadWrite(text.data(), text.size()); });
}

} // namespace Build
