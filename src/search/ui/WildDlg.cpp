/*
 * Lets the reader select rows in a modal word list and reports them through a vector of flags that
 * the caller owns. WildWordPicker builds the word text and the flags from a WordChoices, runs the
 * dialog and copies the flags into `chosen`. The row number is the only link between a listed word
 * and its flag, so the list must keep the order it was given. SetWords has to precede each run,
 * because InitDialog uses up the stored text.
 */
#include "search/ui/WildDlg.h"

#include "ui/CDibButton.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>

namespace {

constexpr unsigned kCancelFace = 521;
constexpr unsigned kCancelPressedFace = 520;
constexpr unsigned kOkFace = 523;
constexpr unsigned kOkPressedFace = 522;

CDibButton* makeButton(QWidget* parent, const QString& text, unsigned face, unsigned pressed)
{
    auto* button = new CDibButton(1, parent);
    button->setObjectName(text);
    button->setText(text);
    if (button->LoadBitmaps(face, pressed))
        button->SizeToBitmap();
    else
        button->resize(80, 24);
    // Qt keeps a child hidden when it is added to a parent that is already visible, so the button
    // is shown explicitly.
    button->show();
    return button;
}

} // namespace

CWildWordListBox::CWildWordListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

CWildDlg::CWildDlg()
    : CGenericTabWinDialog(QStringLiteral("WILDCARD WORD LIST"))
    , bold_(QStringLiteral("Arial"), 8, QFont::Bold)
{
    setObjectName(QStringLiteral("WILDCARD WORD LIST"));
}

CWildDlg::~CWildDlg() = default;

void CWildDlg::SetWords(const QString& words, std::vector<int>* flags)
{
    words_ = words;
    flags_ = flags;
}

bool CWildDlg::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    setGeometry(QRect(position_, QSize(208, 276)));
    // Buttons and list are made once and kept; only the rows are filled again on a later run.
    if (!list_) {
        cancel_ = makeButton(this, QStringLiteral("Cancel"), kCancelFace, kCancelPressedFace);
        connect(cancel_, &QAbstractButton::clicked, this, [this] { OnCancel(); });
        ok_ = makeButton(this, QStringLiteral("OK"), kOkFace, kOkPressedFace);
        ok_->setProperty("controlId", kOkId);
        connect(ok_, &QAbstractButton::clicked, this, [this] { OnWildOK(); });
        setDefaultButton(ok_);
        list_ = new CWildWordListBox(this);
        list_->setProperty("controlId", kListId);
        list_->show();
    }
    list_->clear();
    static const QRegularExpression separators(QStringLiteral("[|\r\n]"));
    // "A|B\r\nC" gives three rows, the empty part between CR and LF being dropped. A word must
    // therefore be neither empty nor contain a separator, or the rows after it no longer line up
    // with their flags.
    for (const QString& word : words_.split(separators, Qt::SkipEmptyParts))
        list_->addItem(word);
    words_.clear();
    layoutControls();
    return true;
}

void CWildDlg::layoutControls()
{
    // InitDialog makes the list last, so once it exists both buttons do too.
    if (!list_)
        return;
    const QRect client = clientRect();
    const QPoint o = client.topLeft();
    // Laid out from the bottom up: with a client height of 260 and a button height of 24 the
    // buttons stand at 226, and the list runs from 27 to 195, 31 pixels above them.
    const int top = client.height() - cancel_->height() - 10;
    cancel_->move(o + QPoint(7, top));
    ok_->move(o + QPoint(client.width() - ok_->width() - 8, top));
    list_->setGeometry(QRect(o + QPoint(7, 27),
                             QSize(std::max(1, client.width() - 14), std::max(1, top - 31 - 27))));
}

void CWildDlg::resizeEvent(QResizeEvent* event)
{
    CGenericTabWinDialog::resizeEvent(event);
    layoutControls();
}

void CWildDlg::OnWildOK()
{
    // Without a flag vector there is nowhere to put the answer, so OK then ends the dialog as
    // Cancel does.
    if (!list_ || !flags_) {
        EndDialog(kCancel);
        return;
    }
    // The selected rows in list order, never more than the list has or than 500.
    std::vector<int> rows;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected())
            rows.push_back(row);
    }
    if (rows.empty())
        return; // nothing chosen: the dialog stays
    // Of a larger selection the first 500 rows in list order are kept and the rest are dropped
    // without a message.
    if (rows.size() > std::size_t(kMaxSelected))
        rows.resize(kMaxSelected);
    for (int row : rows) {
        // Flags are set but never cleared here, so the caller must hand over a vector of zeros. A
        // row beyond the vector's end is ignored.
        if (std::size_t(row) < flags_->size())
            (*flags_)[std::size_t(row)] = 1;
    }
    EndDialog(kOk);
}

void CWildDlg::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    QPainter painter(this);
    painter.setFont(bold_);
    painter.setPen(Qt::black);
    const QPoint o = clientRect().topLeft();
    painter.drawText(QRect(o + QPoint(15, 9), QSize(width(), 16)), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("SELECT TERMS TO SEARCH"));
}

namespace qm {

bool WildWordPicker::pick(WordChoices& choices)
{
    // Sized by `words` while the list is filled from shownWords(), so the two must agree in number
    // and order.
    std::vector<int> flags(choices.words.size(), 0);
    CWildDlg dialog;
    dialog.SetWords(choices.shownWords().join(u'|'), &flags);
    if (position_)
        dialog.SetPosition(position_());
    // The wait cursor gives way to the arrow while the reader picks.
    const int busy = busy_;
    // Counts against a copy because setBusy(false) lowers busy_ itself; with busy_ at 2, a loop
    // testing busy_ would stop after one turn.
    for (int k = 0; k < busy; ++k)
        setBusy(false);
    const int result = dialog.DoModal();
    // Done before the result is looked at, so the caller gets the same cursor depth back after OK
    // and after Cancel.
    for (int k = 0; k < busy; ++k)
        setBusy(true);
    if (result != CWildDlg::kOk)
        return false;
    // Replaces any earlier choice; on Cancel `chosen` is left as it was.
    choices.chosen.assign(choices.words.size(), false);
    for (std::size_t k = 0; k < flags.size(); ++k)
        choices.chosen[k] = flags[k] != 0;
    return true;
}

void WildWordPicker::setBusy(bool busy)
{
    // Qt stacks override cursors, and busy_ counts the ones pushed here. A surplus setBusy(false)
    // is ignored and so cannot pop a cursor that other code pushed.
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_;
    } else if (busy_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --busy_;
    }
}

} // namespace qm
