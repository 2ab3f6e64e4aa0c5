#pragma once

// What the frame builds but does not define: the feature main windows, the two tab windows and
// the toolbar, made by id. The frame asks these through one object so that each subsystem can
// plug its window in and tests can record what happens. DefaultFrameParts makes the windows
// the program has; a feature that has no window yet gets a plain stand-in.

#include <QPoint>
#include <QString>
#include <memory>

class CQMMainWin;
class QWidget;

namespace qm {

class FrameParts {
public:
    virtual ~FrameParts() = default;
    /// A new, not yet created, feature window for `featureId`; null for an id without one.
    virtual std::unique_ptr<CQMMainWin> CreateFeature(int featureId) = 0;
    /// The search (8007) or dictionary (8008) tab window, created hidden at `pos` in `parent`;
    /// null when it cannot be created.
    virtual QWidget* CreateTab(int tabId, const QPoint& pos, QWidget* parent) = 0;
    /// The main toolbar, created as a hidden child of `parent`; null when it cannot be created.
    virtual QWidget* CreateToolbar(QWidget* parent) = 0;
    /// Shows a plain message box.
    virtual void ShowMessage(const QString& text) = 0;
};

class DefaultFrameParts : public FrameParts {
public:
    std::unique_ptr<CQMMainWin> CreateFeature(int featureId) override;
    QWidget* CreateTab(int tabId, const QPoint& pos, QWidget* parent) override;
    QWidget* CreateToolbar(QWidget* parent) override;
    void ShowMessage(const QString& text) override;
};

} // namespace qm
