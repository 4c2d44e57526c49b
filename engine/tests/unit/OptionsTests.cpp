// Graphics options: settings to render-system options, validation written back,
// reset, and the options dialog's lists and buttons.
#include <gtest/gtest.h>
#include "Graphics/OptionsDialogController.h"
#include "GraphicsFakes.h"

using namespace Tarnwick::Graphics;
using GraphicsFakes::FakeDialog;
using GraphicsFakes::FakeRenderSystem;
using GraphicsFakes::OptionSettings;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {
// The render system and settings are declared before the options, which are built from them and
// must be destroyed first. Only the renderer is set, so a test sees read defaults for whatever it
// does not fill in itself.
struct OptionsFixture : ::testing::Test {
    OptionsFixture() : options(renderSystem, settings.Services()) {
        settings.values[GraphicsOptions::Renderer] = "OpenGL Rendering Subsystem";
    }
    FakeRenderSystem renderSystem;
    OptionSettings settings;
    GraphicsOptions options;
};
} // namespace

TEST_F(OptionsFixture, MissingSettingsGiveTheReadDefaultsAndAreWrittenBackValidated) {
    ASSERT_TRUE(options.ApplyGraphicsSettings());
    EXPECT_EQ(renderSystem.current, "OpenGL Rendering Subsystem");
    // The list is compared in order. Full Screen comes before Display Frequency because the
    // frequencies on offer depend on it, as the windowed mode test shows.
    EXPECT_EQ(renderSystem.set, (Pairs{{"Video Mode", "1024 x 768"},
                                       {"Colour Depth", "32"},
                                       {"VSync", "Yes"},
                                       {"Full Screen", "Yes"},
                                       {"Display Frequency", "60"},
                                       {"FSAA", "2"},
                                       {"RTT Preferred Mode", "FBO"}}));
    EXPECT_EQ(settings.values[GraphicsOptions::Resolution], "1024 x 768");
    // Settings store Enabled or Disabled where the render system uses Yes or No; the value written
    // back is in the settings' form.
    EXPECT_EQ(settings.values[GraphicsOptions::VerticalSynchronization], "Enabled");
    EXPECT_EQ(settings.values[GraphicsOptions::FullScreen], "Enabled");
    EXPECT_EQ(settings.values[GraphicsOptions::TextureQuality], "Med");
    EXPECT_EQ(settings.values[GraphicsOptions::Bloom], "Enabled");
}

TEST_F(OptionsFixture, SettingsThatNameNoRendererChooseTheGLRenderSystem) {
    // Drops the renderer that the fixture stored, so the choice falls to the options themselves.
    settings.values.clear();
    ASSERT_TRUE(options.ApplyGraphicsSettings());
    EXPECT_EQ(renderSystem.current, "OpenGL Rendering Subsystem");
    EXPECT_EQ(settings.values[GraphicsOptions::Renderer], "OpenGL Rendering Subsystem");
}

TEST_F(OptionsFixture, InvalidValuesAreReplacedByTheRenderSystemsCurrentOnes) {
    settings.values[GraphicsOptions::Resolution] = "640 x 480";
    settings.values[GraphicsOptions::Fsaa] = "16";
    settings.values[GraphicsOptions::VerticalSynchronization] = "Disabled";
    settings.values[GraphicsOptions::TextureQuality] = "Ultra";
    ASSERT_TRUE(options.ApplyGraphicsSettings());
    // An invalid value does not fall back to the read default of 1024 x 768 but to what the render
    // system currently has.
    EXPECT_EQ(settings.values[GraphicsOptions::Resolution], "800 x 600");
    EXPECT_EQ(settings.values[GraphicsOptions::Fsaa], "0");
    EXPECT_EQ(settings.values[GraphicsOptions::TextureQuality], "Ultra") << "no render-system option: kept as it is";
    // Third place, as in the default order after Video Mode and Colour Depth: a rejected
    // resolution still leads to a Video Mode call.
    EXPECT_EQ(renderSystem.set[2], (std::pair<std::string, std::string>{"VSync", "No"}));
}

