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
    list_->setGeometry(this->rect());
    show();
}

void VozeDuvizadListContainer::AddString(const QString& text)
{
    list_->addItem(text);
}

int VozeDuvizadListContainer::HeightForAllRows() const
{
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
    QLineEdit::keyPressEvent(event);
    const int key = event->key();
    QMetaObject::invokeMethod(
        this, [this, key] { emit keyDown(key); }, Qt::QueuedConnection);
}

CVozeDuvizadChoiceWnd::CVozeDuvizadChoiceWnd(QWidget* parent)
    : QWidget(parent)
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
    update();
}

void CVozeDuvizadChoiceWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (const std::optional<CDib> bitmap = CDib::TryLoad(kBitmapId))
        bitmap->Draw(painter, width() - bitmap->GetWidth(), (height() - bitmap->GetHeight()) / 2);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(kFontSize / 10.0);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void CVozeDuvizadChoiceWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QMetaObject::invokeMethod(
        this, [this] { emit command(id_, 0); }, Qt::QueuedConnection);
}
