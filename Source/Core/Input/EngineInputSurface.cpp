/*
 * Answers questions about mouse, window, picking and tooltips by asking the engine and CEGUI. It
 * keeps no state of its own and looks up the input listener or root window on each call. Where
 * these do not exist, positions are zero, tests are false and tooltip changes do nothing. The
 * tooltip methods go through RootWindow, and RootTooltip also sets up the default tooltip type.
 */
#include "Core/Input/EngineInputSurface.h"
#include <CEGUI/CEGUI.h>
#include "BaseActor.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/InputListener.h"
#ifdef TERVANE_WITH_WIDGETS
#include "TooltipEx.h"
#endif

namespace Build {

using Tarnwick::Graphics::Engine;

namespace {
const char* const TooltipType = "TambleLook/Tooltip";
}

EngineInputSurface& EngineInputSurface::Get() {
    static EngineInputSurface surface;
    return surface;
}

std::pair<float, float> EngineInputSurface::GetRelativeMousePosition() {
    auto input = Engine::GetInstance().GetInputListener();
    // Without a listener the mouse is reported at 0, 0, which a caller cannot tell from a real
    // position there.
    return input ? input->GetRelativeMousePosition() : std::pair<float, float>(0.0f, 0.0f);
}

std::pair<int, int> EngineInputSurface::GetMousePosition() {
    auto input = Engine::GetInstance().GetInputListener();
    if (!input) return {0, 0};
    const Tarnwick::Vector<short> mouse = input->GetMousePosition();
    return {mouse.x, mouse.y};
}

std::pair<int, int> EngineInputSurface::GetWindowSize() {
    auto [width, height] = Engine::GetInstance().GetScreenSize();
    return {width, height};
}

bool EngineInputSurface::IsMouseOnScene() {
    auto input = Engine::GetInstance().GetInputListener();
    return input && input->IsMouseOnScene();
}

bool EngineInputSurface::IsMouseOverGUI() {
    auto input = Engine::GetInstance().GetInputListener();
    return input && input->IsMouseOverGUI();
}

void EngineInputSurface::SetCursor(const std::string& image) {
    // ImageManager::getSingleton needs a running CEGUI, so this test must come first.
    if (!CEGUI::System::getSingletonPtr()) return;
    // CEGUI knows the image as "imageset/image", while the engine takes the two names apart. An
    // undefined image leaves the cursor as it is.
    if (CEGUI::ImageManager::getSingleton().isDefined(std::string(GameCamera::Imageset) + "/" + image))
        Engine::GetInstance().SetMouseCursor(GameCamera::Imageset, image);
}

Tarnwick::BaseActor* EngineInputSurface::PickActor(float x, float y) {
    return Engine::GetInstance().PickActor(x, y, GameScene::GetInstance().GetCamera().get());
}

float EngineInputSurface::GetFrameTime() { return Engine::GetInstance().GetFrameTime(); }

CEGUI::Window* EngineInputSurface::RootWindow() {
    if (!CEGUI::System::getSingletonPtr()) return nullptr;
    CEGUI::Window* sheet = Engine::GetInstance().GetGUISheet();
    if (!sheet) return nullptr;
    // Looked up again by name: the sheet may have been replaced since.
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    const std::string name = Tarnwick::GUIWidgetHandler::FullName(sheet);
    // A sheet not registered under its name is used directly.
    return widgets.HasWidget(name) ? widgets.GetWidget(name) : sheet;
}

CEGUI::Tooltip* EngineInputSurface::RootTooltip() {
    CEGUI::Window* root = RootWindow();
    if (!root) return nullptr;
    // The actors' tips come in the game's look.
    CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
    // A default tooltip that already exists is kept, and the type is set only if its factory is
    // registered, since CEGUI cannot create a window without one.
    if (!context.getDefaultTooltipObject() && CEGUI::WindowFactoryManager::getSingleton().isFactoryPresent(TooltipType))
        context.setDefaultTooltipType(TooltipType);
    return root->getTooltip();
}

float EngineInputSurface::GetTooltipDelay() {
    CEGUI::Tooltip* tooltip = RootTooltip();
    // Zero can mean either no tooltip or no delay.
    return tooltip ? tooltip->getHoverTime() : 0.0f;
}

void EngineInputSurface::SetTooltipDelay(float seconds) {
    if (CEGUI::Tooltip* tooltip = RootTooltip()) tooltip->setHoverTime(seconds);
}

void EngineInputSurface::SetTooltipText(const std::string& text) {
    CEGUI::Window* root = RootWindow();
    if (!root) return;
    // Called for its side effect: it makes sure the default tooltip type is set before the text
    // is.
    RootTooltip();
#ifdef TERVANE_WITH_WIDGETS
    // A tip still showing is deactivated before its text changes. The cast gives null for no
    // tooltip or another tooltip class, and the step is then skipped.
    if (auto* tooltip = dynamic_cast<CEGUI::TooltipEx*>(root->getTooltip())) tooltip->forceDeactivaction();
#endif
    // The cast makes CEGUI decode the bytes as UTF-8; a plain char pointer would be taken one byte
    // per character.
    root->setTooltipText(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

// Forces the tip open only with TooltipEx; built without the widgets, it has no effect on the
// tooltip.
void EngineInputSurface::ShowTooltip() {
    CEGUI::Window* root = RootWindow();
    if (!root) return;
#ifdef TERVANE_WITH_WIDGETS
    if (auto* tooltip = dynamic_cast<CEGUI::TooltipEx*>(root->getTooltip())) tooltip->forceActivation(root);
#endif
}

std::string EngineInputSurface::GetActorText(Tarnwick::BaseActor* actor) { return actor ? actor->GetName() : ""; }

} // namespace Build
