#pragma once

// What the search sub-commands share: engine messages on standard error, and the data folder
// of a disc given on the command line.

#include "platform/PathResolver.h"
#include "search/SearchMessages.h"

#include <QString>

#include <cstdio>

namespace qmtool {

/// Shows the search engines' messages on standard error.
class StderrSearchMessages : public qm::SearchMessageSink {
public:
    void show(const QString& text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text.trimmed()));
    }
};

/// A disc's files lie in its data folder, "info_dat" below the disc root; a folder without
/// one is taken as the data folder itself.
inline QString discDataFolder(const QString& disc)
{
    return qm::resolvePathNoCase(disc, QStringLiteral("info_dat")).value_or(disc);
}

} // namespace qmtool
