#pragma once

// The control pad's drop-down list of the overlays of the map on show. Each row is an
// overlay's title with its reference as the item value; a double-click, or Enter on the
// highlighted row, makes the row's text the atlas's overlay title, marks it chosen, and opens
// the overlay map through the top-level window. Enter and Escape ask the pad to close the list.

#include <QWidget>
#include <memory>

class CQMListWindow;
class CReferenceList;

class CAtlasOverlayList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListId = 16000;
    static constexpr int kWidth = 188;
    static constexpr int kHeight = 247;

    CAtlasOverlayList();
    ~CAtlasOverlayList() override;

    /// A visible child of `parent` at (x, y), 188 wide, its bottom at y + 247 or the parent's
    /// height - 12 when that is higher, with its list box.
    bool Create(const QString& text, int x, int y, QWidget* parent, int id);
    /// Shows one row per overlay of `overlays`, which the list keeps while it shows them; a
    /// null list changes nothing.
    void Fill(std::shared_ptr<CReferenceList> overlays);
    const std::shared_ptr<CReferenceList>& overlays() const { return overlays_; }
    CQMListWindow* listBox() const { return list_; }
    /// The double-click of a row: the action of the list's notification.
    void OnRowDoubleClicked();

signals:
    /// Enter or Escape: the list is done with.
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CQMListWindow* list_ = nullptr;
    std::shared_ptr<CReferenceList> overlays_;
};
