/*
 * Translates scroll bar and wheel input into calls of one scroll function, so a pane can handle
 * both in one place. Steps of the bar are followed by sync, which places the box by the pane's
 * contents; a released box sends only its position.
 */
#include "dictionary/ui/PaneScrollBar.h"

#include "dictionary/ui/DictionaryTabWin.h"

#include <QScrollBar>
#include <QTimer>
#include <cstdlib>

namespace qm::dict {

QScrollBar* makePaneScrollBar(QWidget* pane, const std::function<void(int, int)>& scroll,
                              const std::function<void()>& sync)
{
    auto* bar = new QScrollBar(Qt::Vertical, pane);
    bar->setObjectName(pane->objectName() + QStringLiteral(" scroll bar"));
    bar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, pane,
                     [pane, scroll, sync](int action) {
                         switch (action) {
                         case QAbstractSlider::SliderSingleStepAdd:
                             scroll(CDictionaryTabWin::kLineDown, 0);
                             break;
                         case QAbstractSlider::SliderSingleStepSub:
                             scroll(CDictionaryTabWin::kLineUp, 0);
                             break;
                         case QAbstractSlider::SliderPageStepAdd:
                             scroll(CDictionaryTabWin::kPageDown, 0);
                             break;
                         case QAbstractSlider::SliderPageStepSub:
                             scroll(CDictionaryTabWin::kPageUp, 0);
                             break;
                         default:
                             // Slider moves end here, so dragging the box scrolls nothing until
                             // sliderReleased.
                             return;
                         }
                         // The signal arrives before the bar has taken over its new value, so sync
                         // waits for the event loop. With pane as context, the call is dropped if
                         // the pane is destroyed first.
                         QTimer::singleShot(0, pane, sync);
                     });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, pane, [bar, scroll] {
        scroll(CDictionaryTabWin::kThumbPosition, bar->sliderPosition());
    });
    return bar;
}

// For example, -3 calls scroll three times with kLineDown, and 0 does not call it.
void scrollPaneByWheel(int lines, const std::function<void(int, int)>& scroll)
{
    for (int i = 0; i < std::abs(lines); ++i)
        scroll(lines > 0 ? CDictionaryTabWin::kLineUp : CDictionaryTabWin::kLineDown, 0);
}

void setUpPane(QWidget* pane, QWidget* parent, int id, const QString& name, const QRect& rect)
{
    pane->setParent(parent);
    pane->setObjectName(name);
    pane->setProperty("controlId", id);
    pane->setFocusPolicy(Qt::ClickFocus);
    pane->setAttribute(Qt::WA_OpaquePaintEvent);
    pane->setGeometry(rect);
}

} // namespace qm::dict
