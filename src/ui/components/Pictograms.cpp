/*
 * Draws the program's icons from geometric shapes instead of loading image files. icon() asks
 * rendered() for one pixmap per size, rendered() scales the painter from the 32-unit grid to the
 * pixels, and paint() picks the drawing for the kind. The drawing functions share one painter and
 * leave their last pen and brush set, so each one sets what it needs before it draws. Later shapes
 * cover earlier ones, which makes the order of the calls part of each picture.
 */
#include "Pictograms.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <utility>

namespace {

// Every picture is drawn on this grid and scaled to the pixel size.
constexpr qreal Grid = 32;

const QColor ink(55, 60, 70);
const QColor steel(165, 172, 182);
const QColor steelDark(105, 112, 124);
const QColor blue(40, 100, 190);
const QColor navy(35, 55, 105);
const QColor green(40, 150, 70);
const QColor red(205, 50, 50);
const QColor orange(235, 145, 35);
const QColor yellow(245, 200, 60);
const QColor paper(255, 255, 255);
const QColor board(165, 110, 60);

// Sets the pen only and leaves the brush alone, so a closed shape is still filled with the colour
// of the last fill().
void outline(QPainter& painter, const QColor& colour, qreal width = 1.5) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Sets the brush only; the border comes from whatever pen was set last, so shapes without a border
// need Qt::NoPen first.
void fill(QPainter& painter, const QColor& colour) {
    painter.setBrush(colour);
}

// Takes the brush away as well, so closed shapes and curved paths stay hollow until the next
// fill().
void stroke(QPainter& painter, const QColor& colour, qreal width) {
    outline(painter, colour, width);
    painter.setBrush(Qt::NoBrush);
}

// A white sheet of paper with `lines` grey lines of text from `firstLine` down.
void sheet(QPainter& painter, const QRectF& rect, int lines = 0, qreal firstLine = 0) {
    outline(painter, ink);
    fill(painter, paper);
    painter.drawRect(rect);
    stroke(painter, steelDark, 1.5);
    for (int line = 0; line < lines; ++line) {
        // Lines are 4.5 units apart and are not clipped to the sheet, so the caller must choose a
        // count that fits. Two lines from 6.5 lie at 6.5 and 11.
        const qreal y = firstLine + line * 4.5;
        painter.drawLine(QPointF(rect.left() + 4, y), QPointF(rect.right() - 4, y));
    }
}

// Draws a triangle whose point is `tip`. The y axis runs down, so 0 degrees points right and 90
// points down. `back` leads from the middle of the base to the tip and `side` is at right angles
// to it: with size 10 and angle 0 they are (10, 0) and (0, 6), giving a head 10 long and 12 wide.
void arrowHead(QPainter& painter, QPointF tip, qreal angleDegrees, qreal size,
               const QColor& colour) {
    const qreal angle = qDegreesToRadians(angleDegrees);
    const QPointF back(std::cos(angle) * size, std::sin(angle) * size);
    const QPointF side(-back.y() * 0.6, back.x() * 0.6);
    painter.setPen(Qt::NoPen);
    fill(painter, colour);
    painter.drawPolygon(QPolygonF({tip, tip - back + side, tip - back - side}));
}

// A thick arrow from `from` to `to`.
void arrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour, qreal width = 4) {
    const QPointF along = to - from;
    const qreal length = std::hypot(along.x(), along.y());
    const qreal head = width * 2;
    // The shaft stops short of the tip so that its flat end stays hidden under the head. From (16,
    // 1) to (16, 16) with width 5 the head is 10 long, covering y 6 to 16, and the shaft ends at y
    // 8. The two points must differ, because the length is a divisor.
    const QPointF shaftEnd = to - along * (head * 0.8 / length);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, shaftEnd);
    arrowHead(painter, to, qRadiansToDegrees(std::atan2(along.y(), along.x())), head, colour);
}

