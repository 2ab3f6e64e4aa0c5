#pragma once

// The program's own combo boxes, drawn to match its bitmap look: a 20-pixel face with arrow
// bitmap 452 at the right and a list that drops down below the face.
//
//   CCustomComboFrame  the face shows the chosen text; the list is a plain list of strings.
//   CCustomEditCombo   the face is an edit (at most 40 characters); the list is a tree list.
//
// The drop list is a child of the combo's parent, not of the combo, so that it can reach
// below the combo's 20 pixels; it is raised above its siblings whenever it is sized or shown,
// and follows the combo when the combo moves. The combo hears the list's choices itself.
//
// Notifications: CCustomComboFrame emits notify(NM_CLICK, id) whenever its arrow is clicked.
// CCustomEditCombo passes the navigation keys typed in its edit (Tab, Enter, Escape, Page Up,
// Page Down, End, Home, Up, Down, F2) on to its parent through keyDown and keyUp, and the
// characters of Tab, Enter and Escape through charTyped; the edit does not act on them. Other
// keys are typed into the edit and reach nobody.

#include "ui/CDib.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <cstdint>
#include <optional>

class CQMListWindow;
struct NMTreeView;

/// The non-editable combo's drop list: Arial 8 points bold.
class CCustomComboDropList : public QListWidget {
    Q_OBJECT
public:
    explicit CCustomComboDropList(QWidget* parent = nullptr);

signals:
    /// The reader chose a row (click or Enter).
    void selChange();
};

/// What the two combos share: the face, the arrow and the drop list's place.
class CCustomComboBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFaceHeight = 20;
    static constexpr unsigned kArrowBitmap = 452;
    static constexpr int kEditId = 201;
    static constexpr int kListId = 202;

    explicit CCustomComboBase(QWidget* parent = nullptr);
    ~CCustomComboBase() override;

    /// Hides the drop list when it exists.
    void HideDropList();
    int arrowWidth() const { return arrow_ ? arrow_->GetWidth() : 0; }
    int childId() const { return childId_; }
    int selectedRow() const { return selected_; }
    /// The text area of the face: the client rectangle less the arrow.
    QRect textArea() const;
    /// The drop list (a child of the combo's parent).
    QWidget* dropWidget() const { return drop_; }

protected:
    /// Makes the combo a child of `parent` at `rect`'s place, 20 pixels high, and loads the
    /// arrow. The subclass then creates its list and calls setDropWidget.
    void createFace(const QRect& rect, QWidget* parent, int id);
    void setDropWidget(QWidget* drop) { drop_ = drop; }
    /// The place of the drop list for a combo made at `rect`: below the face, less the arrow.
    QRect dropRectFor(const QRect& rect) const;
    /// Toggles the list; true when it opened.
    virtual bool OnArrowClick();
    void setSelectedRow(int row) { selected_ = row; }
    void raiseDrop(const QSize& size);

    void paintArrow(QPainter& painter);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool inArrow(const QPoint& pos) const;

    std::optional<CDib> arrow_;
    QPointer<QWidget> drop_;
    int childId_ = 0;
    int selected_ = -1;
};

class CCustomComboFrame : public CCustomComboBase {
    Q_OBJECT
public:
    explicit CCustomComboFrame(QWidget* parent = nullptr);
    ~CCustomComboFrame() override;

    /// Creates the face at `rect`'s top left (20 pixels high) and the hidden drop list below.
    bool Create(unsigned style, const QRect& rect, QWidget* parent, int id);
    /// Adds a row; the list grows to one line height per row. Returns the row.
    int AddString(const QString& text);
    /// Shows row `row`; -1 empties the face (without a repaint) and returns -1, as does a row
    /// with no text; otherwise 1.
    int SetCurSel(int row);
    QString shownText() const { return shown_; }
    CCustomComboDropList* dropList() const { return list_; }
    /// The height of one row as the list is sized: the line height of the application's
    /// default font.
    int lineHeight() const;

signals:
    /// NM_CLICK with the combo's id, whenever the arrow is clicked.
    void notify(int code, int id);

protected:
    bool OnArrowClick() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onListChoice();
    void fitListHeight();

    QPointer<CCustomComboDropList> list_;
    QString shown_;
    QSize lastSize_;
};

/// The edit part of CCustomEditCombo: it hands the navigation keys to the combo.
class CCustomComboEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CCustomComboEdit(QWidget* parent = nullptr);

    /// True for the keys that mean navigation (see CustomCombo.h).
    static bool isNavigationKey(int key);

signals:
    /// A navigation key went down (`pressed`) or up.
    void navigationKey(bool pressed, int key);
    void navigationChar(QChar c);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class CCustomEditCombo : public CCustomComboBase {
    Q_OBJECT
public:
    static constexpr int kTextLimit = 40;
    static constexpr int kMinListHeight = 50;

    explicit CCustomEditCombo(QWidget* parent = nullptr);
    ~CCustomEditCombo() override;

    bool Create(unsigned style, const QRect& rect, QWidget* parent, int id);
    /// Adds a row to the list; its row.
    int AddString(const QString& text);
    /// An empty text is ignored; otherwise the remembered text and the edit's text.
    void SetText(const QString& text);
    /// Empties the edit and the remembered text; the selected row becomes 0.
    void ClearText();
    QString GetEditText() const;
    void SetEditText(const QString& text);
    /// Selects from the low word to the high word of `range`; scrolls to the caret unless
    /// `noScroll`.
    void SetEditSel(std::uint32_t range, bool noScroll = false);
    void SetEditFocus();
    void SetFont(const QFont& font, bool redraw = true);
    QString rememberedText() const { return remembered_; }
    CCustomComboEdit* edit() const { return edit_; }
    CQMListWindow* dropList() const { return list_; }

signals:
    void keyDown(int key);
    void keyUp(int key);
    void charTyped(QChar c);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onListSelChanged(const NMTreeView& notify);

    CCustomComboEdit* edit_ = nullptr;
    QPointer<CQMListWindow> list_;
    QString remembered_;
};
