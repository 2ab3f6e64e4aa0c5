/*
 * Shows a map picture with its hit frames and answers clicks on it. Create takes the picture from
 * the document once and keeps two images: picture_ as it came, for sizes, palette and clipboard,
 * and shown_ with the frames, for painting. A left click is looked up in the document and either
 * shows a caption or posts a reference to the top-level window.
 */
#include "atlas/ui/AtlasMapView.h"

#include "atlas/ui/MapHits.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDib.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace qm::atlas {

// A ColorRef holds red in its lowest byte: 0xC08040 gives red 64, green 128, blue 192.
AtlasMapView::AtlasMapView(qm::ColorRef background, qm::ColorRef)
    : background_(QColor(int(background & 0xFF), int((background >> 8) & 0xFF),
                         int((background >> 16) & 0xFF)))
{
}

AtlasMapView::~AtlasMapView() = default;

bool AtlasMapView::Create(QWidget* parent, int width, int height, CGrfDocument* document,
                          bool atlas, bool noBorder)
{
    setParent(parent);
    hide();
    setWindowTitle(atlas ? QStringLiteral("Big Map") : QStringLiteral("Picture"));
    noBorder_ = noBorder;
    document_ = document;
    if (document_ && document_->IsLoaded()) {
        if (const std::unique_ptr<CDib> dib = document_->GetPicture())
            picture_ = dib->image();
    }
    shown_ = document_ ? drawHitFrames(*document_, picture_) : picture_;
    setGeometry(0, 0, width, height);
    return true;
}

QSize AtlasMapView::CalcWindowSize(int width, int height) const
{
    if (picture_.isNull())
        return {width, height};
    // A 300 by 200 picture with a border in a room of 250 by 400 gives 250 by 202.
    return {std::min(width, picture_.width() + 2 * border()),
            std::min(height, picture_.height() + 2 * border())};
}

QVector<QRgb> AtlasMapView::CreatePalette() const
{
    return picture_.colorTable();
}

bool AtlasMapView::CopyToClipboard()
{
    if (picture_.isNull() || !QApplication::clipboard())
        return false;
    QApplication::clipboard()->setImage(picture_);
    return true;
}

void AtlasMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.drawImage(border(), border(), shown_);
    if (border()) {
        painter.setPen(Qt::black);
        // The pen draws the right and bottom lines one pixel outside the rectangle, hence the
        // shrinking by one.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void AtlasMapView::mousePressEvent(QMouseEvent* event)
{
    if (!document_ || event->button() != Qt::LeftButton)
        return;
    // The picture is painted inside the border, so the border comes off before the hit test.
    const QPoint at = event->position().toPoint() - QPoint(border(), border());
    // HitTest counts hot spots from 1 and answers 0 for none, while GetHotSpot counts from 0.
    const int hot = document_->HitTest(at.x(), at.y());
    if (hot == 0)
        return;
    const GrfHotSpot& spot = *document_->GetHotSpot(hot - 1);
    if (spot.kind == GrfHotSpot::kCaption) {
        const int entry = document_->GetCaptionId(hot) - kFirstCaptionHit;
        const auto text = document_->GetTextEntry(entry);
        QToolTip::showText(event->globalPosition().toPoint(),
                           qm::fromCp1252(std::string(text.value_or(""))), this);
        return;
    }
    std::unique_ptr<CReference> target = document_->CreateHotSpotReference(hot);
    if (!target)
        return;
    const int feature = target->GetMediaType() == MEDIA_MAP ? qm::kFeatureAtlas
                                                            : qm::kFeatureArticle;
    qm::postMessage(window(), qm::QMM_OPENREFERENCE, feature, std::move(target));
}

} // namespace qm::atlas
