#pragma once
#include <memory>
#include <vector>
#include "TLListRenderer.h"

namespace CEGUI {

// CEGUI's multi-column list whose rows can be hidden and shown again without
// losing their cells. Beside CEGUI's grid of displayed rows it keeps a record
// per row, indexed by row id: record i is the row whose id is i, hidden or
// not, and the displayed rows stay in row-id order. Inserting a row with an id
// that is taken moves the later rows' ids up by one; removing a row moves them
// down. A row id beyond the records is refused with CEGUI's
// InvalidRequestException.
class MultiColumnListEx : public MultiColumnList {
public:
    struct RowRecord {
        std::vector<ListboxItem*> cells;
        uint sortColumn;
        uint rowId;
        bool visible;
    };

    MultiColumnListEx(const String& type, const String& name);
    ~MultiColumnListEx() override;

    // CEGUI's initialisation; the user cannot re-sort the list.
    void initialiseComponents() override;

    // A row with that id, displayed in its place among the displayed rows; an
    // id equal to the record count appends. Returns the displayed index.
    virtual uint addRow(uint rowId = 0);
    // The same, displayed at the given index.
    virtual uint insertRow(uint rowIndex, uint rowId = 0);
    // The cell of a displayed row (CEGUI's grid reference), kept in its record.
    virtual void setItem(ListboxItem* item, const MCLGridRef& position);
    virtual void setItem(ListboxItem* item, uint columnId, uint rowIndex);
    // The cell of a row by row id (reference.row), hidden or not.
    virtual ListboxItem* getItemAtGridReference(const MCLGridRef& reference) const;
    // The cell of a row by row id, hidden or not; the item the cell held is
    // deleted when it is auto-deleted, as CEGUI does with displayed cells.
    void setRecordItem(ListboxItem* item, uint rowId, uint column);

    // The row and its cells go, displayed or not.
    void RemoveRow(uint rowId);
    void HideRow(uint rowId);
    void HideRows(uint first, uint last);
    // Shows the row at that displayed index.
    void ShowRow(uint rowId, uint rowIndex);
    // Shows the rows from first to last (ids) in their places.
    void ShowRows(uint first, uint last);

    uint getRecordCount() const { return static_cast<uint>(d_records.size()); }
    bool isRowVisible(uint rowId) const { return record(rowId).visible; }
    Scrollbar* GetVerticalScrollbar() const { return getVertScrollbar(); }
    Sizef GetAbsoluteHeaderSize() const;
    float GetTotalRowsHeight() const { return getTotalRowsHeight(); }
    // The height of the first row's first cell (0 without displayed rows).
    float GetAbsoluteRowHeight() const;

private:
    // CEGUI's removal of a displayed row.
    virtual void removeRow(uint rowIndex);
    // The displayed index where a row with that id belongs.
    uint GetIndexInsertRow(uint rowId) const;
    RowRecord& record(uint rowId);
    const RowRecord& record(uint rowId) const;
    uint insertRecord(uint rowId, uint rowIndex);
    uint insertGridRow(uint rowIndex, uint rowId);
    // Moves the ids from rowId on by delta, in the records and on the displayed rows.
    void shiftIds(uint rowId, int delta);
    void forgetItems(const std::vector<ListboxItem*>& items);
    void deleteOwnedItems(RowRecord& record);

    std::vector<std::shared_ptr<RowRecord>> d_records;
    // Set while the list itself moves a row in or out of CEGUI's grid, so that
    // the overrides leave the records alone.
    bool d_forwarding;
};

} // namespace CEGUI
