/*
 * Translates between the numbers that stand for a choice and the texts shown for it. The two
 * tables are indexed by category number and by list row, and the lookups check the range first, so
 * a number outside a table yields an empty text or 0. StateTitle builds on these lookups, going
 * from a content value back to its row before it can take the row's text.
 */
#include "browse/VozeDuvizadChoices.h"

#include "data/db/VozeDuvizadSets.h"

#include <QStringList>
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

// Rows stand in display order, so an entry's position is its list row and its second member the
// content value. The values 0 to 12 occur once each, which makes the mapping reversible:
// "Pictures" is row 7 with value 4.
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
    // An unknown value falls back to the "All Content" row.
    return 0;
}

QString StateTitle(int category, int content, const QString& result)
{
    QStringList choices;
    // 0 means no restriction, so it adds nothing; with both at 0 the brackets disappear as well.
    if (category > 0)
        choices << CategoryText(category);
    if (content > 0)
        choices << ContentRowText(ContentRowOfValue(content));
    QString title = QStringLiteral("Voze Duvizad");
    if (!choices.isEmpty())
        title += QStringLiteral(" (") + choices.join(QStringLiteral(", ")) + u')';
    // A result of blanks alone adds no colon. Category 2, content 4 and " Egypt " give "Voze
    // Duvizad (History, Pictures): Egypt".
    if (!result.trimmed().isEmpty())
        title += QStringLiteral(": ") + result.trimmed();
    return title;
}

std::uint32_t CategoryBitOfCode(const QString& code)
{
    const int index = VozeDuvizadCategoryIndex(code);
    // The test also keeps the shift count from going negative: index 1 gives 1u << 0, index 8
    // gives 1u << 7, or 0x80.
    return index > 0 ? 1u << (index - 1) : 0;
}

} // namespace qm::vd
