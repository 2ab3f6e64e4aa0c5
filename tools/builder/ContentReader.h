#pragma once

// Reads the plain text form of the sample encyclopedia (content/README.md describes it) into
// the structures of Content.h.

#include "builder/Content.h"

#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm::content {

/// A fault in a content file: the message starts with "file:line: ". Several faults make one
/// error with a line each.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit ContentError(const std::vector<std::string>& faults);

    /// The faults one by one (the message alone when it was made of one).
    const std::vector<std::string>& faults() const { return faults_; }

private:
    std::vector<std::string> faults_{what()};
};

/// The subfolder of a content folder that holds the online site's content: `readFolder`
/// leaves it out; it is read on its own.
inline constexpr const char* kSiteFolder = "site";

class ContentReader {
public:
    /// Parses the blocks of one file (UTF-8 text) into `into`. Throws ContentError.
    static void parse(std::string_view utf8, const std::string& fileName, Encyclopedia& into);

    /// Reads every ".txt" file below `folder` (but not in its kSiteFolder), in name order, and
    /// checks the result as `check` does. Throws ContentError with every problem found: the
    /// first fault of each file that cannot be read whole, else every problem of the check.
    static Encyclopedia readFolder(const QString& folder);

    /// Cross-checks a whole encyclopedia: links, related articles, media, hot spots, table
    /// footnotes and the limits of an article record. One message per problem.
    static std::vector<std::string> check(const Encyclopedia& book);

    /// Parses inline markup (styles and links) of one paragraph or cell, in Windows-1252.
    /// Throws std::invalid_argument with the reason.
    static RichText parseRichText(std::string_view markup);
};

} // namespace qm::content