// Draws the pencil lying along the x axis with its point at the origin, then lets the painter turn
// it so that it rises to the right from `tip`. A quarter of the length is the wooden point, a half
// the shaft and a quarter the eraser: length 36 gives 9, 18 and 9. save() and restore() keep the
// shift and the turn away from later drawing.
void pencil(QPainter& painter, const QPointF& tip, qreal length) {
    painter.save();
    painter.translate(tip);
    painter.rotate(-45);
    const qreal w = length / 4;
    outline(painter, ink, 1.2);
    fill(painter, yellow);
    painter.drawRect(QRectF(w, -w / 2, length - 2 * w, w));
    fill(painter, QColor(240, 150, 160));
    painter.drawRect(QRectF(length - w, -w / 2, w, w));
    fill(painter, QColor(235, 205, 160));
    painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(w, -w / 2), QPointF(w, w / 2)}));
    painter.restore();
}

// The probe: a baton with the round touch head on top and its lamp.
void probeBody(QPainter& painter, const QRectF& area) {
    // All measures are fractions of the area, so the same probe fits large and small pictures. For
    // the area (9, 1, 14, 30) the head has radius 6.3 and its centre at y 7.3, which is also where
    // the body starts; the head is drawn later and hides the body's top edge.
    const qreal x = area.center().x();
    const qreal headRadius = area.width() * 0.45;
    outline(painter, ink);
    fill(painter, navy);
    painter.drawRoundedRect(QRectF(area.left() + area.width() * 0.15, area.top() + headRadius,
                                   area.width() * 0.7, area.height() - headRadius),
                            area.width() * 0.25, area.width() * 0.25);
    fill(painter, steel);
    painter.drawEllipse(QPointF(x, area.top() + headRadius), headRadius, headRadius);
    fill(painter, steelDark);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(x, area.top() + headRadius), headRadius * 0.45, headRadius * 0.45);
    fill(painter, QColor(90, 220, 110));
    painter.drawEllipse(QPointF(x, area.top() + area.height() * 0.6), area.width() * 0.14,
                        area.width() * 0.14);
}

// A touch-memory tag: a steel button with its rim.
void tomTag(QPainter& painter, const QPointF& centre, qreal radius) {
    outline(painter, steelDark);
    fill(painter, steel);
    painter.drawEllipse(centre, radius, radius);
    fill(painter, QColor(215, 220, 228));
    painter.drawEllipse(centre, radius * 0.68, radius * 0.68);
    stroke(painter, paper, radius * 0.15);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc runs from 100 to 170 degrees, a highlight at the upper left.
    painter.drawArc(
        QRectF(centre.x() - radius * 0.45, centre.y() - radius * 0.45, radius * 0.9, radius * 0.9),
        100 * 16, 70 * 16);
}

void informationMark(QPainter& painter, const QPointF& centre, qreal radius) {
    painter.setPen(Qt::NoPen);
    fill(painter, blue);
    painter.drawEllipse(centre, radius, radius);
    fill(painter, paper);
    // The dot ends at 0.34 of the radius above the centre and the bar starts at 0.2, which leaves
    // a visible gap between them.
    painter.drawEllipse(centre + QPointF(0, -radius * 0.5), radius * 0.16, radius * 0.16);
    painter.drawRect(QRectF(centre.x() - radius * 0.14, centre.y() - radius * 0.2, radius * 0.28,
                            radius * 0.75));
}

void questionMark(QPainter& painter, const QPointF& centre, qreal radius) {
    painter.setPen(Qt::NoPen);
    fill(painter, blue);
    painter.drawEllipse(centre, radius, radius);
    stroke(painter, paper, radius * 0.24);
    // Replaces the round-capped pen from stroke() but keeps its empty brush, without which the
    // hook would be filled. A round cap would add 0.12 of the radius to the hook's lower end and
    // nearly close the gap of 0.15 above the dot.
    painter.setPen(QPen(paper, radius * 0.24, Qt::SolidLine, Qt::FlatCap));
    QPainterPath hook;
    hook.moveTo(centre + QPointF(-radius * 0.38, -radius * 0.3));
    hook.cubicTo(centre + QPointF(-radius * 0.38, -radius * 0.75),
                 centre + QPointF(radius * 0.42, -radius * 0.75),
                 centre + QPointF(radius * 0.38, -radius * 0.3));
    hook.cubicTo(centre + QPointF(radius * 0.35, -radius * 0.02), centre + QPointF(0, 0),
                 centre + QPointF(0, radius * 0.28));
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    fill(painter, paper);
    painter.drawEllipse(centre + QPointF(0, radius * 0.58), radius * 0.15, radius * 0.15);
}

