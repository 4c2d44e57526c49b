#pragma once
#include <memory>
#include <vector>
#include "UI/Interface/ControlBar/FloorStateView.h"
#include "UI/Interface/ControlBar/HudElement.h"

namespace Build::BuildingConstruction {

class FloorState;

// The works page of the control bar: one floor state view per floor, stacked
// from the top floor down in "_panelWorks", with the construction phase
// pictures of BuildStepIcons.xml shared by every view. Owns its views; the
// control bar owns the bar.
class BuildingWorkBar : public HudElement {
public:
    static constexpr const char* PanelName = "_panelWorks";
    static constexpr float InitialWidth = 5000.0f;
    static constexpr float InitialHeight = 10.0f;

    // The states of the floors bottom to top, one per floor of the range; the
    // int is given to nothing but the base, as the ground floor.
    BuildingWorkBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor,
                    const std::vector<std::shared_ptr<FloorState>>& states);
    ~BuildingWorkBar() override;

    // "BuildingWorkBar", the icon map, the views, from version 62 the size, "BuildingWorkBarEnd".
    void Serialize(Tarnwick::Serializer& serializer) override;
    // The size recorded by the last layout.
    CEGUI::Sizef GetSize() const override { return m_size; }
    void SetSize(const CEGUI::Sizef& size) override { m_size = size; }
    void SetWidth(float width) override { m_size.d_width = width; }
    void SetHeight(float height) override { m_size.d_height = height; }
    // Of "_panelWorks".
    CEGUI::Vector2f GetPosition() const override;
    void SetPosition(const CEGUI::Vector2f& position) override;

    // "_panelWorks" to 0 x 0, or back to the recorded size.
    void SetCollapsed(bool collapsed);
    // Nothing for a floor outside the bar.
    void RefreshFloorStateView(int16_t floor, bool needsOnly);
    void SetFloorState(int16_t floor, const std::shared_ptr<FloorState>& state);
    // Each floor's view on its row, top floor first; the recorded height is their sum.
    void Layout();

    const std::vector<std::shared_ptr<FloorStateView>>& GetViews() const { return m_views; }
    const FloorStateView::IconMapPtr& GetIconMap() const { return m_icons; }

private:
    CEGUI::Window& Panel() const;
    // The view of a floor, null outside the bar.
    FloorStateView* ViewOf(int16_t floor) const;
    void AttachViews();

    std::vector<std::shared_ptr<FloorStateView>> m_views;
    FloorStateView::IconMapPtr m_icons;
    CEGUI::Sizef m_size;
};

} // namespace Build::BuildingConstruction
