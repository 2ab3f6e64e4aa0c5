#pragma once

// The program's title and the filter that puts it on windows shown without a title of their
// own. The desktop would show the executable's name on such a window; the application's display
// name is not set, because the platform would then add it to every window's title.

#include <QObject>
#include <QString>

class QWidget;

namespace qm {

/// The program's title: the frame's, the message boxes' and every untitled window's.
QString programTitle();

/// Gives a top-level window that is shown with an empty title the program's title. Installed
/// on the application once; popups and tooltips are left alone.
class UntitledWindowFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Titles `window` when it is a top-level window without a title; true when it did.
    static bool titleIfUntitled(QWidget* window);
};

} // namespace qm
