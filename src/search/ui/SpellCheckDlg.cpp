/*
 * Breaks a query into words, gathers those the keyword engine cannot look up but has candidates
 * for, and walks the reader through them in a modal dialog. Check fills unmatched_, query_ and
 * current_ before DoModal, because InitDialog shows the word at current_ straight away. Each OnGo
 * edits the working copy query_ and moves on, and the caller's string is written only after the
 * last word has been passed. Matching is done on upper-case Windows-1252 bytes, with QString
 * converted at the edges.
 */
#include "search/ui/SpellCheckDlg.h"

#include "platform/Cp1252.h"
#include "search/KeywordEngine.h"
#include "search/KeywordTokens.h"
#include "search/QueryParser.h"
#include "ui/CDibButton.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

namespace {

constexpr unsigned kGoFace = 513;
constexpr unsigned kGoPressedFace = 512;
constexpr unsigned kCancelFace = 511;
constexpr unsigned kCancelPressedFace = 510;
constexpr qm::ColorRef kTextBackground = qm::paletteIndex(56);
// Dialog base units of the dialog font (8-point "MS Sans Serif").
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// The characters '.', '-', '+' and '$' are absent because skipSeparators decides about them from
// the character that follows. ReplaceWord takes this same set as its word boundaries.
constexpr std::string_view kSeparators = " ,:;|&!\"'()[]{}/@%^<=>_`";

bool isSeparator(char c)
{
    return kSeparators.find(c) != std::string_view::npos;
}

bool isDigit(std::string_view text, std::size_t pos)
{
    // Callers pass the position after a sign, which may be one past the end; the bounds test makes
    // that "no digit", so a trailing '-' is stepped over.
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

// Steps over separators, ". " and any of "-+$" that does not begin a number.
std::size_t skipSeparators(std::string_view text, std::size_t pos)
{
    // For "- -5" the first '-' has no digit after it and is skipped, then the space, and the scan
    // stops at position 2, where "-5" begins. A '.' with no space after it also stops the scan.
    while (pos < text.size()) {
        const char c = text[pos];
        if (isSeparator(c))
            ++pos;
        else if (c == '.' && pos + 1 < text.size() && text[pos + 1] == ' ')
            pos += 2;
        else if ((c == '-' || c == '+' || c == '$') && !isDigit(text, pos + 1))
            ++pos;
        else
            break;
    }
    return pos;
}

bool isLowerCp1252(char c)
{
    // A character counts as lower case when upper-casing changes it, so digits and punctuation
    // never do.
    const std::string one(1, c);
    return qm::upperCp1252(one) != one;
}

std::string lowerCp1252(std::string_view text)
{
    return qm::toCp1252(qm::fromCp1252(text).toLower());
}

QFont dialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    return font;
}

// Collects the unmatched words of `text` into `out`, left operand first.
void collectUnmatched(qm::KeywordEngine& engine, std::string_view text,
                      std::vector<qm::WordChoices>& out)
{
    // Each operand may itself be a compound query, so the recursion goes on until splitQuery finds
    // nothing to split. Both calls share `out`, which makes the limit and the duplicate test hold
    // for the whole query.
    if (const std::optional<qm::QpSplit> split = engine.parser().splitQuery(text)) {
        collectUnmatched(engine, split->left, out);
        collectUnmatched(engine, split->right, out);
        return;
    }
    for (std::size_t pos = skipSeparators(text, 0); pos < text.size();
         pos = skipSeparators(text, pos)) {
        const std::size_t length = qm::kwNextToken(text, pos);
        // Without a step of at least one character here the loop would stay at the same position
        // for good.
        if (length == 0) {
            ++pos; // a character that begins no token
            continue;
        }
        // Only the looked-up word is cut to kMaxToken bytes; pos moves by the full token length,
        // so the tail of an overlong token is not read as another word.
        const std::string word = qm::upperCp1252(
            text.substr(pos, std::min<std::size_t>(length, CSpellCheckDlg::kMaxToken)));
        pos += length;
        // Tested before the lookups, so once the list is full no further word is looked up; a call
        // for a right-hand operand ends at its first token in the same way.
        if (out.size() == std::size_t(CSpellCheckDlg::kMaxUnmatched))
            return;
        // Wildcard patterns, stopwords and words the engine finds need no correction.
        if (word.find_first_of("*?#") != std::string::npos || engine.isStopword(word) ||
            engine.lookup(word))
            continue;
        const bool offered = std::any_of(out.begin(), out.end(),
                                         [&](const qm::WordChoices& c) { return c.key == word; });
        if (offered)
            continue; // every occurrence is replaced at once
        // A word without candidates is passed over silently and takes none of the places under the
        // limit.
        if (std::optional<qm::WordChoices> candidates = qm::spellingCandidates(engine, word))
            out.push_back(std::move(*candidates));
    }
}

} // namespace

