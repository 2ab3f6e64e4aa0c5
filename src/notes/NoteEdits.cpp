#include "notes/NoteEdits.h"

#include "platform/Cp1252.h"
#include "ui/UiKit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

namespace qm {
namespace {

class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (fitsCp1252(input))
            return Acceptable;
        uiKit().beep();
        return Invalid;
    }
};

} // namespace

bool fitsCp1252(const QString& text)
{
    // A character without a byte comes back as '?', which differs from it.
    return fromCp1252(toCp1252(text, '?')) == text;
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
    if (!fitsCp1252(source->text())) {
        uiKit().beep();
        return;
    }
    insertPlainText(source->text());
}

} // namespace qm
