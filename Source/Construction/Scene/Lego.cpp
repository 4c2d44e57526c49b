/*
 * Manages the components standing on one cell of a room, at most one for each pair of kind and
 * direction. Above the settled components there are two temporary roles: SetComponent chooses a
 * current one and SetPreviewComponent tries one out, until CancelPreview, CommitPreview or Clear
 * ends the trial or settles the choice. m_current and m_preview only point into m_components,
 * which owns the components. Adding and removing single components also updates the room's
 * occluder zones and, when enabled, the path finder.
 */
#include "Construction/Scene/Lego.h"
#include "Construction/Lego/ComponentSelector.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Scene/Room.h"
#include "Core/Scene/GamePathServices.h"
#include "Serializer.h"

namespace Build {

namespace {
// Relies on the scaffold kinds being numbered in one block from ScaffoldWall to ScaffoldTile, both
// included.
bool IsScaffold(LegoComponentType kind) { return kind >= LegoKind::ScaffoldWall && kind <= LegoKind::ScaffoldTile; }

// The catalogue updates the level's path finder, unless other services were given.
ComponentSelector& PathSelector() {
    ComponentSelector& selector = ComponentSelector::GetInstance();
    if (!selector.GetPathServices()) selector.SetPathServices(&GamePathServices::GetInstance());
    return selector;
}
} // namespace

Lego::Lego(Room* room, int16_t x, int16_t z, const Tarnwick::Graphics::Point3& position)
    : m_room(room), m_x(x), m_z(z) {
    m_typeText = "lego";
    SetPosition(position);
}

// The lego goes with its room: the room's occluder planes go with it.
Lego::~Lego() {
    // Naming the base class bypasses Reset, so no change is announced and no neighbouring cell is
    // touched while the room goes away.
    SceneGraphNode::RemoveAllChildren();
    m_components.clear();
}

GridPosition Lego::GetBlock() const { return GridPosition(m_x, m_room ? m_room->GetFloorNumber() : 0, m_z); }

Tarnwick::Graphics::SceneGraphNode* Lego::GetParent() { return m_room; }

// ---- look-ups

Lego::Components::iterator Lego::Find(LegoComponentType kind, LegoDirection direction) {
    for (auto it = m_components.begin(); it != m_components.end(); ++it)
        if ((*it)->GetKind() == kind && (*it)->GetComponentDirection() == direction) return it;
    return m_components.end();
}

bool Lego::HasComponent(LegoComponentType kind, LegoDirection direction) const {
    return GetComponent(kind, direction) != nullptr;
}

// New components go to the front of the list, so among several directions of one kind the latest
// added is found. direction may be null and is left alone when nothing is found, which is how
// GetComponentDirection comes to return None.
bool Lego::FindComponent(LegoComponentType kind, LegoDirection* direction) const {
    for (const auto& component : m_components) {
        if (component->GetKind() != kind) continue;
        if (direction) *direction = component->GetComponentDirection();
        return true;
    }
    return false;
}

LegoComponent* Lego::GetComponent(LegoComponentType kind, LegoDirection direction) const {
    for (const auto& component : m_components)
        if (component->GetKind() == kind && component->GetComponentDirection() == direction) return component.get();
    return nullptr;
}

LegoDirection Lego::GetComponentDirection(LegoComponentType kind) const {
    LegoDirection direction = LegoDirections::None;
    FindComponent(kind, &direction);
    return direction;
}

bool Lego::GetComponentAt(size_t n, LegoComponentType& kind, LegoDirection& direction) const {
    const auto same = [](const LegoComponent* a, const LegoComponent& b) {
        return a && a->GetKind() == b.GetKind() && a->GetComponentDirection() == b.GetComponentDirection();
    };
    for (const auto& component : m_components) {
        // Current and preview do not count towards n: with A, B and C in the list and B current, n
        // = 0 gives A, n = 1 gives C, and n = 2 returns false with the outputs untouched.
        if (same(m_current, *component) || same(m_preview, *component)) continue;
        if (n-- == 0) {
            kind = component->GetKind();
            direction = component->GetComponentDirection();
            return true;
        }
    }
    return false;
}

// ---- changes

LegoComponent* Lego::GetOrCreateComponent(LegoComponentType kind, LegoDirection direction) {
    bool existed = false;
    return &GetOrCreateComponent(kind, direction, existed);
}

LegoComponent& Lego::GetOrCreateComponent(LegoComponentType kind, LegoDirection direction, bool& existed) {
    existed = false;
    // A component that is found is returned as it stands, hidden or shown; only a new one is
    // registered and announced.
    if (LegoComponent* found = GetComponent(kind, direction)) {
        existed = true;
        return *found;
    }
    m_components.push_front(std::make_unique<LegoComponent>(kind, direction));
    LegoComponent& component = *m_components.front();
    component.SetLego(this);
    AddChild(&component);
    RegisterOccluder(component); // a new component is shown
    if (IsPathFindingEnabled()) PathSelector().OnComponentAdded(this, GetBlock(), kind, direction);
    NotifyChanged(true);
    return component;
}

void Lego::RemoveComponent(LegoComponentType kind, LegoDirection direction) {
    auto it = Find(kind, direction);
    if (it == m_components.end()) return;
    LegoComponent* component = it->get();
    // This has to precede the erase, because the footprint is read from the component.
    if (component->IsVisible()) UnregisterOccluder(*component);
    // The cell forgets what it no longer holds.
    if (m_current == component) m_current = nullptr;
    if (m_preview == component) m_preview = nullptr;
    SceneGraphNode::RemoveChild(component);
    // Frees the component, so from here on only the kind and direction passed in may be used.
    m_components.erase(it);
    if (IsScaffold(kind) && IsPathFindingEnabled())
        PathSelector().OnComponentRemoved(this, GetBlock(), kind, direction);
    NotifyChanged(true);
}

void Lego::RemoveAllComponents() {
    for (const auto& component : m_components)
        if (component->IsVisible()) UnregisterOccluder(*component);
    // The base version is named because this class's own RemoveAllChildren leads through Reset
    // back into this method.
    SceneGraphNode::RemoveAllChildren();
    m_components.clear();
    m_current = m_preview = nullptr;
    NotifyChanged(true);
}

void Lego::RemoveAllComponentsExcept(const LegoComponent& kept) {
    KeepOnlyComponent(kept.GetKind(), kept.GetComponentDirection());
}

void Lego::KeepOnlyComponent(LegoComponentType kind, LegoDirection direction) {
    // The pairs are collected first because RemoveComponent erases from the list, which would
    // invalidate the iterator of a running loop. If nothing matches, the cell ends up empty.
    std::vector<std::pair<LegoComponentType, LegoDirection>> removed;
    for (const auto& component : m_components)
        if (component->GetKind() != kind || component->GetComponentDirection() != direction)
            removed.emplace_back(component->GetKind(), component->GetComponentDirection());
    for (const auto& [k, d] : removed) RemoveComponent(k, d);
}

void Lego::ShowAllComponents() {
    for (const auto& component : m_components) component->Show();
}

void Lego::HideAllComponents() {
    for (const auto& component : m_components) component->Hide();
}

// ---- the current and preview protocol

void Lego::SetComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) {
    m_currentTag = tag;
    LegoComponent* old = m_current;
    bool existed = false;
    LegoComponent& component = GetOrCreateComponent(kind, direction, existed);
    m_current = &component;
    HideAllComponents();
    component.Show();
    m_settled = false;
    // A component the cell already held is shown but does not become current, so that
    // RemoveCurrentComponent cannot delete it later. Choosing the present current component again
    // is not this case and leaves it current.
    if (existed && &component != old) {
        m_current = nullptr;
        return;
    }
    // m_current already points to the new component, so removing the old one does not reset it.
    if (old && old != &component) RemoveComponent(old->GetKind(), old->GetComponentDirection());
}

