#include <string>
#include <vector>
#include "NullGui.h"
#include "TLRadioButton.h"
#include "TLSoundification.h"
#include "TLToggleButton.h"

using namespace CEGUI;

namespace {

// What the buttons said, events and sounds in their order.
std::vector<std::string> heard;
void Hook(const std::string& name) { heard.push_back("sound " + name); }

class SelectableButtonTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        heard.clear();
        TLSoundification::Destroy();
        TLSoundification::GetInstance().RegisterHook(&Hook);
        panel = Create("DefaultWindow", "Panel");
        Root()->addChild(panel);
        panel->setSize(USize(UDim(0, 600), UDim(0, 400)));
    }
    void TearDown() override {
        TLSoundification::Destroy();
        NullGui::TearDown();
    }
    template <class Button>
    Button* Make(const String& type, const String& name, Window* parent, float x, float y = 10) {
        auto* button = static_cast<Button*>(Create(type, name));
        parent->addChild(button);
        button->setArea(UVector2(UDim(0, x), UDim(0, y)), USize(UDim(0, 80), UDim(0, 30)));
        return button;
    }
    RadioButtonEx* Radio(const String& name, int group, Window* parent, float x, const String& type = "") {
        auto* radio = Make<RadioButtonEx>(type.empty() ? String(TLRadioButton::WidgetTypeName) : type, name, parent, x);
        radio->setGroupID(group);
        radio->subscribeEvent(RadioButtonEx::EventSelectStateChanged, [](const EventArgs& e) {
            heard.push_back("changed " + std::string(static_cast<const WindowEventArgs&>(e).window->getName().c_str()));
            return true;
        });
        return radio;
    }
    // A click at a point; presses go round two heights, or CEGUI takes the next one for a double click.
    void Click(float x, float y) {
        y += 10 * (clicks++ % 2);
        Press(x, y);
        Release(x, y);
    }
    using Log = std::vector<std::string>;
    Window* panel = nullptr;
    int clicks = 0;
};

TEST_F(SelectableButtonTest, SelectingARadioButtonDeselectsItsGroupUnderItsParentOnly) {
    // Another type of radio button, with the same class.
    TLWindowFactory<TLRadioButton> otherType("Test/RadioButton");
    WindowFactoryManager::getSingleton().addFactory(&otherType);
    Window* elsewhere = Create("DefaultWindow", "Elsewhere");
    Root()->addChild(elsewhere);

    RadioButtonEx* first = Radio("First", 1, panel, 0);
    RadioButtonEx* second = Radio("Second", 1, panel, 100);
    RadioButtonEx* third = Radio("Third", 2, panel, 200);
    RadioButtonEx* alike = Radio("Alike", 1, panel, 300, "Test/RadioButton");
    RadioButtonEx* away = Radio("Away", 1, elsewhere, 0);
    for (RadioButtonEx* radio : {third, alike, away}) radio->setSelected(true);
    heard.clear();

    first->setSelected(true);
    EXPECT_EQ(heard, (Log{"changed First"}));
    second->setSelected(true);
    EXPECT_EQ(heard, (Log{"changed First", "changed First", "changed Second"}));
    EXPECT_FALSE(first->isSelected());
    for (RadioButtonEx* radio : {third, alike, away}) EXPECT_TRUE(radio->isSelected()) << radio->getName();
    second->setSelected(true); // the same value does nothing
    EXPECT_EQ(heard.size(), 3u);

    // Without a parent nothing is deselected.
    panel->removeChild(first);
    first->setSelected(true);
    EXPECT_TRUE(second->isSelected());
    WindowManager::getSingleton().destroyWindow(first);
    WindowManager::getSingleton().destroyWindow(alike);
    WindowManager::getSingleton().cleanDeadPool();
    WindowFactoryManager::getSingleton().removeFactory("Test/RadioButton");
}

TEST_F(SelectableButtonTest, ClickingASelectedRadioButtonDeselectsItOnlyWithManualUnselection) {
    RadioButtonEx* radio = Radio("Radio", 1, panel, 0);
    Click(40, 15);
    // The click sound comes after the change.
    EXPECT_EQ(heard, (Log{"changed Radio", "sound clank"}));
    Click(40, 15);
    EXPECT_TRUE(radio->isSelected());
    EXPECT_EQ(heard, (Log{"changed Radio", "sound clank", "sound clank"}));

    heard.clear();
    radio->setProperty("ManualUnselection", "True");
    EXPECT_EQ(radio->getProperty("ManualUnselection"), PropertyHelper<bool>::toString(true));
    Click(40, 15);
    EXPECT_FALSE(radio->isSelected());
    EXPECT_EQ(heard, (Log{"changed Radio", "sound clank"}));

    // Released over another window, the press selects nothing.
    Press(40, 38);
    Release(300, 300);
    EXPECT_FALSE(radio->isSelected());
}

