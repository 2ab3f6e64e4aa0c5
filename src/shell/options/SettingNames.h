#pragma once

// What the reader calls each setting the program writes for them, so that a change the
// settings file could not take is named as the reader made it: the Options dialog's labels
// for its keys, plain words for the others (the window's place, the font size, the recent
// articles). The program's own bookkeeping ("NormalExit", the installation's number) has no
// name: losing it loses nothing the reader did.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qm {

class ProfileFile;

/// The reader's name of `key` in `section`; empty for the program's bookkeeping; a key the
/// table does not know is named by itself.
QString settingName(QStringView section, QStringView key);

/// The names of the changes `file` holds unsaved, each once, in the order they were made.
QStringList unsavedSettingNames(const ProfileFile& file);

/// Tries once more to save what `file` holds unsaved. Answers the message that says why the
/// settings could not be saved and names the changes lost, or nothing when none is.
QString unsavedSettingsMessage(ProfileFile& file);

} // namespace qm
