#pragma once

// The update list "online.upd" that the online site answers with: which article updates,
// month-in-brief texts and pictures, "Spotlight On" files and flag-increment files it offers,
// with their sizes. And the rules the update run applies to it: the count checks, the shape of
// every listed name, the flag-increment files still to fetch, the descriptions of the
// downloads and the clean-up of superseded files.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qm {

/// The largest size (or file number) the list is read with: a longer number counts as this, so
/// that the sizes of a list summed cannot overflow.
inline constexpr qint64 kLargestListedNumber = 0xFFFFFFFFLL;

struct UpdateList {
    QString fl; ///< the newest flag-increment file offered, or empty
    std::vector<qint64> flsz;
    QStringList up;
    std::vector<qint64> upsz;
    QStringList mb;
    std::vector<qint64> mbsz;
    QStringList mbgif;
    std::vector<qint64> mbgifsz;
    QStringList so;
    std::vector<qint64> sosz;
};

/// Reads the list line by line: comments (";") are skipped, the "Checksum" line ends it.
class UpdateListParser {
public:
    /// Takes one line; false once the list has ended (this line was its "Checksum" line).
    bool Feed(const QString& line);
    const UpdateList& list() const { return list_; }

private:
    UpdateList list_;
    bool ended_ = false;
};

/// The lines of the list file's bytes (Latin-1), ended by CR, LF or CR LF.
QStringList UpdateListLines(const QByteArray& bytes);

/// The whole list of `lines`.
UpdateList ParseUpdateList(const QStringList& lines);

/// The first failing check of the list, as the message the reader sees, or nothing when the
/// list can be used: the counts of names and sizes, then the shape of every name.
std::optional<QString> CheckUpdateList(const UpdateList& list);

/// Whether `name` has the shape of its key: "up" or "mb" + six digits with a month of 1 to 12
/// + "." + three characters; "flg" + five digits + ".inc"; the "so" shape; a bare file name for
/// month-in-brief pictures.
bool IsUpdateName(const QString& key, const QString& name);

struct FlagIncrementFile {
    QString name;
    qint64 size = 0;
};

/// The flag-increment files after `lastImported` up to the list's FL, each with its size (the
/// sizes run newest first). Nothing when FL is empty or not newer; the FLSZ message when the
/// list has too few sizes.
struct FlagIncrementPlan {
    std::vector<FlagIncrementFile> files;
    QString error;
};
FlagIncrementPlan PlanFlagIncrements(const QString& lastImported, const UpdateList& list);

/// "January" to "December"; "Month NN" for a number outside 1 to 12.
QString UpdateMonthName(int month);
/// "March 2003 Update", "March 2003 Month In Brief", "March 2003 Spotlight On Quillmark".
QString ArticleUpdateDescription(const QString& name);
QString MonthInBriefDescription(const QString& name);
QString SpotlightDescription(const QString& name);
/// The distinct "YYYYMM" of the names in ascending order, as "January 2003" lines.
QStringList UpdateNoticeLines(const QStringList& upNames, const QStringList& mbNames);

/// The files of `names` (a folder's listing) that newer versions supersede, for the patterns
/// "mb*.*", "up*.*" and "yb???9??.*" in turn; in the last, version "rcv" counts as "000".
QStringList SupersededFiles(const QStringList& names);

} // namespace qm
