/*
 * Keeps two views of the rows in step: d_grid, CEGUI's displayed rows, addressed by displayed
 * index, and d_records, addressed by row id. Inserting or removing a row changes both and ends in
 * shiftIds, so that a record's position, its rowId and the d_rowID of its grid row agree. The grid
 * owns the cells of a displayed row and the record those of a hidden one; HideRow and ShowRow hand
 * the pointers over. HideRow sets d_forwarding so that RemoveRow takes the row out of the grid but
 * spares its record. Some methods take an id and others a displayed index, and the two differ once
 * a row is hidden.
 */
#include "MultiColumnListEx.h"
#include <CEGUI/Exceptions.h>
#include <CEGUI/widgets/ListboxItem.h>
#include <CEGUI/widgets/ListHeader.h>
#include <algorithm>

namespace CEGUI {

MultiColumnListEx::MultiColumnListEx(const String& type, const String& name)
    : MultiColumnList(type, name), d_forwarding(false) {
    setWindowRenderer(TLMultiColumnListRenderer::Name);
}

MultiColumnListEx::~MultiColumnListEx() {
    // CEGUI deletes the displayed cells; the hidden ones are the records' own.
    for (auto& entry : d_records)
        if (!entry->visible) deleteOwnedItems(*entry);
}

void MultiColumnListEx::initialiseComponents() {
    MultiColumnList::initialiseComponents();
    // Sorting would reorder d_grid, while addRow and GetIndexInsertRow stop at the first row whose
    // id is high enough and so need the rows in id order.
    setUserSortControlEnabled(false);
}

MultiColumnListEx::RowRecord& MultiColumnListEx::record(uint rowId) {
    // Both overloads share one range check this way; the cast only takes off the const that this
    // line itself put on.
    return const_cast<RowRecord&>(static_cast<const MultiColumnListEx*>(this)->record(rowId));
}

const MultiColumnListEx::RowRecord& MultiColumnListEx::record(uint rowId) const {
    if (rowId >= d_records.size())
        throw InvalidRequestException("MultiColumnListEx - no row has the id " + PropertyHelper<uint>::toString(rowId) +
                                      ".");
    return *d_records[rowId];
}

// Passes the displayed rows up to and including rowId: with ids 0, 2 and 4 displayed, id 1 belongs
// at index 1 and id 4 at index 3, the end.
uint MultiColumnListEx::GetIndexInsertRow(uint rowId) const {
    const uint count = getRowCount();
    for (uint index = 0; index < count; ++index)
        if (d_grid[index].d_rowID > rowId) return index;
    return count;
}

void MultiColumnListEx::shiftIds(uint rowId, int delta) {
    for (size_t id = rowId; id < d_records.size(); ++id) d_records[id]->rowId = static_cast<uint>(id);
    for (ListRow& row : d_grid)
        if (row.d_rowID >= rowId) row.d_rowID = static_cast<uint>(static_cast<int>(row.d_rowID) + delta);
}

uint MultiColumnListEx::insertGridRow(uint rowIndex, uint rowId) {
    // CEGUI's own insertion wants a column with the id 0: the row goes in directly.
    ListRow row;
    row.d_sortColumn = getColumnCount() ? getSortColumn() : 0;
    row.d_items.resize(getColumnCount(), nullptr);
    row.d_rowID = rowId;
    const uint index = std::min(rowIndex, getRowCount());
    d_grid.insert(d_grid.begin() + index, row);
    // Handlers run here while the row's cells are still null and, when insertRecord is the caller,
    // before the new record exists.
    WindowEventArgs args(this);
    onListContentsChanged(args);
    return index;
}

uint MultiColumnListEx::insertRecord(uint rowId, uint rowIndex) {
    // Checked before anything changes, so a refused id leaves grid and records as they were.
    if (rowId > d_records.size())
        throw InvalidRequestException("MultiColumnListEx - the row id " + PropertyHelper<uint>::toString(rowId) +
                                      " lies beyond the rows.");
    // The rows from that id on move up to make room.
    for (ListRow& row : d_grid)
        if (row.d_rowID >= rowId) ++row.d_rowID;
    const uint index = insertGridRow(rowIndex, rowId);
    const ListRow& row = d_grid[index];
    auto entry = std::make_shared<RowRecord>();
    entry->cells = row.d_items;
    entry->sortColumn = row.d_sortColumn;
    entry->rowId = rowId;
    entry->visible = true;
    d_records.insert(d_records.begin() + rowId, entry);
    // The delta is 0 because the grid ids were raised before the new row went in; raising them now
    // would move the new row's id too. Only the records still need renumbering.
    shiftIds(rowId, 0);
    return index;
}

uint MultiColumnListEx::addRow(uint rowId) {
    if (d_forwarding) return MultiColumnList::addRow(rowId);
    // Hidden rows have no place in the grid, so index and id can differ: with ids 0, 2 and 3
    // displayed, addRow(2) gives index 1, and the old rows 2 and 3 become 3 and 4.
    uint index = 0;
    while (index < getRowCount() && d_grid[index].d_rowID < rowId) ++index;
    return insertRecord(rowId, index);
}

uint MultiColumnListEx::insertRow(uint rowIndex, uint rowId) {
    if (d_forwarding) return MultiColumnList::insertRow(rowIndex, rowId);
    return insertRecord(rowId, rowIndex);
}

void MultiColumnListEx::setItem(ListboxItem* item, const MCLGridRef& position) {
    if (position.row >= getRowCount() || position.column >= getColumnCount()) {
        MultiColumnList::setItem(item, position); // CEGUI refuses it
        return;
    }
    const uint rowId = d_grid[position.row].d_rowID;
    MultiColumnList::setItem(item, position);
    if (d_forwarding || rowId >= d_records.size()) return;
    RowRecord& entry = *d_records[rowId];
    // The vector was sized when the record was made; columns added since then need more slots.
    if (entry.cells.size() <= position.column) entry.cells.resize(position.column + 1, nullptr);
    entry.cells[position.column] = item;
}

void MultiColumnListEx::setItem(ListboxItem* item, uint columnId, uint rowIndex) {
    setItem(item, MCLGridRef(rowIndex, getColumnWithID(columnId)));
}

ListboxItem* MultiColumnListEx::getItemAtGridReference(const MCLGridRef& reference) const {
    const RowRecord& entry = record(reference.row);
    if (reference.column >= getColumnCount())
        throw InvalidRequestException("MultiColumnListEx - the column index is out of range.");
    // The base method wants a displayed index, so the id is translated first.
    if (entry.visible)
        return MultiColumnList::getItemAtGridReference(MCLGridRef(getRowWithID(entry.rowId), reference.column));
    return reference.column < entry.cells.size() ? entry.cells[reference.column] : nullptr;
}

void MultiColumnListEx::setRecordItem(ListboxItem* item, uint rowId, uint column) {
    RowRecord& entry = record(rowId);
    if (entry.visible) return setItem(item, MCLGridRef(getRowWithID(rowId), column));
    if (column >= getColumnCount())
        throw InvalidRequestException("MultiColumnListEx - the column index is out of range.");
    if (entry.cells.size() <= column) entry.cells.resize(column + 1, nullptr);
    ListboxItem*& cell = entry.cells[column];
    // Setting the same item again must stop here, or the lines below would delete it and then
    // store the dead pointer.
    if (cell == item) return;
    if (cell) {
        forgetItems({cell});
        if (cell->isAutoDeleted()) delete cell;
    }
    cell = item;
    if (item) item->setOwnerWindow(this);
}

// Has to run before the items are deleted, so that d_lastSelected does not outlive its item. Null
// cells in the list do no harm: a match on null only sets null again.
void MultiColumnListEx::forgetItems(const std::vector<ListboxItem*>& items) {
    // CEGUI's range selection starts from the last item clicked.
    if (std::find(items.begin(), items.end(), d_lastSelected) != items.end()) d_lastSelected = nullptr;
}

void MultiColumnListEx::deleteOwnedItems(RowRecord& entry) {
    forgetItems(entry.cells);
    for (ListboxItem*& cell : entry.cells) {
        if (cell && cell->isAutoDeleted()) delete cell;
        cell = nullptr;
    }
}

void MultiColumnListEx::removeRow(uint rowIndex) { MultiColumnList::removeRow(rowIndex); }

void MultiColumnListEx::RemoveRow(uint rowId) {
    RowRecord& entry = record(rowId);
    if (entry.visible) {
        const uint index = getRowWithID(rowId);
        forgetItems(d_grid[index].d_items);
        if (d_forwarding) {
            // The record keeps the cells: CEGUI must not delete them.
            std::fill(d_grid[index].d_items.begin(), d_grid[index].d_items.end(), nullptr);
        }
        removeRow(index);
    } else if (!d_forwarding) {
        deleteOwnedItems(entry);
    }
    if (d_forwarding) return;
    // If the row was displayed, CEGUI has already deleted its auto-deleted cells, so the record is
    // dropped without touching its pointers.
    d_records.erase(d_records.begin() + rowId);
    // The removed row has left the grid, so only later rows match: after removing id 2 from 0 to
    // 4, ids 3 and 4 become 2 and 3.
    shiftIds(rowId, -1);
}

void MultiColumnListEx::HideRow(uint rowId) {
    RowRecord& entry = record(rowId);
    if (!entry.visible) return;
    // The grid holds the displayed cells; the record takes them over.
    const ListRow& row = d_grid[getRowWithID(rowId)];
    // Copied before RemoveRow clears the grid's cells. The visible flag stays true until RemoveRow
    // returns, since it picks the branch that works on the grid.
    entry.cells = row.d_items;
    entry.sortColumn = row.d_sortColumn;
    d_forwarding = true;
    RemoveRow(rowId);
    d_forwarding = false;
    entry.visible = false;
}

void MultiColumnListEx::HideRows(uint first, uint last) {
    // The second test ends the loop if id wraps past the largest uint. When last lies beyond the
    // records, the existing rows are hidden before HideRow throws.
    for (uint id = first; id <= last && id >= first; ++id) HideRow(id);
}

void MultiColumnListEx::ShowRow(uint rowId, uint rowIndex) {
    RowRecord& entry = record(rowId);
    if (entry.visible) return;
    const uint index = insertGridRow(rowIndex, rowId);
    ListRow& row = d_grid[index];
    // Sized by the present columns, so columns added while the row was hidden start with null
    // cells.
    row.d_items.assign(getColumnCount(), nullptr);
    for (size_t column = 0; column < entry.cells.size() && column < row.d_items.size(); ++column) {
        row.d_items[column] = entry.cells[column];
        if (entry.cells[column]) entry.cells[column]->setOwnerWindow(this);
    }
    row.d_sortColumn = entry.sortColumn;
    row.d_rowID = rowId;
    entry.visible = true;
    // insertGridRow announced the row while it was empty, hence this second notice once the cells
    // are in and the record counts as visible.
    WindowEventArgs args(this);
    onListContentsChanged(args);
}

void MultiColumnListEx::ShowRows(uint first, uint last) {
    uint position = GetIndexInsertRow(first);
    for (uint id = first; id <= last && id >= first; ++id) {
        // Read before ShowRow sets the flag. With 1 and 3 hidden among ids 0 to 4, ShowRows(1, 3)
        // puts row 1 at index 1, finds row 2 at index 2 and puts row 3 at index 3.
        const bool wasVisible = record(id).visible;
        ShowRow(id, position);
        // A row already displayed holds its own place.
        position = wasVisible ? getRowWithID(id) + 1 : position + 1;
    }
}

Sizef MultiColumnListEx::GetAbsoluteHeaderSize() const { return getListHeader()->getPixelSize(); }

float MultiColumnListEx::GetAbsoluteRowHeight() const {
    if (getRowCount() == 0 || getColumnCount() == 0) return 0.0f;
    // The base method is named because this class's own version would read the 0 as a row id, and
    // row 0 may be hidden.
    const ListboxItem* item = MultiColumnList::getItemAtGridReference(MCLGridRef(0, 0));
    return item ? item->getPixelSize().d_height : 0.0f;
}

} // namespace CEGUI
