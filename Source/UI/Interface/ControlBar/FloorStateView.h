#pragma once
#include <array>
#include <memory>
#include <string>
#include "UI/Interface/ControlBar/FloorStateViewInfo.h"

namespace CEGUI {
class Image;
class Window;
} // namespace CEGUI

namespace Tarnwick {
class GUIWidgetHandler;
class Serializer;
} // namespace Tarnwick

namespace Build::BuildingConstruction {

class FloorState;

// One row of the work bar: a panel for one floor showing the picture of the
// floor's construction phase growing over that of the phase before as the
// phase progresses, and left of it up to three icons (work, workers,
// materials). Reads the floor's state and the work bar's icon map; owns its
// six windows, which it gives back to the widget handler (kept) when it goes.
class FloorStateView {
public:
    enum Widget { Panel, FrontImage, BackImage, MaterialNeedImage, WorkerNeedImage, WorkStateImage, WidgetCount };
    static constexpr float PanelWidth = 75.0f;
    // The widest need icon: where the icons start.
    static constexpr const char* IconWidthImage = "SymbolmaterialsComing";

    using IconMapPtr = std::shared_ptr<FloorStateViewInfo::IconMap>;

    FloorStateView(std::shared_ptr<FloorState> state, IconMapPtr icons);
    // Empty, for reading a save: no state, no windows, no icon map.
    FloorStateView();
    FloorStateView(const FloorStateView&) = delete;
    FloorStateView& operator=(const FloorStateView&) = delete;
    virtual ~FloorStateView();

    // "FloorStateView", the icon map, "FloorStateViewEnd"; reading drops the
    // floor state and takes a map of its own. The windows are not saved.
    virtual void Serialize(Tarnwick::Serializer& serializer);

    // Keeps the state, makes the windows the first time, then refreshes all.
    void SetFloorState(std::shared_ptr<FloorState> state);
    // needsOnly: the three icons alone. Nothing without a state or windows.
    void Refresh(bool needsOnly);
    // Null until the windows exist.
    CEGUI::Window* GetWindow() const;
    CEGUI::Window* GetWidget(Widget widget) const;
    const std::shared_ptr<FloorState>& GetFloorState() const { return m_state; }
    const IconMapPtr& GetIconMap() const { return m_icons; }

    // The picture name of a construction step on a floor; empty when the icon map has none.
    std::string GetPictureName(int32_t step, int16_t floor) const;

private:
    void CreateWidgets();
    void RefreshAll();
    void RefreshIcons();
    void ApplyVisualProgress(const CEGUI::Image* front, const CEGUI::Image* back, int32_t mode, float progress);
    void ShowIcon(CEGUI::Window& icon, const char* image, float& x);

    std::shared_ptr<FloorState> m_state;
    std::array<std::string, WidgetCount> m_names;
    Tarnwick::GUIWidgetHandler* m_widgets;
    IconMapPtr m_icons;
};

} // namespace Build::BuildingConstruction
