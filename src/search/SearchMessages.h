#pragma once

// Where the search engines report their failures. The program installs a sink that shows each
// text in a message box (SearchMessageBox); tests install one that records the texts. Without
// an installed sink the texts go to the Qt warning log.

#include <QString>

namespace qm {

class SearchMessageSink {
public:
    virtual ~SearchMessageSink() = default;
    /// Shows `text` and returns when the user has seen it.
    virtual void show(const QString& text) = 0;
};

/// Installs `sink` (not owned; null restores the default) and returns the previous one.
SearchMessageSink* setSearchMessageSink(SearchMessageSink* sink);

/// Reports `text` through the installed sink.
void searchMessage(const QString& text);

/// Reports Windows-1252 text through the installed sink.
void searchMessage(std::string_view cp1252Text);

/// How many texts have been reported so far: a caller that compares the count before and
/// after a search knows whether the reader was told something during it.
int searchMessageCount();

} // namespace qm
