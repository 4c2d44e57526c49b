/*
 * Describes a wall opening as a strip of cells one deep, offers it to decorations and saves it.
 * The cells are the free room: placing a decoration empties them, while position and length stay,
 * so the outside start and run can still be worked out for a decorated window. The destructor
 * takes the window out of the sector services if it is registered there.
 */
#include "Construction/Sectors/DecorableWindow.h"
#include "Construction/Decorations/DecorationComponent.h"
#include "Construction/Decorations/NoDecorablePosition.h"
#include "Construction/Geometry/Orientation.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"

namespace Build {

DecorableWindow::DecorableWindow(const Sector& owner, const GridPoint& position, uint16_t length, int32_t orientation)
    : m_floor(owner.GetFloor()), m_orientation(orientation), m_position(position), m_length(length) {
    const int16_t x = position.x, z = position.z;
    // The strip runs along x on a north or south wall and along z on a west or east one. End
    // coordinates are exclusive: x 4 with length 3 gives 4 to 7, the cells 4, 5 and 6. Any other
    // orientation leaves no cells.
    if (IsNorthOrSouth(orientation))
        m_cells.AddRectangle(Rectangle(x, z, int16_t(x + length), int16_t(z + 1)));
    else if (IsWestOrEast(orientation))
        m_cells.AddRectangle(Rectangle(x, z, int16_t(x + 1), int16_t(z + length)));
    const ISectorInfo* type = owner.GetSectorType();
    // A length of 2 still counts as small, 3 as big. Without a type the last two fields stay
    // empty, as in "Window;Small;;", so the number of separators is the same.
    m_key = std::string("Window;") + (length <= 2 ? "Small" : "Big") + ";" +
            (type ? type->GetDefinition().category + ";" + type->GetName() : std::string(";"));
}

DecorableWindow::DecorableWindow() : m_floor(0), m_orientation(NoOrientation), m_length(0) {}

DecorableWindow::~DecorableWindow() {
    ISectorServices& services = ISectorServices::Get();
    // Asked first because a window may be destroyed without having been registered.
    if (services.IsDecorableRegistered(*this)) services.UnregisterDecorable(*this);
}

void DecorableWindow::PlaceDecoration(const DecorationComponent& decoration,
                                      std::vector<DecorationPlacement>& placements) {
    // Empty cells mean that the window is already taken or had no valid side, so a second
    // decoration ends here.
    if (m_cells.IsEmpty()) throw NoDecorablePosition();
    // Normalized before the first rectangle is read, since that one rectangle is taken for the
    // whole window.
    m_cells.Normalize();
    const Rectangle r = m_cells.GetRectangles().front();
    const int32_t layout = decoration.GetLayout();
    if (layout == DecorationComponent::Center || layout == DecorationComponent::NoLayout) {
        DecorationPlacement p;
        p.orientation = m_orientation;
        const bool alongZ = IsWestOrEast(m_orientation);
        const int n = alongZ ? r.z1 - r.z0 : r.x1 - r.x0;
        // Picks the middle cell, or the lower of the two middle ones: from x0 10, both 3 and 4
        // cells give 11. The alternate flag below tells the even case, where the true middle lies
        // between two cells.
        p.x = alongZ ? r.x0 : int16_t(r.x0 + (n - 1) / 2);
        p.z = alongZ ? int16_t(r.z0 + (n - 1) / 2) : r.z0;
        p.alternate = n % 2 == 0;
        placements.push_back(p);
    } else if (layout == DecorationComponent::Borders) {
        DecorationPlacement first, last;
        first.x = r.x0;
        first.z = r.z0;
        first.orientation = last.orientation = m_orientation;
        if (IsWestOrEast(m_orientation)) {
            last.x = r.x1;
            last.z = int16_t(r.z1 - 1);
        } else {
            last.x = int16_t(r.x1 - 1);
            last.z = r.z1;
        }
        placements.push_back(first);
        placements.push_back(last);
    }
    // Takes the whole window, however little of it the decoration covers; the next call throws.
    m_cells.Clear();
}

// Reading and writing share this one sequence, so the order of the fields is the save format. A
// new field needs a version test like the one below.
void DecorableWindow::Serialize(Tarnwick::Serializer& s) {
    s.Mark("DecorableWindow_Begin");
    s.ReadWriteString(m_key);
    s.ReadWrite16(m_floor);
    s.SerializeInt(m_orientation);
    m_cells.Serialize(s);
    // Older saves hold no position or length. The position comes from the first cell, which is why
    // the cells are read before it; a window already decorated has none and keeps the default
    // point. The length stays 0, so GetOutsideRun ends where it starts.
    if (s.IsReading() && s.GetVersion() < SaveVersion::WindowPosition) {
        m_position = GridPoint();
        if (!m_cells.IsEmpty()) {
            const Rectangle& first = m_cells.GetRectangles().front();
            m_position = GridPoint(first.x0, first.z0);
        }
        m_length = 0;
    } else {
        s.ReadWrite16(m_position.x);
        s.ReadWrite16(m_position.z);
        s.ReadWrite16(m_length);
    }
    s.Mark("DecorableWindow_End");
}

// Moves one cell across the wall: from (5, 8), side 0 gives (5, 9) and side 2 gives (6, 8).
// Without a side the position itself is returned.
GridPoint DecorableWindow::GetOutsideStart() const {
    switch (m_orientation) {
    case 0: return GridPoint(m_position.x, int16_t(m_position.z + 1));
    case 1: return GridPoint(m_position.x, int16_t(m_position.z - 1));
    case 2: return GridPoint(int16_t(m_position.x + 1), m_position.z);
    case 3: return GridPoint(int16_t(m_position.x - 1), m_position.z);
    default: return m_position;
    }
}

Rectangle DecorableWindow::GetOutsideRun() const {
    const GridPoint start = GetOutsideStart();
    const GridPoint step = GetOrientationStep(m_orientation);
    // The end is the start plus length steps: from (5, 9) with step (1, 0) and length 3 it is (8,
    // 9). One coordinate does not change, so the result is a line and not an area of cells.
    return Rectangle(start.x, start.z, int16_t(start.x + m_length * step.x), int16_t(start.z + m_length * step.z));
}

} // namespace Build