TEST_F(OptionsFixture, AModeWrittenWithOtherBlanksIsTheSameMode) {
    // The default 1024 x 768 has one blank where this list has two. The match ignores that, and
    // the render system's spelling is what gets applied and stored.
    renderSystem.Add("Video Mode", {"800 x  600", "1024 x  768"}, "800 x  600");
    ASSERT_TRUE(options.ApplyGraphicsSettings());
    EXPECT_EQ(settings.values[GraphicsOptions::Resolution], "1024 x  768");
    EXPECT_EQ(renderSystem.options["Video Mode"].currentValue, "1024 x  768");
}

TEST_F(OptionsFixture, WindowedModeCollapsesTheDisplayFrequencyToNone) {
    settings.values[GraphicsOptions::FullScreen] = "Disabled";
    settings.values[GraphicsOptions::DisplayFrequency] = "75";
    ASSERT_TRUE(options.ApplyGraphicsSettings());
    EXPECT_EQ(renderSystem.options["Full Screen"].currentValue, "No");
    // The render system has no frequency in a window and reports an empty value. Settings and
    // option lists show it as a dash, so the stored 75 is lost.
    EXPECT_EQ(renderSystem.options["Display Frequency"].currentValue, "");
    EXPECT_EQ(settings.values[GraphicsOptions::DisplayFrequency], "-");
    GraphicsOption frequency = options.GetOptions()[GraphicsOptions::DisplayFrequency];
    ASSERT_EQ(frequency.values.size(), 1u);
    EXPECT_EQ(frequency.values.begin()->first, "-");
}

TEST_F(OptionsFixture, OptionsTheRenderSystemLacksAreSkippedNotApplied) {
    renderSystem.options.erase("Colour Depth");
    settings.values[GraphicsOptions::ColorDepth] = "16";
    ASSERT_TRUE(options.ApplyGraphicsSettings());
    for (const auto& [name, value] : renderSystem.set) EXPECT_NE(name, "Colour Depth");
    // The setting is emptied rather than left at 16, since there is no option to validate it
    // against.
    EXPECT_EQ(settings.values[GraphicsOptions::ColorDepth], "");
}

TEST_F(OptionsFixture, OptionListsAreOrderedByValueTextWithDisplayTexts) {
    GraphicsOptionList list = options.GetOptions();
    std::vector<std::string> modes;
    for (const auto& [value, text] : list[GraphicsOptions::Resolution].values) modes.push_back(value);
    // Sorted as text, not by size: 800 x 600 comes last because 8 sorts after 1.
    EXPECT_EQ(modes, (std::vector<std::string>{"1024 x 768", "1280 x 1024", "800 x 600"}));
    // Nothing has been applied yet, so this is the render system's own current mode and not the
    // read default.
    EXPECT_EQ(list[GraphicsOptions::Resolution].current, "800 x 600");
    EXPECT_EQ(list[GraphicsOptions::FullScreen].values["Enabled"], "On");
    EXPECT_EQ(list[GraphicsOptions::TextureQuality].values["Med"], "Medium");
    // The renderer is not offered as an option. Testing with count matters, because indexing the
    // map would insert the missing key.
    EXPECT_EQ(list.count("/SETTINGS/GFX/RENDERER"), 0u);
}

TEST_F(OptionsFixture, ResetWritesTheResetValuesThenApplies) {
    renderSystem.current = "OpenGL Rendering Subsystem";
    settings.values[GraphicsOptions::VerticalSynchronization] = "Enabled";
    settings.values[GraphicsOptions::Resolution] = "1280 x 1024";
    EXPECT_TRUE(options.ResetGraphicsSettings());
    // Reset values differ from read defaults: a missing vertical synchronization setting reads as
    // Enabled, but a reset writes Disabled.
    EXPECT_EQ(settings.values[GraphicsOptions::VerticalSynchronization], "Disabled");
    EXPECT_EQ(settings.values[GraphicsOptions::Resolution], "1024 x 768");
    EXPECT_EQ(settings.values[GraphicsOptions::Renderer], "OpenGL Rendering Subsystem");
    EXPECT_EQ(renderSystem.options["VSync"].currentValue, "No");
}

