/*
 * Builds the topic engine, the keyword engine and the RIN link table, then answers searches by
 * merging the engines' results. Initialize creates them in that order and stops at the first
 * failure; Search calls it again until it has succeeded, while KeywordQuery and KeywordFind just
 * use whatever keyword engine exists. The keyword engine is given this object, whose LookupRomLink
 * answers from the table or from the five representatives.
 */
#include "search/SearchEngineSet.h"

#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "platform/Cp1252.h"
#include "platform/PathResolver.h"
#include "search/RomLinkFile.h"
#include "search/SearchMessages.h"
#include "search/TopicEngine.h"

#include <QFile>
#include <algorithm>

// config has been moved from by the time store_ is built, so store_ reads config_, which is
// declared first and therefore ready.
CSearchEngineSet::CSearchEngineSet(Config config)
    : config_(std::move(config))
    , store_(config_.store)
{
}

CSearchEngineSet::~CSearchEngineSet()
{
    // The topic engine first, then the keyword engine and its title links, then the table.
    topic_.reset();
    keyword_.reset();
    table_.reset();
}

// Asks for the locator on every call, so one that becomes available later is found by the next
// attempt. Nothing is returned when neither source has one.
std::optional<QString> CSearchEngineSet::locate(int type)
{
    qm::DataFolderLocator* folders =
        config_.folders ? config_.folders : qm::referenceServices().folders;
    if (!folders)
        return std::nullopt;
    return folders->LocateDataPath(DataDirType(type), 1, true);
}

bool CSearchEngineSet::Initialize()
{
    topic_.reset();
    // Without a factory topic_ stays null, and Search uses the keyword engine even in topic mode.
    if (config_.topicEngine) {
        topic_ = config_.topicEngine();
        if (!topic_ || !topic_->Open())
            return false;
    }

    keyword_.reset();
    const std::optional<QString> index = locate(DATADIR_CONTENT);
    const std::optional<QString> lists = locate(DATADIR_SEARCH);
    const std::optional<QString> root = locate(DATADIR_DATA);
    if (!index || !lists || !root)
        return false;
    QString programFolder = config_.programFolder;
    if (!programFolder.isEmpty() && !programFolder.endsWith(u'/'))
        programFolder += u'/';
    // If no file matches in any letter case, the plain joined path is used, so the keyword engine
    // still gets a definite name.
    const QString titleLinks =
        qm::resolvePathNoCase(config_.programFolder, QString::fromLatin1(qm::kTitleLinkFile))
            .value_or(programFolder + QString::fromLatin1(qm::kTitleLinkFile));
    keyword_ = std::make_unique<CKeywordSearch>(
        CKeywordSearch::Files{{*index, *lists, *root}, titleLinks}, this, store_);
    // Passes on a picker set before this engine existed; SetWordPicker reaches only an engine
    // already made.
    keyword_->SetWordPicker(picker_);
    if (!keyword_->Open())
        return false;

    if (!loadRomLinks())
        return false;
    initialized_ = true;
    return true;
}

