#pragma once

// The caption shown beside an in-text sound while its clip plays. The text pane talks to the
// caption through this small interface: the article window gives it the mini-article view
// (MiniArtCaptionView); a bare text pane shows the plain label (PlainCaptionView).

#include "media/ui/CMiniArtThumb.h"

#include <QLabel>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

class SoundCaptionView {
public:
    virtual ~SoundCaptionView() = default;
    /// The caption's window, a child of the text pane.
    virtual QWidget* widget() = 0;
    /// Shows caption markup ("<P>", "</P>", "<I>", "</I>", "<STRONG>", "</STRONG>", "<RED>",
    /// "</RED>").
    virtual void SetMarkupText(const QString& markup) = 0;
};

/// Makes the caption view of a text pane.
using SoundCaptionMaker = std::function<std::unique_ptr<SoundCaptionView>(QWidget* parent)>;

/// A white label that shows the markup as rich text and lets the mouse through.
class PlainCaptionView : public QLabel, public SoundCaptionView {
public:
    explicit PlainCaptionView(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetMarkupText(const QString& markup) override;
    /// The markup as Qt rich text: the text escaped, the tags turned into their HTML forms.
    static QString toRichText(const QString& markup);
};

/// The caption in a mini-article view with its styles; like the label, it lets the mouse
/// through to the text.
class MiniArtCaptionView : public CMiniArtThumb, public SoundCaptionView {
public:
    explicit MiniArtCaptionView(QWidget* parent);
    QWidget* widget() override { return this; }
    void SetMarkupText(const QString& markup) override;
};
