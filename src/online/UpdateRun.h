#pragma once

// One run of Update Now: the update list is fetched and read, what the download folder lacks
// is downloaded, flag-increment files are imported, the month's feature article is fetched
// when the folder lacks it, the Back in Time list is rebuilt after an import, "Last Update" is
// stamped, the interested windows are told what changed and superseded files go. The run asks
// everything outside itself of its host, so that it runs alike in the program, in qmtool and
// in tests.
//
// A month is reached only with its database rows: a run that leaves an offered flag-increment
// file unimported (a failed download or import, Stop) takes back the months in brief it
// fetched, so the What's Online window does not say the reader is updated through them; the
// next run fetches them again.

#include "online/StopWindow.h"
#include "online/UpdateList.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace qm {

/// The progress record of the downloads and imports of one run.
class UpdateProgress : public DownloadProgressSource {
public:
    virtual void NextFile() = 0;
    virtual void AddBytes(qint64 bytes) = 0;
};

class UpdateRunHost {
public:
    virtual ~UpdateRunHost() = default;

    /// The stop window the whole run shows; made once at the start.
    virtual StopWindow& Stop() = 0;
    /// Fetches the update list into the download folder; false after a failure (already told).
    virtual bool RequestUpdateList() = 0;
    /// Fetches `name` into the download folder; false after a failure, a refusal or Stop.
    virtual bool DownloadFile(const QString& name, const QString& description,
                              const UpdateProgress& progress) = 0;
    /// A new progress record for `files` files of `totalBytes` bytes in all.
    virtual std::unique_ptr<UpdateProgress> MakeProgress(int files, qint64 totalBytes) = 0;
    /// The last flag-increment file the database imported, empty when none.
    virtual QString LastFlagIncrement() = 0;
    /// Imports the flag-increment file at `path`; false when the import failed or stopped.
    virtual bool ImportFlagIncrement(const QString& path, UpdateProgress& progress) = 0;
    /// Rebuilds the Back in Time list from the imported rows.
    virtual void RebuildBackInTime() = 0;
    /// Whether the file passes its checksum.
    virtual bool VerifyChecksum(const QString& path) = 0;
    /// A message with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    /// "Continue with Update process?": true for OK.
    virtual bool AskContinue() = 0;
    /// The update notice over `lines`: true for Update Now. `suppress` starts true and comes
    /// back as the reader left its check box.
    virtual bool ConfirmUpdates(const QStringList& lines, bool& suppress) = 0;
    /// Seconds since 1970.
    virtual qint64 Now() = 0;
    /// The settings file.
    virtual QString Setting(QStringView section, QStringView key, const QString& def) = 0;
    virtual void WriteSetting(QStringView section, QStringView key, const QString& value) = 0;
    /// "Download complete." for the frame's status line (said only when every file came).
    virtual void SetFrameStatus(const QString& text) = 0;

    enum Change { FlagFile = 1, ArticleUpdates = 2, MonthsInBrief = 4 };
    /// Tells the pages and the other windows what the run changed (a mix of Change); called
    /// once at the end of every run, before the clean-up.
    virtual void Notify(int changes) = 0;
};

struct UpdateRunResult {
    bool listRead = false;  ///< the update list came and passed its checks
    bool completed = false; ///< the run got through its downloads ("Last Update" written)
    int changes = 0;        ///< what was told to the windows
    QStringList downloaded; ///< in request order
    QStringList failed;     ///< not fetched (failed, damaged or refused): the next run tries again
    QStringList imported;
    QStringList withdrawn; ///< months in brief taken back: their increments did not come
    QStringList deleted;
};

class UpdateRun {
public:
    UpdateRun(UpdateRunHost& host, QString downloadFolder);

    /// With `confirm` (Update Now asked from the start menu's reminder) the reader sees the
    /// months on offer first and may cancel; nothing on offer ends the run silently.
    UpdateRunResult Run(bool confirm);

private:
    void RunSteps(bool confirm);
    void ReadList();
    void DropPresent(QStringList& names, std::vector<qint64>& sizes, bool verify);
    bool Confirm();
    /// Fetches the files of one list in turn; `fetched`, when given, collects those that came.
    void DownloadGroup(const QStringList& names, const std::vector<qint64>& sizes,
                       QString (*describe)(const QString&), int change,
                       QStringList* fetched = nullptr);
    void FetchAndImportFlagIncrements(const std::vector<FlagIncrementFile>& files);
    /// The month's feature article ("yb" code of this month + ".rcv") when the download
    /// folder holds no file of its code, else empty.
    QString MissingMonthlyFeature() const;
    void FetchMonthlyFeature(const QString& name);
    void WithdrawUnreachedMonths();
    void CleanUp();
    void CheckStop();
    QString PathOf(const QString& name) const;

    UpdateRunHost& host_;
    QString folder_;
    UpdateList list_;
    std::unique_ptr<UpdateProgress> progress_;
    UpdateRunResult result_;
    QStringList monthFiles_;      ///< the months in brief and their pictures this run fetched
    bool incrementsOwed_ = false; ///< an offered flag-increment file is not imported yet
    bool killFiles_ = true;
};

} // namespace qm