TEST_F(OptionsFixture, AnUnknownRendererIsLoggedAndChangesNothing) {
    settings.values[GraphicsOptions::Renderer] = "Direct3D9 Rendering Subsystem";
    renderSystem.current = "OpenGL Rendering Subsystem";
    // The result is false even though a current render system exists and is named in the warning;
    // no option is set in either case.
    EXPECT_FALSE(options.ApplyGraphicsSettings());
    EXPECT_TRUE(renderSystem.set.empty());
    ASSERT_EQ(renderSystem.log.size(), 1u);
    EXPECT_EQ(renderSystem.log[0],
              "WARNING: Renderer \"Direct3D9 Rendering Subsystem\" (specified in Settings.xml) not "
              "found. Trying to use render system \"OpenGL Rendering Subsystem\"");
    // With no current render system to fall back on, the message becomes a fatal one. The log
    // keeps the first entry, so this one is at index 1.
    renderSystem.current.clear();
    EXPECT_FALSE(options.ApplyGraphicsSettings());
    EXPECT_EQ(renderSystem.log[1],
              "FATAL ERROR: Renderer \"Direct3D9 Rendering Subsystem\" (specified in Settings.xml) not found.");
}

namespace {
struct DialogFixture : OptionsFixture {
    // Applying first means that the dialog opens on validated settings, such as 1024 x 768 and
    // full screen, instead of empty ones. The base fixture is complete by then, so the controller
    // can refer to its options.
    DialogFixture() : controller(options) { options.ApplyGraphicsSettings(); }
    OptionsDialogController controller;
    FakeDialog dialog;
};
} // namespace

