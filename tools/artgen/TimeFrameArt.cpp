// Pictures of Time Frame and the wizard chooser: the time machine panel's background and
// buttons, the status strip's labels and New Time Frame button, the grid's corner picture, the
// wizard buttons and the chooser's heading. All are program bitmaps, drawn once.

#include "artgen/ArtKit.h"

#include <QPainter>
#include <QPainterPath>

namespace qm::art {
namespace {

// Gathers the Time Frame and wizard pictures into one list, which a single registration at the end
// hands over. Plain buttons come from buttonFaces, through faces() where they carry no symbol;
// panels, labels and arrows have their own paint functions. Those functions mostly use fixed pixel
// places and ignore the context's scale, so a size given in pieces() and the numbers in its
// painter must be changed together.
const QColor kBrass(214, 170, 80);
const QColor kNight(32, 64, 104);
const QColor kPanel(52, 84, 130);
const QColor kCream(255, 249, 224);
const QColor kStrip(0, 153, 102); // the strip's and the grid's colour, palette entry 30

// For buttons with text and no symbol. The base colour is brass unless the caller gives another,
// as the span and close buttons do.
std::vector<ArtPiece> faces(const QString& name, QSize size, const QString& label,
                            std::initializer_list<FaceId> ids, QColor base = kBrass)
{
    return buttonFaces(name, size, label, Symbol::None, ids, base);
}

void append(std::vector<ArtPiece>& to, const std::vector<ArtPiece>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// Laid out for a picture of 152 by 200: the rule from x 10 to 142 leaves about ten pixels on
// either side.
void paintPanel(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, kPanel.lighter(120), kPanel.darker(120));
    p.setPen(QPen(kBrass, 2));
    p.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the path, so one pixel of inset keeps the whole border
    // inside the picture.
    p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 8, 8);
    fitText(p, QRect(8, 4, 124, 22), QStringLiteral("TIME MACHINE"), kBrass, true, 14);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(10);
    small.setBold(true);
    p.setFont(small);
    p.setPen(QColor(240, 230, 200));
    p.drawText(QRect(15, 120, 120, 11), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("CATEGORY"));
    // A rule above the GO button.
    p.setPen(QPen(kBrass.darker(130), 1));
    p.drawLine(10, 166, 142, 166);
}

void paintGreyCategories(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, kPanel);
    p.fillRect(QRect(1, 14, r.width() - 1, 16), QColor(170, 170, 170));
    p.setPen(QColor(120, 120, 120));
    // The outline reaches one pixel beyond the width and height given to drawRect, hence the
    // smaller numbers than in the fill above. At a width of 119 both end at column 118 and row 29.
    p.drawRect(QRect(1, 14, r.width() - 2, 15));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(QRect(1, 14, r.width() - 2, 16), Qt::AlignCenter, QStringLiteral("All Categories"));
}

void paintArrow(QPainter& p, const QRect& r, bool up)
{
    p.fillRect(r, QColor(230, 230, 230));
    p.setPen(QColor(90, 90, 90));
    // Shrunk by one for the same reason: in a 14 by 10 picture the right and bottom lines fall on
    // column 13 and row 9, where the full rectangle would put them outside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    drawSymbol(p, QRectF(r).adjusted(3, 2, -3, -2), up ? Symbol::ArrowUp : Symbol::ArrowDown,
               QColor(20, 20, 20));
}

