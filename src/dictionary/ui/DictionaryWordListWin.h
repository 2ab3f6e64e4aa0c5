#pragma once

// The word list pane (8011): one headword per entry from the current entry on, in bold,
// with an inverted cursor row that follows the mouse. Letting the button go on a row looks
// its headword up and shows its definitions.

#include "dictionary/WordListModel.h"
#include "dictionary/ui/FontMeasurer.h"
#include "ui/CQMScrollWnd.h"

class CDictionaryTabWin;
class QScrollBar;

class CDictionaryWordListWin : public CQMScrollWnd {
    Q_OBJECT
public:
    static constexpr int kId = 8011;

    explicit CDictionaryWordListWin(CDictionaryTabWin& tab);
    ~CDictionaryWordListWin() override;

    bool Create(QWidget* parent, const QRect& rect);
    /// Starts over at the document's current entry.
    void Rebuild();
    /// Prints the rows in view on one page.
    void Print();
    /// A scroll code of CDictionaryTabWin::ScrollCode.
    void VScroll(int code, int position = 0);

    const std::vector<std::string>& Lines() const { return model_.Lines(); }
    int FirstLine() const { return model_.First(); }
    const qm::dict::WordListModel& model() const { return model_; }
    int lineHeight() const { return lineHeight_; }
    QScrollBar* scrollBar() const { return bar_; }
    /// The rows as they are shown, markup left out.
    std::vector<std::string> VisibleRows() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SyncScrollBar();
    int RowAt(int y) const;

    CDictionaryTabWin& tab_;
    QScrollBar* bar_ = nullptr;
    qm::dict::FontMeasurer measurer_;
    qm::dict::WordListModel model_;
    int lineHeight_ = 15;
};
