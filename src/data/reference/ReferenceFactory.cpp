/*
 * Builds the reference that fits a RIN or a textual link. A RIN is sorted into online, timeline or
 * other items, and only the last group gets its details from the RIN link table. A link is split
 * into a file code and an optional bracketed position; the code becomes a RIN for CreateReference,
 * and the result then receives the link text and, if there was a position, a single hit.
 */
#include "data/reference/ReferenceFactory.h"

#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/OnlineReference.h"
#include "data/rin/Rin.h"

#include <QString>

namespace {

constexpr int kTimelineOrdinal = 10;
constexpr std::uint32_t kTableParagraphBase = 199;
constexpr std::uint32_t kTableMarkLimit = 230;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    // Folds ASCII letters only, so the result does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

[[noreturn]] void refuseLink(std::string_view link)
{
    // No user message is given, so the catcher has nothing to show the reader.
    throw qm::NotSupportedError("not an internal link: " + std::string(link));
}

std::uint32_t onlineKind(const CRin& rin)
{
    // The first test that holds decides the kind; 0 means that none did.
    if (rin.IsArticle())
        return MEDIA_ARTICLE;
    if (rin.IsPicture())
        return MEDIA_PICTURE;
    if (rin.IsMap())
        return MEDIA_MAP;
    if (rin.IsQuickTimeMovie())
        return MEDIA_VIDEO;
    if (rin.IsSimulation())
        return MEDIA_SIMULATION;
    if (rin.IsAudio())
        return MEDIA_SOUND;
    return 0;
}

} // namespace

std::unique_ptr<CReference> CReferenceFactory::CreateReference(std::uint32_t rin, std::string title,
                                                               std::uint32_t category) const
{
    const CRin item(rin);
    if (item.IsOnlineItem()) {
        QString fileName = QString::fromLatin1(item.GetFileCode());
        if (item.IsArticle()) {
            fileName += QLatin1String(".rcv");
        } else if (item.IsMedia()) {
            fileName += QLatin1String(".grf");
        } else {
            // Unlike a refused link, this error carries a message for the reader.
            throw qm::NotSupportedError("online RIN " + std::to_string(rin) + " of unexpected type",
                                        kUnexpectedOnlineType);
        }
        auto reference = std::make_unique<COnlineReference>(item, fileName);
        reference->SetTitle(std::move(title));
        reference->SetCategory(category);
        reference->SetMediaType(onlineKind(item));
        return reference;
    }
    // Timeline items are filled by hand from the arguments, without a lookup in the RIN link
    // table.
    if (item.GetTypeOrdinal() == kTimelineOrdinal) {
        auto reference = std::make_unique<CReference>();
        reference->SetRin(rin);
        reference->SetTitle(std::move(title));
        reference->SetMediaType(qm::kMediaTimeline);
        reference->SetCategory(category);
        return reference;
    }
    // The category argument is not used here; the constructor takes the category from the link
    // table.
    return std::make_unique<CReference>(rin, std::move(title));
}

std::unique_ptr<CReference> CReferenceFactory::CreateReferenceFromLink(std::string_view link) const
{
    constexpr std::string_view kScheme = "qm://";
    if (link.size() < kScheme.size() || !equalNoCase(link.substr(0, kScheme.size()), kScheme))
        refuseLink(link);

    std::size_t pos = kScheme.size();
    const std::size_t codeStart = pos;
    while (pos < link.size() && isDigit(link[pos]))
        ++pos;
    const std::string_view fileCode = link.substr(codeStart, pos - codeStart);

    bool havePosition = false;
    bool tableMark = false;
    std::uint32_t position = 0;
    // A link ending in "(T)", in either case, names no position, so the parsing below is skipped
    // and no hit is added.
    const bool tablesForm = link.size() >= 3 && equalNoCase(link.substr(link.size() - 3), "(T)");
    if (pos < link.size() && !tablesForm) {
        if (link[pos] != '(')
            refuseLink(link);
        ++pos;
        if (pos < link.size() && lower(link[pos]) == 't') {
            tableMark = true;
            ++pos;
        }
        // Digits up to the last character, which closes the bracket and is not examined.
        for (; pos + 1 < link.size(); ++pos) {
            if (!isDigit(link[pos]))
                refuseLink(link);
            // More digits than a paragraph number can ever need cannot be a real link.
            if (position > 100'000'000)
                refuseLink(link);
            // The limit above keeps the old value at 100,000,000 or less, so the result is at most
            // 1,000,000,009 and fits in 32 bits.
            position = position * 10 + static_cast<std::uint32_t>(link[pos] - '0');
            havePosition = true;
        }
    }

    const CRin rin(fileCode, false);
    std::unique_ptr<CReference> reference = CreateReference(rin.GetRin(), {}, 0);
    // Set after creation because CreateReference does not receive the link; the text is kept as
    // written, brackets included.
    reference->SetLinkString(std::string(link));
    if (havePosition) {
        if (tableMark && position < kTableMarkLimit)
            position += kTableParagraphBase;
        auto hits = std::make_unique<CHitList>();
        // Length 0 makes this a position marker at the start of the field, with no text to
        // highlight.
        hits->Add(CHitLocation(position, 0, 0));
        reference->SetHitList(std::move(hits));
    }
    return reference;
}
