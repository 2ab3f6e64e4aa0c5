#pragma once

// Plain windows that hold the place of features, tab windows and the toolbar whose subsystems
// have not arrived yet. They behave as the frame expects (created hidden with their id, answer
// the default messages) and show their name, nothing more.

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

/// The main toolbar: keeps the state the frame gives it through its private messages.
class StandInToolbar : public QWidget {
    Q_OBJECT
public:
    explicit StandInToolbar(QWidget* parent);

    int SelectedFeature() const { return selected_; }
    bool SearchPressed() const { return search_; }
    bool DictionaryPressed() const { return dictionary_; }
    bool StopEnabled() const { return stop_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int selected_ = 0;
    bool search_ = false;
    bool dictionary_ = false;
    bool stop_ = false;
};

/// Height of the toolbar for screen class 0, 1 or 2.
int toolbarHeight(int screenClass);

} // namespace qm
