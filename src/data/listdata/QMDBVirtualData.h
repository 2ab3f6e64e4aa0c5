#pragma once

// List data over a key-ordered recordset, read in pages of 100 rows. The subclass creates and
// owns the recordset and hands it over with SetRecordset; it must be open before the list asks.
// The row texts of the current page are kept; values and icons are read from the row itself.

#include "data/listdata/BaseListData.h"

#include <QStringList>

class CQMRecordset;

class CQMDBVirtualData : public CBaseListData {
public:
    static constexpr int kPageSize = 100;

    CQMDBVirtualData() = default;

    int GetCount() override;
    bool GetItemInfo(ListItemInfo& item) override;
    std::uint32_t GetItemData(int row) override;
    /// Out of range (below 0 or beyond the count): 0. A row of the loaded page: the row.
    /// Otherwise loads the page starting at the row (the last 100 rows when the row is among
    /// them) and returns the page's first row.
    int EnsureRowLoaded(int row) override;
    /// Empty text: the first page and 1; otherwise the recordset's prefix search.
    int FindByText(const QString& text) override;

    /// Loads up to 100 rows starting at `firstRow` (at least 1); the number of rows loaded.
    int LoadPage(int firstRow);
    int GetPageFirstRow() const { return first_; }
    int GetPageRowCount() const { return int(texts_.size()); }

    /// The kind bit of a content code ("Pict" gives 0x800), 0 for any other code.
    static std::uint32_t ContentToKind(const QString& content);
    /// The icon id of a kind, 0 for none.
    static int KindToIconId(std::uint32_t kind);
    /// The text shown when nothing is selected.
    static QString GetDefaultText() { return QStringLiteral("Unselected"); }

protected:
    void SetRecordset(CQMRecordset* set) { set_ = set; }

private:
    /// Moves the recordset onto a row of the loaded page (the row kept within the page).
    int moveToRow(int row);

    CQMRecordset* set_ = nullptr;
    QStringList texts_;
    int first_ = 0;
};
