/*
 * Keeps characters outside Windows-1252 out of the note edits, each through hooks of its Qt base
 * class. The title edit has a validator, and its key handler raises a flag that tells the
 * validator typed input from other changes; the text edit filters keys and inserted data itself.
 * Both divide unstorable text with splitStorable and queue the reader's message through
 * reportLeftOut.
 */
#include "notes/NoteEdits.h"

#include "platform/Cp1252.h"
#include "ui/UiKit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

namespace qm {
namespace {

// Tells the reader what a paste left out once the paste is over (a message box within the
// edit's own change would run a modal loop in the middle of it).
void reportLeftOut(QObject* edit, const QString& leftOut)
{
    if (leftOut.isEmpty())
        return;
    // The text is built now and captured by value; Qt drops the queued call if `edit` is destroyed
    // first.
    QMetaObject::invokeMethod(
        edit, [text = leftOutMessage(leftOut)] { uiKit().showMessage(text); },
        Qt::QueuedConnection);
}

class Cp1252Validator : public QValidator {
public:
    explicit Cp1252Validator(NoteTitleEdit* edit)
        : QValidator(edit)
        , edit_(edit)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        if (fitsCp1252(input))
            return Acceptable;
        if (edit_->isTyping()) {
            uiKit().beep();
            return Invalid;
        }
        const StorableText storable = splitStorable(input);
        // The cursor moves back by what was dropped before it: at 5 with one unstorable two-byte
        // character in front, the left part keeps 4 and `pos` becomes 4. This needs `input` still
        // unfiltered, so it comes before the assignment.
        pos = int(splitStorable(input.left(pos)).kept.size());
        input = storable.kept;
        reportLeftOut(edit_, storable.leftOut);
        return Acceptable;
    }

private:
    NoteTitleEdit* edit_;
};

} // namespace

StorableText splitStorable(const QString& text)
{
    StorableText out;
    // A surrogate pair is taken as one character of length 2, so an emoji is left out whole; a
    // lone surrogate is judged by itself.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const QString character = text.mid(i, length);
        if (fitsCp1252(character))
            out.kept += character;
        else if (!out.leftOut.contains(character))
            out.leftOut += character;
        i += length;
    }
    return out;
}

QString leftOutMessage(const QString& leftOut)
{
    QString listed;
    for (qsizetype i = 0; i < leftOut.size(); ++i) {
        if (!listed.isEmpty() && !leftOut.at(i).isLowSurrogate())
            listed += u' ';
        listed += leftOut.at(i);
    }
    return QStringLiteral("A sticky note cannot hold these characters, so they were left "
                          "out:\n%1")
        .arg(listed);
}

NoteTitleEdit::NoteTitleEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new Cp1252Validator(this));
}

std::string NoteTitleEdit::note() const
{
    return toCp1252(text());
}

void NoteTitleEdit::setNote(const std::string& bytes)
{
    setText(fromCp1252(bytes));
}

void NoteTitleEdit::keyPressEvent(QKeyEvent* event)
{
    // The flag must stand during the base call, because validation runs inside it. Paste leaves it
    // false, so its text is filtered and not refused.
    typing_ = !event->matches(QKeySequence::Paste);
    QLineEdit::keyPressEvent(event);
    typing_ = false;
}

NoteTextEdit::NoteTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

std::string NoteTextEdit::note() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return toCp1252(text);
}

void NoteTextEdit::setNote(const std::string& bytes)
{
    QString text = fromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
}

void NoteTextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys such as Backspace carry no printable text and pass to the base class. Accepting the
    // event keeps a refused key from travelling on to the parent widget.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !fitsCp1252(typed)) {
        uiKit().beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool NoteTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void NoteTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    const StorableText storable = splitStorable(source->text());
    insertPlainText(storable.kept);
    reportLeftOut(this, storable.leftOut);
}

} // namespace qm