// A loop through three checkpoints, its direction shown by an arrow head.
void tourLoop(QPainter& painter) {
    const QRectF ring(5, 5, 22, 22);
    stroke(painter, blue, 3);
    // The arc starts at 100 degrees and sweeps 320 counter-clockwise to 60, leaving a gap at the
    // top. The arrow head sits at the start of the arc and points left across the top, in the
    // counter-clockwise sense.
    painter.drawArc(ring, 100 * 16, 320 * 16);
    arrowHead(painter, QPointF(14.2, 5.2), 175, 6, blue);
    outline(painter, ink, 1);
    fill(painter, orange);
    // The points lie on the ring of radius 11 around (16, 16), at 0, 240 and 120 degrees. Moving
    // the ring means working them out again.
    for (const QPointF& point : {QPointF(27, 16), QPointF(10.5, 25.5), QPointF(10.5, 6.5)})
        painter.drawEllipse(point, 3.2, 3.2);
}

void magnifier(QPainter& painter) {
    // The handle comes first because its round upper end reaches under the lens, which then covers
    // it. The lens is centred on (13, 13), where the zoom pictures put their plus or minus.
    painter.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 20), QPointF(28, 28));
    outline(painter, ink, 3);
    fill(painter, QColor(200, 225, 250));
    painter.drawEllipse(QPointF(13, 13), 9, 9);
}

void plus(QPainter& painter, const QPointF& centre, qreal size, qreal width, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    fill(painter, colour);
    painter.drawRoundedRect(QRectF(centre.x() - size / 2, centre.y() - width / 2, size, width), 1,
                            1);
    painter.drawRoundedRect(QRectF(centre.x() - width / 2, centre.y() - size / 2, width, size), 1,
                            1);
}

void minus(QPainter& painter, const QPointF& centre, qreal size, qreal width,
           const QColor& colour) {
    painter.setPen(Qt::NoPen);
    fill(painter, colour);
    painter.drawRoundedRect(QRectF(centre.x() - size / 2, centre.y() - width / 2, size, width), 1,
                            1);
}

void gear(QPainter& painter) {
    // Moves the origin to the middle of the grid so that the teeth can be turned about it. The
    // shift is not undone, so anything drawn after the gear would be displaced too.
    painter.translate(16, 16);
    outline(painter, steelDark);
    fill(painter, steel);
    QPainterPath wheel;
    wheel.addEllipse(QPointF(0, 0), 10.5, 10.5);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(-3.2, -15, 6.4, 8), 1.2, 1.2);
        // Each tooth reaches from 15 to 7 units out and so overlaps the wheel of radius 10.5.
        // Joining the paths gives one outline with no lines inside where they meet.
        wheel = wheel.united(QTransform().rotate(45 * tooth).map(shape));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 4.2, 4.2);
    // The hole is cut out of the path instead of being painted over, so the background shows
    // through it.
    painter.drawPath(wheel.subtracted(hole));
}

void settingsForm(QPainter& painter) {
    outline(painter, ink);
    fill(painter, QColor(235, 240, 248));
    painter.drawRoundedRect(QRectF(2.5, 3.5, 27, 25), 2, 2);
    // The x positions of the knobs, one for each row; the rows lie at y 9.5, 16.5 and 23.5, and
    // the tracks run from 6 to 26.
    const qreal knobs[] = {10, 21, 14};
    for (int row = 0; row < 3; ++row) {
        const qreal y = 9.5 + row * 7;
        stroke(painter, steelDark, 2);
        painter.drawLine(QPointF(6, y), QPointF(26, y));
        outline(painter, ink, 1);
        fill(painter, blue);
        painter.drawRoundedRect(QRectF(knobs[row] - 2.5, y - 3.5, 5, 7), 1.5, 1.5);
    }
}

