/*
 * Shows a flat list of references as a tree of rows, finds the first article among them, and
 * prints them. Each row carries a raw pointer into the owned list, so the rows are deleted before
 * the list is, both when it is replaced and when the window goes. Opening a row is left to the
 * parent, which receives the reference in a message. Printing does not read the tree: PrintTo
 * walks the list and gives ResultsPage a starting index, and the index it gets back tells where
 * the next page begins.
 */
#include "search/ui/RefListWindow.h"

#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/PrintDialog.h"
#include "ui/PrintJob.h"
#include "ui/PrintPage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr int kLevelHeading = 0;
constexpr int kLevelBold = 2;
constexpr int kLevelEntry = 3;
// One more than the longest row text, so comparisons against it are strict.
constexpr int kTitleLimit = 256;

// The printed page in layout units.
constexpr double kPageUnitsWide = 4887.0;
constexpr double kPageUnitsHigh = 6391.0;

int listLevel(const CReference& reference)
{
    return reference.GetReserved();
}

// The second QFont is bound to the device, so that its metrics follow the printer's resolution and
// not the screen's. The line splitting in ResultsPage depends on that.
QFont printerFont(int points, bool bold, QPaintDevice* device)
{
    QFont font(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal);
    return QFont(font, device);
}

} // namespace

CQMRefListWindow::CQMRefListWindow(QWidget* parent)
    : CQMListWindow(parent)
{
    setObjectName(QStringLiteral("results list"));
    setChildId(kId);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &CQMListWindow::dblClicked, this, [this](const NMTreeView& notify) {
        if (CReference* reference = ReferenceOf(notify.item))
            qm::sendMessage(parentWidget(), qm::QMM_RESULTOPEN, 0,
                            reinterpret_cast<qintptr>(reference));
    });
}

CQMRefListWindow::~CQMRefListWindow()
{
    DeleteAllItems(); // the items point into the list
}

bool CQMRefListWindow::SetList(std::unique_ptr<CReferenceList> list)
{
    DeleteAllItems(); // the items point into the old list
    list_ = std::move(list);
    insertItems();
    // The result is true in every case, also for a null list, which just leaves the window without
    // rows.
    return true;
}

CReference* CQMRefListWindow::ReferenceOf(HTREEITEM item) const
{
    return reinterpret_cast<CReference*>(GetItemParam(item));
}

// The tests run in order. A heading gets its icon whatever its media type, and so does a level 3
// entry that came from a topic search. What remains, including level 2 rows, is judged by media
// type, and a type not named here falls back to the entry icon.
int CQMRefListWindow::IconFor(const CReference& reference)
{
    const int level = listLevel(reference);
    if (level == kLevelHeading)
        return kIconHeading;
    if (level == kLevelEntry && reference.GetOrigin() == CReference::kOriginTopic)
        return kIconEntry;
    switch (reference.GetMediaType()) {
    case MEDIA_ANIMATION:
        return kIconAnimation;
    case MEDIA_VIDEO:
        return kIconVideo;
    case MEDIA_PICTURE:
        return kIconPicture;
    case MEDIA_PICTUREANDSOUND:
        return kIconPictureAndSound;
    case MEDIA_SIMULATION:
        return kIconSimulation;
    case MEDIA_MAP:
        return kIconMap;
    case MEDIA_QTVR:
    case MEDIA_PHOTOBUBBLES:
        return kIconBubbles;
    default:
        return kIconEntry;
    }
}

// The numbers are bitmap ids for CDib::TryLoad. ResultsPage takes 0 to mean that nothing is loaded
// or drawn beside the entry.
int CQMRefListWindow::PrintBitmapFor(std::uint32_t kind)
{
    switch (kind) {
    case MEDIA_ANIMATION:
        return 199;
    case MEDIA_VIDEO:
        return 215;
    case MEDIA_PICTURE:
        return 201;
    case MEDIA_PICTUREANDSOUND:
        return 205;
    case MEDIA_SIMULATION:
        return 204;
    case MEDIA_MAP:
        return 200;
    case MEDIA_QTVR:
    case MEDIA_PHOTOBUBBLES:
        return 202;
    default:
        return 0;
    }
}

QString CQMRefListWindow::DocumentName(bool topicMode)
{
    return topicMode ? QStringLiteral("Quillmark Multimedia Encyclopedia Topic Search")
                     : QStringLiteral("Quillmark Multimedia Encyclopedia Word Search");
}