TEST_F(DialogFixture, OpeningFillsTheEightListsAndFocusesTheStartButton) {
    // The script plays the user's part while the dialog runs; pressing Start is what makes Run
    // return true.
    dialog.script = [](FakeDialog& d) { d.Press(OptionsDialogController::StartButton); };
    EXPECT_TRUE(controller.Run(dialog));
    EXPECT_EQ(dialog.focused, OptionsDialogController::StartButton);
    EXPECT_EQ(dialog.layout.rows.size(), 8u);
    ASSERT_EQ(dialog.layout.buttons.size(), 4u);
    EXPECT_EQ(dialog.layout.buttons[1].text, "Play");
    EXPECT_TRUE(dialog.layout.buttons[1].isDefault);
    EXPECT_EQ(dialog.lists.size(), 8u);
    // Modes below 1024 x 768 are not offered in the dialog.
    EXPECT_EQ(dialog.lists[100].items, (std::vector<std::string>{"1024 x 768", "1280 x 1024"}));
    // The index counts within the filtered list, where 1024 x 768 is first once 800 x 600 has been
    // left out.
    EXPECT_EQ(dialog.lists[100].selected, 0);
    // The order follows the stored values, Disabled before Enabled, and not the texts shown.
    EXPECT_EQ(dialog.lists[107].items, (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(dialog.GetSelectedText(107), "On");
    EXPECT_EQ(dialog.GetSelectedText(105), "Medium");
}

TEST_F(DialogFixture, ASmallModeThatPassedValidationShowsNoSelection) {
    // The render system accepts this mode, so it survives validation, but the dialog's size filter
    // leaves it out. No entry is selected, and filling the lists does not alter the setting.
    settings.values[GraphicsOptions::Resolution] = "800 x 600";
    options.ApplyGraphicsSettings();
    EXPECT_EQ(settings.values[GraphicsOptions::Resolution], "800 x 600");
    controller.FillLists(dialog);
    EXPECT_EQ(dialog.lists[100].selected, -1);
}

TEST_F(DialogFixture, ChoosingWindowedModeAppliesAtOnceAndRefillsTheFrequencies) {
    dialog.script = [](FakeDialog& d) {
        // A choice takes effect without waiting for a button. The frequency list must therefore be
        // refilled straight away, leaving the dash as its single, selected entry.
        d.Choose(OptionsDialogController::FullScreenList, "Off");
        d.Press(OptionsDialogController::NoStartButton);
    };
    // Leaving without starting also returns false but, unlike Cancel, keeps the choices.
    EXPECT_FALSE(controller.Run(dialog));
    EXPECT_EQ(settings.values[GraphicsOptions::FullScreen], "Disabled") << "kept when the game does not start";
    EXPECT_EQ(renderSystem.options["Full Screen"].currentValue, "No");
    EXPECT_EQ(dialog.lists[104].items, (std::vector<std::string>{"-"}));
    EXPECT_EQ(dialog.lists[104].selected, 0);
}

TEST_F(DialogFixture, CancelRestoresTheSettingsTheDialogOpenedWith) {
    dialog.script = [](FakeDialog& d) {
        // Both choices are already applied when Cancel is pressed, so cancelling has to write the
        // earlier values back, not merely drop the changes.
        d.Choose(OptionsDialogController::ResolutionList, "1280 x 1024");
        d.Choose(OptionsDialogController::BloomList, "Off");
        d.Press(OptionsDialogController::CancelButton);
    };
    EXPECT_FALSE(controller.Run(dialog));
    EXPECT_EQ(settings.values[GraphicsOptions::Resolution], "1024 x 768");
    EXPECT_EQ(settings.values[GraphicsOptions::Bloom], "Enabled");
}

TEST_F(DialogFixture, ResetButtonResetsAndRefillsWhileUnknownButtonsAreIgnored) {
    renderSystem.current = "OpenGL Rendering Subsystem";
    dialog.script = [](FakeDialog& d) {
        d.Choose(OptionsDialogController::VSyncList, "On");
        d.Press(2);
        // A result of -1 means that no button has ended the dialog yet.
        EXPECT_EQ(d.result, -1);
        // Reset leaves the dialog open, so Start can still be pressed. The list must then show Off
        // although On was chosen, which proves that it was refilled.
        d.Press(OptionsDialogController::ResetButton);
        d.Press(OptionsDialogController::StartButton);
    };
    EXPECT_TRUE(controller.Run(dialog));
    EXPECT_EQ(settings.values[GraphicsOptions::VerticalSynchronization], "Disabled");
    EXPECT_EQ(dialog.GetSelectedText(OptionsDialogController::VSyncList), "Off");
}

TEST_F(DialogFixture, ADialogThatCannotBeCreatedStartsTheGame) {
    // Without a dialog the game starts with the settings applied by the fixture, so a failure here
    // does not keep the player out.
    dialog.creatable = false;
    EXPECT_TRUE(controller.Run(dialog));
}

TEST(OptionsDialog, LongTextsFromTheTextResourcesAreCutNotOverrun) {
    FakeRenderSystem renderSystem;
    OptionSettings settings;
    GraphicsOptions::Services services = settings.Services();
    // Each text is 3002 bytes: 3000 letters and a character of two bytes. The replacement has to
    // be in place before the options are built from these services, which is why the fixture is
    // not used.
    services.getText = [](int) { return std::string(3000, 'e') + "\xC3\xA9"; };
    GraphicsOptions options(renderSystem, services);
    OptionsDialogController controller(options);
    Platform::OptionsDialogLayout layout = controller.BuildLayout();
    // Sizes are in bytes, and the title and each row label must be cut to exactly the limit.
    EXPECT_EQ(layout.title.size(), OptionsDialogController::MaxTextLength);
    for (const auto& row : layout.rows) EXPECT_EQ(row.label.size(), OptionsDialogController::MaxTextLength);
}

TEST(OptionsDialog, ResolutionFilter) {
    // Both sides count and the limits are inclusive: 1280 x 720 is wide enough but fails because
    // 720 is below 768. The dash holds no size and is refused.
    EXPECT_TRUE(OptionsDialogController::IsLargeEnoughResolution("1024 x 768"));
    EXPECT_TRUE(OptionsDialogController::IsLargeEnoughResolution("1920 x 1080"));
    EXPECT_FALSE(OptionsDialogController::IsLargeEnoughResolution("1280 x 720"));
    EXPECT_FALSE(OptionsDialogController::IsLargeEnoughResolution("800 x 600"));
    EXPECT_FALSE(OptionsDialogController::IsLargeEnoughResolution("-"));
}
