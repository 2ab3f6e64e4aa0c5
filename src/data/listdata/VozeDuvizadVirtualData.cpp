/*
 * Shows the database titles of a chosen category and content through the paging of the base class.
 * A choice is turned into two forms: a readable filter text, kept to tell whether anything
 * changed, and a condition with bound parameters, which the set runs. Both must express the same
 * choice, or a change could go unnoticed and leave old rows on show. After each opening the first
 * page is loaded.
 */
#include "data/listdata/VozeDuvizadVirtualData.h"

#include "data/db/VozeDuvizadSets.h"

#include <array>

namespace {

constexpr int kAllMedia = 11;

const char* const kMediaCodes = "('Animt','Map','PicSnd','Pict','Simul','Video','VirRel')";

const QString kTable = QStringLiteral("[Voze Duvizad Data]");

/// The content condition after "[Content] " for the values 1 to 12, as the filter text shows it.
QString contentCondition(int content)
{
    // This choice stands for a list of codes, so it needs IN where the others compare with a
    // single code.
    if (content == kAllMedia)
        return QStringLiteral("IN ") + QLatin1String(kMediaCodes);
    return QStringLiteral("= '%1'").arg(VozeDuvizadContentCode(content));
}

// Values outside 0 to `last` become 0, which means no restriction: category 9 with a last value of
// 8 lists every category.
int clampChoice(int value, int last)
{
    return value >= 0 && value <= last ? value : 0;
}

} // namespace

CVozeDuvizadVirtualData::CVozeDuvizadVirtualData(CXDatabase* database)
{
    if (!database)
        return;
    set_ = std::make_unique<CVozeDuvizadRecSet>(database);
    set_->SetSQL(kTable);
    // The base class gets a plain pointer; set_ keeps the ownership.
    SetRecordset(set_.get());
}

CVozeDuvizadVirtualData::~CVozeDuvizadVirtualData() = default;

bool CVozeDuvizadVirtualData::OpenEmpty()
{
    if (!set_)
        return false;
    // FilterText never yields this text, since its result always names the show column. The next
    // SetFilter therefore sees a change and opens the set again.
    filterText_ = QStringLiteral("[content] = 'aaa'");
    set_->ClearParams();
    set_->SetFilter(filterText_);
    set_->OpenSet();
    LoadPage(1);
    return true;
}

QString CVozeDuvizadVirtualData::FilterText(int category, int content, char showSelector)
{
    QString filter;
    if (category > 0)
        filter = QStringLiteral("[Category] = '%1'").arg(VozeDuvizadCategoryCode(category));
    if (content > 0) {
        if (!filter.isEmpty())
            filter += QStringLiteral(" AND ");
        filter += QStringLiteral("[Content] %1").arg(contentCondition(content));
    }
    if (!filter.isEmpty())
        filter += QStringLiteral(" AND ");
    // This condition is always present, so the filter is never empty, even for category 0 and
    // content 0.
    filter += QStringLiteral(" [Show In VozeDuvizad] = '%1'").arg(QLatin1Char(showSelector));
    return filter;
}

int CVozeDuvizadVirtualData::SetFilter(int category, int content)
{
    if (!set_)
        return 0;
    category = clampChoice(category, 8);
    content = clampChoice(content, 12);
    set_->m_CategoryValue = category;
    set_->m_ContentValue = content;
    const QString text = FilterText(category, content, set_->m_ShowSelector);
    // The text alone is not enough: a set that was closed must be opened again for the same
    // choice.
    if (text == filterText_ && set_->IsOpen())
        return set_->GetCachedCount();
    filterText_ = text;

    // The same conditions with the codes as parameters.
    QStringList conditions;
    // Parameters of the previous choice must go, as the new statement may not name them.
    set_->ClearParams();
    if (category > 0) {
        conditions << QStringLiteral("[Category] = :CategoryParam");
        set_->SetParam(QStringLiteral("CategoryParam"), VozeDuvizadCategoryCode(category));
    }
    // Tested before the general case, which would also accept this value and look for a single
    // code.
    if (content == kAllMedia) {
        conditions << QStringLiteral("[Content] IN ") + QLatin1String(kMediaCodes);
    } else if (content > 0) {
        conditions << QStringLiteral("[Content] = :ContentParam");
        set_->SetParam(QStringLiteral("ContentParam"), VozeDuvizadContentCode(content));
    }
    conditions << QStringLiteral("[Show In VozeDuvizad] = :ShowParam");
    set_->SetParam(QStringLiteral("ShowParam"), QString(QLatin1Char(set_->m_ShowSelector)));
    set_->SetFilter(conditions.join(QStringLiteral(" AND ")));

    set_->Close();
    set_->OpenSet(kTable);
    LoadPage(1);
    return set_->GetCachedCount();
}
