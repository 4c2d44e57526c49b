/*
 * Looks up the input listener anew on each call, so a flag set before there is one is dropped, not
 * kept.
 */
#include "UI/Interface/MouseTransparency.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"

namespace Build {

void SetMouseTransparent(CEGUI::Window* window, bool transparent) {
    if (!window) return;
    if (std::shared_ptr<Tarnwick::Graphics::InputListener> input =
            Tarnwick::Graphics::Engine::GetInstance().GetInputListener())
        input->SetWindowMouseTransparent(window, transparent);
}

} // namespace Build
