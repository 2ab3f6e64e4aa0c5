/*
 * Keeps one line of text and paints it in black on white under a thin top line. A status message
 * and a direct SetText both end in the same stored string and a repaint request. The stored text
 * stays whole; shortening is worked out afresh in each paint, so a wider window shows more of it
 * again.
 */
#include "ui/CStatusWin.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"

#include <QPainter>

namespace {

constexpr int kStatusHeight = 16;
constexpr int kMarginX = 5;
constexpr int kMarginY = 2;

QFont statusFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // The small system face: its whole height fits the 12 pixels inside the margins.
    font.setPixelSize(11);
    return font;
}

} // namespace

CStatusWin::CStatusWin(QWidget* parent)
    : QWidget(parent)
{
}

CStatusWin::~CStatusWin() = default;

bool CStatusWin::Create(QWidget* parent)
{
    hide();
    setParent(parent);
    setObjectName(QStringLiteral("Status Window"));
    auto* app = qm::appServices();
    // Without application services, or while they report no width, 640 pixels stand in.
    const int width = app && app->GetScreenWidth() > 0 ? app->GetScreenWidth() : 640;
    setGeometry(0, 0, width, kStatusHeight);
    return true;
}

void CStatusWin::SetText(const QString& text)
{
    text_ = text;
    update();
}

QString CStatusWin::ElideText(const QString& text, int clientWidth,
                              const std::function<int(const QString&)>& measure)
{
    QString shown = text;
    qsizetype kept = text.size();
    int width = measure(shown);
    // With a limit of 90 (window 100) and 10 pixels for each character, twelve characters measure
    // 120; the loop stops at six kept plus the dots, which is 90. Empty or one-character text is
    // never shortened, however narrow the window.
    while (width > clientWidth - 2 * kMarginX && kept >= 2) {
        --kept;
        shown = text.left(kept) + QStringLiteral("...");
        width = measure(shown);
    }
    return shown;
}

bool CStatusWin::event(QEvent* e)
{
    if (e->type() == qm::MessageEvent::eventType()) {
        auto& message = static_cast<qm::MessageEvent&>(*e);
        if (message.id() == qm::QMM_SETSTATUSTEXT) {
            auto text = message.take<QString>();
            SetText(text ? *text : QString());
            message.setResult(0);
            return true;
        }
    }
    return QWidget::event(e);
}

void CStatusWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setFont(statusFont());
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString shown =
        ElideText(text_, width(), [&](const QString& s) { return metrics.horizontalAdvance(s); });
    const QRect textRect(kMarginX, kMarginY, width() - 2 * kMarginX, height() - 2 * kMarginY);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    // Drawn after the white fill, which would otherwise cover it.
    painter.drawLine(0, 0, width() - 1, 0);
}
