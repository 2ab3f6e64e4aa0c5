#include "dictionary/ui/DictionaryEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>

CDictionaryEdit::CDictionaryEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("CDictionaryEdit"));
    installEventFilter(this);
}

CDictionaryEdit::~CDictionaryEdit() = default;

bool CDictionaryEdit::IsHandedOn(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F2:
        return true;
    default:
        return false;
    }
}

bool CDictionaryEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                            event->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsHandedOn(key->key())) {
            if (event->type() != QEvent::ShortcutOverride && parentWidget())
                QCoreApplication::postEvent(
                    parentWidget(), new QKeyEvent(event->type(), key->key(), key->modifiers(),
                                                  key->text(), key->isAutoRepeat(), key->count()));
            event->accept();
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void CDictionaryEdit::mousePressEvent(QMouseEvent* event)
{
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!hadFocus)
        selectAll();
}
