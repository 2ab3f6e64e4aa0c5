#pragma once

// The article window's pane "RELATED INFO: ONLINE": for the article on show, the online
// material that belongs to it as a tree of up to four groups: "Back in Time", "Special
// Reports" and "Web Sites" from [Flag File] (the rows whose MTL number is the article's file
// code) and "Article Updates" from the "up" files of the download folder. A double-click opens
// a web site in the browser (after the leave popup), an online article in the article window,
// or an article update in the article window's update pop-up. Print prints the tree as an
// outline.
//
// Item values: 0 a heading, a positive RIN (with the online mark) a [Flag File] row, and for
// the n-th update listed (from 0) -(n + 1): its index in the caller's update list.

#include "online/ui/OnlineExtrasPrinting.h"
#include "ui/CTreeListPane.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class CQMListWindow;
class CReferenceList;
class CXDatabase;
class QPrinter;

class COnlineExtrasWin : public CTreeListPane {
    Q_OBJECT
public:
    static constexpr int kListId = 2;
    static constexpr int kHeadingImage = 138;
    static constexpr int kEntryImage = 323;
    static constexpr const char* kCaption = "RELATED INFO: ONLINE";
    static constexpr const char* kUpdatesHeading = "Article Updates";
    static constexpr const char* kPrintDocName =
        "Quillmark Multimedia Encyclopedia Article Outline";

    /// What the pane reaches outside itself; the program's own unless a test gives others.
    struct Services {
        std::function<CXDatabase*()> database;
        std::function<QString()> downloadFolder;
        enum class Icon { Plain, Information, Warning };
        std::function<void(const QString&, Icon)> showMessage;
        /// The leave popup: 1 for OK.
        std::function<int()> confirmLeave;
        /// Hands an http or https address to the browser.
        std::function<bool(const QString&)> launchBrowser;
        /// The window that receives QMM_OPENREFERENCE for an online article.
        std::function<QObject*()> mainWindow;
        /// The title of the article on show, for the printout's header.
        std::function<QString()> articleTitle;
    };
    /// The program's services: the application's database, download folder and connection
    /// manager, message boxes and the leave popup.
    static Services ProgramServices(QWidget* owner);

    explicit COnlineExtrasWin(QWidget* parent = nullptr);
    ~COnlineExtrasWin() override;
    void SetServices(Services services) { services_ = std::move(services); }

    bool Create(const QString& title, const QRect& rect, QWidget* parent, int childId,
                int iconId = 0) override;

    /// Lists the extras of article `article`; `updates` (may be null; the caller's) receives a
    /// mini-article reference per update listed. Returns the number of entries.
    int LoadForArticle(std::uint32_t article, CReferenceList* updates);
    /// Rebuilds the tree for the article given last; returns the number of entries (headings
    /// not counted).
    int Populate(CReferenceList* updates);
    /// Acts on the selected item, as a double-click does.
    void OnItemDblClk();
    /// The outline printed to `printer` (already set up): where each page ends.
    std::vector<int> PrintTo(QPrinter& printer) override;
    /// The tree as the printout lists it: each heading (kind 1), then its entries (their
    /// picture id as kind).
    std::vector<qm::OutlinePrintEntry> BuildOutline() const;

    int GetEntryCount() const { return entryCount_; }

signals:
    /// The close box hid the pane.
    void closed();

protected:
    bool HasPrintout() const override { return !BuildOutline().empty(); }
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int PopulateGroups();
    int PopulateUpdates(CReferenceList* updates);
    void OpenFlagItem(std::uint32_t rin);
    void Message(const QString& text, Services::Icon icon) const;
    bool IsDataChangedMessage(int id) const;

    Services services_;
    int entryCount_ = 0;
    std::uint32_t article_ = 0;
};
