#pragma once

// Plain windows that hold the place of features and tab windows whose subsystems have not
// arrived yet. They behave as the frame expects (created hidden with their id, answer
// the default messages, come forward when asked to show something) and show their name,
// nothing more.

#include "ui/CQMMainWin.h"

#include <QColor>

namespace qm {

/// A feature main window that shows its title on a plain background.
class StandInFeatureWin : public CQMMainWin {
    Q_OBJECT
public:
    StandInFeatureWin(int featureId, QString title);
    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void Print() override {}

protected:
    void paintEvent(QPaintEvent* e) override;
    /// A request to show something (a media list, a reference) makes the stand-in current,
    /// as the feature itself would, so the road never ends on a blank main area.
    bool OnPrivateMessage(MessageEvent& message) override;

private:
    int id_;
    QString title_;
};

/// The search or dictionary tab window.
class StandInTabWin : public QWidget {
    Q_OBJECT
public:
    StandInTabWin(int tabId, const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace qm
