/*
 * Answers a list's questions from an open recordset through a window of row texts. A request for a
 * row goes through moveToRow, which loads the page if needed and puts the recordset on the row, so
 * that value and content are read from the same row as the text. List rows count from 1 and
 * recordset positions from 0, hence the shifts by one.
 */
#include "data/listdata/QMDBVirtualData.h"

#include "data/db/QMRecordset.h"

#include <algorithm>
#include <array>

namespace {

struct ContentKind {
    const char* code;
    std::uint32_t kind;
    int icon;
};

constexpr std::array<ContentKind, 8> kContentKinds = {{
    {"Artcl", 0x100, 0},
    {"Pict", 0x800, 4032},
    {"Map", 0x4000, 143},
    {"PicSnd", 0x1000, 187},
    {"Animt", 0x200, 4030},
    {"Video", 0x400, 4031},
    {"VirRel", 0x100000, 4035},
    {"Simul", 0x2000, 4033},
}};

// No content code maps to this kind, so ContentToKind never gives it; only KindToIconId knows it.
constexpr std::uint32_t kQtvrKind = 0x8000;
constexpr int kQtvrIcon = 4035;

} // namespace

std::uint32_t CQMDBVirtualData::ContentToKind(const QString& content)
{
    for (const ContentKind& k : kContentKinds)
        if (content.compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0)
            return k.kind;
    return 0;
}

int CQMDBVirtualData::KindToIconId(std::uint32_t kind)
{
    if (kind == kQtvrKind)
        return kQtvrIcon;
    for (const ContentKind& k : kContentKinds)
        if (kind != 0 && k.kind == kind)
            return k.icon;
    return 0;
}

int CQMDBVirtualData::GetCount()
{
    return set_ ? set_->GetCachedCount() : 0;
}

int CQMDBVirtualData::LoadPage(int firstRow)
{
    texts_.clear();
    first_ = std::max(firstRow, 1);
    if (!set_ || !set_->IsOpen())
        return 0;
    set_->SetAbsolutePosition(first_ - 1);
    while (texts_.size() < kPageSize && !set_->IsEOF()) {
        texts_ << set_->GetKeyText();
        set_->MoveNext();
    }
    // Reading the texts moved the recordset past the page; this puts it back on the page's first
    // row.
    set_->SetAbsolutePosition(first_ - 1);
    return int(texts_.size());
}

int CQMDBVirtualData::EnsureRowLoaded(int row)
{
    const int count = GetCount();
    if (row < 0 || row > count)
        return 0;
    if (row >= first_ && row < first_ + texts_.size())
        return row;
    int start = row;
    // With 250 rows, row 200 is beyond 150, so the page starts at 151 and 151 is returned, not
    // 200. With 40 rows the start would be -59 and is raised to 1.
    if (row > count - kPageSize)
        start = count - (kPageSize - 1);
    start = std::max(start, 1);
    LoadPage(start);
    return start;
}

int CQMDBVirtualData::moveToRow(int row)
{
    // Rows count from 1: row 0 loads the first page but is no row of its own.
    if (row < 1 || EnsureRowLoaded(row) == 0 || texts_.isEmpty())
        return 0;
    // The page can hold fewer rows than the cached count promises; a row beyond it becomes the
    // page's last, which keeps the index into texts_ valid.
    row = std::clamp(row, first_, first_ + int(texts_.size()) - 1);
    set_->SetAbsolutePosition(row - 1);
    return row;
}

bool CQMDBVirtualData::GetItemInfo(ListItemInfo& item)
{
    const int row = moveToRow(item.row);
    if (row == 0)
        return false;
    item.text = texts_[row - first_];
    item.textLength = int(item.text.size());
    item.value = std::uint32_t(set_->GetRowValue());
    item.children = 0;
    item.image = KindToIconId(ContentToKind(set_->GetContentText()));
    return true;
}

std::uint32_t CQMDBVirtualData::GetItemData(int row)
{
    return moveToRow(row) == 0 ? 0 : std::uint32_t(set_->GetRowValue());
}

int CQMDBVirtualData::FindByText(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    if (end == 0) {
        LoadPage(1);
        return 1;
    }
    return set_ ? set_->FindPrefix(text.left(end)) : 0;
}