void Lego::SetPreviewComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) {
    m_previewTag = tag;
    if (m_current)
        m_current->Hide();
    else
        HideAllComponents();
    LegoComponent* previous = m_preview;
    bool existed = false;
    LegoComponent& component = GetOrCreateComponent(kind, direction, existed);
    m_preview = &component;
    component.Show();
    // The previewed component was already in the cell: it is shown, but m_preview stays null so
    // that CancelPreview does not delete it. m_previewIsCurrent tells CommitPreview whether it was
    // the current one or a settled one.
    if (existed && &component != previous) {
        m_preview = nullptr;
        m_previewIsCurrent =
            m_current && m_current->GetKind() == kind && m_current->GetComponentDirection() == direction;
    }
}

void Lego::CancelPreview() {
    m_previewTag = 0;
    if (LegoComponent* preview = m_preview) {
        m_preview = nullptr;
        RemoveComponent(preview->GetKind(), preview->GetComponentDirection());
    }
    // Goes back to the view without a preview: the current component alone or, without one,
    // everything in the cell.
    if (m_current) {
        HideAllComponents();
        m_current->Show();
    } else {
        ShowAllComponents();
    }
    m_previewIsCurrent = false;
}

void Lego::CommitPreview() {
    m_currentTag = m_previewTag;
    if (m_preview) {
        // Copied first because CancelPreview deletes the preview component and sets m_previewTag
        // to 0.
        const int32_t tag = m_previewTag;
        const LegoComponentType kind = m_preview->GetKind();
        const LegoDirection direction = m_preview->GetComponentDirection();
        // The preview has to be gone before SetComponent runs. If it were still in the list,
        // SetComponent would find it as existing but not current and would leave m_current null.
        CancelPreview();
        SetComponent(tag, kind, direction);
    } else if (!m_previewIsCurrent) {
        // The preview showed a settled component, or there was none, so the current one gives way
        // to what the cell held. When the preview was the current component, this branch is
        // skipped and only m_currentTag changes.
        m_previewTag = 0;
        RemoveCurrentComponent();
    }
    m_previewIsCurrent = false;
    m_preview = nullptr;
}

