#pragma once

// The note dialog's title and text edits. The notes file holds Windows-1252 text, so a
// character it cannot hold never enters a note, and is never changed silently on saving: a
// typed one is refused with a beep; pasted or dropped text goes in without such characters,
// and a message then names the characters left out. The text edit's line breaks are CR LF in
// the note, as the file has them.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

namespace qm {

struct StorableText {
    QString kept;    ///< the characters a note can hold, in order
    QString leftOut; ///< the others, each once, in the order of their first place
};
StorableText splitStorable(const QString& text);

/// The message that names the characters a paste left out.
QString leftOutMessage(const QString& leftOut);

class NoteTitleEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NoteTitleEdit(QWidget* parent = nullptr);
    std::string note() const;
    void setNote(const std::string& bytes);

    /// True while a key other than Paste is being typed.
    bool isTyping() const { return typing_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool typing_ = false;
};

class NoteTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteTextEdit(QWidget* parent = nullptr);
    std::string note() const;
    void setNote(const std::string& bytes);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace qm
