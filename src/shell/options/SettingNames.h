#pragma once

// What the reader calls each setting the program writes for them, so that a change the
// settings file could not take is named as the reader made it: the Options dialog's labels
// for its keys, plain words for the others (the window's place, the font size, the recent
// articles). The program's own bookkeeping ("NormalExit", the installation's number) has no
// name: losing it loses nothing the reader did.

#include "platform/SaveFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace qm {

struct SettingKey {
    QString section;
    QString key;
};

/// The reader's name of `key` in `section`; empty for the program's bookkeeping; a key the
/// table does not know is named by itself.
QString settingName(QStringView section, QStringView key);

/// "These settings were not saved:" and the names of `keys`, each once, in order; empty when
/// none of them has a name.
QString notSavedMessage(const std::vector<SettingKey>& keys);

/// The reader's settings changes that the settings file did not take: told once when the first
/// of a run of failed writes is lost, and all those still lost at the exit, with the cause.
class LostSettings {
public:
    /// A run of failed writes of the settings file `file` began, for `failure`.
    void FailureBegan(const QString& file, const FileFailure& failure);
    /// After a write of the `written` keys of `section`, of which `changed` change their value.
    /// Saved, every written key leaves the list; not saved, the changed keys join it when the
    /// reader chose them (`chosen`). Answers what to tell the reader now: at the first write of
    /// a run of failures that loses a named change of the reader's, the cause and what it lost;
    /// else nothing.
    QString Written(QStringView section, const QStringList& written, const QStringList& changed,
                    bool saved, bool chosen);
    /// What the exit tells: the cause and every change still lost; empty when none is.
    QString AtExit() const;

private:
    QString Message(const QString& notSaved) const;

    std::vector<SettingKey> lost_;
    QString file_;
    QString cause_;
    bool told_ = false; ///< the run of failures has been told
};

} // namespace qm
