/*
 * Both overloads end in the QString one, so a text is counted once, whether a sink or the Qt log
 * takes it.
 */
#include "search/SearchMessages.h"

#include "platform/Cp1252.h"

#include <QtGlobal>

namespace qm {

namespace {
SearchMessageSink* g_sink = nullptr;
int g_count = 0;
} // namespace

SearchMessageSink* setSearchMessageSink(SearchMessageSink* sink)
{
    SearchMessageSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

void searchMessage(const QString& text)
{
    // Counted before show() runs, so the count includes this text while the sink shows it.
    ++g_count;
    if (g_sink)
        g_sink->show(text);
    else
        qWarning("%s", qPrintable(text));
}

void searchMessage(std::string_view cp1252Text)
{
    searchMessage(fromCp1252(cp1252Text));
}

int searchMessageCount()
{
    return g_count;
}

} // namespace qm
