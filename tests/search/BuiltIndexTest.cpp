// Word searches over the search files the builder writes for a small encyclopedia: what the
// index holds of headings, tables and captions, where their hits point, and where sentences
// end.

#include "RecordingSink.h"
#include "builder/ContentReader.h"
#include "builder/OneFolderLocator.h"
#include "builder/SearchFiles.h"
#include "data/reference/HitList.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "search/SearchEngineSet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr std::string_view kBook = R"(@article 000101
title: Presidents
category: HIS

= Introduction
President John F. Kennedy spoke in St. Louis, e.g. at the fair. He spoke again in 1962.

= The visit
The crowd cheered. Kennedy waved from the car.

!table visits Visits of the year
head: Place | >Year
row: Moldova town | 1962
!end

@picture pc000101
title: The speech
article: 000101
caption: A sketch of the crowd.
)";

class BuiltIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        qm::content::Encyclopedia book;
        qm::content::ContentReader::parse(kBook, "book.txt", book);
        qm::builder::writeSearchFiles(book, dir_.path());
        locator_ = std::make_unique<qm::builder::OneFolderLocator>(dir_.path() + u'/');
        set_ = std::make_unique<CSearchEngineSet>(CSearchEngineSet::Config{
            locator_.get(), dir_.path(), {}, qm::VmStore::Config{dir_.path()}});
        ASSERT_TRUE(set_->Initialize()) << sink_.messages.join("; ").toStdString();
    }

    // "title:field/start/length ..." per listed reference.
    std::vector<std::string> search(const char* query)
    {
        CReferenceList results;
        set_->Search(QString::fromLatin1(query), results, false);
        std::vector<std::string> out;
        for (int k = 0; k < results.GetCount(); ++k) {
            const CReference* r = results.GetAt(k);
            std::string line = r->GetTitle() + ":";
            const int hits = r->GetHitList() ? r->GetHitList()->GetCount() : 0;
            for (int h = 0; h < hits; ++h) {
                const CHitLocation* hit = r->GetHitList()->GetAt(std::uint32_t(h));
                line += " " + std::to_string(hit->GetParagraph()) + "/" +
                        std::to_string(hit->GetStart()) + "/" + std::to_string(hit->GetLength());
            }
            out.push_back(line);
        }
        return out;
    }

    QTemporaryDir dir_;
    RecordingSink sink_;
    std::unique_ptr<qm::builder::OneFolderLocator> locator_;
    std::unique_ptr<CSearchEngineSet> set_;
};

using Listed = std::vector<std::string>;

} // namespace

TEST_F(BuiltIndex, HeadingsTablesAndCaptionsAreFoundWhereTheReaderShowsThem)
{
    // A heading's hits lie just past its section's text (87 and 46 characters long).
    const struct {
        const char* query;
        Listed expected;
    } cases[] = {
        {"introduction", {"Presidents: 0/87/12"}},
        {"visit", {"Presidents: 1/50/5"}},
        // The table is field 200; starts count its text's non-blank characters:
        // "Place", "Year" go before "Moldova".
        {"moldova", {"Presidents: 200/9/7"}},
        {"1962", {"Presidents: 0/82/4 200/20/4"}},
        {"1962 /t", {"Presidents: 200/20/4"}},
        {"kennedy /t", {}},
        // A caption is the picture's field 221, listed behind its article.
        {"sketch", {"Presidents:", "The speech: 221/2/6"}},
        {"crowd", {"Presidents: 1/4/5", "The speech: 221/16/5"}},
        {"sketch /t", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search(c.query), c.expected) << c.query;
    CReferenceList pictures;
    set_->Search("sketch", pictures, false);
    ASSERT_EQ(pictures.GetCount(), 2);
    EXPECT_EQ(pictures.GetAt(1)->GetMediaType(), std::uint32_t(MEDIA_PICTURE));
    sink_.messages.clear(); // the empty searches' messages
}

// A sentence ends where the text's sentence ends, not at an initial or an abbreviation.
TEST_F(BuiltIndex, SentencesEndWhereTheTextsSentencesEnd)
{
    const struct {
        const char* query;
        bool found;
    } cases[] = {
        {"john f kennedy", true},        // adjacent words across the initial
        {"president and kennedy", true}, // one sentence
        {"president and louis", true},   // over "St."
        {"louis and fair", true},        // over "e.g."
        {"kennedy and 1962", false},     // the next sentence
        {"cheered and waved", false},    {"kennedy andp 1962", true}, // one paragraph
    };
    for (const auto& c : cases)
        EXPECT_EQ(!search(c.query).empty(), c.found) << c.query;
    sink_.messages.clear();
}
