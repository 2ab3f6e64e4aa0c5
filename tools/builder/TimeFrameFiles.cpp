/*
 * Years become keyword terms by rounding down to the decade and the century, and a fixed table of
 * eras becomes a text file of bracketed headings with "number|title" lines. The two halves are
 * independent: dateTermsOf gathers what dateTermsOfYear gives for each date, while writeEraFile
 * stores what eraFileBytes makes from the book.
 */
#include "builder/TimeFrameFiles.h"

#include "browse/timeframe/DateTerms.h"
#include "builder/KeywordIndexWriter.h"

#include <QDir>
#include <algorithm>
#include <cstdlib>

namespace qm::builder {

using namespace content;

namespace {

struct Era {
    const char* title;
    std::vector<std::uint32_t> articles;
};

const std::vector<Era>& eras()
{
    static const std::vector<Era> list = {
        // Titles are Windows-1252, as the era file stores them.
        {"Ancient World", {153, 154, 155, 156, 107, 122}},
        {"Age of Discovery: Sails and Stars", {161, 157, 151, 120, 152, 158, 115}},
        {"Industrial Revolution", {262, 116, 162, 461, 174, 163}},
        {"Space Age: To the Moon and Beyond", {172, 121, 139, 101, 102}},
    };
    return list;
}

// The year is padded to four digits, so 44 is passed on as "0044".
std::string term(int year, int significantDigit, bool ad)
{
    const QString text = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return timeframe::BuildDateQuery(text, significantDigit, ad).term.toStdString();
}

} // namespace

std::vector<std::string> dateTermsOfYear(int year)
{
    const bool ad = year >= 0;
    const int y = std::abs(year);
    if (y > 9999)
        return {};
    std::vector<std::string> terms = {term(y, 3, ad)};
    // 1994 gives 1994, 1990 and 1900. For 1900 all three coincide, and the search leaves a single
    // term.
    for (const int first : {y / 10 * 10, y / 100 * 100})
        if (std::find(terms.begin(), terms.end(), term(first, 3, ad)) == terms.end())
            terms.push_back(term(first, 3, ad));
    return terms;
}

std::vector<std::string> dateTermsOf(const Article& article)
{
    std::vector<std::string> all;
    // Dates close together share terms: 1994 and 1997 give four in all, since 1990 and 1900 are
    // common to both.
    for (const Date& d : article.dates)
        for (std::string& t : dateTermsOfYear(d.year))
            if (std::find(all.begin(), all.end(), t) == all.end())
                all.push_back(std::move(t));
    return all;
}

std::string eraFileBytes(const Encyclopedia& book)
{
    std::string out;
    for (const Era& era : eras()) {
        std::string lines;
        for (const std::uint32_t number : era.articles) {
            const auto a = book.articles.find(number);
            if (a == book.articles.end())
                continue;
            lines += std::to_string(number) + '|' + a->second.title + "\r\n";
            // Picture lines follow their article's line and carry the number from rinOf; maps are
            // left out.
            for (const auto& [code, picture] : book.pictures)
                if (picture.article == number && !picture.map)
                    lines += std::to_string(rinOf(code)) + '|' + picture.title + "\r\n";
        }
        // The heading is added last, once it is known that the era has at least one line.
        if (!lines.empty())
            out += std::string("[") + era.title + "]\r\n" + lines;
    }
    return out;
}

QString writeEraFile(const Encyclopedia& book, const QString& folder)
{
    const std::string bytes = eraFileBytes(book);
    writeBytes(folder, kEraFileName, bytes);
    return QStringLiteral("%1: %2 bytes")
        .arg(QDir::toNativeSeparators(folder + u'/' + QLatin1String(kEraFileName)))
        .arg(bytes.size());
}

} // namespace qm::builder
