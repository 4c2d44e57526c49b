#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "Core/Input/InputManagerPlaceFixedSizeItem.h"

namespace Build {

class BuildingSite;
class IPlanMesh;
class Vehicle;

// Input mode 6, where the player chooses where a rented tower crane stands:
// the crane's base follows the pointer with its working radius shown as a
// cylinder round it; a place in reach of a standing crane, on the
// excavation or within 3 cells of it is refused. Placing it rents the crane
// there (message 18), shows it in the item panel and ends the mode.
class InputManagerModePlaceCrane : public InputManagerPlaceFixedSizeItem {
public:
    static constexpr int32_t DefaultBaseComponent = 571;
    static constexpr const char* CylinderMesh = "Crane_Cylinder.mesh";
    static constexpr const char* ModelFolder = "Data/Models/Actors/";
    // The excavation's margin where no crane stands.
    static constexpr int16_t ExcavationMargin = 3;
    // What the mode asks of the game around it besides the placement's hooks.
    struct CraneHooks {
        std::function<BuildingSite*()> buildingSite;
        std::function<void(Vehicle*, int32_t)> showItemPanel;
        std::function<void()> closeVehiclesAdvisor;
    };

    explicit InputManagerModePlaceCrane(IInputSurface* surface = nullptr);
    ~InputManagerModePlaceCrane() override;

    void SetCraneHooks(CraneHooks hooks) { m_craneHooks = std::move(hooks); }

    // Message 40: the crane of the model, rented under the name.
    void SetCrane(const std::string& model, const std::string& craneName, int32_t panelValue);
    // The largest PART radius of the model's file, in cells. A file without
    // PART, or a block size below 1, is a configuration error naming the file.
    static int16_t ReadCraneRadius(const std::string& model);
    // A crane stands at the cell: its base's cells are marked taken.
    void MarkCraneBase(const GridPosition& cell);

    void SetFloor(int16_t floor) override;
    void Leave() override;
    bool OnMouseMove(const MousePosition& position, const MouseMotion& motion) override;
    void PrepareNextItem(const IPlacable& placed) override;
    void PlaceItem(IPlacable& item) override;
    // "InputManagerModePlaceCrane", the placement's block, the base
    // component, the last PART radius read, the radius, the crane's name,
    // the panel value, "EndInputManagerModePlaceCrane".
    void Serialize(Tarnwick::Serializer& serializer) override;

    int16_t GetRadius() const { return m_radius; }
    const std::string& GetCraneName() const { return m_craneName; }
    int32_t GetPanelValue() const { return m_panelValue; }
    IPlanMesh* GetCylinder() const { return m_cylinder.get(); }
    static int16_t GetLastPartRadius();

private:
    void MakeNewPreview();
    void MoveCylinder();
    BuildingSite* Site() const;

    CraneHooks m_craneHooks;
    int32_t m_baseComponent = DefaultBaseComponent;
    int16_t m_radius = 0;
    std::string m_craneName;
    int32_t m_panelValue = 0;
    std::unique_ptr<IPlanMesh> m_cylinder;
};

} // namespace Build