// Builds the tree in one pass over the flat list, relying on its order: a heading goes to the top
// level and becomes the parent of the rows after it. Levels 0, 3, 3, 0, 3 give two top rows, with
// two children and one. A list without headings, all of level 3, stays flat at the top level.
void CQMRefListWindow::insertItems()
{
    if (!list_)
        return;
    setRedraw(false);
    HTREEITEM parent = TVI_ROOT;
    int previousLevel = -1;
    for (int k = 0; k < list_->GetCount(); ++k) {
        CReference* reference = list_->GetAt(k);
        const int level = listLevel(*reference);
        if (level == kLevelHeading)
            parent = TVI_ROOT;

        // A row holds 255 characters: a longer title is cut there.
        const std::string_view title =
            std::string_view(reference->GetTitle()).substr(0, std::size_t(kTitleLimit) - 1);
        // The cut is made before the conversion, while a character is still one byte, so it cannot
        // split one.
        QString text = qm::fromCp1252(title);
        const std::string extra = reference->GetExtraText();
        // The phrase is added whole or not at all, so a row never ends in half a phrase. A title
        // of 250 characters with ", with map" (10) would make 260, and the phrase is left out;
        // with a title of 245 the sum is 255 and it stays.
        if (!extra.empty() &&
            reference->GetTitle().size() + extra.size() < std::size_t(kTitleLimit))
            text += qm::fromCp1252(extra);

        TVInsertStruct insert;
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_STATE;
        insert.item.text = text;
        insert.item.image = IconFor(*reference);
        // ReferenceOf casts this value back. It is valid only as long as list_ holds the
        // reference.
        insert.item.lParam = reinterpret_cast<std::uintptr_t>(reference);
        insert.item.stateMask = TVIS_BOLD;
        insert.item.state = level == kLevelHeading || level == kLevelBold ? TVIS_BOLD : 0;
        const HTREEITEM item = InsertItem(insert);
        if (level == kLevelHeading)
            parent = item;
        else if (level != previousLevel && level > kLevelEntry)
            parent = item;
        previousLevel = level;
    }
    setRedraw(true);
}

// Searches in display order: a top row, then its children, then the next top row. Deeper levels
// are not visited. The row found is also selected, so a call changes what the reader sees.
CReference* CQMRefListWindow::FindFirstArticle()
{
    const auto counts = [this](HTREEITEM item) {
        const CReference* reference = ReferenceOf(item);
        return reference && reference->GetRin() != 0 && reference->GetMediaType() == MEDIA_ARTICLE;
    };
    for (HTREEITEM top = GetRootItem(); top != 0; top = GetNextSiblingItem(top)) {
        if (counts(top)) {
            SelectItem(top);
            return ReferenceOf(top);
        }
        for (HTREEITEM child = GetChildItem(top); child != 0; child = GetNextSiblingItem(child)) {
            if (counts(child)) {
                // The heading is unfolded first so that the selected child is in view.
                Expand(top, TVE_EXPAND);
                SelectItem(child);
                return ReferenceOf(child);
            }
        }
    }
    return nullptr;
}

// Handles both the press and the release of the two keys. The event belongs to the caller, while
// postEvent takes ownership of what it is given, hence the copy on the heap. The result is true
// even without a parent, and the key then goes no further.
bool CQMRefListWindow::forwardKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape && event->key() != Qt::Key_F2)
        return false;
    if (QWidget* parent = parentWidget()) {
        QCoreApplication::postEvent(parent, new QKeyEvent(event->type(), event->key(),
                                                          event->modifiers(), event->text(),
                                                          event->isAutoRepeat(), event->count()));
    }
    return true;
}

void CQMRefListWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && GetItemAtRow(currentRow()) != 0) {
        // Enter on a chosen row opens it as a double-click does; a point on no row leaves the
        // chosen one chosen.
        OnDoubleClick(QPoint(-1, -1));
        event->accept();
        return;
    }
    if (!forwardKey(event))
        CQMListWindow::keyPressEvent(event);
}

void CQMRefListWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!forwardKey(event))
        CQMListWindow::keyReleaseEvent(event);
}

// ---- Printing ------------------------------------------------------------------------------

bool CQMRefListWindow::RunPrintDialog(QPrinter& printer, const QString& title)
{
    return qm::execPrintDialog(printer, this, title);
}

void CQMRefListWindow::Print(const QString& heading, bool topicMode)
{
    if (!list_ || list_->IsEmpty())
        return;
    if (qm::sharedPrintJobRunning()) {
        // One part of a print command that prints several: the command's document.
        if (QPrinter* shared = qm::choosePrinter(this, heading))
            PrintTo(*shared, heading, topicMode);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!RunPrintDialog(printer, heading))
        return;
    PrintTo(printer, heading, topicMode);
}

namespace {

// One page of the printout: the references from `first` on, as many as fit.
class ResultsPage {
public:
    // The scales map layout units to device pixels. On a printer 9774 pixels wide xs_ is 2, so
    // x(500) is 1000 and a line is 320 pixels high. The line height follows the horizontal scale,
    // also where it is used vertically.
    ResultsPage(QPainter& painter, QPrinter& printer)
        : painter_(painter)
        , width_(printer.width())
        , height_(printer.height())
        , xs_(width_ / kPageUnitsWide)
        , ys_(height_ / kPageUnitsHigh)
        , line_(int(160 * xs_))
        , entry_(printerFont(11, false, &printer))
        , small_(printerFont(7, false, &printer))
        , heading_(printerFont(12, true, &printer))
    {
    }

