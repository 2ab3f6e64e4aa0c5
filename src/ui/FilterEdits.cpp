/*
 * Keys, pastes and middle-button selections all reach handleChar(), which asks the subclass's
 * filterChar() for a verdict and types, refuses or consumes the character. Key presses get there
 * through typedChar(), clipboard text through typeFiltered(). An accepted character ends in
 * afterTyped(), where the number edits keep a count beside the text. Code that sets a number goes
 * through showText() instead, which brings text and count back in step.
 */
#include "ui/FilterEdits.h"

#include "ui/UiKit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

constexpr QChar kBackspace(u'\b');
constexpr QChar kEnter(u'\r');

// Only ASCII digits pass, so subtracting u'0' in GetDigit() gives 0 to 9.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The character a key gives, as the edit's filter sees it; a null character for keys that
// type nothing (moving the caret, deleting forward, shortcuts).
QChar typedChar(const QKeyEvent& event)
{
    // Backspace and Enter are told by key code first, because their text is a control character
    // that the range test below turns into a null one.
    if (event.key() == Qt::Key_Backspace)
        return kBackspace;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return kEnter;
    const QString text = event.text();
    if (text.size() != 1 || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F)
        return QChar();
    return text.at(0);
}

} // namespace

CFilteringEdit::CFilteringEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // QLineEdit would insert dropped text itself, past filterChar().
    setAcceptDrops(false);
}

void CFilteringEdit::afterTyped(QChar) {}

bool CFilteringEdit::handleChar(QChar c, QKeyEvent* event)
{
    switch (filterChar(c)) {
    case CharAction::Refuse:
        qm::uiKit().beep();
        return false;
    case CharAction::Consume:
        return true;
    case CharAction::Type:
        // A real key press goes to QLineEdit whole. Pasted characters have no event, so the same
        // edit is made by direct calls.
        if (event)
            QLineEdit::keyPressEvent(event);
        else if (c == kBackspace)
            backspace();
        else
            insert(QString(c));
        afterTyped(c);
        return true;
    }
    return false;
}

void CFilteringEdit::typeFiltered(const QString& text)
{
    for (QChar c : text) {
        // Skipping line ends also keeps a paste from sending the command that a subclass ties to
        // Enter.
        if (c == QLatin1Char('\n') || c == kEnter)
            continue; // one line: line ends of pasted text are no keys
        handleChar(c, nullptr);
    }
}

void CFilteringEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // insert() is called directly further on, so the read-only test has to be made here.
        if (!isReadOnly())
            typeFiltered(QApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    const QChar c = typedChar(*event);
    if (c.isNull() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Undo and redo could bring back text the filter never saw.
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
            event->accept();
            return;
        }
        // These keys skip filterChar() and afterTyped(): Delete, for one, shortens the text but
        // leaves the count of CIntEdit as it was.
        QLineEdit::keyPressEvent(event);
        return;
    }
    handleChar(c, event);
    event->accept();
}

void CFilteringEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) {
            action->setEnabled(false);
        } else if (name == QLatin1String("edit-paste")) {
            // The standard paste slot is cut off first; otherwise the text would also go in
            // unfiltered.
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] {
                typeFiltered(QApplication::clipboard()->text(QClipboard::Clipboard));
            });
        }
    }
    // popup() returns at once, so the menu must outlive this call and deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CFilteringEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        if (!isReadOnly() && QApplication::clipboard()->supportsSelection())
            typeFiltered(QApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// CDigitEdit

CDigitEdit::CDigitEdit(QWidget* parent)
    : CFilteringEdit(parent)
{
}

CFilteringEdit::CharAction CDigitEdit::filterChar(QChar c)
{
    return isDigit(c) || c == kBackspace ? CharAction::Type : CharAction::Refuse;
}

// CIntEdit

CIntEdit::CIntEdit(const QFont* font, int digitLimit, QWidget* parent)
    : CFilteringEdit(parent)
    , limit_(digitLimit)
{
    if (font)
        setFont(*font);
}

void CIntEdit::showText(const QString& shown)
{
    setText(shown);
    // setText() does not pass through afterTyped(), so the count is set by hand.
    typed_ = int(shown.size());
    setFocus();
    deselect();
    setCursorPosition(int(shown.size()));
}

// Takes the keyboard focus as well, through showText().
void CIntEdit::SetValue(int value)
{
    value_ = value;
    showText(value == 0 ? QString() : QString::number(value));
}

int CIntEdit::GetValue()
{
    // The leading number of the text, as the C library reads it ("+5" is 5, "12ab" is 12).
    const QString t = text().trimmed();
    int end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('+') || t.at(end) == QLatin1Char('-')))
        ++end;
    while (end < t.size() && isDigit(t.at(end)))
        ++end;
    bool ok = false;
    const int value = t.left(end).toInt(&ok);
    // A lone sign or a number too large for int fails to convert and gives 0.
    value_ = ok ? value : 0;
    return value_;
}

