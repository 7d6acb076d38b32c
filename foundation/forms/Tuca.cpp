/*
 * Paints the toucan and, in a balloon above it, the sign of the requested pose, onto a transparent
 * pixmap. Everything is placed in fixed pixel coordinates: Corpo draws the bird that all poses
 * share, then Sinal draws the balloon and switches on the pose.
 */
#include "foundation/forms/Tuca.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The coordinates in Corpo and Sinal are absolute within this size; changing it crops or pads the
// drawing and does not scale it.
constexpr int Largura = 150;
constexpr int Altura = 256;

// Later shapes cover earlier ones, so the order matters: the chest goes over the body, the eye
// over its yellow ring, and the beak over the head's edge.
void Corpo(QPainter &p)
{
    // Perch, tail, black body with the white chest, eye and the large orange beak.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 40));
    p.drawRoundedRect(QRectF(10, 226, 130, 10), 4, 4);
    p.setBrush(QColor(25, 25, 25));
    p.drawRect(QRectF(44, 200, 22, 36));
    p.drawEllipse(QRectF(22, 96, 72, 130));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(40, 112, 44, 52));
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(QRectF(52, 108, 22, 22));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(59, 115, 9, 9));
    // Two curves form the beak: the upper edge runs from the head at (72, 108) to the tip at (146,
    // 132), the lower one back to (74, 136).
    QPainterPath bico;
    bico.moveTo(72, 108);
    bico.cubicTo(110, 100, 140, 112, 146, 132);
    bico.cubicTo(128, 142, 100, 142, 74, 136);
    bico.closeSubpath();
    p.setBrush(QColor(255, 128, 0));
    p.drawPath(bico);
    p.setBrush(QColor(200, 30, 20));
    p.drawEllipse(QRectF(138, 122, 8, 10));
}

// The sign of each pose, drawn in a balloon above the bird.
void Sinal(QPainter &p, TTipoTuca pose)
{
    // The centre is (30 + 45, 8 + 39) = (75, 47), and most signs are placed as offsets from it.
    // The check mark, for instance, runs through (53, 47), (69, 63) and (99, 29).
    const QRectF balao(30, 8, 90, 78);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(balao);
    const QPointF c = balao.center();
    QFont fonte = p.font();
    fonte.setPixelSize(44);
    fonte.setBold(true);
    p.setFont(fonte);
    switch (pose) {
    case ttuCheck:
        p.setPen(QPen(QColor(30, 150, 40), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({c + QPointF(-22, 0), c + QPointF(-6, 16), c + QPointF(24, -18)}));
        break;
    case ttuAlerta:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 190, 0));
        p.drawPolygon(QPolygonF({c + QPointF(0, -30), c + QPointF(30, 24), c + QPointF(-30, 24)}));
        p.setPen(Qt::black);
        // Lowering only the top edge by 8 moves the centre of the text down by 4, into the wider
        // part of the triangle.
        p.drawText(balao.adjusted(0, 8, 0, 0), Qt::AlignCenter, QStringLiteral("!"));
        break;
    case ttuAnota:
        p.setPen(QPen(QColor(60, 60, 160), 2));
        p.setBrush(QColor(250, 245, 200));
        p.drawRect(QRectF(c.x() - 20, c.y() - 26, 40, 52));
        // The four lines lie at y = 33, 43, 53 and 63, inside the sheet that spans 21 to 73.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(c.x() - 14, c.y() - 14 + 10 * i), QPointF(c.x() + 14, c.y() - 14 + 10 * i));
        break;
    case ttuBlock:
        p.setPen(QPen(QColor(200, 20, 20), 8));
        // Without a brush the ring stays open and the white balloon shows through.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 26, 26);
        p.drawLine(c + QPointF(-18, 18), c + QPointF(18, -18));
        break;
    case ttuSurpresa:
        p.setPen(QColor(200, 90, 0));
        p.drawText(balao, Qt::AlignCenter, QStringLiteral("?!"));
        break;
    case ttuConvida:
        p.setPen(QPen(QColor(30, 110, 200), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(c + QPointF(-26, 0), c + QPointF(22, 0));
        p.drawPolyline(QPolygonF({c + QPointF(6, -16), c + QPointF(24, 0), c + QPointF(6, 16)}));
        break;
    case ttuAnalisa:
        p.setPen(QPen(QColor(60, 60, 60), 6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(c + QPointF(-6, -6), 18, 18);
        p.drawLine(c + QPointF(7, 7), c + QPointF(24, 24));
        break;
    case ttuNenhum:
        break;
    }
}
}

QPixmap TucaPixmap(TTipoTuca pose)
{
    QPixmap pixmap(Largura, Altura);
    // A new pixmap has undefined content, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Corpo(p);
    Sinal(p, pose);
    return pixmap;
}