void Lego::RemoveCurrentComponent() {
    m_currentTag = m_previewTag = 0;
    if (LegoComponent* current = m_current) {
        m_current = nullptr;
        RemoveComponent(current->GetKind(), current->GetComponentDirection());
    }
    ShowAllComponents();
}

void Lego::Clear() {
    // Without this check a second call would overwrite m_settledTag with an m_currentTag that is
    // already 0. SetComponent and Reset open the cell for settling again.
    if (m_settled) return;
    m_settled = true;
    m_settledTag = m_currentTag;
    m_currentTag = m_previewTag = 0;
    // With a wall and a current door in the cell, only the door survives, and from then on it
    // counts as settled. Without a current component nothing is removed.
    if (m_current) RemoveAllComponentsExcept(*m_current);
    m_current = m_preview = nullptr;
}

void Lego::Reset() {
    RemoveAllComponents();
    m_previewIsCurrent = m_settled = false;
    m_settledTag = m_currentTag = m_previewTag = 0;
    m_subtype = DefaultSubtype;
}

void Lego::RemoveAllChildren() { Reset(); }

// ---- occluder planes

bool Lego::ComputeOccluderFootprint(const LegoComponent& component, Rectangle& cells, float& height) const {
    const LegoComponentDefinition* d = component.GetDefinition();
    if (!d || !d->planeOccluder || !m_room) return false;
    // The end cells are excluded: a component with width 2 and height 3 on cell (4, 7) covers x 4
    // to 5 and z 7 to 9, six cells. The definition's height runs along z, while the height
    // returned is the vertical level that serves as key of the zone.
    cells = Rectangle(m_x, m_z, int16_t(m_x + d->width), int16_t(m_z + d->height));
    height = m_room->GetHeight() + d->occluderDistance;
    return true;
}

