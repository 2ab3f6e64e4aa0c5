#pragma once

// What the Web Sites, Back in Time and Special Reports pages reach outside themselves. The
// What's Online window fills it with the program's own; tests give their own.

#include <QString>
#include <functional>

class CXDatabase;
class QObject;

struct OnlinePageServices {
    /// The application's content database; null when none is open.
    std::function<CXDatabase*()> database;
    /// A message box with the information icon.
    std::function<void(const QString&)> showMessage;
    /// The leave popup: 1 for OK.
    std::function<int()> confirmLeave;
    /// Opens an http or https address in the browser (the connection manager's launch).
    std::function<bool(const QString&)> launchBrowser;
    /// The window that receives QMM_OPENREFERENCE.
    std::function<QObject*()> mainWindow;
};
