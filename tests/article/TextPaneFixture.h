#pragma once

// The article text pane shown in a parent that catches the messages it posts, with an
// article made by the record writer.

#include "ArticleOnShow.h"
#include "article/ArticleDoc.h"
#include "article/ui/CArticleTextWin.h"
#include "builder/ArticleRecordWriter.h"
#include "platform/Message.h"

#include <QCoreApplication>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

namespace articletest {

using qm::builder::ArticleDraft;
using qm::builder::ArticleParagraphDraft;

inline ArticleParagraphDraft para(std::string text)
{
    return ArticleParagraphDraft::textParagraph({{std::move(text), qm::builder::kPlain}});
}

/// Catches the private messages posted to a window.
class MessageSpy : public QWidget {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == qm::MessageEvent::eventType()) {
            auto* m = static_cast<qm::MessageEvent*>(e);
            messages.emplace_back(m->id(), m->lParam());
            const QString* text = m->peek<QString>();
            texts.emplace_back(m->id(), text ? *text : QString());
            return true;
        }
        return QWidget::event(e);
    }
    std::vector<std::pair<int, qintptr>> messages;
    /// Each message with the text it carried (null when none).
    std::vector<std::pair<int, QString>> texts;
};

struct Pane {
    CArticleDoc doc;
    MessageSpy parent;
    CArticleTextWin* win;

    explicit Pane(const ArticleDraft& given, std::vector<CHitLocation> hits = {},
                  QSize size = {420, 170})
        : Pane(qm::builder::writeArticleRecord(given), std::move(hits), size)
    {
    }
    /// The pane over an article record as given (damaged data too).
    Pane(std::vector<std::uint8_t> record, std::vector<CHitLocation> hits, QSize size)
    {
        articletest::attachWithHits(doc, std::move(record), hits);
        // As the article window does it: the pane is made and shown, then an article comes.
        win = new CArticleTextWin(&parent);
        parent.resize(size);
        win->resize(size);
        parent.show();
        win->ResetArticle();
        win->SetDocument(&doc);
        win->Refresh();
    }
    const QImage& page() const { return win->Page(); }
    QRect lineRect(int visibleLine) const
    {
        return QRect(0, visibleLine * win->LineHeight(), win->ClientWidth(), win->LineHeight());
    }
    void drain() { QCoreApplication::sendPostedEvents(&parent); }
};

inline ArticleDraft article(std::vector<ArticleParagraphDraft> paragraphs, int sections = 1)
{
    ArticleDraft given;
    given.title = "Test";
    for (int s = 0; s < sections; ++s) {
        auto& sec = given.sections.emplace_back();
        sec.title = "Section " + std::to_string(s);
        sec.paragraphs = paragraphs;
    }
    return given;
}

} // namespace articletest
