/*
 * Puts a document's caption either on one line of a title rectangle or into a scrolling view
 * inside the tab. SetCaption decides between the two and leaves the result in shortMode_,
 * caption_, titleRect_ and fittedSize_; ShowCaption acts on that state and so has to come after
 * it. In the short case the tab is hidden and the caller's painter does the drawing, otherwise the
 * view gets the markup and the tab appears. Show, hide and press events report the state through
 * postTabVisible, with -1 for the short case.
 */
#include "media/ui/browse/CMediaCaptionWin.h"

#include "media/CGrfDocument.h"
#include "media/CaptionMarkup.h"
#include "media/ui/CMiniArtThumb.h"
#include "media/ui/browse/MediaPanes.h"
#include "platform/Cp1252.h"
#include "ui/CQMMainWin.h"
#include "ui/ClipboardText.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int kViewMargin = 10;
constexpr int kViewTop = 4;
constexpr int kShortCaptionColor = 30; ///< palette index of the title rectangle's fill
constexpr int kBackgroundColor = 56;

// The size is in tenths of a point: 85 gives 8.5 points.
QFont captionFont(int tenths)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(tenths / 10.0);
    return font;
}

/// Arial on the screen, one line.
class ScreenCaptionMeasurer : public qm::CaptionMeasurer {
public:
    QSize measure(const QString& text, int tenths) override
    {
        // The height is that of the font and not of the letters used, so texts of one size measure
        // equally high.
        const QFontMetrics metrics(captionFont(tenths));
        return {metrics.horizontalAdvance(text), metrics.height()};
    }
};

} // namespace

CMediaCaptionWin::CMediaCaptionWin(CGrfDocument* document, QWidget* parent)
    : CGenericTabWin(parent)
    , document_(document)
    , measurer_(std::make_unique<ScreenCaptionMeasurer>())
{
}

CMediaCaptionWin::~CMediaCaptionWin() = default;

bool CMediaCaptionWin::Create(const QRect& rect, QWidget* parent, int id)
{
    if (!CGenericTabWin::Create(QStringLiteral("CAPTION"), rect, parent, id))
        return false;
    // The view moves into the member only once it has been created; when that fails, view_ stays
    // null and the tab still counts as created.
    auto view = std::make_unique<CMiniArtThumb>(0);
    if (view->CreateInRect(CMiniArtThumb::kStyleVisible | CMiniArtThumb::kStyleVScroll,
                           viewRect(), this, 0)) {
        view->SetBackgroundColor(background_);
        view_ = std::move(view);
    }
    return true;
}

void CMediaCaptionWin::SetBackgroundColor(const QColor& color)
{
    // Kept as well as passed on, so that a colour set before Create reaches the view made there.
    background_ = color;
    if (view_)
        view_->SetBackgroundColor(color);
}

void CMediaCaptionWin::SetMeasurer(std::unique_ptr<qm::CaptionMeasurer> measurer)
{
    // A null measurer is ignored because SetCaption uses measurer_ without testing it.
    if (measurer)
        measurer_ = std::move(measurer);
}

QRect CMediaCaptionWin::viewRect() const
{
    const QRect client = clientRect();
    return QRect(QPoint(client.left() + kViewMargin, client.top() + kViewTop),
                 QPoint(client.right() - kViewMargin, client.bottom() - kViewMargin));
}

std::string CMediaCaptionWin::BuildMarkup(int field) const
{
    if (!document_)
        return {};
    std::string_view source;
    // With text entries starting at 223, field 225 asks for entry 2. Field 222 matches neither
    // branch and leaves the source empty.
    if (field == qm::kCaptionField) {
        source = document_->GetCaptionText();
    } else if (field >= qm::kFirstTextEntryField) {
        const auto entry = document_->GetTextEntry(field - qm::kFirstTextEntryField);
        if (!entry)
            return {};
        source = *entry;
    }
    return qm::buildCaptionMarkup(source, document_->GetHitList(), field);
}