void CIntEdit::SetLimit(int digits)
{
    limit_ = digits;
    // A limit of 0 still leaves room for one character, while digitLimit() reports 0.
    setMaxLength(std::max(1, digits));
}

bool CIntEdit::HasValue()
{
    // Both tests matter: deleting a selected "123" with one Backspace leaves a count of 2 over an
    // empty text.
    return typed_ > 0 && GetValue() > 0;
}

int CIntEdit::GetAvgCharWidth() const
{
    return fontMetrics().averageCharWidth();
}

CFilteringEdit::CharAction CIntEdit::filterChar(QChar c)
{
    if (isDigit(c) || c == kBackspace)
        return CharAction::Type;
    // The plus sign is judged by the count, not by the caret's position.
    if (c == QLatin1Char('+') && typed_ == 0)
        return CharAction::Type;
    return CharAction::Refuse;
}

void CIntEdit::afterTyped(QChar c)
{
    // The count follows keystrokes, not the text.
    if (c == kBackspace) {
        typed_ = std::max(0, typed_ - 1);
    } else {
        ++typed_;
        last_ = c;
    }
    update();
}

// CYearEdit

CYearEdit::CYearEdit(const QFont* font, QWidget* parent)
    : CIntEdit(font, 4, parent)
{
}

void CYearEdit::SetValue(int year)
{
    // Year 0 shows as "0000", not as an empty box. value_ stays unchanged until GetValue() reads
    // the text.
    showText(QString::asprintf("%04u", unsigned(year)));
}

int CYearEdit::GetValue()
{
    return CIntEdit::GetValue();
}

bool CYearEdit::HasValue()
{
    // There is no test for a value above 0, so "0000" counts as a year.
    return typedCount() > 0 && !text().isEmpty();
}

void CYearEdit::SetDigit(int digit, int position)
{
    if (position < 0 || digit < 0 || digit > 9)
        return;
    QString shown = text();
    // With "19", setting digit 5 at position 3 pads to "1900" and then gives "1905".
    while (shown.size() <= position)
        shown += QLatin1Char('0');
    shown[position] = QChar(u'0' + digit);
    showText(shown);
}

int CYearEdit::GetDigit(int position) const
{
    const QString shown = text();
    if (position < 0 || position >= shown.size() || !isDigit(shown.at(position)))
        return 0;
    return shown.at(position).unicode() - u'0';
}

// Carries by calling itself one position to the left: from 1999 at position 3 the text runs
// through 1990, 1900 and 1000 to 2000.
void CYearEdit::IncrementDigit(int position)
{
    const int digit = GetDigit(position);
    if (digit > 8) {
        SetDigit(0, position);
        if (position > 0)
            IncrementDigit(position - 1);
    } else {
        SetDigit(digit + 1, position);
    }
}

// Borrows the same way: 2000 at position 3 runs through 2009, 2099 and 2999 to 1999, and 0000
// wraps to 9999.
void CYearEdit::DecrementDigit(int position)
{
    const int digit = GetDigit(position);
    if (digit < 1) {
        SetDigit(9, position);
        if (position > 0)
            DecrementDigit(position - 1);
    } else {
        SetDigit(digit - 1, position);
    }
}

CFilteringEdit::CharAction CYearEdit::filterChar(QChar c)
{
    if (c == kEnter) {
        // The command is sent from inside the filter; Consume then skips afterTyped(), so Enter is
        // not counted.
        emit command(kYearSearchCommand);
        return CharAction::Consume;
    }
    return isDigit(c) || c == kBackspace ? CharAction::Type : CharAction::Refuse;
}

// CQMEdit

CQMEdit::CQMEdit(QWidget* parent)
    : CFilteringEdit(parent)
{
}

CFilteringEdit::CharAction CQMEdit::filterChar(QChar c)
{
    if (c == kEnter) {
        emit command(kOkCommand);
        return CharAction::Consume;
    }
    // Backspace arrives here too and must be typed, or it would delete nothing.
    return CharAction::Type;
}
