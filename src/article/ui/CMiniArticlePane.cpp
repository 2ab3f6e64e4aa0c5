/*
 * Hosts at most one mini-article view and keeps it fitted to the client area. Showing another item
 * destroys the old view and builds a new one, and the copy methods read their text from whichever
 * view is current. The copy key goes up to the enclosing main window instead of being handled
 * here.
 */
#include "article/ui/CMiniArticlePane.h"

#include "media/ui/CMiniArtThumb.h"
#include "ui/CQMMainWin.h"
#include "ui/ClipboardText.h"

#include <QKeyEvent>
#include <QPainter>

CMiniArticlePane::CMiniArticlePane(QWidget* parent)
    : CGenericTabWin(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

CMiniArticlePane::~CMiniArticlePane() = default;

qm::ColorRef CMiniArticlePane::GetCaptionBkColor() const
{
    return qm::paletteRgb(74, 74, 148);
}

qm::ColorRef CMiniArticlePane::GetActiveCaptionTextColor() const
{
    return qm::paletteRgb(255, 255, 255);
}

qm::ColorRef CMiniArticlePane::GetInactiveCaptionTextColor() const
{
    return qm::paletteRgb(198, 198, 222);
}

void CMiniArticlePane::ShowMiniArticle(const CReference* item)
{
    delete view_;
    // Cleared at once because a null item creates no new view, and the other methods take a null
    // pointer to mean an empty pane.
    view_ = nullptr;
    if (item) {
        view_ = new CMiniArtThumb(item);
        view_->CreateInRect(CMiniArtThumb::kDefaultStyle, clientRect(), this, 0);
        view_->SetBackgroundColor(Qt::white);
    }
    update();
}

void CMiniArticlePane::CopyText()
{
    if (!view_)
        return;
    const std::string& text =
        view_->GetSelectedText().empty() ? view_->GetLookUpText() : view_->GetSelectedText();
    if (!text.empty())
        qm::copyToClipboard(text);
}

bool CMiniArticlePane::HasText() const
{
    return view_ && (!view_->GetSelectedText().empty() || !view_->GetLookUpText().empty());
}

void CMiniArticlePane::paintEvent(QPaintEvent* event)
{
    CGenericTabWin::paintEvent(event);
    QPainter painter(this);
    // This white is what the reader sees when there is no view; otherwise the view covers the same
    // rectangle.
    painter.fillRect(clientRect(), Qt::white);
}

void CMiniArticlePane::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    if (view_)
        view_->setGeometry(clientRect());
}

void CMiniArticlePane::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        // The nearest main window above the pane does the copying. Without one the key is still
        // consumed and does not reach the base class.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* main = qobject_cast<CQMMainWin*>(w)) {
                main->Copy();
                return;
            }
        }
        return;
    }
    CGenericTabWin::keyPressEvent(event);
}

void CMiniArticlePane::closeEvent(QCloseEvent* event)
{
    CGenericTabWin::closeEvent(event);
    // The window under the pane repaints and takes the focus back.
    if (QWidget* parent = parentWidget()) {
        parent->update();
        parent->setFocus();
    }
}
