#pragma once

// Fakes for the list tests: a measurer of fixed widths that counts its calls, and a list data
// provider over strings in memory that counts the rows it is asked for.

#include "data/listdata/BaseListData.h"
#include "ui/ListText.h"

#include <QStringList>
#include <vector>

namespace qmtest {

/// Every character `charWidth` pixels wide, every line `lineHeight` high, whatever the font.
class FixedMeasurer : public qm::ListTextMeasurer {
public:
    explicit FixedMeasurer(int charWidth = 6, int lineHeight = 10)
        : charWidth_(charWidth)
        , lineHeight_(lineHeight)
    {
    }
    int textWidth(const qm::ListFont& font, const QString& text) override
    {
        ++widthCalls;
        fonts.push_back(font);
        return charWidth_ * int(text.size());
    }
    int lineHeight(const qm::ListFont&) override { return lineHeight_; }

    int widthCalls = 0;
    std::vector<qm::ListFont> fonts;

private:
    int charWidth_;
    int lineHeight_;
};

/// Rows from a list of texts (row n is texts[n - 1]); values and icons optional.
class StringListData : public CBaseListData {
public:
    explicit StringListData(QStringList texts = {})
        : texts(std::move(texts))
    {
    }
    int GetCount() override { return count >= 0 ? count : int(texts.size()); }
    bool GetItemInfo(ListItemInfo& item) override
    {
        ++infoCalls;
        if (item.row < 1 || item.row > GetCount() || item.row == failingRow)
            return false;
        item.text = textOf(item.row);
        item.textLength = int(item.text.size());
        item.value = item.row <= int(values.size()) ? values[std::size_t(item.row - 1)] : 0;
        item.image = item.row <= int(images.size()) ? images[std::size_t(item.row - 1)] : 0;
        return true;
    }
    std::uint32_t GetItemData(int row) override
    {
        return row >= 1 && row <= int(values.size()) ? values[std::size_t(row - 1)] : 0;
    }
    int EnsureRowLoaded(int row) override { return row >= 0 && row <= GetCount() ? row : 0; }
    int FindByText(const QString&) override { return 1; }

    QString textOf(int row) const
    {
        return row <= int(texts.size()) ? texts[row - 1] : QStringLiteral("Row %1").arg(row);
    }

    QStringList texts;
    std::vector<std::uint32_t> values;
    std::vector<int> images;
    int count = -1;      ///< when set, rows beyond the texts are "Row n"
    int failingRow = -1; ///< a row that cannot be read
    int infoCalls = 0;
};

} // namespace qmtest
