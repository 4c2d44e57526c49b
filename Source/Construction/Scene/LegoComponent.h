#pragma once
#include <string>
#include "Construction/Lego/ILegoComponent.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Graphics/Mesh.h"

namespace Build {

class Lego;
struct LegoComponentDefinition;

// A component shown in a lego cell: the mesh of its catalogue definition,
// placed at the definition's offset from the cell.
class LegoComponent : public Tarnwick::Graphics::Mesh, public ILegoComponent {
public:
    LegoComponent(LegoComponentType kind, LegoDirection direction);
    ~LegoComponent() override;

    void SetFaceMaterial(const std::string& materialName, int32_t face) override;
    std::string GetFaceMaterialName(int32_t face) override;

    // Showing and hiding a plane occluder changes its room's occluder planes.
    void Show() override;
    void Hide() override;
    // The lego that holds the component; set as it joins the lego.
    void SetLego(Lego* lego) { m_lego = lego; }

    LegoComponentType GetKind() const { return m_kind; }
    LegoDirection GetComponentDirection() const { return m_direction; }
    const LegoComponentDefinition* GetDefinition() const { return m_definition; }
    std::string GetDescription() override { return "lego component"; }

private:
    LegoDirection m_direction;
    LegoComponentType m_kind;
    const LegoComponentDefinition* m_definition;
    Lego* m_lego = nullptr;
};

} // namespace Build
