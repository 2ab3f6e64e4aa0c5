/*
 * Judges what the reader typed in the Options dialog and answers a value fit to keep, or a
 * refusal. The folder and program checks speak to the reader through the prompts, while
 * CheckPageCount only answers nothing and leaves the telling to its caller. Nothing is remembered
 * between calls; the one lasting effect is a folder made on disk.
 */
#include "shell/options/OptionsChecks.h"

#include <QDir>
#include <QFileInfo>

namespace qm::options {

namespace {

// Characters a folder may not contain; the colon is allowed once (after a drive-like prefix).
constexpr QStringView kForbidden = u"\\*?\"<>|";
constexpr int kMaxPageDigits = 5;
constexpr int kMaxPages = 65535;

} // namespace

const QString kPathEmpty = QStringLiteral("Path cannot be empty.");
const QString kInvalidPath =
    QStringLiteral("Invalid path name. The following characters may not be used in a path name:\n"
                   "    ' \\ ', ' : ',  ' ? ',  ' \" ',  ' < ',  ' > ',  ' | ',  ");
const QString kAskCreate = QStringLiteral("This path does not exist. Would you like to create it?");
const QString kCannotCreate = QStringLiteral("Unable to create new path.");
const QString kFileNotFound = QStringLiteral("Unable to find this file.");

bool IsValidPathName(const QString& folder)
{
    for (QChar c : folder) {
        if (kForbidden.contains(c))
            return false;
    }
    // The second search starts just past the first colon: "C:/a" passes, "C:/a:b" does not.
    const qsizetype colon = folder.indexOf(u':');
    return colon < 0 || folder.indexOf(u':', colon + 1) < 0;
}

bool FolderExists(const QString& folder)
{
    return QFileInfo(folder).isDir();
}

std::optional<QString> ValidateFolder(const QString& folder, OptionsPrompts& prompts)
{
    if (folder.isEmpty()) {
        prompts.Warn(kPathEmpty);
        return std::nullopt;
    }
    QString checked = folder;
    // Added before the checks, so that "/notes" is tested, created and answered as "/notes/".
    if (!checked.endsWith(kSeparator))
        checked += kSeparator;
    if (!IsValidPathName(checked)) {
        prompts.Warn(kInvalidPath);
        return std::nullopt;
    }
    if (!FolderExists(checked)) {
        // Cancel ends here without a further warning, as the reader has just declined.
        if (!prompts.AskOkCancel(kAskCreate))
            return std::nullopt;
        // One level only, as the reader asked for this folder and no other.
        if (!QDir().mkdir(checked)) {
            prompts.Warn(kCannotCreate);
            return std::nullopt;
        }
    }
    return checked;
}

bool ValidateProgram(const QString& path, OptionsPrompts& prompts)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        return true;
    prompts.Warn(kFileNotFound);
    return false;
}

std::optional<QString> CheckPageCount(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxPageDigits)
        return std::nullopt;
    for (QChar c : text) {
        // Compared with the plain digits, since QChar::isDigit would also take those of other
        // scripts.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // Five digits reach at most 99999, so toInt cannot overflow: "70000" becomes "65535", while
    // "007" keeps its zeros.
    if (text.toInt() > kMaxPages)
        return QString::number(kMaxPages);
    return text;
}

} // namespace qm::options
