#pragma once

// The list of online articles on the Back in Time and Special Reports pages: each row a bold
// title and its description wrapped below it, sorted without regard to case, carrying the
// article's RIN. A row whose file is not downloaded yet shows a small marker after its title;
// "QM:ARTICLE DOWNLOADED" takes the marker away and "QM:ARTICLE REMOVED" puts it back.

#include <QListWidget>
#include <cstdint>
#include <functional>
#include <vector>

class COnlineArticleListbox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kTextLeft = 15;
    static constexpr int kTextRightGap = 20;
    static constexpr unsigned kMarker = 617;
    static constexpr unsigned kMarkerSelected = 618;

    explicit COnlineArticleListbox(QWidget* parent = nullptr);

    /// Adds the row in its sorted place and returns its index. The article counts as
    /// downloaded when its ".rcv" file is in the download folder.
    int AddArticle(std::uint32_t rin, const QString& title, const QString& description);
    /// Removes every row and forgets the downloaded articles.
    void Reset();
    bool IsDownloaded(std::uint32_t rin) const;
    /// The height of `row` for the list's current width.
    int MeasureRowHeight(int row) const;
    std::uint32_t RinAt(int row) const;
    /// The RIN of the selected row, 0 without one.
    std::uint32_t SelectedRin() const;

    /// Marks `rin` downloaded and repaints (the handler of "QM:ARTICLE DOWNLOADED").
    void OnArticleDownloaded(std::uint32_t rin);
    /// Marks `rin` not downloaded and repaints (the handler of "QM:ARTICLE REMOVED").
    void OnArticleRemoved(std::uint32_t rin);

    static QFont TitleFont();
    static QFont DescriptionFont();

signals:
    /// A double-click or Enter on a selected row.
    void openRequested();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void insertDownloaded(std::uint32_t rin);

    int lastWidth_ = 0;
    std::vector<std::uint32_t> downloaded_;
};