void steeringWheel(QPainter& painter) {
    stroke(painter, ink, 4);
    painter.drawEllipse(QPointF(16, 16), 12.5, 12.5);
    painter.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(4, 15), QPointF(28, 15));
    painter.drawLine(QPointF(16, 16), QPointF(16, 28));
    painter.setPen(Qt::NoPen);
    fill(painter, steelDark);
    // The hub is drawn last to cover the place where the spokes meet.
    painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
}

void route(QPainter& painter) {
    QPainterPath road;
    road.moveTo(4, 29);
    road.cubicTo(4, 16, 26, 24, 22, 13);
    road.cubicTo(20, 8, 12, 10, 14, 5);
    // The same path is drawn twice: a wide grey stroke for the road, then thin white dashes along
    // its middle.
    stroke(painter, steelDark, 6);
    painter.drawPath(road);
    painter.setPen(QPen(paper, 1.2, Qt::DashLine));
    painter.drawPath(road);
    // the pin at the end
    outline(painter, QColor(130, 20, 20), 1);
    fill(painter, red);
    QPainterPath pin;
    pin.moveTo(24, 12);
    // The negative sweep runs clockwise from 220 degrees over the top to -40. arcTo() first adds a
    // line from the point (24, 12) to the start of the arc, and closeSubpath() draws the other
    // side back to it.
    pin.arcTo(QRectF(19, 1, 10, 10), 220, -260);
    pin.closeSubpath();
    painter.drawPath(pin);
    painter.setPen(Qt::NoPen);
    fill(painter, paper);
    painter.drawEllipse(QPointF(24, 6), 1.8, 1.8);
}

void car(QPainter& painter) {
    outline(painter, QColor(120, 20, 20), 1.2);
    fill(painter, red);
    QPainterPath body;
    body.moveTo(2, 22);
    body.lineTo(2, 16);
    body.lineTo(7, 15);
    body.lineTo(11, 9);
    body.lineTo(22, 9);
    body.lineTo(26, 15);
    body.lineTo(30, 16.5);
    body.lineTo(30, 22);
    body.closeSubpath();
    painter.drawPath(body);
    painter.setPen(Qt::NoPen);
    fill(painter, QColor(200, 230, 250));
    painter.drawPolygon(
        QPolygonF({QPointF(9, 15), QPointF(12, 10.5), QPointF(16, 10.5), QPointF(16, 15)}));
    painter.drawPolygon(QPolygonF(
        {QPointF(17.5, 15), QPointF(17.5, 10.5), QPointF(21.5, 10.5), QPointF(24.5, 15)}));
    outline(painter, ink, 1.5);
    fill(painter, QColor(40, 40, 45));
    // The wheels are drawn over the lower edge of the body, and the hubs follow in a second loop
    // with another brush and no pen.
    for (const qreal x : {9.0, 24.0})
        painter.drawEllipse(QPointF(x, 22.5), 4, 4);
    fill(painter, steel);
    painter.setPen(Qt::NoPen);
    for (const qreal x : {9.0, 24.0})
        painter.drawEllipse(QPointF(x, 22.5), 1.6, 1.6);
}

void guard(QPainter& painter) {
    outline(painter, ink, 1.2);
    fill(painter, navy);
    // The shape reaches y 34, past the grid's lower edge at 32, so the rounded lower corners are
    // cut off and the shoulders run out of the picture.
    painter.drawRoundedRect(QRectF(5, 20, 22, 14), 8, 8); // shoulders
    fill(painter, QColor(240, 200, 165));
    painter.drawEllipse(QPointF(16, 14), 6, 6.5); // face
    fill(painter, navy);
    QPainterPath cap;
    cap.moveTo(9, 10);
    cap.cubicTo(9, 2, 23, 2, 23, 10);
    cap.closeSubpath();
    painter.drawPath(cap);
    painter.drawRoundedRect(QRectF(8, 9, 17, 2.8), 1.2, 1.2); // peak
    painter.setPen(Qt::NoPen);
    fill(painter, yellow);
    painter.drawEllipse(QPointF(16, 6.5), 1.6, 1.6); // badge
    painter.drawEllipse(QPointF(12, 25), 1.5, 1.5);
}

