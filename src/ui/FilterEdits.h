#pragma once

// One-line edits that filter what the user types or turn Enter into a command:
//   CDigitEdit  digits only (the search tab's number of words);
//   CIntEdit    a whole number, with an optional leading '+', counting the characters typed;
//   CYearEdit   a four-digit year whose digits step up and down with carry; Enter sends the
//               Time Frame's search command (kYearSearchCommand);
//   CQMEdit     any text; Enter sends the OK command (kOkCommand) instead of being typed.
// A refused character is dropped with a beep. Text pasted from the clipboard (keyboard, menu
// or middle button) goes through the same filter, one character at a time, as if typed;
// dropping text on the edits is off. Commands reach the parent through the signal command().

#include <QLineEdit>

class CFilteringEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFilteringEdit(QWidget* parent = nullptr);

signals:
    /// Enter pressed in an edit that turns it into a command: the command's id.
    void command(int id);

protected:
    enum class CharAction { Type, Refuse, Consume };
    /// What to do with one typed character: '\b' for backspace, '\r' for Enter.
    virtual CharAction filterChar(QChar c) = 0;
    /// Called after an accepted character has been typed.
    virtual void afterTyped(QChar c);

    /// Types `text` character by character through the filter.
    void typeFiltered(const QString& text);

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// Runs one character through the filter; `event` types it when given.
    bool handleChar(QChar c, QKeyEvent* event);
};

class CDigitEdit : public CFilteringEdit {
    Q_OBJECT
public:
    explicit CDigitEdit(QWidget* parent = nullptr);

protected:
    CharAction filterChar(QChar c) override;
};

class CIntEdit : public CFilteringEdit {
    Q_OBJECT
public:
    /// `font` (not owned, may be null) is the edit's font; `digitLimit` counts only through
    /// SetLimit.
    explicit CIntEdit(const QFont* font = nullptr, int digitLimit = 0, QWidget* parent = nullptr);

    /// Shows the number ("%d"; 0 shows an empty box) and stores it.
    virtual void SetValue(int value);
    /// The number in the box: 0 when empty, else the leading number of the text; stored.
    virtual int GetValue();
    virtual QString GetText() const { return text(); }
    /// Limits the text to `digits` characters.
    virtual void SetLimit(int digits);
    /// True when characters were typed and the value is above 0.
    virtual bool HasValue();
    int GetAvgCharWidth() const;

    int typedCount() const { return typed_; }
    QChar lastChar() const { return last_; }
    int digitLimit() const { return limit_; }

protected:
    CharAction filterChar(QChar c) override;
    void afterTyped(QChar c) override;
    /// Shows `text`: the count becomes its length, the caret goes to its end.
    void showText(const QString& text);

    int value_ = 0;

private:
    int limit_;
    int typed_ = 0;
    QChar last_;
};

class CYearEdit : public CIntEdit {
    Q_OBJECT
public:
    static constexpr int kYearSearchCommand = 19004;

    explicit CYearEdit(const QFont* font = nullptr, QWidget* parent = nullptr);

    /// Shows the year with four digits ("%04u").
    void SetValue(int year) override;
    int GetValue() override;
    bool HasValue() override;
    /// Replaces the character at `position` (0 = first) by `digit`; a shorter text is first
    /// filled with zeros.
    virtual void SetDigit(int digit, int position);
    /// The digit at `position`, 0 when that character is no digit.
    virtual int GetDigit(int position) const;
    /// Steps the digit up; 9 becomes 0 and carries into the digit before (none out of the
    /// first: 9999 becomes 0000).
    void IncrementDigit(int position);
    /// Steps the digit down; 0 becomes 9 and borrows from the digit before.
    void DecrementDigit(int position);

protected:
    CharAction filterChar(QChar c) override;
};

class CQMEdit : public CFilteringEdit {
    Q_OBJECT
public:
    static constexpr int kOkCommand = 1;

    explicit CQMEdit(QWidget* parent = nullptr);

protected:
    CharAction filterChar(QChar c) override;
};
