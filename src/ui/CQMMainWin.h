#pragma once

// The base of every feature main window (article, table, atlas, media, Time Frame, Voze Duvizad,
// What's Online and the empty start view): a child of the frame that fills its main area,
// identified by its feature id. The frame creates it hidden on first use, shows and hides it as
// features switch, and forwards menu commands, idle time and the shared tab windows through the
// virtual operations below. The private messages every feature window may receive are answered
// with safe defaults.

#include <QWidget>

namespace qm {
class MessageEvent;
}

class CQMMainWin : public QWidget {
    Q_OBJECT
public:
    explicit CQMMainWin(QWidget* parent = nullptr);
    ~CQMMainWin() override;

    /// Makes this a hidden child of `parent` at `rect` with `title` and feature id `id`.
    virtual bool Create(const QString& title, const QRect& rect, QWidget* parent, int id);
    /// Creates the window with the feature's own title and id; the frame creates feature windows
    /// only through this.
    virtual bool CreateFeatureWindow(const QRect& rect, QWidget* parent) = 0;

    virtual void Print() {}
    virtual bool CanPrint() const { return false; }
    virtual void Copy() {}
    /// Whether Copy is enabled.
    virtual bool OnUpdateCopy() const { return false; }
    virtual void SelectAll() {}
    /// Whether Select all is enabled.
    virtual bool OnUpdateSelectAll() const { return false; }
    /// Told when the window becomes current (true) or is left (false).
    virtual void Activate(bool becomingCurrent);
    /// Idle work with a running count; non-zero asks for more idle calls.
    virtual int OnIdle(int count);
    /// Takes the search or dictionary tab window into this window.
    virtual void AdoptTabWindow(QWidget* tab);
    /// Asks the frame to make feature `featureId` current; `mode` is the feature's opening mode.
    virtual int OpenFeature(int featureId, int mode);

    /// The feature id (the child id of the window); 0 before creation.
    int GetFeatureId() const { return featureId_; }

protected:
    bool event(QEvent* e) override;
    /// Answers one private message; return false to leave it unhandled. Subclasses handle their
    /// own messages and call the base for the rest. A reference or state in an unhandled or
    /// default-handled message is freed with the event.
    virtual bool OnPrivateMessage(qm::MessageEvent& message);

private:
    int featureId_ = 0;
};
