// The key shortcuts: Keyboard.xml read and written, triggers and the modal
// flag, key texts, the options screen's list and its rebinding.
#include <gtest/gtest.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#include "Core/Keys/IKeyTexts.h"
#include "Core/Keys/KeyShortcuts.h"
#include "LogReader.h"
#include "TestFiles.h"

using namespace Build;
using Detail = Tarnwick::Graphics::KeyDetail;
using TestFiles::TempDir;

namespace {

// Texts are their ids; a key types its code in brackets, or "S" + code with shift.
struct IdTexts : IKeyTexts {
    // Returning the id unchanged lets a test read from the result which ids were asked for and in
    // what order they were joined.
    std::string GetText(const std::string& textId) override { return textId; }
    // The code is printed in decimal, so 0x1e with shift gives "[S30]" and without shift "[30]".
    // Control and alt leave no mark here.
    std::string GetKeyCharacters(const Detail& d) override {
        return (d.shift ? "[S" : "[") + std::to_string(d.key) + "]";
    }
};

Detail Key(int code, bool shift = false, bool control = false, bool alt = false, bool modal = false) {
    Detail d;
    d.key = code;
    d.shift = shift;
    d.control = control;
    d.alt = alt;
    d.modal = modal;
    return d;
}

// The closing tag follows the given text directly, so the caller supplies the line breaks and the
// text may stop in the middle of an element.
std::string Keyboard(const std::string& keys) { return "<KEYBOARD>\n" + keys + "</KEYBOARD>"; }

// Counts the firings of every event, in order.
struct Recorder {
    // Each slot keeps the address of this object and its own copy of the event number. A Recorder
    // must therefore stay where it was built; the slots of a moved one would still write to the
    // old address.
    explicit Recorder(KeyShortcuts& keys) {
        for (int i = 0; i < KeyShortcuts::EventCount; ++i)
            connections.emplace_back(keys.eventSignals[size_t(i)].connect([this, i](Detail&) { fired.push_back(i); }));
    }
    // The swap empties the record, so each check sees only what fired since the previous Take.
    std::vector<int> Take() {
        std::vector<int> taken;
        taken.swap(fired);
        return taken;
    }
    std::vector<int> fired;
    // Declared after fired, so it is destroyed first and the slots are disconnected while the
    // vector they write to still exists.
    std::vector<boost::signals2::scoped_connection> connections;
};

// The configuration file in the source tree itself. Tests that apply changes work on a copy in a
// TempDir.
const std::string DemoFile = std::string(SOURCE_ROOT) + "/Data/Configuration/Keyboard.xml";

} // namespace

