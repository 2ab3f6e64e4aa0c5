#pragma once

// What the reader calls each setting the program writes for them, so that a change the
// settings file could not take is named as the reader made it: the Options dialog's labels
// for its keys, plain words for the others (the window's place, the font size, the recent
// articles). The program's own bookkeeping ("NormalExit", the installation's number) has no
// name: losing it loses nothing the reader did.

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

/// The settings changes of a run that the settings file did not take, for the exit to name.
class LostSettings {
public:
    /// After a write of the `changed` keys of `section`: saved, they leave the list; not
    /// saved, they join it.
    void Written(QStringView section, const QStringList& changed, bool saved);
    const std::vector<SettingKey>& Lost() const { return lost_; }

private:
    std::vector<SettingKey> lost_;
};

} // namespace qm
