#include "ProfileFile.h"

#include "Cp1252.h"
#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <string_view>

namespace qm {
namespace {

/// The section name of a "[name]" line, or nothing for other lines.
std::optional<QStringView> sectionOf(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

/// The key of a "key=value" line, or nothing for other lines (comments start with ';').
std::optional<QStringView> keyOf(QStringView line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    const QStringView key = line.left(equals).trimmed();
    if (key.startsWith(QLatin1Char(';')))
        return std::nullopt;
    return key;
}

QString valueOf(QStringView line)
{
    QStringView value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value.toString();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file is Windows-1252 text while every character has a byte there, so files written
// before and the programs that read them see no change. A value that needs more (a folder
// named in another script) makes the whole file UTF-8 after a byte-order mark. A file without
// the mark is read as UTF-8 when it is valid UTF-8 and holds a byte above 127 (a file edited by
// hand in a UTF-8 editor); Windows-1252 text of ordinary words is never valid UTF-8. A file is
// written as Windows-1252 only when those bytes read back as the same text; otherwise (text
// opening with "ï»¿", or whose bytes would pass for UTF-8) it is written with the mark.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::optional<QString> validUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decodeSettings(const QByteArray& bytes)
{
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    if (text.starts_with(kUtf8Mark))
        return QString::fromUtf8(bytes.constData() + kUtf8Mark.size(),
                                 bytes.size() - qsizetype(kUtf8Mark.size()));
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        if (auto utf8 = validUtf8(bytes))
            return *utf8;
    }
    return fromCp1252(text);
}

QByteArray encodeSettings(const QStringList& lines, const QString& newline)
{
    QString text;
    for (const QString& line : lines)
        text += line + newline;
    if (fitsCp1252(text)) {
        const std::string bytes = toCp1252(text);
        QByteArray cp1252(bytes.data(), qsizetype(bytes.size()));
        if (decodeSettings(cp1252) == text)
            return cp1252;
    }
    return QByteArray(kUtf8Mark.data(), qsizetype(kUtf8Mark.size())) + text.toUtf8();
}

} // namespace

ProfileFile::ProfileFile(QString path)
    : path_(std::move(path))
{
}

void ProfileFile::reloadIfChanged() const
{
    const QFileInfo info(path_);
    const bool exists = info.exists();
    const qint64 size = exists ? info.size() : -1;
    const QDateTime modified = exists ? info.lastModified() : QDateTime();
    if (loaded_ && size == loadedSize_ && modified == loadedModified_)
        return;

    lines_.clear();
    loaded_ = true;
    loadedSize_ = size;
    loadedModified_ = modified;

    QFile file(path_);
    if (!exists || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const QString text = decodeSettings(bytes);
    newline_ = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    lines_ = text.split(QLatin1Char('\n'));
    for (QString& line : lines_) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A final newline leaves an empty last element that is not a line of its own.
    if (!lines_.isEmpty() && lines_.back().isEmpty())
        lines_.removeLast();
}

ProfileFile::Position ProfileFile::find(QStringView section, QStringView key) const
{
    return find(lines_, section, key);
}

ProfileFile::Position ProfileFile::find(const QStringList& lines, QStringView section,
                                        QStringView key)
{
    Position pos;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines[i]);
        if (pos.sectionLine < 0) {
            if (name && sameName(*name, section)) {
                pos.sectionLine = i;
                pos.insertAt = i + 1;
            }
            continue;
        }
        if (name)
            break; // the next section ends the first matching one
        const auto lineKey = keyOf(lines[i]);
        if (lineKey && sameName(*lineKey, key)) {
            pos.keyLine = i;
            return pos;
        }
        if (!lines[i].trimmed().isEmpty())
            pos.insertAt = i + 1;
    }
    return pos;
}

QString ProfileFile::getString(QStringView section, QStringView key, const QString& def) const
{
    reloadIfChanged();
    const Position pos = find(section, key);
    return pos.keyLine < 0 ? def : valueOf(lines_[pos.keyLine]);
}

int ProfileFile::getInt(QStringView section, QStringView key, int def) const
{
    reloadIfChanged();
    const Position pos = find(section, key);
    if (pos.keyLine < 0)
        return def;
    const QString value = valueOf(lines_[pos.keyLine]);
    qsizetype end = 0;
    if (end < value.size() && (value[0] == QLatin1Char('-') || value[0] == QLatin1Char('+')))
        ++end;
    while (end < value.size() && value[end].isDigit())
        ++end;
    bool ok = false;
    const int result = value.left(end).toInt(&ok);
    // A value that is present but not a number reads as 0, as the profile functions read it.
    return ok ? result : 0;
}

bool ProfileFile::writeString(QStringView section, QStringView key, std::optional<QString> value)
{
    return writeStrings(section, {{key.toString(), std::move(value)}});
}

void ProfileFile::apply(QStringList& lines, QStringView section, QStringView key,
                        const std::optional<QString>& value)
{
    const Position pos = find(lines, section, key);
    if (pos.keyLine >= 0) {
        if (value) {
            // Keep the key as the user spelled it.
            const QString& old = lines[pos.keyLine];
            lines[pos.keyLine] =
                old.left(old.indexOf(QLatin1Char('='))) + QLatin1Char('=') + *value;
        } else {
            lines.removeAt(pos.keyLine);
        }
    } else if (!value) {
        // nothing to delete
    } else if (pos.sectionLine >= 0) {
        lines.insert(pos.insertAt, key.toString() + QLatin1Char('=') + *value);
    } else {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section.toString() + QLatin1Char(']'));
        lines.append(key.toString() + QLatin1Char('=') + *value);
    }
}

