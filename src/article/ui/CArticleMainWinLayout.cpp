// The article window's geometry by screen class, the fitting of the title into its band, and
// the fixed tables it draws from (category pictures, the monthly feature's file code).

#include "article/ui/CArticleMainWin.h"
#include "data/rin/Rin.h"
#include "platform/RectEdges.h"
#include "ui/CGenericTabWin.h"

#include <QDate>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>

namespace {

using qm::edges;

constexpr int kTitleStartHeight = 32;
constexpr int kTitleMaxTextHeight = 34;
constexpr int kTitleMinHeight = 15;
constexpr int kTitleStep = 4;

} // namespace

CArticleMainWin::Layout CArticleMainWin::ComputeLayout(int screenClass, QSize size, int stripWidth,
                                                       int toolbarRight)
{
    const int w = size.width();
    const int h = size.height();
    Layout l;
    l.client = QRect(QPoint(0, 0), size);
    // On the two smaller classes the text pane reaches the window's right edge, so its scroll
    // bar stands at the edge on any window wider than the class's design width.
    switch (screenClass) {
    case 1:
        l.text = edges(255, 66, w, h);
        l.filmStrip = edges(160, 38, 160 + stripWidth, h);
        l.outlineButton = edges(255, 42, 403, 61);
        l.relatedButton = edges(404, 42, 598, 61);
        l.onlineButton = edges(599, 42, 790, 61);
        l.leftColumn = edges(10, 10, 245, h - 10);
        l.leftTop = edges(10, 10, 245, 218);
        l.leftBottom = edges(10, 228, 245, h - 10);
        l.titleLeft = 255;
        break;
    case 2: {
        const int right = w <= 1025 ? std::min(w, 1014) : std::min(w, toolbarRight - 10);
        l.text = edges(320, 70, right, h);
        l.filmStrip = edges(225, 42, 225 + stripWidth, h);
        l.outlineButton = edges(320, 42, 500, 65);
        l.relatedButton = edges(512, 42, 761, 65);
        l.onlineButton = edges(764, 42, 1014, 65);
        l.leftColumn = edges(10, 10, 302, h - 10);
        l.leftTop = edges(10, 10, 302, 327);
        l.leftBottom = edges(10, 337, 302, h - 10);
        l.titleLeft = 320;
        break;
    }
    default:
        // Class 0, and any other class: the left column ends 10 pixels before the text pane.
        l.text = edges(257, 62, w, h);
        l.filmStrip = edges(162, 36, 162 + stripWidth, h);
        l.outlineButton = edges(257, 42, 357, 57);
        l.relatedButton = edges(362, 42, 494, 57);
        l.onlineButton = edges(498, 42, 630, 57);
        l.leftColumn = edges(10, 10, l.text.left() - 10, h - 10);
        l.leftTop = edges(10, 10, l.text.left() - 10, 212);
        l.leftBottom = edges(10, 222, l.text.left() - 10, h - 10);
        l.titleLeft = 257;
        break;
    }
    return l;
}

CArticleMainWin::TitleFit
CArticleMainWin::FitTitle(const QString& title, const QRect& band,
                          const std::function<QSize(int pixelHeight, int width)>& measure)
{
    TitleFit fit;
    int height = kTitleStartHeight;
    if (title.contains(QLatin1Char(' '))) {
        QSize text = measure(height, band.width());
        while (text.height() > kTitleMaxTextHeight && height >= kTitleMinHeight) {
            height -= kTitleStep;
            text = measure(height, band.width());
        }
        fit.rect = band;
        if (band.top() + text.height() < band.bottom() + 1)
            fit.rect.setTop(band.bottom() + 1 - text.height());
    } else {
        while (measure(height, 0).width() > band.width() && height >= kTitleMinHeight)
            height -= kTitleStep;
        fit.rect = band;
    }
    fit.pixelHeight = height;
    return fit;
}

QFont CArticleMainWin::TitleFont(int pixelHeight)
{
    // The title's height is the face's whole cell, ascent and descent, as a font height is
    // meant here; Qt's pixel size is the em, about an eighth smaller, so a one-line title set
    // at the em would reach below the band and lose its descenders.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setWeight(QFont::DemiBold);
    static const double emPerCell = [&font] {
        QFont reference(font);
        reference.setPixelSize(1000);
        const QFontMetricsF metrics(reference);
        return 1000.0 / (metrics.ascent() + metrics.descent());
    }();
    font.setPixelSize(std::max(1, int(pixelHeight * emPerCell)));
    return font;
}

bool CArticleMainWin::leftColumnCovers(const QRect& band) const
{
    const auto covers = [this, &band](const QWidget* w) {
        return w && w->parentWidget() == this && w->isVisible() && w->geometry().intersects(band);
    };
    return std::any_of(panes_.begin(), panes_.end(), covers) ||
           std::any_of(tabs_.begin(), tabs_.end(),
                       [&](const QPointer<QWidget>& t) { return covers(t); });
}

bool CArticleMainWin::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::ParentChange:
        if (!categoryRect_.isEmpty())
            update(categoryRect_);
        break;
    default:
        break;
    }
    return CQMMainWin::eventFilter(watched, event);
}

QString CArticleMainWin::MonthlyFeatureCode(const QDate& date)
{
    return QString::fromStdString(qm::monthlyFeatureCode(date.year(), date.month()));
}

int CArticleMainWin::CategoryBitmap(std::uint32_t category)
{
    switch (category) {
    case 0:
        return 0; // no article, or one without a subject: no band
    case 1:
        return 224;
    case 2:
        return 221;
    case 4:
        return 225;
    case 8:
        return 226;
    case 32:
        return 231;
    case 64:
        return 232;
    case 128:
        return 233;
    default:
        return 228;
    }
}
