#pragma once

// The list of every media item of disc 1 or of disc 2 in the reference-list tab: a white box
// holding two kind-icon lists, one over "Jlookcd1.dat" and one over "Jlookcd2.dat" (each with
// its ".ndx" index, in the program's folder), of which one is shown at a time. The disc 1 list
// is shown first; switching lists reloads nothing.

#include "ui/VozeDuvizadTreeControl.h"

#include <QWidget>
#include <memory>

class CVozeDuvizadFileVirtualList;

class CBrowseMediaListBox : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDisc1File = "Jlookcd1.dat";
    static constexpr const char* kDisc2File = "Jlookcd2.dat";
    static constexpr int kListFontSize = 85; ///< tenths of a point

    explicit CBrowseMediaListBox(QWidget* parent = nullptr);
    ~CBrowseMediaListBox() override;

    /// Places the box in `parent` and makes both lists over the list files of `programDir`
    /// (the application's folder when empty); the lists take child id `id`.
    bool Create(const QRect& rect, QWidget* parent, int id, const QString& programDir = {});

    void ShowDisc1List();
    void ShowDisc2List();

    CVozeDuvizadTreeControl* GetCurrentList() const { return current_; }
    CBaseListData* GetCurrentData() const { return currentData_; }
    CVozeDuvizadTreeControl* disc1List() const { return disc1List_.get(); }
    CVozeDuvizadTreeControl* disc2List() const { return disc2List_.get(); }
    int id() const { return id_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<CVozeDuvizadTreeControl> makeList(CBaseListData* data, bool visible);
    void showList(CVozeDuvizadTreeControl* list, CBaseListData* data);

    std::unique_ptr<CVozeDuvizadFileVirtualList> disc1Data_;
    std::unique_ptr<CVozeDuvizadFileVirtualList> disc2Data_;
    // The lists after the data they show, so that they go first.
    std::unique_ptr<CVozeDuvizadTreeControl> disc1List_;
    std::unique_ptr<CVozeDuvizadTreeControl> disc2List_;
    CVozeDuvizadTreeControl* current_ = nullptr;
    CBaseListData* currentData_ = nullptr;
    int id_ = 0;
};
