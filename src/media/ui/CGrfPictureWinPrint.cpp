// Printing and copying of the picture window: one printed page with title, picture, legend,
// caption and rights notice; a clipboard image of the picture over a band with its credit line.

#include "media/CGrfDocument.h"
#include "media/ui/CGrfPictureWin.h"
#include "platform/Cp1252.h"
#include "ui/ArialFont.h"
#include "ui/CDib.h"
#include "ui/PrintDialog.h"
#include "ui/PrintedFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The small size serves the credit and rights notice on paper as well as the text in the clipboard
// band.
constexpr int kTitlePoints = 14, kCaptionPoints = 10, kSmallPoints = 8;
constexpr int kGap = 40;           // between the printed parts
constexpr int kBandInset = 2;      // the clipboard text inside its band
constexpr int kBandSideMargin = 5; // the clipboard text's left and right margins

// The page is laid out in units of 1/300 inch, the resolution its margins and gaps are made for.
constexpr int kLayoutDpi = 300;

/// Arial of `points` for a device of `dpi` dots an inch.
QFont arialAtPoints(int points, int dpi)
{
    // Multiplying before dividing keeps the precision, and the integer division then rounds down:
    // at 300 dpi, 14 points give 58 pixels, 10 give 41 and 8 give 33.
    return qm::arialFont(points * dpi / 72);
}

bool isStyleByte(char c)
{
    // Plain char may be signed, in which case 0x80 would compare as a negative number and miss the
    // range, so the test is made on the unsigned value.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte <= 0x82; // style off, italic, bold
}

/// `text` without its style bytes, decoded; a carriage return, alone or before a line feed,
/// breaks the line.
QString printableText(std::string_view text)
{
    // Filtering works on the raw bytes, before decoding, because in code page 1252 the style bytes
    // would turn into printable characters such as the euro sign.
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isStyleByte(c))
            continue;
        if (c == '\r') {
            bytes.push_back('\n');
            // Skipping the line feed of a pair keeps one break from becoming two: "a\r\nb" and
            // "a\rb" both give "a\nb". A line feed on its own is copied as it is.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        bytes.push_back(c);
    }
    return qm::fromCp1252(bytes);
}

/// The height of `text` word-wrapped `width` wide in the painter's current font.
int wrappedHeight(QPainter& painter, const QString& text, int width, int flags = 0)
{
    // Absent text takes no height, so callers can add the result without testing for it.
    if (text.isEmpty())
        return 0;
    // The very tall rectangle leaves the height practically unlimited while staying well clear of
    // integer overflow. The caller must already have set the font that the text will be drawn in.
    return painter.boundingRect(QRect(0, 0, width, INT_MAX / 4), flags | Qt::TextWordWrap, text)
        .height();
}

} // namespace

QSize CGrfPictureWin::FitRect(QSize picture, int width, int heightLeft)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return QSize(0, 0);
    // Percentages are rounded down, so the result never exceeds the space. A 640 x 480 picture
    // with 2200 across and 1500 down gives 343 and 312 percent; the smaller one yields 1996 x
    // 1497.
    const long long across = static_cast<long long>(width) * 100 / picture.width();
    const long long down = static_cast<long long>(heightLeft) * 100 / picture.height();
    // The height left turns negative when the texts and legend use up the page; clamping to 0
    // gives an empty size, and PrintLayout then draws no picture.
    const long long scale = std::max(0LL, std::min(across, down));
    return QSize(static_cast<int>(picture.width() * scale / 100),
                 static_cast<int>(picture.height() * scale / 100));
}

bool CGrfPictureWin::Print()
{
    if (!picture_)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    const bool confirmed =
        printDialog_
            ? printDialog_(printer, this)
            : qm::execPrintDialog(printer, this,
                                  document_ ? qm::fromCp1252(document_->GetTitle()) : QString());
    return confirmed && PrintTo(printer);
}

