/*
 * Fits windows and dialogs into the available area of a screen, working on client rectangles with
 * the window manager's frame allowed for. Both fitting functions take the area from availableArea
 * and the frame from windowDecoration, then let fitClientRect settle size and place. A dialog that
 * is too large first has its content moved into a scroll area, since its layout would otherwise
 * hold it at the content's least size.
 */
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace qm {

namespace {

constexpr int kEstimatedBorder = 4;

QSize fittingClientSize(const QRect& available, const QMargins& decoration)
{
    const QRect inner = available.marginsRemoved(decoration);
    // At least 1 by 1, even when the frame is larger than the area, so the clamps in fitClientRect
    // keep their bounds in order.
    return QSize(std::max(inner.width(), 1), std::max(inner.height(), 1));
}

/// The dialog's content widget: the first widget its layout holds that is not a button box.
QWidget* dialogContent(const QDialog& dialog)
{
    const QLayout* layout = dialog.layout();
    for (int i = 0; layout && i < layout->count(); ++i) {
        // Spacers and nested layouts give null here and are passed over.
        QWidget* widget = layout->itemAt(i)->widget();
        if (widget && !qobject_cast<QDialogButtonBox*>(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

QMargins windowDecoration(const QWidget* shown)
{
    const QWidget* window = shown ? shown->window() : nullptr;
    if (window && window->isVisible()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        // QRect's right() and bottom() lie one pixel inside the true edge, but on both rectangles,
        // so the differences come out exact.
        const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(),
                               outer.right() - inner.right(), outer.bottom() - inner.bottom());
        // Without a margin on top there is no title bar to measure, and the estimate below is used
        // instead.
        if (margins.top() > 0)
            return margins;
    }
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QMargins(kEstimatedBorder, title + kEstimatedBorder, kEstimatedBorder, kEstimatedBorder);
}

// For example, an area of 1000 by 800 at the origin with a frame of 4 left, 30 above, 4 right and
// 4 below leaves 992 by 766 at (4, 30). A client of 600 by 500 at (500, 400) keeps its size and
// moves to (396, 296).
QRect fitClientRect(const QRect& client, const QMargins& decoration, const QRect& available)
{
    const QSize most = fittingClientSize(available, decoration);
    QRect fitted(client.topLeft(), client.size().boundedTo(most));
    const QRect inner = available.marginsRemoved(decoration);
    fitted.moveLeft(
        std::clamp(fitted.left(), inner.left(), inner.left() + most.width() - fitted.width()));
    fitted.moveTop(
        std::clamp(fitted.top(), inner.top(), inner.top() + most.height() - fitted.height()));
    return fitted;
}

QRect availableArea(const QWidget* window, const QWidget* reference)
{
    const QScreen* screen = reference ? reference->screen() : nullptr;
    if (!screen && window)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void fitOnScreen(QWidget& window, const QWidget* reference)
{
    const QRect available = availableArea(&window, reference);
    if (available.isEmpty())
        return;
    window.setGeometry(fitClientRect(window.geometry(), windowDecoration(reference), available));
}

void fitDialogOnScreen(QDialog& dialog, const QWidget* reference)
{
    const QRect available = availableArea(&dialog, reference);
    QLayout* layout = dialog.layout();
    if (available.isEmpty() || !layout)
        return;
    const QMargins decoration = windowDecoration(reference);
    const QSize most = fittingClientSize(available, decoration);
    // Brings the layout up to date so that the size hints read next are current.
    layout->activate();
    const QSize wanted = dialog.sizeHint().expandedTo(dialog.minimumSizeHint());
    QWidget* content = dialogContent(dialog);
    if ((wanted.width() <= most.width() && wanted.height() <= most.height()) || !content)
        return;

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // replaceWidget hands back the layout item of the old widget, which the caller must delete;
    // the content widget itself lives on. This comes before setWidget, because that gives the
    // content a new parent and the layout must still hold it to be able to swap it.
    delete layout->replaceWidget(content, scroll);
    scroll->setWidget(content);
    layout->activate(); // the dialog's least size is now that of the scroll area
    // Room for the vertical scroll bar beside the content, as wide as it was laid out.
    const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    // The height is usually what gets cut, and the vertical bar then takes its width from the
    // content; without the extra width a horizontal bar would be needed as well.
    const QSize size = QSize(wanted.width() + bar, wanted.height()).boundedTo(most);

    QRect place(QPoint(), size);
    const QWidget* over = reference ? reference->window() : nullptr;
    // Centred over the reference's window when that is visible, else in the area; the fit below
    // then pulls the dialog back inside if it sticks out.
    place.moveCenter(over && over->isVisible() ? over->geometry().center() : available.center());
    dialog.setGeometry(fitClientRect(place, decoration, available));
}

} // namespace qm
