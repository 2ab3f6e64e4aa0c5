/*
 * Measures, places and paints a tip as a top-level window that is shown without being activated.
 * Create must come first: it records the owner and raises the shared size, which Reposition then
 * applies. Tips already placed take up a larger shared size at their next Reposition. The owner is
 * held as a guarded pointer, so Reposition does nothing once the owner is gone.
 */
#include "ui/CTipWin.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

struct TipShared {
    int count = 0;
    int width = 0;
    int height = 0;
};

TipShared& shared()
{
    static TipShared value;
    return value;
}

QFont tipFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    return font;
}

// Palette index 42 of the application palette.
const QColor kTipBackground(255, 255, 2);

} // namespace

CTipWin::CTipWin(const QString& tipText)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    , text_(tipText)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("Tip Window"));
}

CTipWin::~CTipWin()
{
    // Only tips that passed Create were counted, so only they are taken off; the shared size stays
    // as it is.
    if (counted_)
        --shared().count;
}

bool CTipWin::Create(QWidget* owner)
{
    if (!owner)
        return false;
    owner_ = owner;
    const QFontMetrics metrics(tipFont());
    const int width = metrics.horizontalAdvance(text_) + 4;
    const int lineHeight = metrics.height() + metrics.leading();
    const int height = std::max(metrics.boundingRect(text_).height(), lineHeight) + 4;
    auto& s = shared();
    s.width = std::max(s.width, width);
    s.height = std::max(s.height, height);

    // A first place beside the owner; Reposition() puts it in its real place before showing.
    const QRect client = owner->rect();
    const int right = client.x() + client.width();
    const QPoint topLeft(right - 3, client.y() + (client.height() - s.height) / 2);
    const QPoint global = owner->mapToGlobal(topLeft);
    setGeometry(global.x(), global.y(), s.width, std::max(0, client.y() + 16 + 4 - topLeft.y()));
    hide();
    // A second Create on the same tip must not count it twice.
    if (!counted_) {
        counted_ = true;
        ++s.count;
    }
    return true;
}

void CTipWin::Reposition()
{
    if (!owner_)
        return;
    const auto& s = shared();
    const QRect r(owner_->mapToGlobal(QPoint(0, 0)), owner_->size());
    // x + width gives the edge just past the last pixel, one more than QRect::right(); an owner at
    // 100, 38 wide, gives 138 and a tip at 134.
    const int ownerRight = r.x() + r.width();
    const int left = ownerRight - 4;
    const int top = r.y() + (r.height() - height()) / 2;
    setGeometry(left, top, s.width + 4, s.height);
    update();
}

QSize CTipWin::SharedSize()
{
    return {shared().width, shared().height};
}

int CTipWin::Count()
{
    return shared().count;
}

void CTipWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kTipBackground);
    if (text_.isEmpty())
        return;
    painter.setFont(tipFont());
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(3, 3, -3, -3), Qt::AlignVCenter | Qt::TextSingleLine, text_);
}