TEST(KeyShortcutsTest, KeyElementsReadAsTheirBindings) {
    TempDir dir;
    // Values are hexadecimal digits in either case: "39" gives 0x39 and "1D" gives 0x1d. An
    // attribute that is absent or not understood falls back to its default, so trigger="Pushed"
    // reads as Pressed and authorize_when_modal="TRUE" as false, while "yes" counts as true.
    dir.Write("Keyboard.xml", Keyboard(R"(
      <KEY value="39" event="Pause"/>
      <KEY value="1D" shift="True" control="true" alt="true" trigger="released" authorize_when_modal="yes" event="Confirm"/>
      <KEY value="c8" trigger="pushed" authorize_when_modal="true" event="Scroll_Up"/>
      <KEY value="0x39" trigger="Pushed" authorize_when_modal="TRUE" event="Scroll_Down"/>
      <KEY value="" event="Zoom_In"/>
      <KEY value="3b" event="No_Such_Event"/>
      <KEY value="10" event="Quit_Mode"/>
      <KEY value="11" event="Quit_Mode"/>
      <KEY value="b7" event="Screenshot"/>
    )"));
    KeyShortcuts keys(dir.File("Keyboard.xml"));

    struct Case {
        int event, code;
        bool shift, control, alt;
        int trigger;
        bool modal;
    };
    const Case cases[] = {
        {KeyShortcuts::Pause, 0x39, false, false, false, KeyBinding::Pressed, false},
        {KeyShortcuts::Confirm, 0x1d, false, true, true, KeyBinding::Released, true}, // shift takes only "true"
        {KeyShortcuts::Scroll_Up, 0xc8, false, false, false, KeyBinding::Pushed, true},
        {KeyShortcuts::Scroll_Down, 0, false, false, false, KeyBinding::Pressed, false}, // no "0x", no "Pushed"
        {KeyShortcuts::Zoom_In, 0, false, false, false, KeyBinding::Pressed, false},
        {KeyShortcuts::Quit_Mode, 0x11, false, false, false, KeyBinding::Pressed, false},  // the later element wins
        {KeyShortcuts::Screenshot, 0xb7, false, false, false, KeyBinding::Pressed, false}, // read on after the unknown
        {KeyShortcuts::Zoom_Out, 0, false, false, false, KeyBinding::Pressed, false},      // no element: no key
    };
    for (const Case& c : cases) {
        const KeyBinding& b = keys.GetBinding(c.event);
        // Names the event in any failure of this round, since the comparisons alone would show
        // only bare numbers.
        SCOPED_TRACE(KeyShortcuts::GetEventName(c.event));
        EXPECT_EQ(b.key.key, c.code);
        EXPECT_EQ(b.key.shift, c.shift);
        EXPECT_EQ(b.key.control, c.control);
        EXPECT_EQ(b.key.alt, c.alt);
        EXPECT_EQ(b.trigger, c.trigger);
        EXPECT_EQ(b.authorizeWhenModal, c.modal);
    }
    // An unknown name in the file is logged and skipped, so one bad element does not cost the
    // player the others. The same name asked for directly throws, as checked next.
    EXPECT_NE(ReadLog().find("Unknow key event No_Such_Event"), std::string::npos);

    try {
        // Names are matched with their case: only the "u" differs from Scroll_Up. FAIL is reached
        // only if nothing was thrown.
        KeyShortcuts::GetEventIndex("Scroll_up");
        FAIL();
    } catch (const KeyShortcuts::UnknownKeyEvent& error) {
        EXPECT_EQ(error.GetMessage(), "Unknow key event Scroll_up");
        EXPECT_EQ(error.GetSourceFile(), "Source/Core/KeyShortcuts");
        EXPECT_EQ(error.GetLine(), 241u);
    }
    // Pins the position in the event table. The options list test counts on the same numbers, and
    // 59 is the last event it lists.
    EXPECT_EQ(KeyShortcuts::GetEventIndex("Show_Advisor_Project"), 59);
}

TEST(KeyShortcutsTest, TheDemoFileBindsEveryEventAndWritesBackByteForByte) {
    TempDir dir;
    KeyShortcuts keys(dir.Copy(DemoFile));
    for (int i = 0; i < KeyShortcuts::EventCount; ++i)
        EXPECT_NE(keys.GetBinding(i).key.key, 0) << KeyShortcuts::GetEventName(i) << " has no key";
    // WriteFile is called directly, with nothing modified, and on another path, so the comparison
    // covers the writer's order, attributes and white space against the untouched original.
    keys.WriteFile(dir.File("written.xml"));
    EXPECT_EQ(TestFiles::ReadFile(dir.File("written.xml")), TestFiles::ReadFile(DemoFile));
}

TEST(KeyShortcutsTest, AnAppliedChangeIsWrittenAtTheEndAndReadsBackTheSame) {
    TempDir dir;
    const std::string file = dir.Copy(DemoFile);
    {
        // The file is written when this object is destroyed, so the block has to close before the
        // result is read.
        KeyShortcuts keys(file);
        // EventCount stands for "no event". Rebind changes the variable only when another event
        // holds the key, so it has to be set beforehand.
        int conflict = KeyShortcuts::EventCount;
        keys.Rebind(KeyShortcuts::Scroll_Up, Key(0x11, true, false, true), conflict);
        keys.ApplyPending();
        EXPECT_TRUE(keys.IsModified());
    }
    const std::string written = TestFiles::ReadFile(file);
    EXPECT_NE(written, TestFiles::ReadFile(DemoFile));
    // The code goes out in hexadecimal without a prefix, and all attributes are written even when
    // false. Only the key and its modifiers come from the rebinding; the trigger and the modal
    // flag are those the event had.
    EXPECT_NE(written.find("\t<KEY value=\"11\" shift=\"true\" control=\"false\" alt=\"true\" trigger=\"pushed\" "
                           "authorize_when_modal=\"false\" event=\"Scroll_Up\"/>\n"),
              std::string::npos);

    // Reading the original in place does not alter it, because an object without applied changes
    // writes nothing when it ends.
    KeyShortcuts demo(DemoFile);
    KeyShortcuts reread(file);
    for (int i = 0; i < KeyShortcuts::EventCount; ++i) {
        if (i == KeyShortcuts::Scroll_Up) continue;
        const KeyBinding &a = demo.GetBinding(i), &b = reread.GetBinding(i);
        EXPECT_TRUE(a.HasKey(b.key) && a.trigger == b.trigger && a.authorizeWhenModal == b.authorizeWhenModal)
            << KeyShortcuts::GetEventName(i);
    }
    EXPECT_TRUE(reread.GetBinding(KeyShortcuts::Scroll_Up).HasKey(Key(0x11, true, false, true)));
}

TEST(KeyShortcutsTest, WithoutAChangeOrWithABrokenFileNothingIsWritten) {
    TempDir dir;
    const std::string file = dir.Copy(DemoFile);
    {
        KeyShortcuts keys(file);
        int conflict = KeyShortcuts::EventCount;
        // Pending keys that are cancelled, and an apply that changes nothing.
        keys.Rebind(KeyShortcuts::Pause, Key(0x20), conflict);
        // Without the cancel, the apply on the next line would move Pause to 0x20 and mark the
        // table as modified.
        keys.CancelPending();
        keys.ApplyPending();
        keys.Rebind(KeyShortcuts::Pause, keys.GetBinding(KeyShortcuts::Pause).key, conflict);
        keys.ApplyPending();
        EXPECT_FALSE(keys.IsModified());
        // Neither call found another holder: an event's own key is not a conflict with itself.
        EXPECT_EQ(conflict, KeyShortcuts::EventCount);
    }
    EXPECT_EQ(TestFiles::ReadFile(file), TestFiles::ReadFile(DemoFile));

    // The second element breaks off after "value=" and runs into the closing tag, so the reader
    // meets a fault after one good binding.
    const std::string broken = Keyboard("\t<KEY value=\"39\" event=\"Pause\"/>\n\t<KEY value=");
    dir.Write("broken.xml", broken);
    {
        KeyShortcuts keys(dir.File("broken.xml"));
        EXPECT_EQ(keys.GetBinding(KeyShortcuts::Pause).key.key, 0x39); // read before the fault
        int conflict = KeyShortcuts::EventCount;
        keys.Rebind(KeyShortcuts::Confirm, Key(0x1c), conflict);
        // The change holds in memory but must not reach the disk. Only part of the file was read,
        // and writing the table back would lose whatever stood after the fault.
        keys.ApplyPending();
    }
    EXPECT_EQ(TestFiles::ReadFile(dir.File("broken.xml")), broken) << "the player's file is kept for repair";

    // A missing file binds nothing; the first applied change creates it.
    {
        KeyShortcuts keys(dir.File("missing.xml"));
        for (int i = 0; i < KeyShortcuts::EventCount; ++i) EXPECT_EQ(keys.GetBinding(i).key.key, 0);
        int conflict = KeyShortcuts::EventCount;
        keys.Rebind(KeyShortcuts::Confirm, Key(0x1c), conflict);
        keys.ApplyPending();
    }
    EXPECT_NE(ReadLog().find("missing.xml could not be opened"), std::string::npos);
    // A fresh object reads the new file, which exists only because the block above has ended.
    EXPECT_EQ(KeyShortcuts(dir.File("missing.xml")).GetBinding(KeyShortcuts::Confirm).key.key, 0x1c);
}

TEST(KeyShortcutsTest, TriggersFireOnPressReleaseOrEveryFrameWhileHeld) {
    TempDir dir;
    // Confirm and Floor_Reset share 1c on purpose: reading keeps both, unlike Rebind, which takes
    // the key from its earlier holder.
    dir.Write("Keyboard.xml", Keyboard(R"(
      <KEY value="1c" event="Confirm"/>
      <KEY value="1c" event="Floor_Reset"/>
      <KEY value="9d" control="true" trigger="pressed" event="RControl_Pressed"/>
      <KEY value="9d" trigger="released" event="RControl_Released"/>
      <KEY value="c8" trigger="pushed" event="Scroll_Up"/>
      <KEY value="c8" shift="true" event="Zoom_In"/>
    )"));
    KeyShortcuts keys(dir.File("Keyboard.xml"));
    Recorder record(keys);

    Detail d = Key(0x1c);
    keys.OnKeyPressed(d);
    EXPECT_EQ(record.Take(), (std::vector<int>{KeyShortcuts::Confirm, KeyShortcuts::Floor_Reset})); // table order
    // Both events have the default trigger, Pressed, so the release fires neither.
    keys.OnKeyReleased(d);
    EXPECT_TRUE(record.Take().empty());

    // The modifiers must match too: the control key pressed reads with control, released without.
    d = Key(0x9d, false, true);
    keys.OnKeyPressed(d);
    d = Key(0x9d);
    keys.OnKeyReleased(d);
    EXPECT_EQ(record.Take(), (std::vector<int>{KeyShortcuts::RControl_Pressed, KeyShortcuts::RControl_Released}));

    // Pushed: nothing on the press itself, then every frame until a release with the same modifiers.
    d = Key(0xc8);
    keys.OnKeyPressed(d);
    EXPECT_TRUE(record.Take().empty());
    EXPECT_TRUE(keys.IsHeld(KeyShortcuts::Scroll_Up));
    keys.FireHeldEvents();
    keys.FireHeldEvents();
    EXPECT_EQ(record.Take(), (std::vector<int>{KeyShortcuts::Scroll_Up, KeyShortcuts::Scroll_Up}));
    // With shift this is Zoom_In's key, and that event fires on the press, so the release fires
    // nothing. Scroll_Up stays held, and the single frame that follows adds exactly one firing.
    d = Key(0xc8, true);
    keys.OnKeyReleased(d); // another key as far as the bindings go
    keys.FireHeldEvents();
    EXPECT_EQ(record.Take(), (std::vector<int>{KeyShortcuts::Scroll_Up}));
    d = Key(0xc8);
    keys.OnKeyReleased(d);
    keys.FireHeldEvents();
    EXPECT_TRUE(record.Take().empty());
}

TEST(KeyShortcutsTest, WithAModalWindowOnlyAuthorizedEventsActOrStart) {
    TempDir dir;
    dir.Write("Keyboard.xml", Keyboard(R"(
      <KEY value="1" authorize_when_modal="true" event="Quit_Mode"/>
      <KEY value="1" event="Pause"/>
      <KEY value="c8" trigger="pushed" event="Scroll_Up"/>
      <KEY value="d0" trigger="pushed" authorize_when_modal="yes" event="Scroll_Down"/>
    )"));
    KeyShortcuts keys(dir.File("Keyboard.xml"));
    Recorder record(keys);

    // The modal flag travels in the key detail, so each press or release is judged by the state it
    // carries. Pause is on the same key but lacks the authorization.
    Detail d = Key(0x1, false, false, false, true);
    keys.OnKeyPressed(d);
    EXPECT_EQ(record.Take(), (std::vector<int>{KeyShortcuts::Quit_Mode}));

    d = Key(0xc8, false, false, false, true);
    keys.OnKeyPressed(d);
    d = Key(0xd0, false, false, false, true);
    keys.OnKeyPressed(d);
    keys.FireHeldEvents();
    EXPECT_EQ(record.Take(), (std::vector<int>{KeyShortcuts::Scroll_Down})); // Scroll_Up never started

    // Held before the window opened, an unauthorized event is not released by it either.
    d = Key(0xc8);
    keys.OnKeyPressed(d);
    d = Key(0xc8, false, false, false, true);
    // The release is ignored because Scroll_Up is not authorized, so the event stays held until a
    // release arrives without the modal flag.
    keys.OnKeyReleased(d);
    EXPECT_TRUE(keys.IsHeld(KeyShortcuts::Scroll_Up));
    d = Key(0xc8);
    keys.OnKeyReleased(d);
    EXPECT_FALSE(keys.IsHeld(KeyShortcuts::Scroll_Up));
}

TEST(KeyShortcutsTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    TempDir dir;
    dir.Write("Keyboard.xml",
              Keyboard("<KEY value=\"1c\" event=\"Confirm\"/><KEY value=\"1c\" event=\"Floor_Reset\"/>"));
    KeyShortcuts keys(dir.File("Keyboard.xml"));
    // Connected before the Recorder, so it runs first on Confirm. Its exception ends that signal's
    // call, which is why Confirm is missing from the record; with the order reversed it would
    // appear there.
    boost::signals2::scoped_connection failing =
        keys.eventSignals[KeyShortcuts::Confirm].connect([](Detail&) { throw std::runtime_error("disk full"); });
    Recorder record(keys);
    Detail d = Key(0x1c);
    EXPECT_NO_THROW(keys.OnKeyPressed(d));
    EXPECT_EQ(record.Take(), (std::vector<int>{KeyShortcuts::Floor_Reset}));
    EXPECT_NE(ReadLog().find("The key event Confirm failed: disk full"), std::string::npos);
}

TEST(KeyShortcutsTest, KeyTextsAndTheOptionsList) {
    TempDir dir;
    KeyShortcuts keys(dir.Copy(DemoFile));
    EXPECT_EQ(keys.GetKeyText(Key(59, true, true, true)), ""); // no texts known yet
    keys.SetKeyTexts(std::make_unique<IdTexts>());
    // The modifiers come first, in the fixed order control, alt, shift, and the key's own text
    // comes last. Codes here are decimal: 59 is 0x3b.
    EXPECT_EQ(keys.GetKeyText(Key(59, true, true, true)), "_1885_1884_1883_1952");
    EXPECT_EQ(keys.GetKeyText(Key(156)), "_1887");
    EXPECT_EQ(keys.GetKeyText(Key(88, false, false, true)), "_1884_1963");
    // This key has no text id of its own, so its characters come from GetKeyCharacters, which also
    // receives the shift. The shift therefore shows twice, as _1883 and as the S.
    EXPECT_EQ(keys.GetKeyText(Key(0x1e, true)), "_1883[S30]"); // typed on the layout, with shift

    std::vector<std::string> descriptions, texts;
    std::vector<int> indexes;
    // The three lists run in parallel: one position gives the description, the key text and the
    // event number.
    keys.FillBindingList(descriptions, texts, indexes);
    std::vector<int> listed;
    // The list has gaps: 23 + 10 + 1 + 6 = 40 events, leaving out 0, 24, 35 to 41 and 43 to 53. A
    // position is thus not an event number; position 8 holds event 9.
    for (int i = 1; i <= 23; ++i) listed.push_back(i);
    for (int i = 25; i <= 34; ++i) listed.push_back(i);
    listed.push_back(42);
    for (int i = 54; i <= 59; ++i) listed.push_back(i);
    EXPECT_EQ(indexes, listed);
    // ASSERT rather than EXPECT, because the lines below index into both vectors.
    ASSERT_EQ(descriptions.size(), listed.size());
    ASSERT_EQ(texts.size(), listed.size());
    EXPECT_EQ(descriptions.front(), "_1879");
    EXPECT_EQ(descriptions[4], "_1880");
    EXPECT_EQ(descriptions[8], "_2005");
    EXPECT_EQ(descriptions.back(), "_2159");
    EXPECT_EQ(texts[8], "_1888"); // Quit_Mode on Escape
    EXPECT_EQ(texts.front(), keys.GetKeyText(keys.GetBinding(KeyShortcuts::Quick_Save_Slot1).key));
}

TEST(KeyShortcutsTest, RebindTakesTheKeyFromItsHolderOnlyWhenApplied) {
    TempDir dir;
    dir.Write("Keyboard.xml", Keyboard(R"(
      <KEY value="c8" trigger="pushed" event="Scroll_Up"/>
      <KEY value="c9" trigger="pushed" authorize_when_modal="true" event="Zoom_In"/>
      <KEY value="d1" trigger="released" event="Zoom_Out"/>
      <KEY value="1c" event="Confirm"/>
    )"));
    KeyShortcuts keys(dir.File("Keyboard.xml"));
    keys.SetKeyTexts(std::make_unique<IdTexts>());

    int conflict = KeyShortcuts::EventCount;
    // Rebind returns the text of the new key at once and reports the holder through conflict,
    // though the bindings themselves are still the old ones.
    EXPECT_EQ(keys.Rebind(KeyShortcuts::Scroll_Up, Key(0xc9), conflict), "_1894"); // Page Up
    EXPECT_EQ(conflict, KeyShortcuts::Zoom_In);
    EXPECT_EQ(keys.GetBinding(KeyShortcuts::Zoom_In).key.key, 0xc9) << "nothing changes before the apply";
    keys.CancelPending();
    keys.ApplyPending();
    EXPECT_EQ(keys.GetBinding(KeyShortcuts::Scroll_Up).key.key, 0xc8);
    EXPECT_EQ(keys.GetBinding(KeyShortcuts::Zoom_In).key.key, 0xc9);
    EXPECT_FALSE(keys.IsModified());

    conflict = KeyShortcuts::EventCount;
    keys.Rebind(KeyShortcuts::Scroll_Up, Key(0xc9), conflict);
    keys.ApplyPending();
    const KeyBinding& up = keys.GetBinding(KeyShortcuts::Scroll_Up);
    const KeyBinding& zoom = keys.GetBinding(KeyShortcuts::Zoom_In);
    EXPECT_EQ(up.key.key, 0xc9);
    EXPECT_EQ(up.trigger, KeyBinding::Pushed);
    // The former holder loses only its key. Its trigger and modal flag stay, so a key given to it
    // later works as before.
    EXPECT_EQ(zoom.key.key, 0);
    EXPECT_EQ(zoom.trigger, KeyBinding::Pushed);
    EXPECT_TRUE(zoom.authorizeWhenModal);
    EXPECT_TRUE(keys.IsModified());

    // An event given the key it has keeps it.
    conflict = KeyShortcuts::EventCount;
    keys.Rebind(KeyShortcuts::Confirm, Key(0x1c), conflict);
    keys.ApplyPending();
    EXPECT_EQ(keys.GetBinding(KeyShortcuts::Confirm).key.key, 0x1c);
    EXPECT_EQ(conflict, KeyShortcuts::EventCount);

    // On one screen: Zoom_Out moved to another key, then its old key given to Confirm.
    // Zoom_Out keeps its new key; a key given twice stays only with the last.
    conflict = KeyShortcuts::EventCount;
    keys.Rebind(KeyShortcuts::Zoom_Out, Key(0x10), conflict);
    // 0xd1 is still Zoom_Out's key in the table, but its pending 0x10 is what counts, so no
    // conflict is reported.
    keys.Rebind(KeyShortcuts::Confirm, Key(0xd1), conflict);
    EXPECT_EQ(conflict, KeyShortcuts::EventCount);
    keys.Rebind(KeyShortcuts::Pause, Key(0x10), conflict);
    // The conflict is found among the pending keys: no applied binding has 0x10 yet.
    EXPECT_EQ(conflict, KeyShortcuts::Zoom_Out);
    keys.ApplyPending();
    // Zoom_Out ends without a key: 0xd1 went to Confirm and its pending 0x10 was taken over by
    // Pause.
    EXPECT_EQ(keys.GetBinding(KeyShortcuts::Zoom_Out).key.key, 0);
    EXPECT_EQ(keys.GetBinding(KeyShortcuts::Zoom_Out).trigger, KeyBinding::Released);
    EXPECT_EQ(keys.GetBinding(KeyShortcuts::Confirm).key.key, 0xd1);
    EXPECT_EQ(keys.GetBinding(KeyShortcuts::Pause).key.key, 0x10);
}
