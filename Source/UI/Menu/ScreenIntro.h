#pragma once
#include <boost/signals2/connection.hpp>
#include <string>
#include "Graphics/TheoraMovie.h"
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The intro clip (screen 11), with sound and no cursor; its end, the skip key
// or Escape lead to the root screen.
class ScreenIntro : public Screen {
public:
    static constexpr const char* WindowName = "Cinematic";
    static constexpr const char* Clip = "intro.ogg";

    explicit ScreenIntro(Menu& menu) : Screen(menu, false) {}
    void Activate() override;
    void Deactivate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override;

private:
    Tarnwick::Graphics::TheoraMovie m_movie;
    boost::signals2::scoped_connection m_skip;
    boost::signals2::scoped_connection m_escape;
    boost::signals2::scoped_connection m_end;
};

} // namespace Build::Menu
