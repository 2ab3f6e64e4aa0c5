#pragma once

// An edit that hands the navigation keys (Tab, Enter, Esc, Page Up, Page Down, End, Home,
// Up, Down, F2) to its parent window, pressed and released, and selects its whole text when
// a click gives it the focus. The search tab's word boxes are such edits.

#include <QLineEdit>

class CDictionaryEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CDictionaryEdit(QWidget* parent = nullptr);
    ~CDictionaryEdit() override;

    /// True for the ten keys the edit hands on.
    static bool IsHandedOn(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
