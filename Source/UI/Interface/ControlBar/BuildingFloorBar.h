#pragma once
#include <CEGUI/EventArgs.h>
#include <vector>
#include "IReceiver.h"
#include "UI/Interface/ControlBar/HudElement.h"
#include "UI/Interface/StateButtonSuffixes.h"

namespace CEGUI {
class RadioButtonEx;
class Window;
} // namespace CEGUI

namespace Build::BuildingConstruction {

// The lift-shaped column of the control bar in "_panelFloors": a cap, one
// radio button per floor from the top floor down, a foot. The selected button
// is the displayed floor; a left click shows another floor, a right click
// sends the selected crew there. Two markers stand on the floors the building
// manager gives as the building's bounds, and a highlighter can point at a
// floor. Owns its buttons, markers and highlighter, which it gives back to
// the widget handler (kept) when it goes.
class BuildingFloorBar : public HudElement, public Tarnwick::IReceiver {
public:
    static constexpr const char* PanelName = "_panelFloors";
    static constexpr const char* ButtonImageBase = "LiftMiddle";
    static constexpr const char* BottomImage = "LiftBottom";
    static constexpr const char* HighlighterLayout = "standardLayouts/globalmarkee.layout";
    static constexpr const char* HighlighterPrefix = "FlooBarHighLighter_";
    static constexpr const char* MinMarkerLayout = "commonLayouts/minFloorElevatorMarker.layout";
    static constexpr const char* MaxMarkerLayout = "commonLayouts/maxFloorElevatorMarker.layout";

    BuildingFloorBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor);
    ~BuildingFloorBar() override;

    // "BuildingFloorBar", the floors, the button images' base name, "BuildingFloorBarEnd".
    void Serialize(Tarnwick::Serializer& serializer) override;
    // Of "_panelFloors".
    CEGUI::Sizef GetSize() const override;
    void SetSize(const CEGUI::Sizef& size) override;
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    CEGUI::Vector2f GetPosition() const override;
    void SetPosition(const CEGUI::Vector2f& position) override;

    // The min marker on the building manager's lowest floor to reach, the max
    // marker on its maximum floor; on one button the min marker under the max one.
    void PlaceFloorMarkers();
    // Shown while its floor's button is not selected.
    void ShowHighlighter(int16_t floor);
    void HideHighlighter();
    // Selects the floor's button; nothing for a floor outside the bar.
    void SelectFloor(int16_t floor);
    // "floorButton_003" for floor 3.
    static std::string ButtonName(int16_t floor);

    // From the bottom floor up.
    const std::vector<CEGUI::RadioButtonEx*>& GetButtons() const { return m_buttons; }
    CEGUI::RadioButtonEx* GetButton(int16_t floor) const;
    CEGUI::Window* GetHighlighter() const { return m_highlighter; }
    CEGUI::Window* GetMinMarker() const { return m_minMarker; }
    CEGUI::Window* GetMaxMarker() const { return m_maxMarker; }

    // Message 112: the building's floors changed.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    void Build();
    CEGUI::Window& Panel() const;
    bool OnFloorButtonClicked(const CEGUI::EventArgs& args);
    bool OnFloorButtonSelected(const CEGUI::EventArgs& args);

    StateButtonImages m_buttonImages;
    std::vector<CEGUI::RadioButtonEx*> m_buttons;
    CEGUI::Window* m_highlighter = nullptr;
    CEGUI::Window* m_minMarker = nullptr;
    CEGUI::Window* m_maxMarker = nullptr;
};

} // namespace Build::BuildingConstruction
