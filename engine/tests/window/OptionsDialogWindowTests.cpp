// The options dialog on GTK under Xvfb, closed the way a player would.
#include <gtest/gtest.h>
#include <cstdlib>
#include <thread>
#include "Graphics/OptionsDialogController.h"
#include "WindowTestSupport.h"
#include "unit/GraphicsFakes.h"

using namespace Tarnwick::Graphics;

namespace {
// Notes what the real dialog shows once it is open.
class RecordingController : public OptionsDialogController {
public:
    using OptionsDialogController::OptionsDialogController;
    void OnOpen(Platform::IOptionsDialog& dialog) override {
        OptionsDialogController::OnOpen(dialog);
        fullScreen = dialog.GetSelectedText(FullScreenList);
        resolution = dialog.GetSelectedText(ResolutionList);
    }
    std::string fullScreen, resolution;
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
        WindowTests::Run("id=$(xdotool search --sync --onlyvisible --name 'text 1869' | head -1); "
                         "sleep 0.3; import -window root options_dialog.png; "
                         "xdotool windowfocus --sync $id key Return");
    });
    bool start = controller.Run(*dialog);
    player.join();
    EXPECT_TRUE(start);
    EXPECT_EQ(controller.fullScreen, "On");
    EXPECT_EQ(controller.resolution, "1024 x 768");
    if (const char* keep = std::getenv("TERVANE_SCREENSHOT_COPY"))
        WindowTests::Run(std::string("cp options_dialog.png ") + keep);
}
