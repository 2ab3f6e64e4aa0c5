#pragma once

// The What's Online window's sections: the six buttons of its introduction screen, the pages
// five of them open, the history titles of those pages and the sentence beside each button.

#include <QString>
#include <array>

namespace qm {

struct PlusSection {
    int id;            ///< command id and child id of the button
    const char* label; ///< the button's text
    unsigned normalFace;
    unsigned hoverFace; ///< also the pressed face
    int pageId;         ///< 0: the section opens no page (Web Liner)
    const char* historyTitle;
    const char* description; ///< "&&" shows as one "&"
    const char* failureText; ///< shown when its page cannot be made
};

inline constexpr int kPlusUpdateNowId = 1;
inline constexpr int kPlusWebLinerId = 7;
inline constexpr int kPlusSectionCount = 6;

/// The sections in button order (ids 2 to 7).
const std::array<PlusSection, kPlusSectionCount>& PlusSections();
/// The section of command `id`, or null.
const PlusSection* PlusSectionById(int id);
/// The section that opens page `pageId`, or null.
const PlusSection* PlusSectionByPage(int pageId);

/// A description as drawn: "&&" becomes "&" (a lone "&" would underline the next letter, which
/// these texts never use).
QString PlusDescriptionText(const char* description);

} // namespace qm
