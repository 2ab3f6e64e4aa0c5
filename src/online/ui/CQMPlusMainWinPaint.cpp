// The What's Online window's introduction screen: where its buttons go and how it is drawn.

#include "online/PlusLayout.h"
#include "online/PlusSections.h"
#include "online/ui/CQMPlusMainWin.h"
#include "online/ui/CQMPlusPageWnd.h"
#include "online/ui/OnlineButtons.h"
#include "online/ui/PlusFonts.h"
#include "ui/CDib.h"
#include "ui/CRollOverButton.h"
#include "ui/UiKit.h"

#include <QPainter>
#include <QResizeEvent>
#include <new>

using namespace qm;

namespace {

// Places the introduction screen's buttons and paints the title, pictures and texts around them. A
// resize runs LayOut, which adds up the same heights from the top down that PaintIntroduction
// walks through when painting, so a change to the title, picture or introduction spacing has to be
// made in both. Painting also reads back what LayOut left behind: the place of the Update Now
// button and screenClass_.
constexpr unsigned kTitlePicture = 8060;
constexpr unsigned kCornerPicture = 578;
constexpr int kBackgroundIndex = 30;
const QColor kTitleBand(165, 166, 148);
constexpr int kTop = 7;
// This table and the next are indexed by screenClass_, which LayOut clamps to 0 to 2, so both need
// three entries.
constexpr int kUpdateNowTops[] = {21, 22, 24};
constexpr int kUpdatedThroughBaselines[] = {31, 32, 33};
constexpr int kSectionButtonRight = 213;
// The space above the second to sixth section button.
constexpr int kSectionGaps[] = {48, 38, 29, 42, 39};

const QString kIntroduction =
    QStringLiteral("Connect to Quillmark's Updating Service to download articles and features "
                   "that keep your encyclopedia current.");

QFont titleFont()
{
    return PlusFont(QStringLiteral("Times New Roman"), 27, FontUnit::Points);
}

QFont introductionFont()
{
    return PlusFont(QStringLiteral("Arial"), 11, FontUnit::Points, true);
}

QFont descriptionFont()
{
    return PlusFont(QStringLiteral("Arial"), 13, FontUnit::Pixels);
}

QFont updatedThroughFont()
{
    return PlusFont(QStringLiteral("Arial"), 12, FontUnit::Points);
}

/// The part of a font's cell above its letters' em square (accents), as the classic metrics
/// count it.
int internalLeading(const QFont& font)
{
    const QFontMetrics metrics(font);
    // An ascent of 33 and a descent of 8 with a 36 pixel font give 5; a cell smaller than the em
    // square gives 0, not a negative shift.
    return std::max(0, metrics.ascent() + metrics.descent() - QFontInfo(font).pixelSize());
}

/// The height of `text` wrapped into the width of `area`, lines spaced with the font's leading.
int wrappedHeight(const QFont& font, const QRect& area, const QString& text)
{
    return QFontMetrics(font).boundingRect(area, Qt::TextWordWrap, text).height();
}

QRect introductionRect(int top, int right)
{
    // A QRect made from two points includes both, hence right - 1; the bottom of 10000 leaves the
    // height open for wrapping.
    return QRect(QPoint(CQMPlusMainWin::kLeftMargin, top), QPoint(right - 1, 10000));
}

} // namespace

int CQMPlusMainWin::UpdateNowLeft() const
{
    // Without the button, the place comes from the formula LayOut uses, fed with the nominal
    // button size.
    return updateNow_ ? updateNow_->x() : qm::UpdateNowLeft(width(), CUpdateNowButton::kSize);
}

void CQMPlusMainWin::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void CQMPlusMainWin::LayOut()
{
    // Done before the early return below, so that a page on show fills the window even when there
    // is no Update Now button.
    if (currentPage_)
        currentPage_->setGeometry(rect());
    if (!updateNow_)
        return;
    screenClass_ = std::clamp(uiKit().screenClass(), 0, 2);
    const int top = kUpdateNowTops[screenClass_];
    const std::optional<CDib> picture = CDib::TryLoad(kTitlePicture);
    const int pictureHeight = picture ? picture->GetHeight() : 0;
    const int left = qm::UpdateNowLeft(width(), updateNow_->width());
    updateNow_->move(left, top);

    const QFont title = titleFont();
    int y = kTop + QFontMetrics(title).ascent() - internalLeading(title) + 3;
    y += pictureHeight + 6;
    // The width limit of left - 5 has to match the one in PaintIntroduction, or the text could
    // wrap into another number of lines there and the buttons would no longer line up with it.
    y += wrappedHeight(introductionFont(), introductionRect(y, left - 5), kIntroduction) + 3;
    // The gaps run from one button's top to the next one's: with the first at 200, the second goes
    // to 248 and the third to 286. Five gaps allow for at most six buttons.
    for (std::size_t i = 0; i < sectionButtons_.size(); ++i) {
        CRollOverButton* button = sectionButtons_[i];
        if (i > 0)
            y += kSectionGaps[i - 1];
        button->move(kSectionButtonRight - button->width(), y);
    }
}

void CQMPlusMainWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Qt does not support exceptions passing through its event loop, so they have to end in this
    // handler.
    try {
        PaintBackground(painter);
        PaintIntroduction(painter);
    } catch (const std::bad_alloc&) {
        // Nothing more is drawn; the next paint tries again.
    } catch (...) {
    }
}

void CQMPlusMainWin::PaintBackground(QPainter& painter)
{
    painter.fillRect(rect(), uiKit().paletteColor(kBackgroundIndex));
    const std::optional<CDib> corner = CDib::TryLoad(kCornerPicture);
    if (!corner)
        return;
    const CRollOverButton* articles = sectionButton(2);
    // The corner picture sits at the bottom right, but in a small window it is pushed right and
    // down past the buttons and cut off by the window's edge. With a picture 200 wide and a button
    // ending at 212, a width of 640 gives x = 440, and a width of 400 gives 213.
    const int x =
        std::max(width() - corner->GetWidth(), articles ? articles->geometry().right() + 1 : 0);
    const int y = std::max(height() - corner->GetHeight(),
                           updateNow_ ? updateNow_->geometry().bottom() + 1 : 0);
    corner->Draw(painter, x, y);
}

void CQMPlusMainWin::PaintIntroduction(QPainter& painter)
{
    const QFont title = titleFont();
    const QFontMetrics titleMetrics(title);
    int y = kTop;
    painter.setFont(title);
    painter.setPen(Qt::black);
    const int titleTop = y - internalLeading(title) - titleMetrics.leading();
    const QString heading = QStringLiteral("What's Online");
    painter.drawText(QPoint(kLeftMargin, titleTop + titleMetrics.ascent()), heading);
    // With ascent 33, internal leading 5 and leading 1, the baseline is at 7 - 5 - 1 + 33 = 34 and
    // the picture starts at 7 + 28 + 3 = 38.
    y += titleMetrics.ascent() - internalLeading(title) + 3;
    const int throughX = kLeftMargin + titleMetrics.horizontalAdvance(heading) + 10;

    const int right = UpdateNowLeft();
    const std::optional<CDib> picture = CDib::TryLoad(kTitlePicture);
    if (!picture)
        return; // without the title picture only the title is drawn
    const int pictureLeft = right - picture->GetWidth();
    picture->Draw(painter, pictureLeft, y);
    if (pictureLeft > kLeftMargin)
        painter.fillRect(QRect(kLeftMargin, y, pictureLeft - kLeftMargin, picture->GetHeight()),
                         kTitleBand);
    y += picture->GetHeight();

    y += 6;
    const QFont introduction = introductionFont();
    painter.setFont(introduction);
    QRect drawn;
    painter.drawText(introductionRect(y, right - 5), Qt::TextWordWrap, kIntroduction, &drawn);
    y += drawn.height();

    const QFont description = descriptionFont();
    const QFontMetrics metrics(description);
    const int w = metrics.averageCharWidth();
    const int h = metrics.height();
    painter.setFont(description);
    // The left edge leaves room for the dashes, drawn two character widths before it, to the right
    // of the section buttons, which end at 213. The right edge never falls below 610, so a narrow
    // window cuts the text off instead of wrapping it tighter.
    QRect area(QPoint(5 * w + 215, y + 15), QPoint(std::max(width() - 10, 610) - 1, 10000));
    for (const PlusSection& section : PlusSections()) {
        painter.drawText(area, Qt::TextWordWrap, PlusDescriptionText(section.description));
        painter.drawText(QPoint(area.left() - 2 * w, area.top() + metrics.ascent()),
                         QStringLiteral("--"));
        // The step is fixed at about two and a half lines, not taken from the drawn text: a height
        // of 16 gives 39, which holds two wrapped lines.
        area.moveTop(area.top() + 2 * h + h / 2 - 1);
    }

    if (updatedThrough_) {
        painter.setFont(updatedThroughFont());
        painter.drawText(QPoint(throughX, kUpdatedThroughBaselines[screenClass_]),
                         UpdatedThroughText(*updatedThrough_));
    }
}
