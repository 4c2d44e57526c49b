/*
 * Turns what lies on the four sides of a cell into one group and one orientation. SetSide and the
 * corner flag supply the input, and Classify derives both results from it without changing the
 * cell. GetOrientation and GetGroup each run Classify again and store both results, so they may be
 * called in either order and reflect the latest sides.
 */
#include "Construction/Geometry/CellWalls.h"

namespace Build {

void CellWalls::SetSide(Orientation side, int32_t value) {
    switch (side) {
    case Orientations::South: m_south = value; break;
    case Orientations::West: m_west = value; break;
    case Orientations::East: m_east = value; break;
    default: m_north = value; break;
    }
}

int32_t CellWalls::GetSide(Orientation side) const {
    switch (side) {
    case Orientations::North: return m_north;
    case Orientations::South: return m_south;
    case Orientations::West: return m_west;
    case Orientations::East: return m_east;
    default: return NoPiece;
    }
}

void CellWalls::Classify(int32_t& group, Orientation& orientation) const {
    using namespace Orientations;
    // Doors and windows count as walled here; only NoPiece leaves a side open.
    const bool n = m_north != NoPiece, s = m_south != NoPiece, e = m_east != NoPiece, w = m_west != NoPiece;
    // The two opposite-side cases come before the corner flag is looked at, so a flagged cell with
    // just west and east walled is still OppositeSides.
    if (w && e && !n && !s) {
        group = OppositeSides, orientation = West;
        return;
    }
    if (n && s && !w && !e) {
        group = OppositeSides, orientation = North;
        return;
    }
    if (!m_concaveCorner) {
        group = Other;
        // With three sides walled the piece takes the middle one: south, west and east without
        // north give South. Single sides, adjacent pairs, four sides and none all fall through to
        // North.
        orientation = s && w && e && !n ? South : n && s && e && !w ? East : n && s && w && !e ? West : North;
        return;
    }
    group = ConcaveCorner;
    orientation = n && w && !s && !e   ? ConcaveNorthWest
                  : s && e && !n && !w ? ConcaveSouthEast
                  : s && w && !n && !e ? ConcaveSouthWest
                                       : ConcaveNorthEast;
}

int CellWalls::CountOpeningSides() const {
    int count = 0;
    for (int32_t value : {m_north, m_south, m_east, m_west})
        if (value != Wall && value != NoPiece) ++count;
    return count;
}

int32_t CellWalls::GetFirstOpeningSide(Orientation& side) const {
    const struct {
        int32_t value;
        Orientation side;
    } sides[] = {{m_north, Orientations::North},
                 {m_south, Orientations::South},
                 {m_east, Orientations::East},
                 {m_west, Orientations::West}};
    for (const auto& s : sides)
        if (s.value != Wall && s.value != NoPiece) {
            side = s.side;
            return s.value;
        }
    side = Orientations::North;
    // WindowStart has the value 4 too, so the result alone does not tell a cell without openings;
    // CountOpeningSides does.
    return 4;
}

Orientation CellWalls::GetOrientation() {
    Classify(m_group, m_orientation);
    return m_orientation;
}

int32_t CellWalls::GetGroup() {
    Classify(m_group, m_orientation);
    return m_group;
}

} // namespace Build
