#pragma once

// The common base of the sliding strips (the tool palette and the article's media strip): a
// window holding a list of item windows one under the other, the size of the largest item, a
// roll state and the remaining distance of a smooth scroll. The derived classes create the
// window, run the scroll and paint.

#include <QImage>
#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

class CFilmStripWnd : public QWidget {
    Q_OBJECT
public:
    /// Interval of the smooth-scroll timer.
    static constexpr int kScrollIntervalMs = 15;

    explicit CFilmStripWnd(QWidget* parent = nullptr);
    ~CFilmStripWnd() override;

    virtual QSize GetItemSize() const { return {0, 0}; }
    virtual int GetRollState() const { return rollState_; }
    /// Takes `item` (a child window) into the list and grows the window to hold every item:
    /// the largest width + 6 by the largest height × the item count + 6.
    virtual bool AddItem(std::unique_ptr<QWidget> item, int width, int height);
    /// Deletes every item, keeps the width, sets the height to 0 and shows the window; returns
    /// the number deleted.
    virtual int RemoveAll();
    virtual void ScrollUp() {}
    virtual void ScrollDown() {}

    int GetItemCount() const { return itemCount_; }
    QWidget* GetItem(int i) const;

protected:
    void setRollState(int state) { rollState_ = state; }
    /// The remaining smooth-scroll distance in pixels; 0 at rest.
    int scrollDistance_ = 0;
    int timerId_ = 0;
    QImage offscreen_;

private:
    QSize largest_{44, 32};
    int rollState_ = -1;
    std::vector<std::unique_ptr<QWidget>> items_;
    int itemCount_ = 0;
};
