/*
 * Lays out and paints the notice relative to the dialog's client area and ends it with kOk or
 * kCancel from its two buttons. The list is painted straight from notices_, beginning at first_,
 * and the scroll bar only feeds ScrollTo. SetNotices has to come before InitDialog, which decides
 * there whether a bar is needed and what its range is. suppress_ holds the state of the check box
 * for the caller.
 */
#include "online/ui/CUpdateNoticeDlg.h"

#include "online/ui/PlusFonts.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QRect kListArea(QPoint(23, 52), QPoint(187, 141));

} // namespace

CUpdateNoticeDlg::CUpdateNoticeDlg()
    : CGenericTabWinDialog(QStringLiteral("Update Notice:"))
{
}

CUpdateNoticeDlg::~CUpdateNoticeDlg() = default;

QRect CUpdateNoticeDlg::listArea() const
{
    return kListArea.translated(clientRect().topLeft());
}

bool CUpdateNoticeDlg::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    // Centred on the owner, the way the notice always opens.
    QWidget* over = owner();
    // Without an owner the centre is taken as (400, 300), which puts the top left corner at (290,
    // 154).
    const QPoint centre = over ? over->mapToGlobal(over->rect().center()) : QPoint(400, 300);
    setGeometry(QRect(centre - QPoint(kWidth / 2, 146), QSize(kWidth, kHeight)));
    const QPoint origin = clientRect().topLeft();
    // The controls are made and connected only once, even if InitDialog runs again. A second
    // connection on the check box would flip suppress_ twice for each click and so leave it
    // unchanged.
    if (!update_) {
        update_ = new QPushButton(QStringLiteral("Update Now"), this);
        cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
        check_ = new QCheckBox(this);
        connect(update_, &QPushButton::clicked, this, [this] { EndDialog(kOk); });
        connect(cancel_, &QPushButton::clicked, this, [this] { EndDialog(kCancel); });
        connect(check_, &QCheckBox::clicked, this, [this] {
            suppress_ = !suppress_;
            check_->setChecked(suppress_);
        });
        setDefaultButton(update_);
    }
    update_->setGeometry(QRect(origin + QPoint(15, 225), QSize(107, 24)));
    cancel_->setGeometry(QRect(origin + QPoint(126, 225), QSize(65, 24)));
    check_->setGeometry(QRect(origin + QPoint(28, 197), QSize(13, 12)));
    check_->setChecked(suppress_);
    if (notices_.size() > kRows && !scroll_) {
        scroll_ = new QScrollBar(Qt::Vertical, this);
        const QRect area = listArea();
        scroll_->setGeometry(area.right() - 15, area.top(), 16, area.height());
        // The value is the index of the top row, so eight notices give the range 0 to 2, and at 2
        // the last six are shown.
        scroll_->setRange(0, static_cast<int>(notices_.size()) - kRows);
        scroll_->setPageStep(kRows);
        scroll_->setSingleStep(1);
        connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { ScrollTo(value); });
    }
    return true;
}

void CUpdateNoticeDlg::ScrollTo(int first)
{
    const int last = std::max(0, static_cast<int>(notices_.size()) - kRows);
    first = std::clamp(first, 0, last);
    if (first == first_)
        return;
    // Stored before the bar is set: setValue emits valueChanged, which calls ScrollTo again, and
    // that call returns at once because first_ already matches.
    first_ = first;
    if (scroll_)
        scroll_->setValue(first_);
    update(listArea());
}

void CUpdateNoticeDlg::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    QPainter painter(this);
    const QPoint origin = clientRect().topLeft();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // An outline drawn with a pen reaches one pixel beyond the rectangle's right and bottom, so 6
    // and -7 leave the same margin on all sides.
    painter.drawRect(clientRect().adjusted(6, 6, -7, -7));
    painter.drawText(QRect(origin + QPoint(22, 10), origin + QPoint(180, 46)), Qt::TextWordWrap,
                     QStringLiteral("The following updates are available:"));
    painter.drawText(QRect(origin + QPoint(22, 156), origin + QPoint(189, 189)), Qt::TextWordWrap,
                     QStringLiteral("Would you like to update Quillmark now?"));
    const QRect area = listArea();
    // The list area is 90 high, which gives six rows of 15.
    const int rowHeight = area.height() / kRows;
    for (int row = 0; row < kRows && first_ + row < notices_.size(); ++row)
        painter.drawText(
            QRect(area.left(), area.top() + row * rowHeight, area.width() - 16, rowHeight),
            Qt::AlignLeft | Qt::AlignVCenter, notices_[first_ + row]);
    QFont small = qm::PlusFont(QStringLiteral("Arial"), 9, qm::FontUnit::Points);
    small.setPointSizeF(8.5);
    painter.setFont(small);
    painter.drawText(QRect(origin + QPoint(46, 192), origin + QPoint(181, 219)), Qt::TextWordWrap,
                     QStringLiteral("Do not show me this again for 30 days."));
}