TEST_F(SelectableButtonTest, AClickThroughAChildThatLetsTheMouseThroughSelectsTheRadioButton) {
    RadioButtonEx* radio = Radio("Radio", 1, panel, 0);
    // A frame over the whole button, as a highlight is.
    Window* frame = Create("DefaultWindow", "Frame");
    radio->addChild(frame);
    frame->setSize(USize(UDim(1, 0), UDim(1, 0)));
    frame->setMousePassThroughEnabled(true);
    Click(40, 15);
    EXPECT_TRUE(radio->isSelected());
    // One that keeps the mouse is another window: the press selects nothing.
    RadioButtonEx* covered = Radio("Covered", 2, panel, 100);
    Window* cover = Create("DefaultWindow", "Cover");
    covered->addChild(cover);
    cover->setSize(USize(UDim(1, 0), UDim(1, 0)));
    Click(140, 15);
    EXPECT_FALSE(covered->isSelected());
}

TEST_F(SelectableButtonTest, RadioPropertiesAndTheirValuesAfterInitialisation) {
    RadioButtonEx* radio = Make<RadioButtonEx>(TLRadioButton::WidgetTypeName, "Radio", panel, 0);
    EXPECT_EQ(radio->getGroupID(), 1234);
    EXPECT_FALSE(radio->isManualUnselectionEnabled());
    EXPECT_FALSE(radio->isSelected());
    radio->setProperty("GroupID", "42");
    EXPECT_EQ(radio->getGroupID(), 42);
    EXPECT_EQ(radio->getProperty("GroupID"), "42");
    EXPECT_EQ(radio->getPropertyDefault("GroupID"), "1234");
    EXPECT_EQ(radio->getPropertyDefault("ManualUnselection"), "False");
    EXPECT_EQ(radio->getPropertyHelp("ManualUnselection"),
              "Property to enable/disable manual unselection.  Value should be \"True\" or \"False\".");
}

TEST_F(SelectableButtonTest, ASelectedRadioButtonDrawsPushedEvenWhenDisabled) {
    RadioButtonEx* radio = Radio("Radio", 1, panel, 0);
    radio->setEnabled(false);
    // Disabled and not selected: the look has no disabled frame.
    EXPECT_EQ(DrawnQuads(radio).size(), 0u);
    radio->setSelected(true);
    EXPECT_EQ(DrawnQuads(radio).size(), 8u + 1u); // the pushed frame and fill
}

TEST_F(SelectableButtonTest, AToggleButtonFlipsAtEachClickOverItself) {
    auto* toggle = Make<TambleLook::ToggleButton>(TLToggleButton::WidgetTypeName, "Toggle", panel, 0);
    int changes = 0;
    toggle->subscribeEvent(TambleLook::ToggleButton::EventSelectedStateChanged, [&changes](const EventArgs&) {
        ++changes;
        return true;
    });
    Click(40, 15);
    EXPECT_TRUE(toggle->isSelected());
    Click(40, 15);
    EXPECT_FALSE(toggle->isSelected());
    Press(40, 38);
    Release(300, 300);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(changes, 2);
    toggle->setSelected(false);
    EXPECT_EQ(changes, 2);
}

TEST_F(SelectableButtonTest, TheToggleLookDrawsTheStatesImageOrTheOtherImageAndTheLabel) {
    auto* toggle = Make<TLToggleButton>(TLToggleButton::WidgetTypeName, "Toggle", panel, 0);
    toggle->setText("Ab");
    TLImageFill normal, pushed;
    normal.setImage(MakeImage("Normal", 20, 10));
    pushed.setImage(MakeImage("Pushed", 30, 16));

    // No image: the label alone, past the padding.
    std::vector<Rectf> quads = DrawnQuads(toggle);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_GE(quads[0].left(), TLToggleButton::LabelPadding);

    // The normal image in use (layouts name it, as the old push button's property did):
    // the image alone, centred on the height.
    toggle->setProperty("NormalImage", "Test/Normal");
    EXPECT_EQ(toggle->getNormalImage()->getImage(), normal.getImage());
    EXPECT_EQ(toggle->getProperty("NormalImage"), "Test/Normal");
    quads = DrawnQuads(toggle);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0], Rectf(0, 10, 20, 20));

    // Selected, the normal state shows the pushed image, centred by the normal one's height.
    toggle->setPushedImage(&pushed);
    toggle->setSelected(true);
    quads = DrawnQuads(toggle);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0], Rectf(0, 10, 30, 26));

    // Pushed without an image of its own: the normal image, then the label beside it.
    toggle->setProperty("PushedImage", "");
    EXPECT_EQ(toggle->getPushedImage(), nullptr);
    toggle->SetPushed(true);
    quads = DrawnQuads(toggle);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0], Rectf(0, 10, 20, 20));
    EXPECT_GE(quads[1].left(), 20 + TLToggleButton::LabelPadding);
}

} // namespace
