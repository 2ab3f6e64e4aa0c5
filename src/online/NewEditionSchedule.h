#pragma once

// When the new-edition reminder is due, from the setting "Next Prompt" of the product section:
// empty (never scheduled), "YYYY/MM/DD" (the next reminder) or "OFF" (never again).

#include <QDate>
#include <QString>
#include <optional>

namespace qm {

struct NewEditionDecision {
    enum class Kind {
        Scheduled, ///< first run: `write` holds the first date; nothing is shown
        Off,       ///< "OFF", or a value that is no date: nothing is shown
        NotDue,    ///< the stored date lies ahead
        Due,       ///< show the reminder
    };
    Kind kind = Kind::NotDue;
    std::optional<QString> write; ///< the value to store, when one is
};

/// What to do on `today` with the stored "Next Prompt" value.
NewEditionDecision DecideNewEditionReminder(const QString& nextPrompt, const QDate& today);

/// The value stored after the reminder was shown: 30 days on, or "OFF".
QString NextPromptAfterReminder(bool showAgain, const QDate& today);

/// A date as "Next Prompt" stores it: "%04d/%02d/%02d".
QString FormatNextPrompt(const QDate& date);

} // namespace qm
