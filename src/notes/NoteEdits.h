#pragma once

// The note dialog's title and text edits. The notes file holds Windows-1252 text, so a
// character it cannot hold is refused as it is typed or pasted (with a beep), never changed
// silently on saving. The text edit's line breaks are CR LF in the note, as the file has them.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

namespace qm {

/// True when every character of `text` has a Windows-1252 byte.
bool fitsCp1252(const QString& text);

class NoteTitleEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NoteTitleEdit(QWidget* parent = nullptr);
    std::string note() const;
    void setNote(const std::string& bytes);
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
