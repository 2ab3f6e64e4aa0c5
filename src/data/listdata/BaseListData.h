#pragma once

// The data interface of the virtual list window: the list asks its provider only for the rows
// it is about to show. Rows are numbered from 1.

#include <QString>
#include <cstdint>

/// What the list asks about one row and what the provider fills in.
struct ListItemInfo {
    int row = 0;             ///< in: the row, from 1
    QString text;            ///< out: the row's text
    int textLength = 0;      ///< out: the text's length in characters
    std::uint32_t value = 0; ///< out: the row's value (item data, mostly a RIN)
    int image = 0;           ///< out: the row's icon id (recordset provider only)
    int children = 0;        ///< out: always 0
};

/// The row-loading and the item state, extra and image operations have the behaviour both
/// providers share; the rest is the provider's own.
class CBaseListData {
public:
    virtual ~CBaseListData() = default;

    /// The number of rows.
    virtual int GetCount() = 0;
    /// Fills `item` for the row item.row; false when the row cannot be read.
    virtual bool GetItemInfo(ListItemInfo& item) = 0;
    /// The row's value, 0 when the row cannot be read.
    virtual std::uint32_t GetItemData(int row) = 0;
    /// EnsureRowLoaded of the row two before.
    virtual int LoadEarlierRow(int row) { return EnsureRowLoaded(row - 2); }
    virtual int GetItemImage(int /*row*/) { return 0; }
    /// Brings the page that holds the row into memory; a non-zero row number when the row
    /// exists, 0 when it is out of range.
    virtual int EnsureRowLoaded(int row) = 0;
    /// The row at which `text` (trailing blanks removed) would stand in the sorted list.
    virtual int FindByText(const QString& text) = 0;
};
