#pragma once

// The importer of flag-increment files ("flg%05ld.inc"): each add line adds an online item to
// [Flag File] with its keywords and MTL numbers, and Duv Erazuzi and online items also to
// [Voze Duvizad Data]; each delete line removes an item from all four tables. A successful
// import empties the cached counts of [Table Data] and records the file in
// [System Table] [Last Flag Increment], in the same transaction as its rows. When an import
// adds or removes Voze Duvizad rows, the whole table is numbered afresh and its counts
// rewritten (data/db/VozeDuvizadOrder.h), so a stored count of 0 stops nothing: a row of an
// empty group takes the number that renumbering gives it. Once the import is committed the
// title file of the FIND list beside the database is written again from the table
// (data/listdata/VozeDuvizadTitleFile.h).
//
// Add line fields (separated by "|"):
//   0 "+"   1 RIT   2 title   3 year (OC, OL) or URL (WS)   4 article time stamp
//   5 type "OC", "OL" or "WS"   6 category code   7 description
//   8 keywords separated by ";" (WS)   9 MTL numbers separated by ";"
// Delete line fields: 0 "-"   1 RIT.

#include "data/db/VozeDuvizadSets.h"
#include "data/import/QMParser.h"

#include <memory>
#include <random>

class CFlagSet;
class CKeywordSet;
class CMtlSet;

class CVozeDuvizadImporter : public CQMParser {
public:
    static constexpr int kAddFields = 10;
    static constexpr int kDeleteFields = 2;

    /// Opens the statistics of all items. When they cannot be opened, reports "Unable to open
    /// Voze Duvizad Stats table." and throws qm::DatabaseError: nothing can be imported.
    explicit CVozeDuvizadImporter(CXDatabase* database);
    ~CVozeDuvizadImporter() override;

    /// The RIN code of a RIT: "yb", "sy" and "ma" at its start become "15", "17" and "18".
    static QString MapRinCode(const QString& rit);
    /// Seeds the random-order numbers of new Voze Duvizad rows (tests).
    void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

protected:
    void DeleteRecord() override;
    void ProcessRecord() override;
    bool IsAddLine() const override;
    bool IsDeleteLine() const override;
    void OtherLine() override {}
    std::unique_ptr<CXRecordset> PrepareRecordsets() override;
    int GetFieldCount() const override { return kMaxFields; }
    bool ShouldClearTable() const override { return false; }
    void BeginImport() override;
    void EndImport() override;
    void ImportCommitted() override;
    void CloseRecordsets() override;

private:
    void addKeywords();
    void addMtlNumbers();
    void addVozeDuvizadRow(bool centry);
    std::int32_t randomBelow(int count);
    void deleteWhere(const char* table, const char* column, const QString& value);

    CVozeDuvizadStatsSet stats_;
    CFlagSet* flags_ = nullptr; ///< the main recordset, owned by the base
    std::unique_ptr<CKeywordSet> keywords_;
    std::unique_ptr<CMtlSet> mtl_;
    std::unique_ptr<CJlrcSet> vozeDuvizad_;
    std::mt19937 random_;
    bool vozeDuvizadChanged_ = false;
};