// The position is turned into screen coordinates once, here, so moving the owner later does not
// change it. The engine is held by reference and must outlive the dialog.
CSpellCheckDlg::CSpellCheckDlg(const QPoint& position, QWidget* owner, qm::KeywordEngine& engine)
    : CGenericTabWinDialog(QStringLiteral("SPELL CHECK"))
    , position_(owner ? owner->mapToGlobal(position) : position)
    , engine_(engine)
{
    setObjectName(QStringLiteral("SPELL CHECK"));
    if (owner)
        setOwner(owner);
}

CSpellCheckDlg::~CSpellCheckDlg() = default;

std::vector<qm::WordChoices> CSpellCheckDlg::CollectUnmatched(qm::KeywordEngine& engine,
                                                              std::string_view query)
{
    std::vector<qm::WordChoices> out;
    collectUnmatched(engine, query, out);
    return out;
}

bool CSpellCheckDlg::ReplaceWord(std::string& query, std::string_view word,
                                 std::string_view replacement)
{
    // find() reports an empty key at whatever position it starts from, so there would be no real
    // word to replace.
    if (word.empty())
        return false;
    const std::string key = qm::upperCp1252(word);
    bool changed = false;
    std::size_t from = 0;
    while (from + key.size() <= query.size()) {
        // Upper-cased afresh on each pass because the query may just have changed. Offsets found
        // in this copy index the query itself, which relies on upper-casing keeping the length.
        const std::string upper = qm::upperCp1252(query);
        const std::size_t at = upper.find(key, from);
        if (at == std::string::npos)
            break;
        const std::size_t end = at + key.size();
        const bool whole = (at == 0 || isSeparator(query[at - 1])) &&
                           (end == query.size() || isSeparator(query[end]));
        // For "concat cat" and the key "CAT" the match at 3 follows an 'n' and is refused; the
        // search resumes at 4 and accepts the match at 7.
        if (!whole) {
            from = at + 1;
            continue;
        }
        std::string written(replacement);
        // With the replacement "DOG", "cat" becomes "dog", "Cat" becomes "Dog" and "CAT" stays
        // "DOG". The length test keeps the look at the second character inside the word, and the
        // empty test keeps substr(1) in range.
        if (isLowerCp1252(query[at]))
            written = lowerCp1252(replacement);
        else if (key.size() > 1 && isLowerCp1252(query[at + 1]) && !written.empty())
            written = written.substr(0, 1) + lowerCp1252(std::string_view(written).substr(1));
        query = query.substr(0, at) + written + query.substr(end);
        changed = true;
        // Resuming after the inserted text keeps a replacement that contains the word from being
        // replaced again.
        from = at + written.size();
    }
    return changed;
}

bool CSpellCheckDlg::Check(QString& query)
{
    const std::string text = qm::toCp1252(query);
    unmatched_ = CollectUnmatched(engine_, text);
    if (unmatched_.empty())
        return false;
    // The reader's edits go to this copy, so cancelling at the third word also drops the
    // replacements made for the first two.
    query_ = text;
    changed_ = false;
    current_ = 0;
    if (DoModal() == kOk && changed_) {
        query = qm::fromCp1252(query_);
        return true;
    }
    return false;
}