int CMediaCaptionWin::SetCaption(const QRect* titleRect)
{
    // The blank replaces the old caption at once, so the text of the previous picture does not
    // stay in the view until ShowCaption runs.
    caption_ = " ";
    if (view_) {
        const std::string blank = " ";
        view_->SetMarkupText(&blank, false, nullptr);
    }
    if (titleRect && document_) {
        const std::string plain = document_->GetCaptionText();
        const qm::ShortCaptionFit fit =
            qm::fitShortCaption(*measurer_, qm::fromCp1252(plain), *titleRect, fittedSize_);
        // Size and rectangle are stored whether or not the caption fits; shortMode_ tells
        // ShowCaption if they count.
        fittedSize_ = fit.fittedSize;
        titleRect_ = fit.titleRect;
        shortMode_ = fit.fits;
        if (shortMode_) {
            // Kept as plain text without markup, since ShowCaption draws it with drawText.
            caption_ = plain;
            // shortMode_ is already set here, so hideEvent reports -1 and not 0.
            hide();
            return 0;
        }
    }
    // A call without a title rectangle or without a document also ends up here; without a document
    // the markup is empty.
    shortMode_ = false;
    caption_ = BuildMarkup(qm::kCaptionField);
    caption_.shrink_to_fit();
    refitted_ = false;
    return 1;
}

int CMediaCaptionWin::ShowCaption(QPainter* painter)
{
    if (shortMode_) {
        hide();
        if (painter) {
            painter->fillRect(titleRect_, qm::kitColor(qm::paletteIndex(kShortCaptionColor)));
            painter->setFont(captionFont(fittedSize_));
            painter->setPen(Qt::black);
            painter->drawText(titleRect_, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              qm::fromCp1252(caption_));
        }
        return 0;
    }
    if (!allowed_) {
        hide();
        return -2;
    }
    // The title rectangle has no use while the view shows the caption, so TitleRect() reports an
    // empty one.
    titleRect_ = QRect();
    int height = 0;
    if (view_) {
        view_->setGeometry(viewRect());
        height = view_->SetMarkupText(&caption_, false, nullptr);
        view_->update();
    }
    update();
    show();
    if (!refitted_) {
        // Set before the command runs, so a ShowCaption call made from inside it does not start it
        // again.
        refitted_ = true;
        if (refitCommand_)
            refitCommand_();
    }
    return height;
}

// Hands the caption to the view again when the tab is shown or pressed. Short mode is left out
// because caption_ then holds plain text and not markup.
void CMediaCaptionWin::giveViewCaption()
{
    if (!shortMode_ && view_)
        view_->SetMarkupText(&caption_, false, nullptr);
}

void CMediaCaptionWin::CopyCaption()
{
    if (!view_)
        return;
    std::string text = view_->GetSelectedText();
    if (text.empty())
        text = view_->GetLookUpText();
    // Returning here leaves the clipboard with what it held before.
    if (text.empty())
        return;
    qm::copyToClipboard(text);
}

bool CMediaCaptionWin::CanCopy() const
{
    // Tests the same two sources that CopyCaption tries, so it is true when there is something to
    // copy.
    return view_ && (!view_->GetSelectedText().empty() || !view_->GetLookUpText().empty());
}

void CMediaCaptionWin::paintEvent(QPaintEvent* event)
{
    CGenericTabWin::paintEvent(event);
    QPainter painter(this);
    const QRect client = clientRect();
    painter.fillRect(client, qm::kitColor(qm::paletteIndex(kBackgroundColor)));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The frame lies one pixel outside the view. With a one pixel pen drawRect reaches one pixel
    // further right and down than the rectangle's size, which the second adjustment takes off.
    const QRect frame = viewRect().adjusted(-1, -1, 1, 1);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void CMediaCaptionWin::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    if (view_) {
        view_->setGeometry(viewRect());
        view_->show();
    }
}

void CMediaCaptionWin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        // The feature window's Copy routes to CopyCaption; without one the tab copies itself.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* main = qobject_cast<CQMMainWin*>(w)) {
                main->Copy();
                return;
            }
        CopyCaption();
        return;
    }
    CGenericTabWin::keyPressEvent(event);
}

void CMediaCaptionWin::showEvent(QShowEvent* event)
{
    CGenericTabWin::showEvent(event);
    giveViewCaption();
    qm::postTabVisible(this, shortMode_ ? -1 : 1);
}

void CMediaCaptionWin::hideEvent(QHideEvent* event)
{
    CGenericTabWin::hideEvent(event);
    qm::postTabVisible(this, shortMode_ ? -1 : 0);
}

void CMediaCaptionWin::mousePressEvent(QMouseEvent* event)
{
    giveViewCaption();
    CGenericTabWin::mousePressEvent(event);
    // A press on a tab that may not show hides it instead of reporting it as visible.
    if (allowed_)
        qm::postTabVisible(this, shortMode_ ? -1 : 1);
    else
        hide();
}

void CMediaCaptionWin::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the widget, so the command alone decides what
    // happens to the tab.
    event->ignore();
    if (closeCommand_)
        closeCommand_();
    else
        hide();
}