// `textLeft` divides the label into a caption on the left and an empty cream field on the right.
// With a width of 124 and `textLeft` 71, the caption has columns 6 to 66 and the field runs from
// 68 to 121, three pixels short of the edge. A longer caption needs a larger `textLeft`, which
// narrows the field.
void paintLabel(QPainter& p, const QRect& r, const QString& caption, int textLeft)
{
    p.fillRect(r, kNight); // the band that joins the labels
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBrass.darker(140), 1));
    p.setBrush(kNight);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setBrush(kCream);
    p.drawRoundedRect(QRectF(textLeft - 3, 2, r.width() - textLeft, r.height() - 4), 4, 4);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBrass.lighter(120));
    p.drawText(QRect(6, 0, textLeft - 10, r.height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
}

void paintTitlePill(QPainter& p, const QRect& r, const ArtContext&)
{
    p.fillRect(r, kStrip);
    // The pill is painted over this band, which stays visible only beside its rounded ends. Fill
    // and band must therefore come first.
    p.fillRect(QRect(0, 9, r.width(), 18), kNight); // the band that joins the labels
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBrass, 2));
    p.setBrush(kCream);
    p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), r.height() / 2.0, r.height() / 2.0);
}

void paintCorner(QPainter& p, const QRect& r, const ArtContext&)
{
    // An hourglass in the grid's corner, under the welcome text's left margin.
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, kStrip);
    // Everything is placed about x 90, the middle of the 180 pixel picture. The outline runs
    // clockwise from the top left, narrows to a neck from 85 to 95 at y 100, and returns to its
    // start so that the shape is closed.
    QPainterPath glass;
    glass.moveTo(40, 30);
    glass.lineTo(140, 30);
    glass.quadTo(140, 80, 95, 100);
    glass.quadTo(140, 120, 140, 170);
    glass.lineTo(40, 170);
    glass.quadTo(40, 120, 85, 100);
    glass.quadTo(40, 80, 40, 30);
    p.setPen(QPen(kBrass, 3));
    p.setBrush(QColor(230, 240, 255, 160));
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 200, 120));
    // The sand, a triangle pointing down above the neck and a heap below it, is painted after the
    // glass so the pale fill does not tint it. The pen is off, as the brass outline belongs to the
    // glass alone.
    p.drawPolygon(QPolygonF({QPointF(55, 45), QPointF(125, 45), QPointF(90, 92)}));
    p.drawPolygon(QPolygonF({QPointF(52, 165), QPointF(128, 165), QPointF(90, 135)}));
    // The end plates fill rows 22 to 29 and 170 to 177, meeting the glass at y 30 and 170 and
    // covering the outer half of its stroke there.
    p.fillRect(QRect(30, 22, 120, 8), kBrass.darker(120));
    p.fillRect(QRect(30, 170, 120, 8), kBrass.darker(120));
}

void paintWizardHeading(QPainter& p, const QRect& r, const ArtContext&)
{
    panel(p, r, QColor(74, 74, 148), QColor(40, 40, 100));
    fitText(p, r.adjusted(10, 6, -10, -6), QStringLiteral("HOMEWORK WIZARDS"), kBrass, true, 30);
}

