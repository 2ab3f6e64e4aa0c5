/*
 * Holds the sections of the window in one constant table and finds entries in it by command id or
 * by page id. The lookups return pointers into that table, so the results stay valid for the whole
 * run and must not be freed. Descriptions are stored with a doubled ampersand and converted
 * separately before they are drawn.
 */
#include "online/PlusSections.h"

#include <algorithm>

namespace qm {

namespace {

// Rows are filled by position, so a value must stay in the order of PlusSection's fields. The row
// order is the button order that callers of PlusSections() see. A row beyond kPlusSectionCount
// does not compile, while a missing one would leave an entry with id 0 and null texts.
constexpr std::array<PlusSection, kPlusSectionCount> kSections{{
    {2, "Article Updates", 563, 562, 9, "Article Updates",
     "Tap into vital updates to your Quillmark: science advances; political, economic, && "
     "cultural events.",
     "Failed to create the 'Article Updates' window."},
    {3, "The Month In Brief", 567, 566, 10, "Months In Brief",
     "Review day-by-day news from around the globe to increase your awareness of trends in our "
     "dynamic world.",
     "Failed to create the 'Month In Brief' window."},
    {4, "Web Sites", 571, 570, 11, "Web Sites",
     "Use this Internet shortcut to visit World Wide Web sites that provide information related "
     "to Quillmark articles.",
     "Failed to create the 'Web Sites' window."},
    {5, "Back in Time", 615, 614, 12, "Back in Time",
     "Travel back in time through Quillmark's archives for a contemporary look at what was "
     "happening years ago.",
     "Failed to create the 'Back in Time' window."},
    {6, "Special Reports", 319, 320, 13, "Special Reports",
     "Download in-depth Special Reports on a wide range of topics.",
     "Failed to create the 'Special Reports' window."},
    {7, "Web Liner", 569, 568, 0, "",
     "Find exciting supplementary features and publications to use for fun and learning, and "
     "helpful pointers for parents and teachers.",
     ""},
}};

} // namespace

const std::array<PlusSection, kPlusSectionCount>& PlusSections()
{
    return kSections;
}

const PlusSection* PlusSectionById(int id)
{
    const auto it = std::find_if(kSections.begin(), kSections.end(),
                                 [id](const PlusSection& s) { return s.id == id; });
    return it == kSections.end() ? nullptr : &*it;
}

const PlusSection* PlusSectionByPage(int pageId)
{
    // Page id 0 marks a section without a page. Without this test a search for 0 would find the
    // Web Liner row and present it as a page's section.
    if (pageId == 0)
        return nullptr;
    const auto it = std::find_if(kSections.begin(), kSections.end(),
                                 [pageId](const PlusSection& s) { return s.pageId == pageId; });
    return it == kSections.end() ? nullptr : &*it;
}

QString PlusDescriptionText(const char* description)
{
    QString text = QString::fromLatin1(description);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

} // namespace qm