void mapPin(QPainter& painter) {
    outline(painter, QColor(130, 20, 20), 1.2);
    fill(painter, red);
    QPainterPath pin;
    pin.moveTo(16, 30);
    pin.cubicTo(12, 22, 6, 18, 6, 12);
    // Goes clockwise over the top from (6, 12) to (26, 12), joining the two curved sides that meet
    // in the point at (16, 30).
    pin.arcTo(QRectF(6, 2, 20, 20), 180, -180);
    pin.cubicTo(26, 18, 20, 22, 16, 30);
    painter.drawPath(pin);
    painter.setPen(Qt::NoPen);
    fill(painter, paper);
    painter.drawEllipse(QPointF(16, 12), 4, 4);
}

void wrench(QPainter& painter) {
    // The wrench is built upright around the origin, and the painter turns it 45 degrees clockwise
    // so that the jaw faces the upper right. As with the gear, the change of coordinates stays in
    // the painter.
    painter.translate(16, 16);
    painter.rotate(45);
    QPainterPath head;
    head.addEllipse(QPointF(0, -8), 7, 7);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-2.8, -6, 5.6, 20), 2.8, 2.8);
    QPainterPath jaw;
    // The cut starts at y -16, above the top of the head at -15, so that the jaw is open at the
    // end and not a closed slot.
    jaw.addRect(QRectF(-2.6, -16, 5.2, 8.5));
    outline(painter, steelDark, 1.2);
    fill(painter, steel);
    painter.drawPath(head.united(handle).subtracted(jaw));
}

void clock(QPainter& painter) {
    outline(painter, ink, 2.5);
    fill(painter, paper);
    painter.drawEllipse(QPointF(16, 16), 13, 13);
    stroke(painter, ink, 2);
    for (int hour = 0; hour < 12; hour += 3) {
        const qreal angle = qDegreesToRadians(hour * 30.0);
        // Angles here run clockwise from twelve, hence sine for x and minus cosine for y. Hour 3
        // gives 90 degrees and the direction (1, 0), a mark from (25.5, 16) to (27.5, 16).
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(QPointF(16, 16) + direction * 9.5, QPointF(16, 16) + direction * 11.5);
    }
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 16), QPointF(16, 7.5)); // minutes, on the hour
    painter.drawLine(QPointF(16, 16), QPointF(22, 19));  // hours, a little past four
    painter.setPen(Qt::NoPen);
    fill(painter, red);
    painter.drawEllipse(QPointF(16, 16), 1.8, 1.8);
}

void database(QPainter& painter, const QRectF& area) {
    const qreal rim = area.height() * 0.2;
    QPainterPath body;
    body.moveTo(area.left(), area.top() + rim);
    body.lineTo(area.left(), area.bottom() - rim);
    // Follows the lower half of an ellipse from the left side to the right. The path is left open
    // at the top, so no border is drawn there, and the ellipse of the lid covers that edge. With a
    // height of 16 the rim is 3.2 and the lid 6.4 high.
    body.arcTo(QRectF(area.left(), area.bottom() - 2 * rim, area.width(), 2 * rim), 180, 180);
    body.lineTo(area.right(), area.top() + rim);
    outline(painter, navy, 1.2);
    fill(painter, QColor(110, 150, 210));
    painter.drawPath(body);
    fill(painter, QColor(170, 200, 240));
    painter.drawEllipse(QRectF(area.left(), area.top(), area.width(), 2 * rim));
}

void wasteBin(QPainter& painter) {
    outline(painter, ink, 1.2);
    fill(painter, steel);
    painter.drawPolygon(
        QPolygonF({QPointF(7, 9), QPointF(25, 9), QPointF(23, 30), QPointF(9, 30)}));
    painter.drawRoundedRect(QRectF(4, 5, 24, 4), 1, 1); // lid
    painter.drawRoundedRect(QRectF(12.5, 2, 7, 3.5), 1, 1);
    // Only the pen matters for the ribs, which stop short of the lid and the bottom.
    stroke(painter, steelDark, 1.8);
    for (const qreal x : {12.0, 16.0, 20.0})
        painter.drawLine(QPointF(x, 13), QPointF(x, 26.5));
}

