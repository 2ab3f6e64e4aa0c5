#pragma once

// The caption tab of the Browse Media window ("CAPTION"): the caption of the picture on view
// in a mini-article view, with the reader's search hits in red. A caption short enough for one
// line of the window's title rectangle is drawn there instead (ShowCaption with a painter),
// and the tab stays hidden. Ctrl+C copies the view's selection (or the word last clicked).
//
// Using it:
//   caption.SetDocument(&document);
//   if (caption.SetCaption(&titleRect) == 0) ... // short: drawn by ShowCaption in the title
//   caption.ShowCaption(&painter);               // painter of the window; null when not painting

#include "media/ui/browse/ShortCaptionFit.h"
#include "ui/CGenericTabWin.h"

#include <QColor>
#include <functional>
#include <memory>
#include <string>

class CGrfDocument;
class CMiniArtThumb;

class CMediaCaptionWin : public CGenericTabWin {
    Q_OBJECT
public:
    explicit CMediaCaptionWin(CGrfDocument* document = nullptr, QWidget* parent = nullptr);
    ~CMediaCaptionWin() override;

    /// Creates the hidden tab "CAPTION" at `rect` in `parent` with its view.
    bool Create(const QRect& rect, QWidget* parent, int id);

    void SetDocument(CGrfDocument* document) { document_ = document; }
    /// The view's background colour.
    void SetBackgroundColor(const QColor& color);
    /// Whether the tab may show (the Browse Media window's pane setting).
    void SetAllowed(bool allowed) { allowed_ = allowed; }

    /// Prepares the caption of the document: 0 when it fits `titleRect` on one line (short
    /// mode), 1 when it goes into the view.
    int SetCaption(const QRect* titleRect);
    /// Shows what SetCaption prepared: 0 short caption (drawn with `painter` when given), -2
    /// hidden because the tab may not show, else the height of the view's text.
    int ShowCaption(QPainter* painter);

    /// The caption (field 221) or text entry n (field 223 + n) in mini-markup, hits in red.
    std::string BuildMarkup(int field) const;

    void CopyCaption();
    bool CanCopy() const;

    /// Measures the short caption; Arial on the screen by default.
    void SetMeasurer(std::unique_ptr<qm::CaptionMeasurer> measurer);
    /// What closing the tab runs (the Browse Media window's caption toggle); it hides the tab
    /// while none is set.
    void SetCloseCommand(std::function<void()> command) { closeCommand_ = std::move(command); }
    /// Asked once after a new caption is shown in the view: the Browse Media window re-fits its
    /// companion windows.
    void SetRefitCommand(std::function<void()> command) { refitCommand_ = std::move(command); }

    bool IsShortMode() const { return shortMode_; }
    int FittedSize() const { return fittedSize_; }
    QRect TitleRect() const { return titleRect_; }
    const std::string& CaptionString() const { return caption_; }
    CMiniArtThumb* View() const { return view_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect viewRect() const;
    void giveViewCaption();

    CGrfDocument* document_;
    QColor background_{255, 255, 231};
    bool allowed_ = true;
    bool shortMode_ = false;
    bool refitted_ = false;
    int fittedSize_ = 0;
    QRect titleRect_;
    std::unique_ptr<CMiniArtThumb> view_;
    std::unique_ptr<qm::CaptionMeasurer> measurer_;
    std::string caption_;
    std::function<void()> closeCommand_;
    std::function<void()> refitCommand_;
};