bool ProfileFile::writeStrings(QStringView section, const std::vector<Change>& changes)
{
    reloadIfChanged();
    QStringList lines = lines_;
    for (const auto& [key, value] : changes)
        apply(lines, section, key, value);
    if (lines == lines_)
        return true; // nothing changed: the file is not rewritten

    const QFileInfo info(path_);
    errno = 0;
    if (!QDir().mkpath(info.absolutePath())) {
        reportFailure({QFileDevice::OpenError, errno != 0 ? errno : ENOENT});
        return false;
    }
    if (const auto failure = saveWhole(path_, encodeSettings(lines, newline_))) {
        reportFailure(*failure);
        return false;
    }
    failing_ = false;

    lines_ = std::move(lines);
    const QFileInfo written(path_);
    loadedSize_ = written.size();
    loadedModified_ = written.lastModified();
    return true;
}

void ProfileFile::reportFailure(const FileFailure& failure)
{
    // A run of failed writes is told once; a write that succeeds ends the run.
    if (failing_)
        return;
    failing_ = true;
    if (onWriteFailure_)
        onWriteFailure_(failure);
}

bool ProfileFile::writeInt(QStringView section, QStringView key, int value)
{
    return writeString(section, key, QString::number(value));
}

QString settingsPathForProgram(const QString& programFile)
{
    const QFileInfo program(programFile);
    return settingsPathForProgram(
        programFile, QFileInfo(program.absolutePath()).isWritable(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/quillmark"));
}

QString settingsPathForProgram(const QString& programFile, bool programFolderWritable,
                               const QString& userConfigFolder)
{
    const QFileInfo program(programFile);
    QString name = program.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && name.size() - dot - 1 == 3)
        name = name.left(dot + 1) + QStringLiteral("ini");
    else
        name += QStringLiteral(".ini");

    const QString besideProgram = program.absoluteDir().filePath(name);
    if (programFolderWritable)
        return besideProgram;

    const QString inConfig = userConfigFolder + QLatin1Char('/') + name;
    if (!QFileInfo::exists(inConfig) && QFileInfo::exists(besideProgram)) {
        // Copied whole or not at all: a cut copy would be read as the settings.
        QFile source(besideProgram);
        if (QDir().mkpath(userConfigFolder) && source.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = source.readAll();
            if (source.error() == QFileDevice::NoError)
                saveWhole(inConfig, bytes);
        }
    }
    return inConfig;
}

} // namespace qm
