#pragma once

// Fakes for the Options tests: prompts that answer as scripted and application services that
// record the order of the keys written.

#include "shell/options/COptionsDlg.h"
#include "support/AppServicesStub.h"

#include <QStringList>

namespace optionstest {

/// Answers questions as scripted and records what the reader was told.
class ScriptedPrompts : public qm::OptionsDialogPrompts {
public:
    void Warn(const QString& text) override { warnings << text; }
    bool AskOkCancel(const QString& text) override
    {
        questions << text;
        return answer;
    }
    QString ChooseFolder(QWidget* owner, const QString& title, const QString&) override
    {
        chooserOwner = owner;
        chooserTitles << title;
        return chosen;
    }
    QString ChooseProgram(QWidget*, const QString&) override { return chosen; }

    QStringList warnings;
    QStringList questions;
    bool answer = false;
    QString chosen;            ///< what the choosers answer
    QStringList chooserTitles; ///< one per chooser opened
    QWidget* chooserOwner = nullptr;
};

/// Records the order of the keys written.
class RecordingServices : public qmtest::AppServicesStub {
public:
    bool WriteProfileValue(QStringView section, QStringView key,
                           std::optional<QString> value) override
    {
        written << key.toString();
        return AppServicesStub::WriteProfileValue(section, key, std::move(value));
    }
    bool WriteUnchosenProfileValues(QStringView section, const ProfileChanges& changes) override
    {
        for (const auto& change : changes)
            written << change.first;
        return AppServicesStub::WriteUnchosenProfileValues(section, changes);
    }
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return programDir; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    QStringList written;
    QWidget* frame = nullptr;
    QString programDir = QStringLiteral("/opt/quillmark/");
};

} // namespace optionstest