bool CSearchEngineSet::loadRomLinks()
{
    const std::optional<QString> folder = locate(DATADIR_CONTENT);
    if (!folder)
        return false;
    const QString name = QString::fromLatin1(qm::kRomLinkFile);
    const QString path = qm::resolvePathNoCase(*folder, name).value_or(*folder + name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qm::searchMessage(file.exists() ? QStringLiteral("%1 cannot be opened.").arg(path)
                                        : QStringLiteral("%1 was not found.").arg(path));
        return false;
    }
    const QByteArray text = file.readAll();
    // readAll returns what it could read even after an error, so a short result is the sign of
    // failure.
    if (text.size() != file.size()) {
        qm::searchMessage(QStringLiteral("An error occurred while reading %1.").arg(path));
        return false;
    }
    std::vector<qm::RomLinkRecord> records;
    try {
        records = qm::parseRomLinks(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const qm::RomLinkOverflow& overflow) {
        qm::searchMessage(QString::fromLatin1(overflow.what()));
        return false;
    }
    // A file without one complete record fails the load, so table_ never holds an empty table.
    if (records.empty())
        return false;
    // The table must be in place before the representatives are filled, because LookupRomLink
    // writes nothing without it.
    table_ = std::make_unique<qm::RomLinkTable>(std::move(records));
    fillRepresentatives();
    return true;
}

namespace {

// The representatives' RINs, in the order they are taken; a range's representative is the
// entry romLinkDefaultRin names.
constexpr std::array<std::uint32_t, 5> kRepresentativeRins = {20, 2'000'461, 3'000'258, 4'010'010,
                                                              4'020'019};

// Gives the slot in representatives_: RIN 2,500,000 stands under 2,000,461, which is slot 1.
// kRepresentativeRins must list every RIN that romLinkDefaultRin can return; for another the
// result would be 5, past the last slot.
std::size_t representativeOf(std::uint32_t rin)
{
    const std::uint32_t stand = qm::romLinkDefaultRin(rin);
    return std::size_t(std::find(kRepresentativeRins.begin(), kRepresentativeRins.end(), stand) -
                       kRepresentativeRins.begin());
}

} // namespace

void CSearchEngineSet::fillRepresentatives()
{
    // A record of zero bytes until taken; taken in order, so a missing one copies its own
    // range's representative as it stands then.
    qm::RomLinkRecord zero;
    zero.category = zero.kind = zero.link = zero.disc = '\0';
    representatives_.fill(zero);
    // Each slot is both the target and the possible fallback of its lookup. If RIN 20 is not in
    // the table, slot 0 is assigned to itself, stays zero and receives only the RIN 20.
    for (std::size_t k = 0; k < kRepresentativeRins.size(); ++k)
        LookupRomLink(kRepresentativeRins[k], representatives_[k]);
}

bool CSearchEngineSet::LookupRomLink(std::uint32_t rin, qm::RomLinkRecord& out) const
{
    if (!table_)
        return false;
    const qm::RomLinkRecord* record = table_->find(rin);
    out = record ? *record : representatives_[representativeOf(rin)];
    out.rin = rin;
    return true;
}

void CSearchEngineSet::SetWordPicker(qm::WordPicker* picker)
{
    picker_ = picker;
    if (keyword_)
        keyword_->SetWordPicker(picker);
}

bool CSearchEngineSet::Search(const QString& query, CReferenceList& results, bool topicMode)
{
    // Counted before Initialize, so that messages from a failed engine or a refused query can be
    // told from earlier ones at the end.
    const int reports = qm::searchMessageCount();
    if (!initialized_ && !Initialize())
        return false;
    const std::string text = qm::toCp1252(query);
    CReferenceList topics;
    CReferenceList keywords;
    if (topicMode && topic_)
        topic_->Query(text, topics);
    // In topic mode the keyword engine runs only if no topic was found, which includes having no
    // topic engine.
    if (!topicMode || topics.IsEmpty())
        keyword_->Query(text, keywords, true);

    // Each topic followed by its articles.
    CReferenceList flat;
    // The children are copied out before the topic's list is cleared, since `list` belongs to the
    // topic. Only one level is opened: a child's own list is not looked into.
    while (std::unique_ptr<CReference> topic = topics.RemoveHead()) {
        CReferenceList children;
        if (const CReferenceList* list = topic->GetChildList())
            list->CopyAll(&children);
        topic->SetChildList(nullptr);
        flat.AddTail(std::move(topic));
        while (std::unique_ptr<CReference> child = children.RemoveHead())
            flat.AddTail(std::move(child));
    }

    // Clones are appended, because `flat` is still needed for the comparison and the return value
    // below.
    for (int k = 0; k < flat.GetCount(); ++k)
        results.AddTail(flat.GetAt(k)->Clone());
    for (int k = 0; k < keywords.GetCount(); ++k) {
        const CReference* kw = keywords.GetAt(k);
        bool listed = false;
        for (int t = 0; t < flat.GetCount() && !listed; ++t)
            listed = flat.GetAt(t)->GetRin() == kw->GetRin();
        if (!listed)
            results.AddTail(kw->Clone());
    }
    // An empty result counts as success if no message was added during the call; it is false only
    // when nothing was found and something was reported.
    return !flat.IsEmpty() || !keywords.IsEmpty() || qm::searchMessageCount() == reports;
}

// Does not call Initialize: while there is no keyword engine, `results` stays as it was.
void CSearchEngineSet::KeywordQuery(const QString& query, CReferenceList& results)
{
    if (keyword_)
        keyword_->Query(qm::toCp1252(query), results, false);
}

std::unique_ptr<CKWReference> CSearchEngineSet::KeywordFind(const QString& query, std::uint32_t rin)
{
    return keyword_ ? keyword_->Find(qm::toCp1252(query), rin) : nullptr;
}
