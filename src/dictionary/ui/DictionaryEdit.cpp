/*
 * Catches the navigation keys typed in a line edit before the edit acts on them and posts copies
 * to the parent window.
 */
#include "dictionary/ui/DictionaryEdit.h"

#include "ui/CQMListWindow.h"
#include "ui/CustomCombo.h"

#include <QCoreApplication>
#include <QKeyEvent>

CDictionaryEdit::CDictionaryEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // The edit filters its own events: a filter runs before the object's event().
    installEventFilter(this);
}

CDictionaryEdit::~CDictionaryEdit() = default;

bool CDictionaryEdit::IsHandedOn(int key)
{
    return CCustomComboEdit::isNavigationKey(key); // the same ten keys as the combo's edit
}

bool CDictionaryEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
         event->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsHandedOn(key->key())) {
            // Accepting a ShortcutOverride makes the key arrive as an ordinary press, which is
            // then posted. The parent gets a new event because the queue deletes what is posted to
            // it.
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