// Collects all the pieces in one vector. An id stands for one picture, so a new entry needs an id
// not used elsewhere in the list.
std::vector<ArtPiece> pieces()
{
    std::vector<ArtPiece> all;
    // GO: normal and checked 308, pressed 307, hover 306.
    append(all, faces(QStringLiteral("Time Frame GO"), {80, 22}, QStringLiteral("GO"),
                      {{308, Face::Normal}, {307, Face::Pressed}, {306, Face::Hover}}));
    // `name` serves as the button's label and as the end of the piece's name, so changing it
    // changes both.
    struct Span {
        const char* name;
        QSize size;
        int normal, checked;
    };
    // These buttons have a normal and a checked face only. Each checked id is the normal id plus
    // one, but both are written out and nothing computes one from the other.
    for (const Span& s : {Span{"Era", {38, 16}, 536, 537}, Span{"Millennium", {80, 16}, 532, 533},
                          Span{"Century", {58, 15}, 528, 529}, Span{"Decade", {58, 15}, 530, 531},
                          Span{"Year", {50, 15}, 538, 539}, Span{"A.D.", {26, 13}, 524, 525},
                          Span{"B.C.", {26, 13}, 526, 527}})
        append(all,
               faces(QStringLiteral("Time Frame ") + QLatin1String(s.name), s.size,
                     QLatin1String(s.name), {{s.normal, Face::Normal}, {s.checked, Face::Checked}},
                     QColor(190, 200, 220)));
    append(all, faces(QStringLiteral("Time Frame close"), {12, 12}, QStringLiteral("x"),
                      {{310, Face::Normal}, {309, Face::Pressed}}, QColor(200, 80, 60)));
    append(all, faces(QStringLiteral("New Time Frame"), {112, 22}, QStringLiteral("New Time Frame"),
                      {{534, Face::Normal}, {535, Face::Checked}}));
    all.push_back({541, QStringLiteral("Time machine panel"), {152, 200}, paintPanel});
    all.push_back(
        {312, QStringLiteral("Time machine greyed categories"), {119, 31}, paintGreyCategories});
    all.push_back({314,
                   QStringLiteral("Time machine year up"),
                   {14, 10},
                   [](QPainter& p, const QRect& r, const ArtContext&) { paintArrow(p, r, true); }});
    // One picture serves two places, as its name says, so a change to it shows in both.
    all.push_back(
        {313,
         QStringLiteral("Time machine year down, list arrow"),
         {14, 10},
         [](QPainter& p, const QRect& r, const ArtContext&) { paintArrow(p, r, false); }});
    all.push_back({542,
                   QStringLiteral("Time Frame span label"),
                   {124, 19},
                   [](QPainter& p, const QRect& r, const ArtContext&) {
                       paintLabel(p, r, QStringLiteral("Span"), 71);
                   }});
    all.push_back({540,
                   QStringLiteral("Time Frame category label"),
                   {138, 19},
                   [](QPainter& p, const QRect& r, const ArtContext&) {
                       paintLabel(p, r, QStringLiteral("Subject"), 60);
                   }});
    all.push_back({543, QStringLiteral("Time Frame title pill"), {196, 39}, paintTitlePill});
    all.push_back({234, QStringLiteral("Time Frame grid corner"), {180, 200}, paintCorner});
    all.push_back({594, QStringLiteral("Wizard chooser heading"), {420, 56}, paintWizardHeading});
    // Both ids are spelled out because their distance varies: Report's pressed face is one below
    // its normal face (502 and 503), while Web Page's is four above (328 and 324).
    struct Wizard {
        const char* label;
        int normal, pressed;
        Symbol symbol;
    };
    // The chooser's buttons are tall: each label stands under its symbol, all at one size.
    const QSize wizardSize(80, 56);
    // The labels are measured as a group, with the same placement under the symbol that
    // buttonFaces is given below. The two placements must agree, or the size would be worked out
    // for a different layout. A wizard added to the loop needs its label added here as well.
    const auto wizardLabelPixels = [](QSize size) {
        return sharedLabelPixels(size, Symbol::Note,
                                 {QStringLiteral("Report"), QStringLiteral("Chart"),
                                  QStringLiteral("Timeline"), QStringLiteral("Web Page"),
                                  QStringLiteral("Quiz")},
                                 LabelPlace::UnderSymbol);
    };
    for (const Wizard& w :
         {Wizard{"Report", 503, 502, Symbol::Note}, Wizard{"Chart", 488, 487, Symbol::Table},
          Wizard{"Timeline", 506, 505, Symbol::Clock}, Wizard{"Web Page", 324, 328, Symbol::Globe},
          Wizard{"Quiz", 326, 329, Symbol::Check}})
        append(all, buttonFaces(QStringLiteral("Wizard ") + QLatin1String(w.label), wizardSize,
                                QLatin1String(w.label), w.symbol,
                                {{w.normal, Face::Normal}, {w.pressed, Face::Pressed}},
                                QColor(220, 200, 150), wizardLabelPixels, LabelPlace::UnderSymbol));
    return all;
}

// pieces() reads the colours at the top while this file's constants are being initialised, which
// goes in order of definition, so the registration stays below them.
const ArtRegistration kTimeFrameArt(pieces());

} // namespace
} // namespace qm::art
