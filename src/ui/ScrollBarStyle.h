#pragma once

#include <QProxyStyle>

namespace qm {

/// The desktop's own style, with two changes to scroll bars that the reader's windows show at
/// all times: the thumb is drawn in a darker button colour than the track (some styles, the
/// default one among them, draw both from the button colour a shade apart), and a bar with
/// nothing to scroll is drawn greyed and without a thumb (which those styles stretch over the
/// whole track, so that it reads as a bar full of thumb). Set on the application.
class ScrollBarStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
};

} // namespace qm