void barChartReport(QPainter& painter) {
    sheet(painter, QRectF(4.5, 1.5, 23, 29), 2, 6.5);
    painter.setPen(Qt::NoPen);
    fill(painter, blue);
    // The three bars share the base y 27, so top and height must change together: 19 + 8, 14 + 13
    // and 17 + 10. The tallest starts at 14, below the second text line at 11.
    painter.drawRect(QRectF(8, 19, 4, 8));
    fill(painter, green);
    painter.drawRect(QRectF(14, 14, 4, 13));
    fill(painter, orange);
    painter.drawRect(QRectF(20, 17, 4, 10));
}

// Three stacked bars, normal green under late orange and missed red, on a base
// line, with the blue rate line above them.
void complianceChart(QPainter& painter) {
    struct Bar {
        qreal x;
        qreal normal;
        qreal late;
        qreal missed;
    };
    const Bar bars[] = {{4, 12, 4, 3}, {13, 16, 3, 0}, {22, 8, 5, 6}};
    painter.setPen(Qt::NoPen);
    for (const Bar& bar : bars) {
        qreal top = 29;
        for (const auto& [height, colour] :
             {std::pair(bar.normal, green), std::pair(bar.late, orange),
              std::pair(bar.missed, red)}) {
            // `top` climbs from the base at 29, because y grows downwards. The first bar goes to
            // 17, 13 and 10. The parts of each bar add up to 19, so all three end at 10; a part of
            // 0 draws nothing, as there is no pen.
            top -= height;
            fill(painter, colour);
            painter.drawRect(QRectF(bar.x, top, 7, height));
        }
    }
    stroke(painter, ink, 1.5);
    painter.drawLine(QPointF(2, 29.5), QPointF(30.5, 29.5));
    stroke(painter, blue, 2.5);
    painter.drawPolyline(QPolygonF({QPointF(3, 6), QPointF(16.5, 3), QPointF(29, 10)}));
}

void clipboard(QPainter& painter) {
    outline(painter, QColor(100, 65, 30), 1.2);
    fill(painter, board);
    painter.drawRoundedRect(QRectF(4.5, 3.5, 23, 27), 2, 2);
    sheet(painter, QRectF(7.5, 7.5, 17, 20), 4, 12);
    // sheet() has left its own pen and an empty brush, so both are set again for the clip, which
    // goes on top of the board's upper edge.
    outline(painter, ink, 1);
    fill(painter, steel);
    painter.drawRoundedRect(QRectF(11.5, 1.5, 9, 5), 1.5, 1.5);
}

void book(QPainter& painter) {
    outline(painter, navy, 1.2);
    fill(painter, paper);
    QPainterPath left;
    left.moveTo(16, 8);
    left.cubicTo(12, 5, 6, 5, 2, 7);
    left.lineTo(2, 27);
    left.cubicTo(6, 25, 12, 25, 16, 28);
    left.closeSubpath();
    painter.drawPath(left);
    // Mirrors the left page about the fold by mapping x to 32 - x: the fold at 16 stays in place
    // and the outer edge at 2 moves to 30.
    painter.drawPath(QTransform(-1, 0, 0, 1, 32, 0).map(left));
    stroke(painter, steelDark, 1.2);
    for (int line = 0; line < 3; ++line) {
        const qreal y = 12 + line * 4.5;
        painter.drawLine(QPointF(5, y), QPointF(13, y + 0.6));
        painter.drawLine(QPointF(19, y + 0.6), QPointF(27, y));
    }
}

