#pragma once

// The data side of What's Online's Web Sites, Back in Time and Special Reports pages: the
// search expression of the three word boxes, the wrapping of the site list's entries, and the
// rows the pages list from [Flag File]. Every value that comes from the reader or the database
// reaches the SQL as a bound parameter.

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CXDatabase;
class COnlineReference;

namespace qm {

/// The panel of a search page below its description `description` on a page of `page` size:
/// from the description's left edge, 10 pixels below it, right edge at the greater of left +
/// `minWidth` and page width − `rightGap`, bottom at the greater of top + `minHeight` and page
/// height − `bottomGap`.
QRect PanelBelowDescription(const QRect& description, QSize page, int minWidth, int rightGap,
                            int minHeight, int bottomGap);

// ---- Web Sites ----

/// The join words of the search row's drop-down lists, in list order.
inline const std::array<const char*, 3> kJoinWords = {"and", "or", "not"};

/// Whether the word boxes accept `c` as typed: letters, digits, '-', '\'' and '.'.
bool IsSearchWordChar(QChar c);
/// `word` without its '-', '\'' and '.' ("mid-day" becomes "midday").
QString StripSearchWord(const QString& word);
/// The keyword expression of the three (already stripped) words: the non-empty words in order,
/// each after the first joined by its own list's operator ("&", "|" or "!"): word 2 by
/// `join2`, word 3 by `join3` (indexes into kJoinWords).
QString WebSitesExpression(const std::array<QString, 3>& words, int join2, int join3);

/// The width of a text in the list's font.
using TextWidth = std::function<int(const QString&)>;
/// The lines of `text` wrapped to `width`: a line breaks before the last word that still fits;
/// a word wider than the width stands alone on its line.
QStringList WrapToWidth(const QString& text, int width, const TextWidth& measure);

struct WebSiteRow {
    std::uint32_t rin = 0;
    QString title;
    QString description;
};
/// The sites whose keywords match `expression`, in the order the query returns them. Rows
/// whose RIT is no item code are left out. Database errors are reported by the database and
/// thrown on as qm::DatabaseError.
std::vector<WebSiteRow> FindWebSites(CXDatabase* database, const QString& expression);

// ---- Online articles (Back in Time and Special Reports) ----

struct FlagRow {
    QString rit;
    QString title;
    QString url;
    QString category;
    QString description;
};
/// The [Flag File] row whose RIT is `rit`, or none.
std::optional<FlagRow> FindFlagRow(CXDatabase* database, const QString& rit);

struct OnlineArticleRow {
    std::uint32_t rin = 0;
    QString title;
    QString description;
};
struct OnlineArticleRows {
    std::vector<OnlineArticleRow> rows;
    /// The RITs that are no item code, in the order met; their rows are not listed.
    QStringList badRits;
};

/// The text between the first "(" and the first ")" of a Back in Time title, or none when
/// either is missing.
std::optional<QString> BackInTimeYear(const QString& title);
/// The Back in Time topics of [Duv Erazuzi List].
QStringList BackInTimeTopics(CXDatabase* database);
/// The Back in Time articles of `topic`: rows of type "OC" titled with the topic, a blank and
/// "(", each listed under its year. The topic is a bound value, so every character of it
/// matches only itself.
OnlineArticleRows ListBackInTime(CXDatabase* database, const QString& topic);

struct ReportCategory {
    const char* name;
    const char* code; ///< null for every category
};
/// The Special Reports categories, in the drop-down list's order.
const std::array<ReportCategory, 9>& ReportCategories();
/// The Special Reports (type "OL") of category `index` of ReportCategories().
OnlineArticleRows ListSpecialReports(CXDatabase* database, int index);

/// The reference that opens the online article `row` (kind article, its title and category
/// bit), its file the row's RIT with ".rcv"; null when that is not a bare file name.
std::unique_ptr<COnlineReference> OnlineArticleReference(std::uint32_t rin, const FlagRow& row);

} // namespace qm
