#pragma once
#include "Graphics/GraphicsOptions.h"
#include "OptionsDialog.h"

namespace Tarnwick::Graphics {

// The graphics options dialog shown before the game window opens: eight lists
// of options and four buttons. The toolkit side is behind Platform::IOptionsDialog.
class OptionsDialogController : public Platform::IOptionsDialog::Handler {
public:
    enum Id {
        ResolutionList = 100,
        ColorDepthList,
        FsaaList,
        VSyncList,
        DisplayFrequencyList,
        TextureQualityList,
        BloomList,
        FullScreenList,
        ResetButton = 108,
        StartButton,
        NoStartButton,
        CancelButton,
        Banner
    };
    static constexpr size_t MaxTextLength = 64; // characters of a label, title or button text
    static constexpr const char* BannerFile = "Data/Interface/Options_Banner_01.bmp";

    explicit OptionsDialogController(GraphicsOptions& options) : m_options(options) {}

    // Shows the dialog; true when the game is to start.
    bool Run(Platform::IOptionsDialog& dialog);

    Platform::OptionsDialogLayout BuildLayout();
    void FillLists(Platform::IOptionsDialog& dialog);

    void OnOpen(Platform::IOptionsDialog& dialog) override;
    void OnButton(Platform::IOptionsDialog& dialog, int buttonId) override;
    void OnSelectionChanged(Platform::IOptionsDialog& dialog, int listId) override;

    // The settings key of a list, or empty.
    static std::string KeyOfList(int listId);
    // "W x H" with W at least 1024 and H at least 768.
    static bool IsLargeEnoughResolution(const std::string& value);

private:
    std::string Text(int id);

    GraphicsOptions& m_options;
};

} // namespace Tarnwick::Graphics
