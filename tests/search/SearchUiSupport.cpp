/*
 * Builds a small search disc in a temporary folder, opens an engine set over it, and lets tests
 * read back what the search windows did. Items come first, because hits, topics and child items
 * look titles up in the maps that adding an item fills. Opening then writes the files and installs
 * the set in the reference services. Messages reaching the frame are copied into plain records,
 * the results tree is flattened to strings, and a timer answers modal dialogs from a queue.
 */
#include "SearchUiSupport.h"

#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "platform/Message.h"
#include "search/KeywordFiles.h"
#include "search/subject/SearchHitQuery.h"

#include <gtest/gtest.h>

namespace qmtest {

SearchDisc::SearchDisc()
{
    index.setStopWords({"the"});
    romLinks.add(20, 1, 0, false, 1);
    romLinks.add(2'000'461, 2, 3, true, 2);
    romLinks.add(3'000'258, 3, 6, false, 1);
    romLinks.add(4'010'010, 4, 1, false, 2);
    romLinks.add(4'020'019, 5, 2, false, 2);
}

// Later calls find the item by its title, so titles must be unique. A parent has to be added
// before its children, as number.at() throws for an unknown title.
void SearchDisc::item(std::uint32_t rin, const std::string& title, Kind kind,
                      const std::string& parent)
{
    // The remainder keeps the last three digits: 2'000'500 gives 500, 1001 gives 1.
    romLinks.add(rin, 1, kind, false, 1, std::int32_t(rin % 1000), 2);
    rins[title] = rin;
    number[title] =
        parent.empty() ? titles.add(rin, title) : titles.add(rin, title, number.at(parent));
}

void SearchDisc::hits(const char* word, const std::string& title, int count)
{
    // Each pass packs different values, so no two occurrences coincide: a count of 3 uses 0, 2 and
    // 4 for k * 2.
    for (int k = 0; k < count; ++k)
        index.add(word, {number.at(title), qm::packKwHit(0, k * 2, 3),
                         qm::packKwPosition(0, k, 0, k * 2)});
}

void SearchDisc::topic(const std::string& heading, const std::vector<std::string>& entries)
{
    qm::SubjectHeadingDraft draft;
    draft.displayTitle = heading;
    for (const std::string& entry : entries)
        draft.entries.push_back({std::int32_t(rins.at(entry)), 0, 0, entry});
    subjects.add(std::move(draft));
}

std::unique_ptr<CSearchEngineSet> SearchDisc::open()
{
    index.write(folder(), folder(), folder());
    romLinks.write(folder());
    titles.write(dir.path() + "/program");
    subjects.write(folder(), folder());
    locator = std::make_unique<OneFolder>(folder() + "/");
    const qm::SiPaths paths{folder(), folder()};
    // The set gets a bare pointer to the locator, which this disc owns, so the disc must outlive
    // the set. The factory copies the paths because they are local to this call.
    auto set = std::make_unique<CSearchEngineSet>(
        CSearchEngineSet::Config{locator.get(), dir.path() + "/program",
                                 [paths]() -> std::unique_ptr<qm::TopicEngine> {
                                     auto topics = std::make_unique<CSearchHitQuery>();
                                     topics->Open(paths);
                                     return topics;
                                 },
                                 qm::VmStore::Config{dir.path(), qm::VmStore::kDefaultHeapLimit}});
    if (!set->Initialize()) {
        ADD_FAILURE() << sink.messages.join("; ").toStdString();
        return nullptr;
    }
    // The services hold plain pointers, so a test resets them with setReferenceServices({}) before
    // the set is destroyed.
    qm::setReferenceServices({set.get(), locator.get(), {}});
    return set;
}

std::vector<std::string> resultRows(const CQMListWindow& list)
{
    std::vector<std::string> out;
    // Only two levels are walked; a handle of 0 ends each, so an empty list gives no rows.
    for (HTREEITEM top = list.GetRootItem(); top != 0; top = list.GetNextSiblingItem(top)) {
        out.push_back(list.GetItemText(top).toStdString());
        for (HTREEITEM c = list.GetChildItem(top); c != 0; c = list.GetNextSiblingItem(c))
            out.push_back("  " + list.GetItemText(c).toStdString());
    }
    return out;
}

void fillSample(SearchDisc& disc)
{
    disc.item(1001, "Mars");
    disc.item(1002, "Venus");
    disc.item(1003, "Dogs");
    disc.item(1004, "Cats");
    disc.item(1005, "History of clocks");
    disc.item(2'000'500, "Map of Mars", kMap, "Mars");
    disc.item(2'000'501, "Mars rover video", kVideo, "Mars");
    // Tests expect these counts: opening "Mars" after a search for "mars" must report 5 hits.
    disc.hits("MARS", "Mars", 5);
    disc.hits("PLANET", "Mars", 3);
    disc.hits("COLOR", "Mars", 4);
    disc.hits("COLOUR", "Mars", 1);
    disc.hits("SOUND", "Venus", 2);
    disc.hits("VENUS", "Venus", 3);
    disc.hits("PLANET", "Venus", 2);
    disc.hits("DOGS", "Dogs", 4);
    disc.hits("CATS", "Dogs", 1);
    disc.hits("CATS", "Cats", 3);
    disc.hits("DOGS", "Cats", 1);
    disc.hits("MARS", "Map of Mars", 1);
    disc.hits("MARS", "Mars rover video", 1);
    disc.hits("A1750D", "History of clocks", 1); // Time Frame's dates
    disc.hits("A1760D", "History of clocks", 2);
    disc.hits("A1850D", "Venus", 1);
    disc.hits("1760", "History of clocks", 2); // years in the text
    disc.hits("1850", "Dogs", 1);
    disc.topic("Planets", {"Mars", "Venus"});
    disc.topic("Dogs", {"Dogs", "Cats"});
    disc.topic("Mars (planet)", {"Mars", "Map of Mars"});
}

std::vector<Posted> FrameRecorder::with(int id) const
{
    std::vector<Posted> out;
    for (const Posted& p : messages) {
        if (p.id == id)
            out.push_back(p);
    }
    return out;
}

bool FrameRecorder::event(QEvent* event)
{
    if (event->type() != qm::MessageEvent::eventType())
        return QWidget::event(event);
    auto& message = static_cast<qm::MessageEvent&>(*event);
    Posted p{message.id(), message.wParam(), {}, 0, -1, -1};
    const CReference* reference = message.peek<CReference>();
    // A media display stands for its current item, which may be null; the record then keeps an
    // empty title. A display without a list records 0, not -1.
    if (const CMediaDisplayRef* display = message.peek<CMediaDisplayRef>()) {
        reference = display->GetCurrent();
        p.listed = display->GetMediaList() ? display->GetMediaList()->GetCount() : 0;
    }
    if (reference) {
        p.title = reference->GetTitle();
        p.rin = reference->GetRin();
        if (const CHitList* hits = reference->GetHitList())
            p.hits = hits->GetCount();
    }
    messages.push_back(p);
    return true;
}

DialogDriver::DialogDriver()
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &DialogDriver::poll);
    timer_.start();
}

void DialogDriver::poll()
{
    // An action may run an event loop in which the timer fires again; without acting_ the same
    // front action would start twice.
    if (queue_.empty() || acting_)
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        acting_ = true;
        const bool done = queue_.front()(w);
        acting_ = false;
        // The action leaves the queue only once it has run, and the loop stops there because
        // closing a dialog may have deleted widgets still in the list.
        if (done) {
            queue_.erase(queue_.begin());
            return;
        }
    }
}

} // namespace qmtest
