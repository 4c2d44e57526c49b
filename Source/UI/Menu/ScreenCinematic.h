#pragma once
#include <boost/signals2/connection.hpp>
#include <string>
#include "Graphics/TheoraMovie.h"
#include "UI/Menu/Screen.h"

namespace Build::Menu {

// The current project's clip (screen 8), the last step before its level:
// its end, the skip key or Escape start the level, at the tutorial's start
// save when the project has one. A project without a clip starts at once.
class ScreenCinematic : public Screen {
public:
    static constexpr const char* WindowName = "Cinematic";

    explicit ScreenCinematic(Menu& menu);
    void Activate() override;
    void Deactivate() override;
    std::string GetName() const override { return WindowName; }
    void Escape() override {}
    void Start();

private:
    Tarnwick::Graphics::TheoraMovie m_movie;
    boost::signals2::scoped_connection m_skip;
    boost::signals2::scoped_connection m_escape;
    boost::signals2::scoped_connection m_end;
};

} // namespace Build::Menu
