#include "browse/VozeDuvizadChoices.h"

#include "browse/CTimelineThumb.h"
#include "data/db/DatabaseError.h"
#include "data/db/TableSets.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/ui/CTextThumb.h"
#include "ui/AppServices.h"

#include <array>

namespace qm::vd {
namespace {

const std::array<const char*, kCategoryCount> kCategoryTexts = {
    "All categories", "Geography",      "History",    "Humanities",    "Industry/Tech.",
    "Life Science",   "Phys. Sci/Math", "Recreation", "Social Science"};

struct ContentRow {
    const char* text;
    int value;
};

const std::array<ContentRow, kContentRowCount> kContentRows = {{{"All Content", 0},
                                                                {"Animations", 2},
                                                                {"Articles", 1},
                                                                {"Atlas", 8},
                                                                {"Back in Time", 10},
                                                                {"BubbleViews", 7},
                                                                {"Media", 11},
                                                                {"Pictures", 4},
                                                                {"Simulations", 6},
                                                                {"Sounds", 5},
                                                                {"Special Reports", 9},
                                                                {"Timelines", 12},
                                                                {"Videos", 3}}};

/// The title of the article a timeline item belongs to, empty when it is not known.
QString timelineArticleTitle(std::uint32_t rin)
{
    auto* app = appServices();
    CQMDatabase* database = app ? app->GetDatabase() : nullptr;
    if (!database)
        return {};
    try {
        CTimelinesSet set(database);
        set.SetFilter(QStringLiteral("[RIN] = :Rin"));
        set.SetParam(QStringLiteral("Rin"), qint64(rin));
        if (set.OpenSet() && !set.IsEOF())
            return set.m_ArticleTitle;
    } catch (const DatabaseError&) {
        // reported by the recordset; the tile names no article
    }
    return {};
}

} // namespace

QString CategoryText(int category)
{
    return category >= 0 && category < kCategoryCount
               ? QString::fromLatin1(kCategoryTexts[std::size_t(category)])
               : QString();
}

QString CategoryLabel(int category)
{
    return category == 0 ? QStringLiteral("All Categories") : CategoryText(category);
}

QString ContentRowText(int row)
{
    return row >= 0 && row < kContentRowCount
               ? QString::fromLatin1(kContentRows[std::size_t(row)].text)
               : QString();
}

int ContentValueOfRow(int row)
{
    return row >= 0 && row < kContentRowCount ? kContentRows[std::size_t(row)].value : 0;
}

int ContentRowOfValue(int value)
{
    for (int row = 0; row < kContentRowCount; ++row)
        if (kContentRows[std::size_t(row)].value == value)
            return row;
    return 0;
}

std::uint32_t CategoryBitOfCode(const QString& code)
{
    const int index = VozeDuvizadCategoryIndex(code);
    return index > 0 ? 1u << (index - 1) : 0;
}

CVozeDuvizadMainWin::ThumbnailMaker DefaultThumbnailMaker()
{
    return [](const CReference& reference) -> std::unique_ptr<CThumbnail> {
        if (reference.GetMediaType() == kMediaTimeline)
            return std::make_unique<CTimelineThumb>(reference,
                                                    timelineArticleTitle(reference.GetRin()));
        return std::make_unique<CTextThumb>(&reference, nullptr, nullptr);
    };
}

} // namespace qm::vd