void Lego::RegisterOccluder(const LegoComponent& component) {
    Rectangle cells;
    float height = 0;
    if (!ComputeOccluderFootprint(component, cells, height)) return;
    // Tested before the loop, which raises this cell's own count as well. A second occluder here
    // finds the count at 1 and adds no further rectangle.
    if (m_occluderCount == 0) m_room->GetOccluderZones()[height].AddRectangle(cells);
    for (int16_t x = cells.x0; x < cells.x1; ++x)
        for (int16_t z = cells.z0; z < cells.z1; ++z) ++m_room->GetLego(x, z).m_occluderCount;
}

void Lego::UnregisterOccluder(const LegoComponent& component) {
    Rectangle cells;
    float height = 0;
    // A room taken apart drops its planes at once.
    if (!m_room || m_room->IsTearingDown() || !ComputeOccluderFootprint(component, cells, height)) return;
    for (int16_t x = cells.x0; x < cells.x1; ++x) {
        for (int16_t z = cells.z0; z < cells.z1; ++z) {
            Lego& covered = m_room->GetLego(x, z);
            if (covered.m_occluderCount > 0) --covered.m_occluderCount;
        }
    }
    // The counterpart to RegisterOccluder: with two occluders on this cell, the first removal
    // leaves the count at 1 and keeps the rectangle, the second reaches 0 and takes it out.
    if (m_occluderCount != 0) return;
    // find is used because the index operator would create an empty zone at a height that has
    // none.
    auto zone = m_room->GetOccluderZones().find(height);
    if (zone != m_room->GetOccluderZones().end()) zone->second.RemoveRectangle(cells);
}

// ---- saving

// A component's kind, direction and mesh block; reading finds or makes it.
void Lego::SerializeSingle(Tarnwick::Serializer& serializer, LegoComponent*& component) {
    int32_t kind = component ? component->GetKind() : 0;
    int32_t direction = component ? component->GetComponentDirection() : 0;
    serializer.SerializeInt(kind);
    serializer.SerializeInt(direction);
    if (serializer.IsReading()) {
        // Checked before anything is created; kind 0, which stands for a null component above, is
        // refused too.
        if (kind < 1 || kind > LegoKind::Last || direction < LegoDirections::NorthWest ||
            direction > LegoDirections::None)
            serializer.Refuse("A lego component of kind " + std::to_string(kind) + " and direction " +
                              std::to_string(direction));
        // Going through GetOrCreateComponent registers the occluder and informs the path finder as
        // for any new component, but leaves alone the tags and flags already read, which
        // SetComponent would change.
        component = GetOrCreateComponent(kind, direction);
    }
    component->Serialize(serializer);
}

void Lego::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("Lego");
    SceneGraphNode::Serialize(serializer);
    serializer.SerializeInt(m_settledTag);
    serializer.SerializeInt(m_subtype);
    serializer.SerializeInt(m_currentTag);
    serializer.SerializeInt(m_previewTag);
    serializer.SerializeByte(m_previewIsCurrent);
    serializer.SerializeByte(m_settled);
    uint32_t count = uint32_t(m_components.size());
    serializer.SerializeInt(count);
    if (serializer.IsReading()) {
        serializer.RequireCount(count, 8, "lego components");
        // The reversal after this loop turns the whole list, so the saved order comes back only if
        // the cell was empty before reading.
        for (uint32_t i = 0; i < count; ++i) {
            LegoComponent* component = nullptr;
            SerializeSingle(serializer, component);
        }
        // Each one read went to the front: the list is turned back into the order
        // it was written in, which the look-ups by kind follow.
        m_components.reverse();
    } else {
        for (auto& entry : m_components) {
            LegoComponent* component = entry.get();
            SerializeSingle(serializer, component);
        }
    }
    // Current and preview are written again after the list. On reading, their kind and direction
    // find the component already loaded, so the pointer refers to the entry in the list and no
    // duplicate is made.
    for (LegoComponent** single : {&m_current, &m_preview}) {
        bool present = *single != nullptr;
        serializer.SerializeByte(present);
        if (present)
            SerializeSingle(serializer, *single);
        else
            *single = nullptr;
    }
    serializer.Mark("EndLego");
}

} // namespace Build
