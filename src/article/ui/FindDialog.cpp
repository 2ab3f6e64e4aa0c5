/*
 * Asks for a word and looks for it in one article. InitDialog creates or refreshes the controls
 * and places the box near the article window. OnFind passes the word to a finder function and
 * either ends the dialog with the reference found or reports failure and lets the reader try
 * again. The finder and the notifier are held as members, set by default to the two local
 * functions here.
 */
#include "article/ui/FindDialog.h"

#include "article/ui/CArticleMainWin.h"
#include "data/reference/Reference.h"
#include "search/KWReference.h"
#include "search/SearchEngineSet.h"
#include "ui/AppServices.h"
#include "ui/CDibButton.h"
#include "ui/CQMMainWin.h"
#include "ui/FilterEdits.h"
#include "ui/UiKit.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

constexpr unsigned kCancelFace = 486;
constexpr unsigned kCancelPressedFace = 485;
constexpr unsigned kFindFace = 592;
constexpr unsigned kFindPressedFace = 593;
const QPoint kBoxOffset(10, 82); ///< from the article window's top-left corner

/// The discs' articles are found through the keyword index; an article the index does not
/// hold (a downloaded one) is searched in the text the article window shows.
std::unique_ptr<CReference> findInArticle(const QString& word, std::uint32_t rin)
{
    // The null results in this function all look the same to OnFind, which reports them as text
    // not found.
    const qm::AppServices* app = qm::appServices();
    if (!app)
        return nullptr;
    // Ids from this mark upwards are searched in the current window's text, and then just if that
    // window still shows the article asked for. Lower ids go to the keyword index.
    if (rin >= CArticleMainWin::kOnlineRinMark) {
        const auto* article = dynamic_cast<const CArticleMainWin*>(app->GetCurrentMainWin());
        return article && article->GetCurrentRin() == rin ? article->FindInShownText(word)
                                                          : nullptr;
    }
    CSearchEngineSet* engines = app->GetSearchEngine();
    return engines ? engines->KeywordFind(word, rin) : nullptr;
}

void smallMessage(const QString& message, const QPoint& at)
{
    CSmallMessageBox box(message, QStringLiteral("FIND"), at);
    box.DoModal();
}

} // namespace

CFindWin::CFindWin()
    : CGenericTabWinDialog(QStringLiteral("FIND"))
    , finder_(findInArticle)
    , notifier_(smallMessage)
{
    captionFont_ = QFont(QStringLiteral("Liberation Sans"));
    captionFont_.setPointSize(10);
    captionFont_.setWeight(QFont::DemiBold);
}

CFindWin::~CFindWin() = default;

bool CFindWin::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    // The controls are created and connected once, so opening the dialog again doesn't make one
    // click search twice.
    if (!find_) {
        cancel_ = new CDibButton(kCancel, this);
        find_ = new CDibButton(kOk, this);
        edit_ = new CQMEdit(this);
        connect(cancel_, &QAbstractButton::clicked, this, [this] { OnCancel(); });
        connect(find_, &QAbstractButton::clicked, this, [this] { OnFind(); });
        connect(edit_, &CFilteringEdit::command, this, [this](int id) {
            // Confirming from the edit field runs the same search as the Find button; other
            // commands of the field are ignored.
            if (id == CQMEdit::kOkCommand)
                OnFind();
        });
    }
    if (cancel_->LoadBitmaps(kCancelFace, kCancelPressedFace))
        cancel_->SizeToBitmap();
    else
        cancel_->setText(QStringLiteral("Cancel"));
    if (find_->LoadBitmaps(kFindFace, kFindPressedFace))
        find_->SizeToBitmap();
    else
        find_->setText(QStringLiteral("Find"));
    // Near the top-left corner of the article window (the current main window).
    const qm::AppServices* app = qm::appServices();
    QWidget* article = app ? static_cast<QWidget*>(app->GetCurrentMainWin()) : nullptr;
    // The offset is from the article window, or else from the owner. With neither, it counts from
    // the screen's origin.
    QPoint topLeft = kBoxOffset;
    if (QWidget* anchor = article ? article : owner())
        topLeft += anchor->mapToGlobal(QPoint(0, 0));
    setGeometry(QRect(topLeft, kSize));
    // Called directly as well, since setting an unchanged geometry brings no resize event, while
    // new button faces may have changed the sizes.
    placeControls();
    edit_->show();
    edit_->setFocus();
    return true;
}

void CFindWin::placeControls()
{
    // A resize can arrive before InitDialog has created the controls.
    if (!find_)
        return;
    const QRect client = clientRect();
    const int w = client.width();
    const int h = client.height();
    const QPoint origin = client.topLeft();
    // Both buttons hang from the bottom edge by their own heights, so faces of different sizes
    // still end 10 pixels above it.
    cancel_->move(origin + QPoint(8, h - (cancel_->height() + 10)));
    find_->move(origin + QPoint(w - (find_->width() + 8), h - (find_->height() + 10)));
    edit_->setGeometry(
        QRect(origin + QPoint(10, 30), QSize(w - 20, QFontMetrics(captionFont_).height() + 8)));
}

void CFindWin::resizeEvent(QResizeEvent* event)
{
    CGenericTabWinDialog::resizeEvent(event);
    placeControls();
}

void CFindWin::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    QPainter p(this);
    p.setFont(captionFont_);
    p.setPen(Qt::black);
    const QFontMetrics m(captionFont_);
    // drawText takes the baseline, so the ascent is added to put the top of the text 10 pixels
    // down.
    p.drawText(clientRect().topLeft() + QPoint(10, 10 + m.ascent()),
               QStringLiteral("Enter a word to find within this article"));
}

void CFindWin::OnFind()
{
    const QString word = edit_ ? edit_->text() : QString();
    if (word.isEmpty())
        return;
    // Replaces the result of any earlier search, so found_ is null after a failure. An empty word
    // returned above and leaves it alone.
    found_ = finder_ ? finder_(word, rin_) : nullptr;
    if (found_) {
        EndDialog(kFound);
        return;
    }
    // Keeps the dialog from taking input while the message is up. Disabling costs the edit field
    // its focus, which is why it is given back below.
    setEnabled(false);
    const QRect box = frameGeometry();
    // right() is the last column inside the frame, so + 1 steps outside it and 10 more leaves a
    // gap: a right edge of 309 puts the message at 320.
    notifier_(QStringLiteral("Text not found."), QPoint(box.right() + 1 + 10, box.top() + 16));
    setEnabled(true);
    if (edit_)
        edit_->setFocus();
}
