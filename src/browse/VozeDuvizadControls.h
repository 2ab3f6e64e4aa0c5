#pragma once

// The small controls of the Voze Duvizad window. None changes the window's state: each passes
// the user's action up. The category box sends QMM_JLCATEGORYCHANGED to its parent when the
// selection changes; the choice label reports a press through `command` (its id, 0) and the
// type-ahead edit every key through `keyDown` (the key), both once control returns to the
// event loop, after the control's own handling.

#include "ui/CDib.h"
#include "ui/ChoiceCaption.h"

#include <QLineEdit>
#include <QWidget>
#include <optional>

class QListWidget;

/// The category list box (id 14004) in a bordered box.
class VozeDuvizadListContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 14004;

    explicit VozeDuvizadListContainer(QWidget* parent = nullptr);
    void Create(const QRect& rect, QWidget* parent, int id = kControlId);
    void AddString(const QString& text);
    /// The height that shows every row whole, from the rows' own heights and the box's frame.
    int HeightForAllRows() const;
    QListWidget* listBox() const { return list_; }
    int id() const { return id_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QListWidget* list_;
    int id_ = kControlId;
};

/// The type-ahead edit above the FIND list.
class CVozeDuvizadEditListSearch : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void keyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// A clickable label: bitmap 440 at its right edge and its caption centred clear of it.
class CVozeDuvizadChoiceWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned kBitmapId = 440;
    static constexpr int kFontSize = 85; ///< tenths of a point

    explicit CVozeDuvizadChoiceWnd(QWidget* parent = nullptr);
    void Create(const QRect& rect, QWidget* parent, int id);
    void SetCaption(const QString& caption);
    const QString& caption() const { return caption_; }

signals:
    void command(int id, int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    qm::FittedCaption fittedCaption() const;

    QString caption_;
    int id_ = 0;
    std::optional<CDib> arrow_;
};
