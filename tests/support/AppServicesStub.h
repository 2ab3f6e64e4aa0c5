#pragma once

// Application services for window tests: settings in a real settings file, no shared engines,
// no sounds, context help as a flag. A test's fake derives from it and overrides what its
// windows need (data folders, the frame, screen class).

#include "platform/ProfileFile.h"
#include "ui/AppServices.h"

#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <utility>

namespace qmtest {

class AppServicesStub : public qm::AppServices {
public:
    /// Settings in `settingsPath`, or in "quillmark.ini" of `dir`.
    explicit AppServicesStub(const QString& settingsPath = {})
        : profile(settingsPath.isEmpty() ? dir.filePath(QStringLiteral("quillmark.ini"))
                                         : settingsPath)
    {
    }

    QString GetProfileValue(QStringView s, QStringView k, const QString& d) const override
    {
        return profile.getString(s, k, d);
    }
    bool WriteProfileValue(QStringView s, QStringView k, std::optional<QString> v) override
    {
        return profile.writeString(s, k, std::move(v));
    }
    int GetProfileInt(QStringView s, QStringView k, int d) const override
    {
        return profile.getInt(s, k, d);
    }
    bool WriteProfileInt(QStringView s, QStringView k, int v) override
    {
        return profile.writeInt(s, k, v);
    }
    bool WriteProfileValues(QStringView s, const ProfileChanges& changes) override
    {
        return profile.writeStrings(s, changes);
    }
    bool WriteUnchosenProfileValues(QStringView s, const ProfileChanges& changes) override
    {
        const QString missing(QChar(0));
        for (const auto& [key, value] : changes) {
            if (profile.getString(s, key, missing) != value.value_or(missing))
                unchosen << s.toString() + u'/' + key;
        }
        return profile.writeStrings(s, changes);
    }
    CSearchEngineSet* GetSearchEngine() const override { return nullptr; }
    CThumbnailFactory* GetThumbnailFactory() const override { return nullptr; }
    CReferenceFactory* GetReferenceFactory() const override { return nullptr; }
    CDictionarySearchEngine* GetDictionaryEngine() const override { return nullptr; }
    CStickyRecordSet* GetStickyNotes() const override { return nullptr; }
    CQMDatabase* GetDatabase() const override { return nullptr; }
    CCloud* GetCloud() const override { return nullptr; }
    bool PlaySound(int, bool) override { return false; }
    int StopSound(int) override { return 0; }
    bool IsContextHelpEnabled() const override { return helpEnabled; }
    void EnableContextHelp() override { helpEnabled = true; }
    void DisableContextHelp() override { helpEnabled = false; }

    QTemporaryDir dir; ///< a private folder, removed with the object; made before `profile`
    mutable qm::ProfileFile profile;
    /// "section/key" of each value changed by a write of values the reader did not choose
    QStringList unchosen;
    bool helpEnabled = true;
};

} // namespace qmtest