bool CGrfPictureWin::PrintTo(QPrinter& printer)
{
    if (!picture_)
        return false;
    printer.setDocName(QString::fromLatin1(kPrintDocumentName));
    qm::PrintedFile file(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter is scaled so that one unit is 1/300 inch on any printer. At 600 dpi the scale is
    // 2, and a page 4800 dots wide is laid out as 2400 units.
    const double scale = double(printer.resolution()) / kLayoutDpi;
    painter.scale(scale, scale);
    PrintLayout(painter, QRect(0, 0, int(printer.width() / scale), int(printer.height() / scale)),
                kLayoutDpi, kLayoutDpi);
    // The painter must end before the file is finished, and a failure of either makes the whole
    // print fail.
    return painter.end() && file.finish();
}

void CGrfPictureWin::PrintLayout(QPainter& painter, const QRect& page, int /*dpiX*/, int dpiY)
{
    const QRect layout =
        page.adjusted(kPrintMarginSide, kPrintMarginTop, -kPrintMarginSide, -kPrintMarginTop);
    // An empty legend is treated like none, so that neither height nor gap is set aside for it.
    std::unique_ptr<CDib> legend = document_ ? document_->GetLegendPicture() : nullptr;
    if (legend && legend->isEmpty())
        legend.reset();
    const QString title = document_ ? qm::fromCp1252(document_->GetTitle()) : QString();
    const QString caption = document_ ? printableText(document_->GetCaptionText()) : QString();
    // The credit stands in for a missing caption; the two are never printed together.
    const QString credit =
        document_ && caption.isEmpty() ? printableText(document_->GetCreditText()) : QString();
    const QString notice = qm::fromCp1252(CGrfDocument::GetNoticeText());

    const QFont titleFont = arialAtPoints(kTitlePoints, dpiY),
                captionFont = arialAtPoints(kCaptionPoints, dpiY),
                smallFont = arialAtPoints(kSmallPoints, dpiY);
    // All texts are measured first, since the picture gets only the height they leave. Each font
    // is set before its measurement and again before drawing, and the two must match or the text
    // would be cut off or leave a hole.
    painter.setFont(titleFont);
    const int titleHeight = wrappedHeight(painter, title, layout.width(), Qt::AlignHCenter);
    painter.setFont(captionFont);
    const int captionHeight = wrappedHeight(painter, caption, layout.width());
    painter.setFont(smallFont);
    const int creditHeight = wrappedHeight(painter, credit, layout.width());
    const int noticeHeight = wrappedHeight(painter, notice, layout.width());

    QSize legendSize;
    if (legend) {
        // The legend is 2 inches high less one gap, 560 units at 300 dpi, with its width in
        // proportion: 300 x 200 becomes 840 x 560.
        const int h = 2 * dpiY - kGap;
        legendSize = QSize(legend->GetWidth() * h / std::max(1, legend->GetHeight()), h);
    }
    int heightLeft = layout.height() - noticeHeight - 200;
    if (!title.isEmpty())
        heightLeft -= titleHeight + kGap;
    // The two gaps are those below the picture and below the caption or credit. The drawing steps
    // further down advance by the same amounts, so a change to either must be made in both.
    heightLeft -= (caption.isEmpty() ? creditHeight : captionHeight) + 2 * kGap;
    if (legend)
        heightLeft -= legendSize.height() + kGap;
    const QSize printed = FitRect(pictureSize(), layout.width(), heightLeft);

    painter.setPen(Qt::black);
    int y = layout.top();
    if (!title.isEmpty()) {
        painter.setFont(titleFont);
        painter.drawText(QRect(layout.left(), y, layout.width(), titleHeight),
                         Qt::AlignHCenter | Qt::TextWordWrap, title);
        y += titleHeight + kGap;
    }
    if (picture_ && !printed.isEmpty()) {
        const int x = (page.width() - kPrintMarginSide - printed.width()) / 2;
        picture_->DrawStretched(painter, x, y, printed.width(), printed.height());
    }
    // This gap is added even when no picture was drawn, as the height calculation assumed.
    y += printed.height() + kGap;
    if (legend) {
        legend->DrawStretched(painter, layout.left(), y, legendSize.width(), legendSize.height());
        y += legendSize.height() + kGap;
    }
    if (!caption.isEmpty()) {
        painter.setFont(captionFont);
        painter.drawText(QRect(layout.left(), y, layout.width(), captionHeight), Qt::TextWordWrap,
                         caption);
        y += captionHeight + kGap;
    } else {
        painter.setFont(smallFont);
        painter.drawText(QRect(layout.left(), y, layout.width(), creditHeight), Qt::TextWordWrap,
                         credit);
        y += creditHeight + kGap;
    }
    painter.setFont(smallFont);
    painter.drawText(QRect(layout.left(), y, layout.width(), noticeHeight), Qt::TextWordWrap,
                     notice);
}

QString CGrfPictureWin::CreditLine(const CGrfDocument* document)
{
    std::string line(CGrfDocument::GetNoticeText());
    line += "   ";
    if (document)
        line += document->GetCreditText();
    // Removal runs over the joined line, so it covers the notice as well as the credit, and comes
    // before decoding. Carriage returns stay, unlike in printableText.
    line.erase(std::remove_if(line.begin(), line.end(), isStyleByte), line.end());
    return qm::fromCp1252(line);
}

QImage CGrfPictureWin::ClipboardImage() const
{
    if (!picture_ || picture_->isEmpty())
        return {};
    const QString text = CreditLine(document_);

    const int width = picture_->GetWidth();
    const int height = picture_->GetHeight();
    // A picture narrower than the two side margins would give a negative width; 8 pixels less 10
    // becomes 1 instead.
    const QRect textArea(kBandSideMargin, 0, std::max(1, width - 2 * kBandSideMargin), INT_MAX / 4);
    QImage measure(1, 1, QImage::Format_RGB32); // the screen's resolution, as drawn below
    const QFont font = arialAtPoints(kSmallPoints, measure.logicalDpiY());
    int textHeight = 0;
    {
        // The text height decides the size of the final image, so it has to be measured on a
        // scratch image first.
        QPainter painter(&measure);
        painter.setFont(font);
        textHeight = painter.boundingRect(textArea, Qt::TextWordWrap, text).height();
    }
    // The inset counts above and below the text: 26 pixels of text make a band of 30, and a
    // picture 480 high gives an image of 510.
    const int band = textHeight + 2 * kBandInset;

    QImage image(width, height + band, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    picture_->Draw(painter, 0, 0);
    painter.fillRect(QRect(0, height, width, band), Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kBandSideMargin, height + kBandInset, textArea.width(), textHeight),
                     Qt::TextWordWrap, text);
    return image;
}

bool CGrfPictureWin::CopyToClipboard()
{
    const QImage image = ClipboardImage();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Returning here leaves the clipboard's present content untouched when there is nothing to
    // copy.
    if (image.isNull() || !clipboard)
        return false;
    clipboard->setImage(image);
    return true;
}
