#pragma once

// The small caption tile of the time machine panel that opens a drop-down list: white, the
// caption centred clear of the drop-down arrow at the right (a caption with a line feed shows
// two lines). A left-button press tells the panel (`pressed` with the tile's control id).

#include "ui/CDib.h"
#include "ui/ChoiceCaption.h"

#include <QWidget>

class CTimeFrameChoiceWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned kArrowBitmap = 313;

    explicit CTimeFrameChoiceWnd(QWidget* parent = nullptr);

    bool Create(const QRect& rect, QWidget* parent, int id);
    /// Stores the caption; the caller repaints.
    void SetCaption(const QString& caption);
    const QString& GetCaption() const { return caption_; }
    int GetId() const { return id_; }

signals:
    void pressed(int id);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    qm::FittedCaption fittedCaption() const;

    int id_ = 0;
    QString caption_;
    CDib arrow_;
};
