#pragma once

// The instructions pane of the Browse Media window ("INSTRUCTIONS"): six topic buttons with
// their labels (animations, simulations, bubble views, sounds, video, pictures) over a
// mini-article view that shows the chosen topic's instructions. It starts on PICTURES.

#include "ui/CGenericTabWin.h"

#include <array>
#include <memory>
#include <string>

class CDibButton;
class CMiniArtThumb;

class CInstructionWnd : public CGenericTabWin {
    Q_OBJECT
public:
    static constexpr int kChildId = 15009;
    static constexpr int kBandHeight = 80;
    static constexpr unsigned kButtonFace = 580;
    static constexpr unsigned kButtonPressedFace = 581;

    explicit CInstructionWnd(QWidget* parent = nullptr);
    ~CInstructionWnd() override;

    /// Creates the hidden pane at (x, y) in `parent`, sized by screen class.
    bool Create(const QString& title, int x, int y, QWidget* parent, int id = kChildId);

    /// Empties the view and marks the topic button `controlId` as the chosen one.
    void SelectTopic(int controlId);
    /// Runs topic command 29465 to 29470: selects the topic and shows its text.
    void OnTopicCommand(int command);

    const std::string& CurrentText() const { return text_; }
    CMiniArtThumb* View() const { return view_.get(); }
    CDibButton* TopicButton(int index) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect viewRect() const;
    void placeButtons();
    void showText(const std::string& text);
    void onChecksChanged();

    std::unique_ptr<CMiniArtThumb> view_;
    std::array<std::unique_ptr<CDibButton>, 6> buttons_;
    QFont labelFont_;
    std::string text_;
    QSize lastSize_;
};
