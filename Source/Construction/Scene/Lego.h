#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include "Construction/Geometry/GridPosition.h"
#include "Construction/Geometry/Rectangle.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"
#include "Construction/Scene/LegoComponent.h"
#include "Graphics/SceneGraphNode.h"

namespace Build {

class Room;

// The node of one cell of one room: the lego components shown there. Among
// them an optional current component (the cell's main content, replaced as a
// whole) and an optional preview (a look shown while the player traces).
class Lego : public Tarnwick::Graphics::SceneGraphNode, public ILego {
public:
    static constexpr int32_t DefaultSubtype = 28;

    // A lego of the room's cell (x, z) at that position in its floor.
    Lego(Room* room, int16_t x, int16_t z, const Tarnwick::Graphics::Point3& position);
    ~Lego() override;

    // ---- look-ups
    bool HasComponent(LegoComponentType kind, LegoDirection direction) const override;
    // Whether a component of the kind is there, and the direction of the first one.
    bool FindComponent(LegoComponentType kind, LegoDirection* direction = nullptr) const override;
    LegoComponent* GetComponent(LegoComponentType kind, LegoDirection direction) const;
    // The direction of the first component of the kind, or None.
    LegoDirection GetComponentDirection(LegoComponentType kind) const;
    // The n-th component that is neither the current one nor the preview.
    bool GetComponentAt(size_t n, LegoComponentType& kind, LegoDirection& direction) const;
    size_t GetComponentCount() const { return m_components.size(); }
    bool HasComponents() const override { return !m_components.empty(); }
    const std::list<std::unique_ptr<LegoComponent>>& GetComponents() const { return m_components; }

    // ---- changes
    // The component of that kind and direction, created (and shown) when missing.
    LegoComponent* GetOrCreateComponent(LegoComponentType kind, LegoDirection direction) override;
    LegoComponent& GetOrCreateComponent(LegoComponentType kind, LegoDirection direction, bool& existed);
    void RemoveComponent(LegoComponentType kind, LegoDirection direction) override;
    void RemoveAllComponents() override;
    void RemoveAllComponentsExcept(const LegoComponent& kept);
    void KeepOnlyComponent(LegoComponentType kind, LegoDirection direction) override;
    void ShowAllComponents();
    void HideAllComponents();

    // ---- the current and preview protocol
    // Makes that component the current one, shown alone; the old current goes.
    // A component the cell already held is shown alone but not made current.
    void SetComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) override;
    // Shows that component over the current one. Cancel a previous preview first.
    void SetPreviewComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) override;
    // Takes the preview away and shows the cell as it was.
    void CancelPreview() override;
    // The previewed component becomes the current one; without a preview the
    // cell loses its current component, unless the preview was the current one.
    void CommitPreview() override;
    void RemoveCurrentComponent() override;
    // Settles the cell: the current component stays as a plain one, alone.
    void Clear() override;
    // Empties the cell and its tags.
    void Reset() override;
    LegoComponent* GetCurrentComponent() override { return m_current; }
    LegoComponent* GetPreviewComponent() override { return m_preview; }

    // ---- tags and flags
    void SetSettledTag(int32_t tag) override { m_settledTag = tag; }
    int32_t GetSettledTag() const override { return m_settledTag; }
    void SetSubtype(int32_t subtype) override { m_subtype = subtype; }
    int32_t GetSubtype() const override { return m_subtype; }
    int32_t GetCurrentTag() const override { return m_currentTag; }
    int32_t GetPreviewTag() const { return m_previewTag; }
    bool IsPreviewCurrent() const { return m_previewIsCurrent; }
    bool IsSettled() const { return m_settled; }

    // ---- occluder planes of the room
    // How many shown plane-occluder components cover the cell.
    uint16_t GetOccluderCount() const { return m_occluderCount; }
    void RegisterOccluder(const LegoComponent& component);
    void UnregisterOccluder(const LegoComponent& component);

    Room* GetRoom() const { return m_room; }
    // (x, floor, z) of the cell.
    GridPosition GetBlock() const;

    // Reset.
    void RemoveAllChildren() override;
    // The room, as the partition between them is a drawing aid.
    SceneGraphNode* GetParent() override;
    std::string GetDescription() override { return "lego"; }
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    using Components = std::list<std::unique_ptr<LegoComponent>>;

    Components::iterator Find(LegoComponentType kind, LegoDirection direction);
    bool ComputeOccluderFootprint(const LegoComponent& component, Rectangle& cells, float& height) const;
    void SerializeSingle(Tarnwick::Serializer& serializer, LegoComponent*& component);

    Room* m_room;
    int16_t m_x, m_z;
    int32_t m_settledTag = 0;
    int32_t m_subtype = DefaultSubtype;
    int32_t m_currentTag = 0;
    int32_t m_previewTag = 0;
    LegoComponent* m_current = nullptr;
    LegoComponent* m_preview = nullptr;
    bool m_previewIsCurrent = false;
    bool m_settled = false;
    uint16_t m_occluderCount = 0;
    // Newest first; one per kind and direction.
    Components m_components;
};

} // namespace Build
