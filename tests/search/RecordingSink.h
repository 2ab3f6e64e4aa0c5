/*
 * Swaps itself in as the message sink on construction and restores the previous one on
 * destruction, so nested recorders must end in reverse order.
 */
#pragma once

#include "search/SearchMessages.h"

#include <QStringList>

// Records the search messages while it lives.
class RecordingSink : public qm::SearchMessageSink {
public:
    RecordingSink()
        : previous_(qm::setSearchMessageSink(this))
    {
    }
    ~RecordingSink() override { qm::setSearchMessageSink(previous_); }
    void show(const QString& text) override { messages.append(text); }

    QStringList messages;

private:
    qm::SearchMessageSink* previous_;
};
