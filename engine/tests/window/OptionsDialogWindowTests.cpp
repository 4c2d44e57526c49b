// The options dialog on GTK under Xvfb, closed the way a player would, and
// every text of it shown whole in both languages.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <cstdlib>
#include <thread>
#include <vector>
#include "Graphics/OptionsDialogController.h"
#include "Text/TextResourceReader.h"
#include "WindowTestSupport.h"
#include "unit/GraphicsFakes.h"

using namespace Tarnwick::Graphics;

namespace {
// Notes what the real dialog shows once it is open.
class RecordingController : public OptionsDialogController {
public:
    using OptionsDialogController::OptionsDialogController;
    // The base class opens first, so the texts read here are the ones its own code left selected.
    // They are kept in members because the test compares them after Run has returned.
    void OnOpen(Platform::IOptionsDialog& dialog) override {
        OptionsDialogController::OnOpen(dialog);
        fullScreen = dialog.GetSelectedText(FullScreenList);
        resolution = dialog.GetSelectedText(ResolutionList);
    }
    std::string fullScreen, resolution;
};

// The controls of the dialog's window as GTK placed them, once it is shown.
struct Control {
    std::string text;
    GdkRectangle area;
    // A text is cut when area.width, what GTK gave the widget, is smaller than this, what the
    // widget asks for to show its content whole.
    int naturalWidth;
};

// Measures the dialog from a timer, since sizes are not settled while OnOpen runs, then closes it
// itself, so Run returns without a player.
class MeasuringController : public OptionsDialogController {
public:
    using OptionsDialogController::OptionsDialogController;
    void OnOpen(Platform::IOptionsDialog& dialog) override {
        OptionsDialogController::OnOpen(dialog);
        m_dialog = &dialog;
        // GLib calls Measure every 500 ms from the main loop until it returns G_SOURCE_REMOVE. It
        // holds a bare pointer to this controller, which must therefore live until then.
        g_timeout_add(500, &MeasuringController::Measure, this);
    }
    std::vector<Control> controls;
    GdkRectangle window{};

private:
    static gboolean Measure(gpointer self) {
        auto* controller = static_cast<MeasuringController*>(self);
        GtkWidget* fixed = nullptr;
        GList* toplevels = gtk_window_list_toplevels();
        // The dialog is told from other toplevels by being mapped and having a GtkFixed as its
        // child. If several matched, the last one would be measured.
        for (GList* at = toplevels; at; at = at->next) {
            GtkWidget* top = GTK_WIDGET(at->data);
            if (!gtk_widget_get_mapped(top) || !GTK_IS_BIN(top)) continue;
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(top));
            if (!child || !GTK_IS_FIXED(child)) continue;
            gtk_widget_get_allocation(top, &controller->window);
            fixed = child;
        }
        // Frees only the list; the windows in it belong to GTK.
        g_list_free(toplevels);
        if (!fixed) return G_SOURCE_CONTINUE; // not shown yet
        gtk_container_foreach(GTK_CONTAINER(fixed), &MeasuringController::Note, controller);
        // The sizes and texts are copied by now, so the dialog may go. Ending with the cancel
        // button is what makes Run return false in the test.
        controller->m_dialog->End(CancelButton);
        return G_SOURCE_REMOVE;
    }
    static void Note(GtkWidget* widget, gpointer self) {
        Control control;
        if (GTK_IS_LABEL(widget))
            control.text = gtk_label_get_text(GTK_LABEL(widget));
        else if (GTK_IS_BUTTON(widget))
            control.text = gtk_button_get_label(GTK_BUTTON(widget));
        else
            control.text = "list";
        // Allocations of the controls are compared with each other and with the window's width, so
        // they are all noted in the same pass.
        gtk_widget_get_allocation(widget, &control.area);
        int minimum = 0;
        gtk_widget_get_preferred_width(widget, &minimum, &control.naturalWidth);
        static_cast<MeasuringController*>(self)->controls.push_back(control);
    }
    Platform::IOptionsDialog* m_dialog = nullptr;
};
} // namespace

