#pragma once

// The mini-article pane: a captioned pane of the article window that shows one mini-article
// or article update notice in a mini-article view, and hands the view's selected text (or its
// look-up text, the word double-clicked) to the clipboard. Ctrl+C asks the article window to
// copy, which copies from the pane while it has the focus.

#include "ui/CGenericTabWin.h"

class CMiniArtThumb;
class CReference;

class CMiniArticlePane : public CGenericTabWin {
    Q_OBJECT
public:
    explicit CMiniArticlePane(QWidget* parent = nullptr);
    ~CMiniArticlePane() override;

    qm::ColorRef GetCaptionBkColor() const override;
    qm::ColorRef GetActiveCaptionTextColor() const override;
    qm::ColorRef GetInactiveCaptionTextColor() const override;

    /// Replaces the view by one of `item`'s markup (its link text) over the client area, on
    /// white. A null item leaves the pane empty.
    void ShowMiniArticle(const CReference* item);
    /// Puts the selected text, or when there is none the look-up text, on the clipboard;
    /// nothing when both are empty.
    void CopyText();
    bool HasText() const;
    CMiniArtThumb* View() const { return view_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CMiniArtThumb* view_ = nullptr;
};
