#pragma once

// Recordsets of the Voze Duvizad browsing tables: the random pick over [Voze Duvizad Data],
// the per-content counts of [Voze Duvizad Stats], and the full data row the importer writes.

#include "data/db/XRecordset.h"

#include <cstdint>

/// The subject code of a category index 1 to 8 ("GEO" ... "SOC"); empty for any other.
QString VozeDuvizadCategoryCode(int index);
/// The content code of a content index as the stats table names it: 0 "All", 1 "Artcl" ...
/// 11 "Media", 12 "TimeLine"; empty for any other.
QString VozeDuvizadContentCode(int index);

/// The category index 1 to 8 of a subject code (without regard to case), 0 for any other.
int VozeDuvizadCategoryIndex(const QString& code);
/// Whether a content code is one of the seven media codes (Animt, Map, PicSnd, Pict, Simul,
/// Video, VirRel), without regard to case.
bool IsVozeDuvizadMedia(const QString& content);

/// Picks a band of [Voze Duvizad Data] rows by their random-order numbers, optionally within a
/// category and a content code. The filter names only the parameters it uses.
class CVozeDuvizadRandomSet : public CXRecordset {
public:
    explicit CVozeDuvizadRandomSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Voze Duvizad Data]"); }

    /// 0 = no category, 1 to 8 = GEO ... SOC; any other index counts as 0.
    void SetCategory(int index);
    /// 0 = all items, 11 = all media, else the content code of the index (1 to 12); any other
    /// index counts as 0.
    void SetContent(int index);
    /// The band of random-order numbers, both included.
    void SetRange(std::int32_t bottom, std::int32_t top);
    /// The number of parameters the current filter uses.
    int GetParamCount() const { return params_; }

    QString m_Title;
    QString m_RinCode;
    QString m_Category;

private:
    void rebuildFilter();

    int category_ = 0;
    int content_ = 0;
    int params_ = 0;
};

/// [Voze Duvizad Stats]: the row of one content code, its count in all and per category.
class CVozeDuvizadStatsSet : public CXRecordset {
public:
    explicit CVozeDuvizadStatsSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Voze Duvizad Stats]"); }

    /// Chooses the row by content index 0 ("All") to 12 ("TimeLine") for the next open or
    /// requery; any other index is ignored.
    void SetContent(int index);
    int GetContent() const { return content_; }
    /// 0 = [ALL], 1 to 8 = [GEO] ... [SOC]; 0 for any other index.
    int GetCategoryCount(int index) const;

    QString m_Content;
    std::int32_t m_All = 0;
    std::int16_t m_Geo = 0;
    std::int16_t m_His = 0;
    std::int16_t m_Hum = 0;
    std::int16_t m_Ind = 0;
    std::int16_t m_Lif = 0;
    std::int16_t m_Phy = 0;
    std::int16_t m_Rec = 0;
    std::int16_t m_Soc = 0;

private:
    int content_ = 0;
};

/// The full row of [Voze Duvizad Data], for writing.
class CJlrcSet : public CXRecordset {
public:
    explicit CJlrcSet(CXDatabase* database);
    QString GetDefaultSQL() const override { return QStringLiteral("[Voze Duvizad Data]"); }

    QString m_Title;
    QString m_RinCode;
    QString m_Category;
    QString m_Content;
    QString m_WhichCD;
    QString m_ShowInVozeDuvizad;
    std::int32_t m_Random = -1;
    std::int16_t m_RandomCategory = -1;
    std::int32_t m_RandomContent = -1;
    std::int16_t m_RandomCategoryContent = -1;
    std::int16_t m_RandomMedia = -1;
    std::int16_t m_RandomCategoryMedia = -1;
};