void serialConnector(QPainter& painter) {
    stroke(painter, ink, 3);
    // Drawn before the plate, which ends at y 23 and hides the upper end of the cable.
    painter.drawLine(QPointF(16, 22), QPointF(16, 31)); // the cable
    outline(painter, steelDark, 1.2);
    fill(painter, steel);
    painter.drawRoundedRect(QRectF(1, 7, 30, 16), 2, 2); // the plate
    fill(painter, QColor(60, 65, 75));
    painter.drawPolygon(
        QPolygonF({QPointF(5, 10), QPointF(27, 10), QPointF(24.5, 20), QPointF(7.5, 20)}));
    painter.setPen(Qt::NoPen);
    fill(painter, yellow);
    for (int pin = 0; pin < 5; ++pin)
        painter.drawEllipse(QPointF(8.5 + pin * 3.75, 13), 1.1, 1.1);
    // The lower row starts 1.9 to the right of the upper one, about half the pin distance of 3.75,
    // so its four pins sit between the five above.
    for (int pin = 0; pin < 4; ++pin)
        painter.drawEllipse(QPointF(10.4 + pin * 3.75, 17), 1.1, 1.1);
}

void printer(QPainter& painter) {
    sheet(painter, QRectF(8.5, 2.5, 15, 10));
    outline(painter, ink, 1.2);
    fill(painter, steel);
    painter.drawRoundedRect(QRectF(2.5, 11.5, 27, 12), 2.5, 2.5);
    // The paper is layered around the housing: the first sheet went in before it and is hidden at
    // its lower edge, while this one lies on top and seems to come out at the front.
    sheet(painter, QRectF(8.5, 19.5, 15, 10), 2, 23.5);
    painter.setPen(Qt::NoPen);
    fill(painter, green);
    painter.drawEllipse(QPointF(25, 15), 1.4, 1.4);
}

// A sheet in the middle, for the preview's page sizes.
void previewPage(QPainter& painter, const QRectF& page) {
    // Fits the number of lines to the page height and drops the fraction: a height of 27 gives 19
    // / 4.5, so 4 lines, and 19 gives 2.
    sheet(painter, page, int((page.height() - 8) / 4.5), page.top() + 5);
}

void pageWidth(QPainter& painter) {
    previewPage(painter, QRectF(6.5, 2.5, 19, 27));
    // The two shafts overlap between x 14 and 18, so the pair looks like one arrow with a head at
    // each end, reaching past both edges of the page.
    arrow(painter, QPointF(14, 16), QPointF(31, 16), blue, 3);
    arrow(painter, QPointF(18, 16), QPointF(1, 16), blue, 3);
}

void wholePage(QPainter& painter) {
    previewPage(painter, QRectF(9.5, 6.5, 13, 19));
    stroke(painter, blue, 2.5);
    for (const QPointF& corner : {QPointF(2, 2), QPointF(30, 2), QPointF(30, 30), QPointF(2, 30)}) {
        // The arms of each bracket point towards the middle of the grid. For the corner (30, 2),
        // dx is -6 and dy is 6, giving a line through (30, 8), (30, 2) and (24, 2).
        const qreal dx = corner.x() < 16 ? 6 : -6;
        const qreal dy = corner.y() < 16 ? 6 : -6;
        painter.drawPolyline(QPolygonF({corner + QPointF(0, dy), corner, corner + QPointF(dx, 0)}));
    }
}

