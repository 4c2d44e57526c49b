#pragma once
#include <boost/signals2/connection.hpp>
#include <string>
#include <vector>
#include "Graphics/CameraNode.h"

namespace Tarnwick::Graphics {
class Engine;
}

namespace Build {

// The player's view of the site. A fixed view for now: the camera's moves,
// floors and settings come with the camera's own work. Of its keys it binds
// the screenshot.
class GameCamera : public Tarnwick::Graphics::CameraNode {
public:
    explicit GameCamera(const std::string& nodeName);
    ~GameCamera() override;

    // Shows this camera in the render window.
    void CreateViewport(Tarnwick::Graphics::Engine& engine);
    // 0: the level view; 1: the menu view.
    void SwitchToCamera(int view);
    int GetView() const { return m_view; }
    // True when the camera moved since the report was last cleared.
    bool HasMoved() const { return m_moved; }
    void ClearMoved() { m_moved = false; }

private:
    int m_view = 1;
    bool m_moved = false;
    std::vector<boost::signals2::scoped_connection> m_keyConnections;
};

} // namespace Build
