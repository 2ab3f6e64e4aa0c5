#pragma once

// The empty feature window 8015: a plain area in one colour that fills the frame before the
// reader has chosen a feature.

#include "ui/CQMMainWin.h"

#include <QColor>

class CClearWin : public CQMMainWin {
    Q_OBJECT
public:
    CClearWin();

    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override;
    void SetBackgroundColor(const QColor& colour);
    const QColor& GetBackgroundColor() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    /// The frame sets the colour as the window's palette colour.
    void changeEvent(QEvent* event) override;

private:
    QColor background_{0, 0, 0};
};
