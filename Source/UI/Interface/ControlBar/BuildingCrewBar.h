#pragma once
#include <CEGUI/Event.h>
#include <CEGUI/EventArgs.h>
#include <map>
#include <memory>
#include <vector>
#include "IReceiver.h"
#include "UI/Interface/ControlBar/CrewIcon.h"
#include "UI/Interface/ControlBar/HudElement.h"

namespace CEGUI {
class Window;
}

namespace Build {
class CrewManagement;
}

namespace Build::BuildingConstruction {

// The crews page of the control bar: a column of floor rows beside the floor
// bar, on which each crew stands as an icon on the row of the floor where it
// works, crews without a floor waiting in "_panelUnassignedCrews". Dragging
// an icon to a row sends the crew to that floor, under the rows takes it off
// its floor, out of the waiting panel puts it on floor 0 and goes on over the
// rows; a click selects the crew and shows its floor. Follows the crews
// through messages 58, 60 and 61. Owns its icons.
class BuildingCrewBar : public HudElement, public Tarnwick::IReceiver {
public:
    static constexpr const char* PanelName = "_panelCrews";
    static constexpr const char* WaitingPanelName = "_panelUnassignedCrews";
    static constexpr float InitialWidth = 5000.0f;
    static constexpr float InitialHeight = 10.0f;

    // FloorAtPoint's point lies above the first row, or below the last.
    class PositionTooHigh {};
    class PositionTooLow {};
    // The window is no icon of the bar.
    class CrewNumberNotFound {};

    // The crews are the game engine's unless given.
    BuildingCrewBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor, CrewManagement* crews = nullptr);
    ~BuildingCrewBar() override;

    // "BuildingCrewBar", the panel's place and the bar's size, the icons, the
    // icons on rows with their floors, "BuildingCrewBarEnd".
    void Serialize(Tarnwick::Serializer& serializer) override;
    // Of "_panelCrews".
    CEGUI::Sizef GetSize() const override;
    void SetSize(const CEGUI::Sizef& size) override;
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    CEGUI::Vector2f GetPosition() const override;
    void SetPosition(const CEGUI::Vector2f& position) override;

    // "_panelCrews" to 0 x 0, or to the bar's size.
    void SetCollapsed(bool collapsed);

    // Packs the icon on the floor's row, right to left.
    void AddIconToRow(CEGUI::Window* icon, int16_t floor);
    // Out of its panel; the icons left of it close the gap.
    void RemoveIconFromRow(CEGUI::Window* icon);
    // CrewNumberNotFound for a window that is no icon.
    uint8_t GetCrewNumber(const CEGUI::Window* icon) const;
    // The floor of the row under a screen point: PositionTooHigh or PositionTooLow outside the rows.
    int16_t FloorAtPoint(const CEGUI::Vector2f& point) const;

    const std::map<uint8_t, std::shared_ptr<CrewIcon>>& GetIcons() const { return m_icons; }
    CEGUI::Window* GetDraggedIcon() const { return m_dragged; }
    const CEGUI::Sizef& GetBarSize() const { return m_barSize; }

    // Messages 58, 60 and 61.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    void InitPanels();
    CEGUI::Window& CrewPanel() const;
    CEGUI::Window& WaitingPanel() const;
    // Idle: panels let the mouse through, icons take it, the control bar is collapsed.
    void SetIdle(bool idle);
    // The icon's handlers, cut when the icon goes (its window may serve again).
    void SubscribeIcon(uint8_t crew, CEGUI::Window* icon);
    void ForgetIcon(uint8_t crew);
    void ForgetIcons();
    // The floor under a screen point, clamped to the rows, with the side it passed.
    int16_t ClampedFloorAt(const CEGUI::Vector2f& point, bool* above, bool* below) const;
    void PostMoved(uint8_t crew, int32_t mode, const Tarnwick::Vector3D<float>& position);
    CEGUI::Window* IconOf(uint8_t crew) const;
    void OnCrewCreated(uint8_t crew, const std::string& image);
    void OnCrewDeleted(uint8_t crew);
    void OnCrewMovedToFloor(uint8_t crew, const Tarnwick::Vector3D<float>& position);
    void OnCrewUnassigned(uint8_t crew);

    bool OnIconPressed(const CEGUI::EventArgs& args);
    bool OnIconMoved(const CEGUI::EventArgs& args);
    bool OnIconReleased(const CEGUI::EventArgs& args);
    bool OnPanelMouseMove(const CEGUI::EventArgs& args);
    bool OnPanelMouseUp(const CEGUI::EventArgs& args);
    bool OnPanelMouseLeaves(const CEGUI::EventArgs& args);
    bool OnUnassignedPanelMouseLeaves(const CEGUI::EventArgs& args);

    std::map<uint8_t, std::shared_ptr<CrewIcon>> m_icons;
    std::map<uint8_t, std::vector<CEGUI::Event::Connection>> m_iconConnections;
    CEGUI::Sizef m_barSize;
    CrewManagement* m_crews;
    CEGUI::Window* m_dragged = nullptr;
};

} // namespace Build::BuildingConstruction