    // Returns the index of the last reference printed (first - 1 when none fits).
    int print(const CReferenceList& list, int first, const QString& title)
    {
        painter_.setFont(small_);
        painter_.setPen(Qt::black);
        const QRect across(0, int(100 * ys_), width_, line_);
        painter_.drawText(across, Qt::AlignHCenter | Qt::AlignTop,
                          QString::fromLatin1(qm::kPrintHeader));
        painter_.drawText(across.translated(0, int(100 * ys_)), Qt::AlignHCenter | Qt::AlignTop,
                          title.toUpper());

        const int right = width_ - x(500);
        // The body lies between 500 units from the top and 500 from the bottom, which keeps it
        // clear of the header lines above and the footer below.
        const int bottom = height_ - int(500 * ys_);
        int y = int(500 * ys_);
        int last = first - 1;
        std::vector<std::pair<CDib, QRect>> bitmaps;
        for (int k = first; k < list.GetCount(); ++k) {
            const CReference* reference = list.GetAt(k);
            if (!reference) {
                // A null reference counts as dealt with, so that the next page starts after it and
                // does not meet it again.
                last = k;
                continue;
            }
            const int level = reference->GetReserved();
            const bool article = reference->GetMediaType() == MEDIA_ARTICLE;
            if (level != kLevelHeading && level != kLevelEntry) {
                last = k; // other list levels are not printed
                continue;
            }
            int firstX, contX, room;
            QFont font = entry_;
            if (level == kLevelHeading) {
                font = heading_;
                firstX = x(500), contX = x(550), room = width_ - x(1000);
            } else if (article) {
                firstX = x(700), contX = x(650), room = width_ - x(1200);
            } else {
                // Text starts at 880 because the bitmap sits at 700 and is one line (160 units)
                // wide, ending at 860. In all three cases the indent and the room add up to the
                // right margin at 500 units from the edge.
                firstX = contX = x(880), room = width_ - x(1380);
            }
            painter_.setFont(font);
            const QFontMetrics metrics(font, painter_.device());
            const auto [line, rest] =
                qm::splitTitleToFit(qm::fromCp1252(reference->GetTitle()), metrics, room);
            // An article title that needs more than one line moves its first line left of the
            // continuation at 650, giving a hanging indent. One that fits stays at 700.
            if (!rest.isEmpty() && level != kLevelHeading && article)
                firstX = x(600);
            // The box is made far taller than a page so that the measured height of the wrapped
            // text is not limited by it. The width is kept to at least one pixel.
            const QRect restBox(contX, y + line_, std::max(1, right - contX), 1 << 20);
            const int restHeight =
                rest.isEmpty()
                    ? 0
                    : painter_.boundingRect(restBox, Qt::TextWordWrap | Qt::AlignLeft, rest)
                          .height();
            // The first reference of a page is always drawn, so that no page can stay empty.
            if (y + line_ + restHeight > bottom && last >= first)
                break;
            painter_.drawText(QRect(firstX, y, std::max(1, right - firstX), line_),
                              Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, line);
            if (!rest.isEmpty())
                painter_.drawText(restBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rest);
            if (level == kLevelEntry && !article) {
                if (const int id = CQMRefListWindow::PrintBitmapFor(reference->GetMediaType())) {
                    // A bitmap that fails to load is left out and the entry is printed without it.
                    // Those that load are collected here and drawn after all the text and the
                    // footer.
                    if (std::optional<CDib> dib = CDib::TryLoad(unsigned(id)))
                        bitmaps.emplace_back(std::move(*dib),
                                             QRect(x(700), y + int(50 * ys_), line_, line_));
                }
            }
            y += line_ + restHeight;
            last = k;
        }

        painter_.setFont(small_);
        painter_.drawText(QRect(0, height_ - int(100 * ys_) - line_, width_, line_),
                          Qt::AlignHCenter | Qt::AlignBottom,
                          QString::fromLatin1(qm::kPrintFooter));
        for (const auto& [dib, box] : bitmaps)
            dib.DrawToSize(painter_, box);
        return last;
    }

private:
    int x(int units) const { return int(units * xs_); }

    QPainter& painter_;
    int width_;
    int height_;
    double xs_;
    double ys_;
    int line_;
    QFont entry_;
    QFont small_;
    QFont heading_;
};

} // namespace

std::vector<int> CQMRefListWindow::PrintTo(QPrinter& printer, const QString& heading,
                                           bool topicMode)
{
    std::vector<int> pages;
    if (!list_ || list_->IsEmpty())
        return pages;
    const int limit = qm::printPageLimit();
    qm::setPrintDocName(printer, DocumentName(topicMode));
    qm::PrintPainter painter(printer);
    if (!painter.isActive())
        return pages;
    ResultsPage page(*painter, printer);
    int last = -1;
    const int n = list_->GetCount();
    // A limit of 0 means no limit. With 45 references and pages ending at 19, 39 and 44, the loop
    // stops after the third and returns those three indexes. It always moves on, because print
    // either draws or skips at least the reference it starts with.
    while (last < n - 1 && (limit == 0 || int(pages.size()) < limit)) {
        // A print job opens with a page ready, so a new one is asked for only from the second page
        // on. Asking earlier would put out a blank sheet first.
        if (!pages.empty())
            printer.newPage();
        last = page.print(*list_, last + 1, heading);
        pages.push_back(last);
    }
    painter.end();
    return pages;
}
