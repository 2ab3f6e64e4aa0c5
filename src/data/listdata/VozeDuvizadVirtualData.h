#pragma once

// The database view of the Voze Duvizad FIND list: the titles of one category and content,
// paged and searched by CQMDBVirtualData over an owned CVozeDuvizadRecSet.
//
// The filter text (GetFilterText) is built from fixed code tables and decides when the set must
// be opened again; the statement itself names parameters and binds the codes.

#include "data/db/VozeDuvizadRecSet.h"
#include "data/listdata/QMDBVirtualData.h"

#include <memory>

class CXDatabase;

class CVozeDuvizadVirtualData : public CQMDBVirtualData {
public:
    /// The text shown when the view is made without a database.
    static QString NoDatabaseMessage()
    {
        return QStringLiteral(
            "Unable to get Database in CVozeDuvizadVirtualData\nPlease Reinstall Quillmark");
    }

    /// Null `database`: the view stays empty (its owner shows NoDatabaseMessage).
    explicit CVozeDuvizadVirtualData(CXDatabase* database);
    ~CVozeDuvizadVirtualData() override;

    bool HasDatabase() const { return set_ != nullptr; }

    /// Opens the set with a condition no row meets: the view is empty until SetFilter.
    bool OpenEmpty();
    /// Chooses category 0 to 8 (0: any) and content 0 to 12 (0: any, 11: all media); the set is
    /// opened again only when the filter text changed or it is not open. Returns the row count.
    /// A database error is reported by the set and thrown on.
    int SetFilter(int category, int content);

    /// The filter text for a choice, as SetFilter compares it.
    static QString FilterText(int category, int content, char showSelector = 'Y');
    const QString& GetFilterText() const { return filterText_; }

private:
    std::unique_ptr<CVozeDuvizadRecSet> set_;
    QString filterText_;
};