// Some kinds are one drawing and others combine several, with the added mark drawn last so that it
// lies on top. A value without a case draws nothing and leaves the picture transparent, so a new
// Kind needs its case here.
void paint(QPainter& painter, Pictograms::Kind kind) {
    switch (kind) {
    case Pictograms::Gear:
        return gear(painter);
    case Pictograms::SettingsForm:
        return settingsForm(painter);
    case Pictograms::Probe:
        return probeBody(painter, QRectF(9, 1, 14, 30));
    case Pictograms::ProbeDefinition:
        probeBody(painter, QRectF(3, 1, 14, 30));
        return pencil(painter, QPointF(15, 30), 20);
    case Pictograms::ProbeInfo:
        probeBody(painter, QRectF(3, 1, 14, 30));
        return informationMark(painter, QPointF(23, 23), 8);
    case Pictograms::TomTag:
        tomTag(painter, QPointF(14, 14), 12);
        return pencil(painter, QPointF(15, 30), 20);
    case Pictograms::TomList:
        for (int row = 0; row < 3; ++row) {
            tomTag(painter, QPointF(7, 6 + row * 10), 4.5);
            stroke(painter, ink, 2.5);
            painter.drawLine(QPointF(15, 6 + row * 10), QPointF(29, 6 + row * 10));
        }
        return;
    case Pictograms::TeachTom:
        tomTag(painter, QPointF(9, 9), 7.5);
        probeBody(painter, QRectF(19, 7, 11, 24));
        // The arrow leads from below the tag to the probe and is drawn last, so its head lies over
        // anything it meets.
        return arrow(painter, QPointF(6, 20), QPointF(17, 27), green, 3.5);
    case Pictograms::Tour:
        return tourLoop(painter);
    case Pictograms::TourErrors:
        tourLoop(painter);
        // The cross covers the lower right part of the loop, so it has to follow tourLoop().
        painter.setPen(QPen(red, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(19, 19), QPointF(29, 29));
        painter.drawLine(QPointF(29, 19), QPointF(19, 29));
        return;
    case Pictograms::Driver:
        return steeringWheel(painter);
    case Pictograms::Route:
        return route(painter);
    case Pictograms::Vehicle:
        return car(painter);
    case Pictograms::Guard:
        return guard(painter);
    case Pictograms::Checkpoint:
        return mapPin(painter);
    case Pictograms::Tools:
        return wrench(painter);
    case Pictograms::Clock:
        return clock(painter);
    case Pictograms::Download:
        database(painter, QRectF(4, 15, 24, 16));
        return arrow(painter, QPointF(16, 1), QPointF(16, 16), green, 5);
    case Pictograms::Erase:
        return wasteBin(painter);
    case Pictograms::Report:
        return barChartReport(painter);
    case Pictograms::Compliance:
        return complianceChart(painter);
    case Pictograms::ReportSheet:
        sheet(painter, QRectF(5.5, 1.5, 21, 29), 4, 13);
        painter.setPen(Qt::NoPen);
        fill(painter, blue);
        // The blue heading ends at y 9, above the first text line at 13.
        return painter.drawRect(QRectF(9, 5, 14, 4));
    case Pictograms::List:
        return clipboard(painter);
    case Pictograms::Info:
        return informationMark(painter, QPointF(16, 16), 14);
    case Pictograms::About:
        sheet(painter, QRectF(3.5, 1.5, 21, 27), 4, 7);
        return informationMark(painter, QPointF(23, 23), 8);
    case Pictograms::Help:
        return questionMark(painter, QPointF(16, 16), 14);
    case Pictograms::Book:
        return book(painter);
    case Pictograms::SerialPort:
        return serialConnector(painter);
    case Pictograms::Printer:
        return printer(painter);
    case Pictograms::Magnifier:
        return magnifier(painter);
    case Pictograms::ZoomIn:
        magnifier(painter);
        return plus(painter, QPointF(13, 13), 11, 3, navy);
    case Pictograms::ZoomOut:
        magnifier(painter);
        return minus(painter, QPointF(13, 13), 11, 3, navy);
    case Pictograms::PageWidth:
        return pageWidth(painter);
    case Pictograms::WholePage:
        return wholePage(painter);
    case Pictograms::Insert:
        return plus(painter, QPointF(16, 16), 26, 8, green);
    case Pictograms::Delete:
        return minus(painter, QPointF(16, 16), 26, 8, red);
    case Pictograms::Edit:
        return pencil(painter, QPointF(3, 29), 36);
    }
}

QPixmap rendered(Pictograms::Kind kind, int side) {
    QPixmap pixmap(side, side);
    // A new pixmap has undefined contents, so it must be cleared before painting; the transparent
    // ground also lets the icon lie on any background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Grid is a qreal, so this is no integer division: side 16 gives 0.5. Pen widths shrink with
    // the shapes, and a pen of 1.5 is then 0.75 pixels wide.
    painter.scale(side / Grid, side / Grid);
    paint(painter, kind);
    return pixmap;
}

} // namespace

QIcon Pictograms::icon(Kind kind) {
    QIcon icon;
    // Each size is drawn afresh from the shapes, not shrunk from the larger one, and QIcon chooses
    // between them when it is shown. QPixmap needs the application object, so icons can be made
    // only once that exists.
    for (const int side : {16, 32})
        icon.addPixmap(rendered(kind, side));
    return icon;
}
