#include "atlas/places/AtlasLocationList.h"

#include "atlas/PlaceNames.h"
#include "data/reference/HitList.h"
#include "platform/Cp1252.h"
#include "platform/PathResolver.h"

#include <QDir>

namespace qm::atlas {

namespace {

constexpr int kKindLimit = 255;
constexpr int kStartLimit = 131071;
constexpr int kCountLimit = 127;

QByteArray withoutLineEnd(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

QString textOf(const QByteArray& bytes, int limit)
{
    const QByteArray cut = bytes.left(limit);
    return fromCp1252(std::string_view(cut.constData(), std::size_t(cut.size())));
}

/// The fields of a line: a run of "|" separates two, and the last of `fields` runs to the
/// end of the line, "|" and all ("AC|DC" stays one name).
QList<QByteArray> splitFields(const QByteArray& line, int fields)
{
    QList<QByteArray> parts;
    qsizetype pos = 0;
    while (pos < line.size()) {
        if (line[pos] == '|') {
            ++pos;
            continue;
        }
        if (parts.size() == fields - 1) {
            parts.push_back(line.mid(pos));
            break;
        }
        const qsizetype bar = line.indexOf('|', pos);
        const qsizetype end = bar < 0 ? line.size() : bar;
        parts.push_back(line.mid(pos, end - pos));
        pos = end;
    }
    return parts;
}

bool inRange(long long value, int limit)
{
    return value >= 0 && value <= limit;
}

} // namespace

long long atoiOf(const QByteArray& field)
{
    qsizetype i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    long long value = 0;
    // Past eighteen digits the value is far outside every range the lists use.
    for (int digits = 0; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits)
        if (digits < 18)
            value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

AtlasLocation parseLocationLine(const QByteArray& line, int fields)
{
    const QList<QByteArray> parts =
        splitFields(withoutLineEnd(line.left(kLocationLineLimit)), fields);
    AtlasLocation out;
    if (parts.isEmpty())
        return out;
    // The name is the last field whatever the count, so a short line still shows something.
    out.name =
        textOf(parts.size() >= fields ? parts[fields - 1] : parts.back(), kLocationNameLimit);
    if (parts.size() < fields)
        return out;
    const long long rin = atoiOf(parts[1]);
    out.mapRin = rin > 0 && rin <= 0xFFFFFFFFLL ? std::uint32_t(rin) : 0;
    const long long kind = atoiOf(parts[3]);
    const long long start = atoiOf(parts[4]);
    const long long count = atoiOf(parts[5]);
    out.marked =
        inRange(kind, kKindLimit) && inRange(start, kStartLimit) && inRange(count, kCountLimit);
    if (out.marked) {
        out.kind = int(kind);
        out.start = int(start);
        out.count = int(count);
    }
    if (fields == kDistanceLocationFields) {
        out.latitude = textOf(parts[6], kCoordinateLimit);
        out.longitude = textOf(parts[7], kCoordinateLimit);
    }
    return out;
}

} // namespace qm::atlas

std::uint32_t AtlasLocation::packedHit() const
{
    if (!marked)
        return 0;
    return CHitLocation(std::uint32_t(kind), std::uint32_t(start), std::uint32_t(count))
        .GetPacked();
}

CAtlasLocationData::CAtlasLocationData(bool threeStrings, int fields)
    : CQMVirtualData(threeStrings)
    , fields_(fields)
{
}

bool CAtlasLocationData::openFiles(const QString& folder, const QString& dataName,
                                   const QString& indexName, QString& failedPath)
{
    const auto inFolder = [&folder](const QString& name) {
        return qm::resolvePathNoCase(folder, name).value_or(QDir(folder).filePath(name));
    };
    failedPath = inFolder(dataName);
    if (!OpenDataFile(failedPath))
        return false;
    failedPath = inFolder(indexName);
    // An index that had to be rebuilt but could not be written still serves from memory;
    // only a folder whose index cannot even be read or built counts as a failure.
    OpenIndexFile(failedPath);
    failedPath.clear();
    return true;
}

qint64 CAtlasLocationData::ReadNextRecord(VirtualRecord& record)
{
    if (!FilesOpen())
        return -1;
    const qint64 at = DataPosition();
    // Read the whole line so that a long one is cut, never left to continue as a record.
    const QByteArray line = ReadDataLine();
    if (line.isEmpty() || !ParseLine(line, record))
        return -1;
    return at;
}

bool CAtlasLocationData::ParseLine(const QByteArray& line, VirtualRecord& record)
{
    last_ = qm::atlas::parseLocationLine(line, fields_);
    record.value = last_.mapRin;
    record.numbers = {last_.marked ? last_.kind : -1, last_.start, last_.count};
    record.text = last_.name;
    if (ThreeStrings()) {
        record.second = last_.latitude;
        record.third = last_.longitude;
    }
    return true;
}

qint64 CAtlasLocationData::SeekTo(qint64 position)
{
    return SeekPastLine(position);
}

QString CAtlasLocationData::CompareKey(const QString& text) const
{
    return qm::atlas::placeNameKey(text);
}

std::optional<AtlasLocation> CAtlasLocationData::RecordOfRow(int row)
{
    VirtualRecord record;
    // A row without a map RIN is still a row: its record, not the value, tells.
    if (row < 1 || row > GetCount())
        return std::nullopt;
    GetRowRecord(row, record);
    if (record.row != row)
        return std::nullopt;
    AtlasLocation out;
    out.mapRin = record.value;
    out.marked = record.numbers[0] >= 0;
    if (out.marked) {
        out.kind = record.numbers[0];
        out.start = record.numbers[1];
        out.count = record.numbers[2];
    }
    out.name = record.text;
    out.latitude = record.second;
    out.longitude = record.third;
    return out;
}

CAtlasVirtualList::CAtlasVirtualList(const QString& folder)
    : CAtlasLocationData(false, qm::atlas::kMapLocationFields)
{
    QString failed;
    if (!openFiles(folder, QStringLiteral("map_loc.dat"), QStringLiteral("map_loc.ndx"), failed))
        setOpenError(QStringLiteral("Unable to prepare Atlas' data."));
}

CAtlasDistCalcVirtualList::CAtlasDistCalcVirtualList(const QString& folder, bool threeStrings)
    : CAtlasLocationData(threeStrings, qm::atlas::kDistanceLocationFields)
{
    QString failed;
    if (!openFiles(folder, QStringLiteral("distcalc.dat"), QStringLiteral("distcalc.ndx"), failed))
        setOpenError(QStringLiteral("Unable to open %1").arg(QDir::toNativeSeparators(failed)));
}
