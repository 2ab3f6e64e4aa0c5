#pragma once

// Ties a top-level window that runs its own modal loop to its owner, which is disabled while
// the window shows. The window is not the owner's child (disabling the owner would disable it
// too); instead it is made transient for the owner's top-level window, so the window manager
// keeps it in front of that window, and a click on the owner or the owner made active brings
// it forward again. Without the link the window manager sees a window with no owner, which a
// click on the disabled frame sends behind it, and the program looks frozen.

#include <QObject>
#include <QPointer>

class QWidget;

namespace qm {

class OwnerLink : public QObject {
    Q_OBJECT
public:
    /// `window` is the top-level window to keep in front; it outlives the link.
    explicit OwnerLink(QWidget& window);
    ~OwnerLink() override;

    /// Links the window to `owner`'s top-level window; a null owner leaves it unlinked.
    void attach(QWidget* owner);
    /// Stops watching the owner.
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QPointer<QWidget> watched_;
};

} // namespace qm
