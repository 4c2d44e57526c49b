#pragma once
#include <string>
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The video page (screens 14 and 23): the scene's detail level and the
// animated decorations, changed at once; Cancel puts back those found on opening.
class ScreenOptionsVideo : public Screen {
public:
    static constexpr const char* WindowName = "OptionsVideoWindow";
    static constexpr const char* DetailKey = "/SETTINGS/GFX/SCENE_DETAIL_LEVEL";
    static constexpr const char* AnimationKey = "/SETTINGS/GFX/ANIMATED_DECORATION";
    // The room layer of the animated decorations.
    static constexpr int AnimationLayer = 8;

    explicit ScreenOptionsVideo(Menu& menu) : Screen(menu, true) {}
    void Wire() override;
    void Activate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

    void Apply(const std::string& detail, bool animation);
    void OnDetailChanged();
    void OnAnimationChanged();
    // 2 for "High", 1 for "Med", 0 for any other text.
    static unsigned DetailLevel(const std::string& text);

private:
    std::string m_savedDetail;
    bool m_savedAnimation = true;
};

} // namespace Build::Menu
