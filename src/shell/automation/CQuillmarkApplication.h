#pragma once

// The automation object: what other programs may ask of a running reader. Run a topic search
// for a text, report the number of the article on screen, and go to an article, a special
// report or an in-text media item by number. Each method turns the request into the same
// private messages and calls the program's own windows use. The object is published on the
// session bus by AutomationBus; calls arrive on the user-interface thread.

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

class CReference;
class QWidget;

namespace qm {

/// The windows and services the automation object acts on.
class AutomationTarget {
public:
    virtual ~AutomationTarget() = default;
    /// The frame; null when there is none.
    virtual QWidget* MainWindow() = 0;
    /// Hands `text` to the search tab's topic search; false when there is no search tab.
    virtual bool TopicSearch(const QString& text) = 0;
    /// The number of the article on screen; 0 without an article window or article.
    virtual std::uint32_t CurrentArticleNumber() = 0;
    /// The article window (the frame's feature window 8001), or null.
    virtual QObject* ArticleWindow() = 0;
    /// A reference through the reference factory; throws as the factory does.
    virtual std::unique_ptr<CReference> CreateReference(std::uint32_t rin,
                                                        const std::string& title) = 0;
    /// The article that holds the in-text media item `media`; null when its picture document
    /// cannot be loaded or names no article.
    virtual std::unique_ptr<CReference> ArticleForMedia(const CReference& media) = 0;
    /// A message box with the stop icon.
    virtual void ShowStopMessage(const QString& text) = 0;
    /// Makes the frame what the person sees: a start menu open over it goes, as a choice takes
    /// it away, and the frame comes to the front with a modal window of the program above it.
    virtual void ShowFrame() = 0;
};

} // namespace qm

class CQuillmarkApplication : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quillmark.Application")
public:
    /// Special reports are numbered from here.
    static constexpr std::uint32_t kSpecialReportBase = 18000000;

    explicit CQuillmarkApplication(qm::AutomationTarget& target, QObject* parent = nullptr);

public slots:
    /// Runs a topic search for `text` in the search tab; nothing without a search tab.
    Q_SCRIPTABLE void DoKeywordSearch(const QString& text);
    /// The number of the article on screen with at least six digits ("001234"); empty when
    /// there is none.
    Q_SCRIPTABLE QString GetCurrentArticle();
    /// Opens item `text`: a number, "sr" and a special report's number, an in-text media
    /// number (6,000,000 to 6,999,999) opening its article there, each optionally followed by
    /// "#h" and a paragraph number to mark. The reply is empty when the item was opened, else
    /// it says why nothing was (an unknown number or text, a media item no article holds).
    Q_SCRIPTABLE QString GotoArticle(const QString& text);

private:
    qm::AutomationTarget& target_;
};
