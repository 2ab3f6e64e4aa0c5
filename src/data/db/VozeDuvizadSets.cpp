/*
 * Turns category and content indexes into the codes stored in the Voze Duvizad rows, and builds
 * the filters and column bindings of three recordsets from them. In the random set a new category
 * or content rewrites the filter and resets the band, so SetRange has to come last, just before
 * the open. The stats set keeps one filter and changes only its parameter.
 */
#include "data/db/VozeDuvizadSets.h"

#include <array>

namespace {

// The order is a contract: position i holds category index i + 1, and GetCategoryCount lists its
// columns in the same order.
const std::array<const char*, 8> kCategoryCodes = {"GEO", "HIS", "HUM", "IND",
                                                   "LIF", "PHY", "REC", "SOC"};
const std::array<const char*, 13> kContentCodes = {"All",    "Artcl", "Animt",   "Video", "Pict",
                                                   "PicSnd", "Simul", "VirRel",  "Map",   "OnLine",
                                                   "Centry", "Media", "TimeLine"};

// Must stay the position of "Media" in kContentCodes, since rebuildFilter branches on it.
constexpr int kAllMedia = 11;

// IsVozeDuvizadMedia holds the same seven codes, so a change to one list has to be made in the
// other.
const char* const kMediaCondition =
    "[Content] In ('Animt','Map','PicSnd','Pict','Simul','Video','VirRel')";

} // namespace

QString VozeDuvizadCategoryCode(int index)
{
    return index >= 1 && index <= 8 ? QString::fromLatin1(kCategoryCodes[std::size_t(index - 1)])
                                    : QString();
}

QString VozeDuvizadContentCode(int index)
{
    return index >= 0 && index <= 12 ? QString::fromLatin1(kContentCodes[std::size_t(index)])
                                     : QString();
}

int VozeDuvizadCategoryIndex(const QString& code)
{
    // The code is compared without trimming. "hum" matches position 2 and gives 3; the added 1
    // leaves 0 free to mean no match.
    for (std::size_t i = 0; i < kCategoryCodes.size(); ++i)
        if (code.compare(QLatin1String(kCategoryCodes[i]), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

bool IsVozeDuvizadMedia(const QString& content)
{
    static const QStringList kMedia = {QStringLiteral("Animt"),  QStringLiteral("Map"),
                                       QStringLiteral("PicSnd"), QStringLiteral("Pict"),
                                       QStringLiteral("Simul"),  QStringLiteral("Video"),
                                       QStringLiteral("VirRel")};
    return kMedia.contains(content, Qt::CaseInsensitive);
}

CVozeDuvizadRandomSet::CVozeDuvizadRandomSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[Title]", &m_Title);
    BindText("[Rin Code]", &m_RinCode);
    BindText("[Category]", &m_Category);
    // Gives Bottom and Top a value from the start, because an open throws when a parameter named
    // in the filter has none.
    SetRange(-1, -1);
    rebuildFilter();
}

void CVozeDuvizadRandomSet::SetRange(std::int32_t bottom, std::int32_t top)
{
    SetParam(QStringLiteral("Bottom"), bottom);
    SetParam(QStringLiteral("Top"), top);
}

void CVozeDuvizadRandomSet::SetCategory(int index)
{
    if (index < 0 || index > 8)
        index = 0;
    // The band is reset even when the index stays the same, so a band set before this call is
    // lost.
    SetRange(-1, -1);
    if (index != category_) {
        category_ = index;
        rebuildFilter();
    }
}

void CVozeDuvizadRandomSet::SetContent(int index)
{
    if (index < 0 || index > 12)
        index = 0;
    SetRange(-1, -1);
    if (index != content_) {
        content_ = index;
        rebuildFilter();
    }
}

// Category 2 with content 3 gives "[Category] = :CategoryParam And [Content] = :ContentParam And
// [RandomCategoryContent] Between :Bottom And :Top" and a count of 4. Category 1 with all media
// reads [RandomCategoryMedia] and counts 3, as the media condition has no parameter.
void CVozeDuvizadRandomSet::rebuildFilter()
{
    QStringList parts;
    QString column = QStringLiteral("[Random");
    params_ = 2; // Bottom and Top
    if (category_ > 0) {
        parts << QStringLiteral("[Category] = :CategoryParam");
        SetParam(QStringLiteral("CategoryParam"), VozeDuvizadCategoryCode(category_));
        column += QStringLiteral("Category");
        ++params_;
    }
    if (content_ == kAllMedia) {
        parts << QString::fromLatin1(kMediaCondition);
        column += QStringLiteral("Media");
    } else if (content_ > 0) {
        parts << QStringLiteral("[Content] = :ContentParam");
        SetParam(QStringLiteral("ContentParam"), VozeDuvizadContentCode(content_));
        column += QStringLiteral("Content");
        ++params_;
    }
    parts << column + QStringLiteral("] Between :Bottom And :Top");
    SetFilter(parts.join(QLatin1String(" And ")));
}

CVozeDuvizadStatsSet::CVozeDuvizadStatsSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[Content]", &m_Content);
    BindLong("[ALL]", &m_All);
    BindShort("[GEO]", &m_Geo);
    BindShort("[HIS]", &m_His);
    BindShort("[HUM]", &m_Hum);
    BindShort("[IND]", &m_Ind);
    BindShort("[LIF]", &m_Lif);
    BindShort("[PHY]", &m_Phy);
    BindShort("[REC]", &m_Rec);
    BindShort("[SOC]", &m_Soc);
    SetParam(QStringLiteral("ContentParam"), QStringLiteral("All"));
    SetFilter(QStringLiteral("[Content] = :ContentParam"));
}

void CVozeDuvizadStatsSet::SetContent(int index)
{
    const QString code = VozeDuvizadContentCode(index);
    // An index out of range leaves both the parameter and content_ as they were, so the two keep
    // naming the same row.
    if (code.isEmpty())
        return;
    SetParam(QStringLiteral("ContentParam"), code);
    content_ = index;
}

int CVozeDuvizadStatsSet::GetCategoryCount(int index) const
{
    const std::array<int, 9> counts = {m_All, m_Geo, m_His, m_Hum, m_Ind,
                                       m_Lif, m_Phy, m_Rec, m_Soc};
    return index >= 0 && index < int(counts.size()) ? counts[std::size_t(index)] : 0;
}

CJlrcSet::CJlrcSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[Title]", &m_Title);
    BindText("[Rin Code]", &m_RinCode);
    BindText("[Category]", &m_Category);
    BindText("[Content]", &m_Content);
    BindText("[Which CD]", &m_WhichCD);
    BindText("[Show In VozeDuvizad]", &m_ShowInVozeDuvizad);
    // AddNew sets the bound numbers to 0, so the initial -1 does not survive it; a writer has to
    // assign these six fields after AddNew.
    BindLong("[Random]", &m_Random);
    BindShort("[RandomCategory]", &m_RandomCategory);
    BindLong("[RandomContent]", &m_RandomContent);
    BindShort("[RandomCategoryContent]", &m_RandomCategoryContent);
    BindShort("[RandomMedia]", &m_RandomMedia);
    BindShort("[RandomCategoryMedia]", &m_RandomCategoryMedia);
}
