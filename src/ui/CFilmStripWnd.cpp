/*
 * Keeps the strip's item windows in an owning list, growing the window as items arrive and
 * collapsing it when they are removed.
 */
#include "ui/CFilmStripWnd.h"

CFilmStripWnd::CFilmStripWnd(QWidget* parent)
    : QWidget(parent)
{
}

CFilmStripWnd::~CFilmStripWnd()
{
    // The items are children of this window; deleting them first keeps Qt from doing it twice.
    items_.clear();
}

QWidget* CFilmStripWnd::GetItem(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < items_.size()
               ? items_[static_cast<std::size_t>(i)].get()
               : nullptr;
}

bool CFilmStripWnd::AddItem(std::unique_ptr<QWidget> item, int width, int height)
{
    if (!item)
        return false;
    items_.push_back(std::move(item));
    largest_ = largest_.expandedTo(QSize(width, height));
    ++itemCount_;
    // The minimum is 44 by 32: a first item of 60 by 40 gives 66 by 46, and a second of 50 by 30
    // gives 66 by 86.
    resize(largest_.width() + 6, largest_.height() * itemCount_ + 6);
    return true;
}

int CFilmStripWnd::RemoveAll()
{
    const int width = this->width();
    offscreen_ = QImage();
    int deleted = 0;
    for (auto& item : items_) {
        if (item) {
            item.reset();
            ++deleted;
        }
    }
    items_.clear();
    resize(width, 0);
    show();
    itemCount_ = 0;
    rollState_ = -1;
    return deleted;
}
