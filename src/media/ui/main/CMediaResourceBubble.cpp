// The bubble view of the Browse Media window: made for the item shown, opened from its media
// folder and placed under the title to the window's right and bottom edges.

#include "media/CGrfDocument.h"
#include "media/ui/CPhotoWin.h"
#include "media/ui/main/CMediaResourceMainWin.h"
#include "platform/PathResolver.h"

#include <QFontMetrics>

using namespace qm;
using namespace qm::media;

bool CMediaResourceMainWin::OpenBubbleView()
{
    if (!document_)
        return false;
    auto bubble = std::make_unique<CPhotoWin>();
    const std::optional<QString> folder = document_->GetMediaDirectory(true);
    if (!folder)
        return false;
    const QString name = document_->GetMediaFileName();
    const QString path = resolvePathNoCase(*folder, name).value_or(*folder + name);
    // Out of sight until the layout gives it its place.
    if (!bubble->Create(this, path, QRect(-100, -100, 10, 10))) {
        qWarning("bubble view not opened: %s", qPrintable(bubble->ErrorText()));
        return false;
    }
    bubble_ = std::move(bubble);
    bubble_->Redraw();
    placeViewer();
    return true;
}

QRect CMediaResourceMainWin::bubbleRect() const
{
    // Under the title, measured word-wrapped between slot 5 and the right margin.
    const ScreenValues& v = screenValues(screenClass_);
    const int left = buttonSlot(screenClass_, 5).x();
    const int right = width() - 10;
    int titleHeight = v.band;
    if (titleSize_ > 0 && !title_.isEmpty()) {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(titleSize_ / 10.0);
        titleHeight =
            QFontMetrics(font)
                .boundingRect(QRect(left, 0, right - left, 1000), Qt::TextWordWrap, title_)
                .height();
    }
    const int top = v.button + v.gap + titleHeight + 4;
    return QRect(QPoint(left, top), QPoint(right - 1, height() - 10 - 1));
}