TEST(OptionsDialogWindow, ShowsTheOptionsAndStartsTheGameOnReturn) {
    WindowTests::UsePrivateDisplay();
    GraphicsFakes::FakeRenderSystem renderSystem;
    GraphicsFakes::OptionSettings settings;
    settings.values[GraphicsOptions::Renderer] = "OpenGL Rendering Subsystem";
    GraphicsOptions options(renderSystem, settings.Services());
    options.ApplyGraphicsSettings();
    RecordingController controller(options);
    auto dialog = Platform::CreateGtkOptionsDialog();

    // The player: waits for the dialog, looks at it, presses Return (the start button has the focus).
    std::thread player([] {
        // Run blocks the test's thread, so the keys come from a second one. The search waits for
        // the window, so it does not matter which thread is first; the pause lets the dialog draw
        // before the picture is taken.
        WindowTests::Run("id=$(xdotool search --sync --onlyvisible --name 'text 1869' | head -1); "
                         "sleep 0.3; import -window root options_dialog.png; "
                         "xdotool windowfocus --sync $id key Return");
    });
    bool start = controller.Run(*dialog);
    // After the join the shell command is over and options_dialog.png can be copied.
    player.join();
    EXPECT_TRUE(start);
    EXPECT_EQ(controller.fullScreen, "On");
    EXPECT_EQ(controller.resolution, "1024 x 768");
    if (const char* keep = std::getenv("TERVANE_SCREENSHOT_COPY"))
        WindowTests::Run(std::string("cp options_dialog.png ") + keep);
}

TEST(OptionsDialogWindow, EveryTextShowsWholeBesideTheOthersInBothLanguages) {
    WindowTests::UsePrivateDisplay();
    for (const char* locale : {"1036", "1033"}) {
        SCOPED_TRACE(locale);
        Tarnwick::TextResourceReader texts;
        ASSERT_TRUE(texts.Load(std::string(SOURCE_ROOT) + "/" + locale + "/Data/Text/locatedTexts.xml"));
        GraphicsFakes::FakeRenderSystem renderSystem;
        GraphicsFakes::OptionSettings settings;
        settings.values[GraphicsOptions::Renderer] = "OpenGL Rendering Subsystem";
        GraphicsOptions::Services services = settings.Services();
        // The lambda refers to texts, which is declared before options and so outlives it.
        services.getText = [&](int id) { return std::string(texts.GetText(uint32_t(id)).GetUtf8()); };
        GraphicsOptions options(renderSystem, services);
        options.ApplyGraphicsSettings();
        MeasuringController controller(options);
        auto dialog = Platform::CreateGtkOptionsDialog();
        EXPECT_FALSE(controller.Run(*dialog));

        // An assertion, because with no controls noted the loops below would pass without checking
        // a thing. The sum is 20.
        ASSERT_EQ(controller.controls.size(), 8u * 2 + 4) << "eight labels and lists, four buttons";
        for (size_t i = 0; i < controller.controls.size(); ++i) {
            const Control& c = controller.controls[i];
            EXPECT_GE(c.area.width, c.naturalWidth) << c.text << " is cut";
            EXPECT_LE(c.area.x + c.area.width, controller.window.width) << c.text << " reaches out of the dialog";
            // Looking only at earlier controls takes each pair once: 190 pairs for 20 controls.
            for (size_t j = 0; j < i; ++j) {
                const Control& d = controller.controls[j];
                // Two rectangles are apart if one ends before the other begins, across or down.
                // Touching counts as apart: one at x 10 with width 90 ends at 100, where the next
                // may start.
                const bool apart = c.area.x + c.area.width <= d.area.x || d.area.x + d.area.width <= c.area.x ||
                                   c.area.y + c.area.height <= d.area.y || d.area.y + d.area.height <= c.area.y;
                EXPECT_TRUE(apart) << c.text << " lies over " << d.text;
            }
        }
    }
}
