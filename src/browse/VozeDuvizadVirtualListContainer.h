#pragma once

// The FIND list of Voze Duvizad: two title lists in one bordered box, one current and shown.
// The file list shows every title of "Jlshow.dat" (nothing chosen); the database list the
// titles of a category and content. A click or double-click on a row posts QMM_JLITEMCHOSEN
// (0, the row the list reports) to the parent: the row plus one on the file list, the row
// itself on the database list.
//
// The database and the program's folder come from the application's services.

#include "ui/VozeDuvizadTreeControl.h"

#include <QWidget>
#include <memory>

class CVozeDuvizadVirtualData;
class CVozeDuvizadFileVirtualList;

class VozeDuvizadVirtualListContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 14003;
    static constexpr int kListFontSize = 85; ///< tenths of a point
    static constexpr const char* kIndexMissing =
        "Jlshow index file is missing.  Need to build a new one.";
    static constexpr const char* kTitleFile = "Jlshow.dat";

    explicit VozeDuvizadVirtualListContainer(QWidget* parent = nullptr);
    ~VozeDuvizadVirtualListContainer() override;

    /// Places the box in `parent` and makes both lists; the file list is current. False, with
    /// no lists, when the database view cannot be opened.
    bool Create(const QRect& rect, QWidget* parent, int id = kControlId);

    void UseFileList();
    void UseDatabaseList();
    /// Filters the database list (category 0 to 8, content 0 to 12) and shows it from its first
    /// row; the row count.
    int SetFilter(int category, int content);
    /// The title count of the file list's index. When the index could neither be read nor
    /// written the reader is told so and the count is 0.
    int ReadIndexCount();
    /// Reads the titles again, after an update replaced the title file and changed the table:
    /// the file list opens the new file, the database list counts its rows at its next filter.
    /// The current list stays current; the caller sets the filter or reads the count again.
    void Reload();
    /// Loads the current list's chosen row and answers what QMM_JLITEMCHOSEN reports for it: the
    /// row plus one on the file list, the row itself on the database list.
    int LoadChosenRow();
    /// Loads the page holding `row` from the current data.
    int LoadPage(int row);

    int GetCount() const { return count_; }
    CVozeDuvizadTreeControl* GetCurrentList() const { return current_; }
    /// The data of the current list.
    CBaseListData* GetCurrentData() const { return currentData_; }
    CVozeDuvizadTreeControl* fileList() const { return fileList_.get(); }
    CVozeDuvizadTreeControl* databaseList() const { return databaseList_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<CVozeDuvizadFileVirtualList> openTitleFile();
    std::unique_ptr<CVozeDuvizadTreeControl> makeList(CBaseListData* data);
    void show(CVozeDuvizadTreeControl* list, CBaseListData* data);
    void onListCommand(int id, int code);

    std::unique_ptr<CVozeDuvizadVirtualData> databaseData_;
    std::unique_ptr<CVozeDuvizadFileVirtualList> fileData_;
    // The lists after the data they show, so that they go first.
    std::unique_ptr<CVozeDuvizadTreeControl> databaseList_;
    std::unique_ptr<CVozeDuvizadTreeControl> fileList_;
    CVozeDuvizadTreeControl* current_ = nullptr;
    CBaseListData* currentData_ = nullptr;
    int id_ = kControlId;
    int count_ = 0;
};