bool CSpellCheckDlg::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    const QMargins frame = contentsMargins();
    // Dialog units become pixels with integer division: 6 * 147 / 4 = 220 wide and 13 * 138 / 8 =
    // 224 high. The frame margins are added outside this, so the client area keeps that size.
    const QSize client(kBaseUnitX * 147 / 4, kBaseUnitY * 138 / 8);
    setGeometry(QRect(position_, client.grownBy(frame)));
    setFont(dialogFont());
    // The controls are made on the first run only; making them again would leave a second set of
    // children behind.
    if (!go_) {
        go_ = new CDibButton(1, this);
        go_->setObjectName(QStringLiteral("Go"));
        go_->setText(QStringLiteral("Go"));
        connect(go_, &QAbstractButton::clicked, this, [this] { OnGo(); });
        setDefaultButton(go_);
        cancel_ = new CDibButton(1, this);
        cancel_->setObjectName(QStringLiteral("Cancel"));
        cancel_->setText(QStringLiteral("Cancel"));
        connect(cancel_, &QAbstractButton::clicked, this, [this] { OnCancel(); });
        edit_ = new QLineEdit(this);
        edit_->setObjectName(QStringLiteral("replacement"));
        edit_->setProperty("controlId", kEditId);
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("candidates"));
        list_->setProperty("controlId", kListId);
        list_->setSortingEnabled(true);
        list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The signal passes null when no row is current, and the edit then keeps its text.
        connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
            if (item)
                edit_->setText(item->text());
        });
        // The edit may have been typed over since the row became current, so the row's text is put
        // back before OnGo reads it.
        connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            edit_->setText(item->text());
            OnGo();
        });
        if (go_->LoadBitmaps(kGoFace, kGoPressedFace))
            go_->SizeToBitmap();
        else
            go_->resize(85, 22);
        if (cancel_->LoadBitmaps(kCancelFace, kCancelPressedFace))
            cancel_->SizeToBitmap();
        else
            cancel_->resize(85, 22);
    }
    layoutControls();
    showWord(current_);
    return true;
}

QRect CSpellCheckDlg::textRect() const
{
    const QRect client = clientRect();
    // Both corners are inclusive: a client width of 220 gives x from 10 to 209, 200 pixels, and
    // the line is 14 pixels high, ending just above the edit.
    return {client.topLeft() + QPoint(10, 10), client.topLeft() + QPoint(client.width() - 11, 23)};
}

void CSpellCheckDlg::layoutControls()
{
    // A resize can arrive before InitDialog has made the controls.
    if (!go_)
        return;
    const QRect client = clientRect();
    const QPoint o = client.topLeft();
    const int w = client.width();
    const int h = client.height();
    go_->move(o + QPoint(w - 95, 25));
    cancel_->move(o + QPoint(w - 95, 50));
    // In a client area of 220 by 224 the edit and list are 100 wide, leaving 15 pixels before the
    // buttons at 125, and the list runs from 54 to 200. The lower bound of 1 keeps the sizes
    // positive in a very small window.
    edit_->setGeometry(QRect(o + QPoint(10, 25), QSize(std::max(1, w - 120), 24)));
    list_->setGeometry(QRect(o + QPoint(10, 54), QSize(std::max(1, w - 120), std::max(1, h - 78))));
}

void CSpellCheckDlg::resizeEvent(QResizeEvent* event)
{
    CGenericTabWinDialog::resizeEvent(event);
    layoutControls();
}

void CSpellCheckDlg::showWord(int index)
{
    if (index < 0 || index >= int(unmatched_.size()) || !list_)
        return;
    const qm::WordChoices& word = unmatched_[std::size_t(index)];
    textLine_ = QStringLiteral("Words that match: ") + qm::fromCp1252(word.key);
    list_->clear();
    const QStringList candidates = word.shownWords();
    list_->addItems(candidates);
    if (!candidates.isEmpty()) {
        // The engine's first candidate (the most frequent), wherever the sorted list put it.
        const QList<QListWidgetItem*> first =
            list_->findItems(candidates.first(), Qt::MatchExactly);
        if (!first.isEmpty())
            list_->setCurrentItem(first.first());
        // Set directly as well, so that the edit is filled even when no row became current.
        edit_->setText(candidates.first());
    }
    // The line is painted by paintEvent and is no widget, so a changed textLine_ shows only after
    // this repaint.
    update(textRect());
}

void CSpellCheckDlg::OnGo()
{
    if (current_ < int(unmatched_.size())) {
        const std::string replacement =
            qm::toCp1252(edit_ ? edit_->text().left(kMaxReplacement) : QString());
        if (ReplaceWord(query_, unmatched_[std::size_t(current_)].key, replacement))
            changed_ = true;
        // Moves on whether or not anything was replaced. With two words, the first press takes
        // current_ to 1 and shows the second; the next takes it to 2 and ends the dialog.
        ++current_;
    }
    if (current_ >= int(unmatched_.size()))
        EndDialog(kOk);
    else
        showWord(current_);
}

void CSpellCheckDlg::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    QPainter painter(this);
    const QRect box = textRect();
    painter.fillRect(box, qm::kitColor(kTextBackground));
    painter.setFont(dialogFont());
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, textLine_);
}
