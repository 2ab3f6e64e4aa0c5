#pragma once

// Makes references from what windows know of an item: a RIN (with a title and a category), or
// an internal link text written by the article and table windows:
//
//   "qm://%.6u"      the article of that six-digit file code
//   "qm://%.6u(%d)"  a place in the article; the reference carries one position hit
//   "qm://%.6u(T)"   the article's tables
//   "qm://%.6u(T%d)" one table of the article (position 199 + n for n below 230)
//
// Refused input throws qm::NotSupportedError; a file code or RIN that fits no RIN type throws
// CRinException.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CReference;

class CReferenceFactory {
public:
    /// The reader's message for an online item that is neither an article nor a media file.
    static constexpr const char* kUnexpectedOnlineType =
        "Error: Reference to online resource with unexpected type.";

    /// An online item gives a COnlineReference over its downloaded file, a timeline item a
    /// plain reference of the timeline kind, anything else a reference filled from the RIN link
    /// table (`category` is then not used: the table supplies it).
    std::unique_ptr<CReference> CreateReference(std::uint32_t rin, std::string title,
                                                std::uint32_t category) const;
    /// The reference of an internal link; the whole link is kept as its link text.
    std::unique_ptr<CReference> CreateReferenceFromLink(std::string_view link) const;
};
