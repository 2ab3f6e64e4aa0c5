#pragma once

// A tab window for frame tests: created hidden with the id the feature windows look it up by,
// and painted with its name so screenshots show where the frame put it.

#include <QPainter>
#include <QWidget>

class PlainTabWin : public QWidget {
public:
    PlainTabWin(int tabId, const QString& title, QWidget* parent)
        : QWidget(parent)
    {
        hide();
        setObjectName(title);
        setProperty("tabId", tabId);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(198, 198, 222));
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignTop, objectName());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};
