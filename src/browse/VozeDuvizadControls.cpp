/*
 * Builds three small widgets that turn user input into a message or signal for their owner. The
 * list container and the choice label are constructed first and then given parent, place and id by
 * Create. The label derives both its painting and its tooltip from one caption fit, so the two
 * agree.
 */
#include "browse/VozeDuvizadControls.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDib.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>

VozeDuvizadListContainer::VozeDuvizadListContainer(QWidget* parent)
    : QWidget(parent)
    , list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("VozeDuvizadListContainer"));
    list_->setFrameShape(QFrame::Box);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The parent is looked up at each change because Create may set another one. The message
    // carries no row, so the receiver has to read it from the list box.
    connect(list_, &QListWidget::currentRowChanged, this, [this] {
        if (QWidget* target = parentWidget())
            qm::sendMessage(target, qm::QMM_JLCATEGORYCHANGED, 0, 0);
    });
}

void VozeDuvizadListContainer::Create(const QRect& rect, QWidget* parent, int id)
{
    id_ = id;
    setParent(parent);
    setGeometry(rect);
    // Placed here directly because a hidden widget gets its resize event only when it is shown.
    list_->setGeometry(this->rect());
    // Needed because setParent hides the widget.
    show();
}

void VozeDuvizadListContainer::AddString(const QString& text)
{
    list_->addItem(text);
}

int VozeDuvizadListContainer::HeightForAllRows() const
{
    // The frame counts twice, for top and bottom: a frame of 1 and nine rows of 15 give 137.
    int height = 2 * list_->frameWidth();
    for (int row = 0; row < list_->count(); ++row)
        height += list_->sizeHintForRow(row);
    return height;
}

void VozeDuvizadListContainer::resizeEvent(QResizeEvent*)
{
    list_->setGeometry(rect());
}

void CVozeDuvizadEditListSearch::keyPressEvent(QKeyEvent* event)
{
    // The base class edits the text first, so a receiver of keyDown sees the text with this key
    // applied.
    QLineEdit::keyPressEvent(event);
    // Copied out because the event no longer exists when the queued call runs.
    const int key = event->key();
    QMetaObject::invokeMethod(
        this, [this, key] { emit keyDown(key); }, Qt::QueuedConnection);
}

CVozeDuvizadChoiceWnd::CVozeDuvizadChoiceWnd(QWidget* parent)
    : QWidget(parent)
    , arrow_(CDib::TryLoad(kBitmapId))
{
    setObjectName(QStringLiteral("CVozeDuvizadChoiceWnd"));
}

void CVozeDuvizadChoiceWnd::Create(const QRect& rect, QWidget* parent, int id)
{
    id_ = id;
    setParent(parent);
    setGeometry(rect);
    show();
}

void CVozeDuvizadChoiceWnd::SetCaption(const QString& caption)
{
    caption_ = caption;
    // The tip depends on the fit, hence on caption and size; resizeEvent therefore sets it again.
    setToolTip(qm::choiceCaptionTip(caption_, fittedCaption()));
    update();
}

qm::FittedCaption CVozeDuvizadChoiceWnd::fittedCaption() const
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(kFontSize / 10.0);
    // Without the bitmap no width is kept free for the arrow.
    return qm::fitChoiceCaption(caption_, font, size(), arrow_ ? arrow_->GetWidth() : 0);
}

void CVozeDuvizadChoiceWnd::resizeEvent(QResizeEvent*)
{
    setToolTip(qm::choiceCaptionTip(caption_, fittedCaption()));
}

void CVozeDuvizadChoiceWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (arrow_)
        arrow_->Draw(painter, width() - arrow_->GetWidth(), (height() - arrow_->GetHeight()) / 2);
    painter.setPen(Qt::black);
    qm::drawChoiceCaption(painter, fittedCaption());
}

void CVozeDuvizadChoiceWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QMetaObject::invokeMethod(
        this, [this] { emit command(id_, 0); }, Qt::QueuedConnection);
}
