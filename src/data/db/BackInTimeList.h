#pragma once

// The Back in Time page's topic list, [Duv Erazuzi List], rebuilt from the Duv Erazuzi items of
// [Flag File]: each title up to its first " (" is a topic, listed once.

#include <QString>

class CXDatabase;

namespace qm {

enum class BackInTimeRebuild {
    Rebuilt,    ///< the list holds the topics
    NoArticles, ///< no items: the list is empty and the reader was told
    Failed,     ///< a database error (reported); the old list stays
};

/// The topic of a title: its part before the first " (", else the whole title.
QString BackInTimeTopic(const QString& title);

/// Rebuilds the list in one transaction, each topic a bound value. Messages go through the
/// database's reporter.
BackInTimeRebuild RebuildOurCenturyList(CXDatabase* database);

} // namespace qm
