/*
 * Draws a status strip from a table of label faces indexed by label number, which fixes each
 * label's picture, font and text box. Create builds the button and the three labels hidden and
 * places them, and a resize places them again. ShowAll and HideAll switch button and labels
 * together. The strip's own painting takes the button's visibility as the sign that the labels are
 * up and then draws a bar joining them.
 */
#include "browse/timeframe/ui/CTimeStatWnd.h"

#include "ui/CDibButton.h"
#include "ui/UiKit.h"

#include <QPainter>

using namespace qm;

namespace {

struct LabelFace {
    const char* name;
    int id;
    unsigned bitmap;
    int points;
    bool bold;
    QRect text;
    int offset;
};

// The row order is the label index, so rows cannot be reordered alone. The text boxes are given by
// corners that both belong to the box: (71, 3) to (119, 14) is 49 by 12 pixels.
const std::array<LabelFace, 3> kLabels = {{
    {"TmFrameSel", 19032, 542, 8, false, QRect(QPoint(71, 3), QPoint(119, 14)), 0},
    {"TmFrameTitle", 19033, 543, 10, true, QRect(QPoint(18, 4), QPoint(177, 34)), -9},
    {"TmFrameCat", 19034, 540, 8, false, QRect(QPoint(60, 3), QPoint(133, 14)), 0},
}};

constexpr ColorRef kStripColour = 0x0100001E; // PALETTEINDEX(30)
constexpr ColorRef kJoinColour = 0x02684020;  // PALETTERGB(32, 64, 104)

} // namespace

CTimeStatLabel::CTimeStatLabel(int index, QWidget* parent)
    : QWidget(parent)
    , index_(index)
{
    const LabelFace& label = kLabels[std::size_t(index)];
    setObjectName(QLatin1String(label.name));
    setProperty("controlId", label.id);
    if (auto picture = CDib::TryLoad(label.bitmap))
        picture_ = std::move(*picture);
    // Without its picture a label still gets a size that holds its text box: label 0 becomes 119 +
    // 4 = 123 wide and 20 high.
    size_ = picture_.isEmpty() ? QSize(label.text.right() + 4, 20)
                               : QSize(picture_.GetWidth(), picture_.GetHeight());
    resize(size_);
    // An explicit hide keeps the label hidden when Create shows the strip; otherwise Qt would show
    // it together with its parent.
    hide();
}

int CTimeStatLabel::VerticalOffset() const
{
    return kLabels[std::size_t(index_)].offset;
}

void CTimeStatLabel::SetText(const QString& text)
{
    text_ = text;
    update();
}

void CTimeStatLabel::paintEvent(QPaintEvent*)
{
    const LabelFace& label = kLabels[std::size_t(index_)];
    QPainter painter(this);
    if (!picture_.isEmpty())
        picture_.Draw(painter, 0, 0);
    // A one-line title is drawn larger and lower, centred in the pill; an era caption broken
    // after its colon keeps two lines.
    const bool oneLineTitle = index_ == 1 && !text_.contains(u'\n');
    QFont font(QStringLiteral("Arial"));
    // Points become pixels at 96 to the inch, rounded by the added 36: 8 points give 804 / 72 =
    // 11, a one-line title at 10 + 2 points gives 16, a two-line one 13.
    font.setPixelSize(((label.points + (oneLineTitle ? 2 : 0)) * 96 + 36) / 72);
    font.setBold(label.bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect textRect = label.text.translated(0, oneLineTitle ? 6 : 0);
    painter.drawText(textRect, Qt::AlignCenter, text_);
}

CTimeStatWnd::CTimeStatWnd(QWidget* parent)
    : QWidget(parent)
{
}

CTimeStatWnd::~CTimeStatWnd() = default;

bool CTimeStatWnd::Create(QWidget* parent, const QRect& rect)
{
    setParent(parent);
    setObjectName(QStringLiteral("TimeStatWnd"));
    setGeometry(rect);
    button_ = new CDibButton(1, this);
    button_->setObjectName(QStringLiteral("New Time Frame"));
    button_->setText(QStringLiteral("New Time Frame"));
    button_->setProperty("controlId", kNewTimeFrameCommand);
    button_->LoadBitmaps(534, 534, 0, 534, 535);
    button_->SizeToBitmap();
    button_->move(10, 10);
    button_->hide();
    connect(button_, &QAbstractButton::clicked, this, &CTimeStatWnd::newTimeFrame);
    for (int i = 0; i < 3; ++i)
        labels_[std::size_t(i)] = new CTimeStatLabel(i, this);
    PlaceLabels();
    show();
    return true;
}

CTimeStatLabel* CTimeStatWnd::GetLabel(int index) const
{
    return index >= 0 && index < 3 ? labels_[std::size_t(index)] : nullptr;
}

void CTimeStatWnd::PlaceLabels()
{
    // Setting the geometry in Create can bring a resize before the button and labels exist, so
    // there may be nothing to place yet.
    if (!labels_[0] || !button_)
        return;
    CTimeStatLabel* span = labels_[0];
    CTimeStatLabel* title = labels_[1];
    CTimeStatLabel* category = labels_[2];
    span->move(button_->width() + 10, span->VerticalOffset() + 10);
    // The free width is shared equally on both sides of the title, and a strip narrower than 636
    // is laid out as if it were 636 wide. With a button of 100 and labels of 123, 181 and 137, the
    // span ends at 233, the gap is (636 - 561) / 2 = 37, and title and category start at 270 and
    // 488.
    const int w = std::max(width(), kMinLayoutWidth);
    const int spanRight = span->x() + span->width();
    const int gap = (w - (spanRight + title->width() + category->width() + 10)) / 2;
    title->move(spanRight + gap, title->VerticalOffset() + 10);
    category->move(title->x() + title->width() + gap, category->VerticalOffset() + 10);
}

void CTimeStatWnd::ShowAll()
{
    button_->show();
    for (CTimeStatLabel* label : labels_)
        label->show();
    update();
}

void CTimeStatWnd::HideAll()
{
    button_->hide();
    for (CTimeStatLabel* label : labels_) {
        label->SetText(QString());
        label->hide();
    }
    update();
}

void CTimeStatWnd::resizeEvent(QResizeEvent*)
{
    PlaceLabels();
}

void CTimeStatWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kitColor(kStripColour));
    if (button_ && button_->isVisible()) {
        const CTimeStatLabel* span = labels_[0];
        const CTimeStatLabel* category = labels_[2];
        // The labels are child widgets and paint over this bar. It ends just before the category
        // label and is one row less high than the span label.
        painter.fillRect(QRect(QPoint(span->x(), span->y()),
                               QPoint(category->x() - 1, span->y() + span->height() - 2)),
                         kitColor(kJoinColour));
    }
}
