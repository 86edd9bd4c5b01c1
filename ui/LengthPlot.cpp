#include "ui/LengthPlot.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/MapPalette.h"
#include "ui/toolkit/Fonts.h"

namespace {
constexpr double Left = 54;    // room for the lengths and the axis name beside them
constexpr double Right = 14;
constexpr double Top = 26;     // room for the caption
constexpr double Bottom = 34;  // room for the powers of two and the axis name
constexpr double Reach = 6;    // how far from a point a click still hits it
constexpr double MarkRadius = 4;

double log2Of(ChainNumber n)
{
    return std::log2(static_cast<double>(n));
}
} // namespace

LengthPlot::LengthPlot(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(300, 180);
}

// A dark viridis blue for the many points, and the orange of the chain picture's marks for
// the few first ones: apart for every kind of colour vision and in grey.
QColor LengthPlot::pointColour()
{
    return viridis(0.3);
}

QColor LengthPlot::firstColour()
{
    return QColor(0xe6, 0x61, 0x01);
}

void LengthPlot::setLengths(std::vector<std::uint8_t> lengths)
{
    lengths_ = std::move(lengths);
    stale_ = true;
    update();
}

std::vector<ChainNumber> LengthPlot::firstOfEachLength() const
{
    std::vector<ChainNumber> first;
    for (std::size_t i = 0; i < lengths_.size(); ++i)
        if (static_cast<std::size_t>(lengths_[i]) == first.size())
            first.push_back(i + 1);
    return first;
}

int LengthPlot::longest() const
{
    return lengths_.empty() ? 0 : *std::max_element(lengths_.begin(), lengths_.end());
}

QRectF LengthPlot::plotArea() const
{
    return QRectF(Left, Top, std::max(1.0, width() - Left - Right), std::max(1.0, height() - Top - Bottom));
}

QPointF LengthPlot::pointCentre(ChainNumber n) const
{
    const QRectF area = plotArea();
    const double span = std::max(1.0, log2Of(std::max<std::size_t>(lengths_.size(), 2)));
    const double top = longest() + 1;
    const double length = n >= 1 && n <= lengths_.size() ? lengths_[n - 1] : 0;
    return {area.left() + area.width() * log2Of(std::max<ChainNumber>(n, 1)) / span,
            area.bottom() - area.height() * length / top};
}

std::optional<ChainNumber> LengthPlot::pointAt(QPointF place) const
{
    // A click on an orange mark means its c(r), though the points beside it lie nearer.
    for (const ChainNumber first : firstOfEachLength()) {
        const QPointF d = pointCentre(first) - place;
        if (QPointF::dotProduct(d, d) <= MarkRadius * MarkRadius)
            return first;
    }
    std::optional<ChainNumber> nearest;
    double best = Reach * Reach;
    for (ChainNumber n = 1; n <= lengths_.size(); ++n) {
        const QPointF d = pointCentre(n) - place;
        const double distance = QPointF::dotProduct(d, d);
        if (distance < best) {
            best = distance;
            nearest = n;
        }
    }
    return nearest;
}

const QImage& LengthPlot::image()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (stale_ || image_.size() != pixels || image_.devicePixelRatio() != ratio) {
        image_ = QImage(pixels, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
        QPainter painter(&image_);
        draw(painter);
        stale_ = false;
    }
    return image_;
}

QString LengthPlot::caption() const
{
    if (lengths_.empty())
        return {};
    return QStringLiteral("L(n), the length of a shortest addition chain, for n = 1 to %1").arg(lengths_.size());
}

QRectF LengthPlot::tickLabelRect(int k) const
{
    const QRectF area = plotArea();
    const QFontMetricsF metrics(formFont());
    const double span = std::max(1.0, log2Of(std::max<std::size_t>(lengths_.size(), 2)));
    const double x = area.left() + area.width() * k / span;
    const double width = metrics.horizontalAdvance(QString::number(ChainNumber{1} << k)) + 8;
    // Centred under its tick, but moved in where it would reach past either edge.
    const double left = std::clamp(x - width / 2, 0.0, std::max(0.0, this->width() - width));
    return {left, area.bottom() + 4, width, metrics.height()};
}

void LengthPlot::paintInto(QPainter& painter) const
{
    painter.save();
    draw(painter);
    painter.restore();
}

void LengthPlot::draw(QPainter& painter) const
{
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), Qt::white);
    painter.setFont(formFont());
    const QRectF area = plotArea();
    if (!lengths_.empty()) {
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(QRectF(Left, 4, std::max(1.0, width() - Left - Right), Top - 8),
                         Qt::AlignHCenter | Qt::AlignVCenter, caption());
    }
    if (lengths_.empty()) {
        painter.setPen(Qt::darkGray);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Pick a bound and press Plot: L(n) for every n up to it is drawn here."));
        return;
    }
    drawAxes(painter, area);
    painter.setRenderHint(QPainter::Antialiasing);
    // No chain is shorter than log2 n: the dashed line under the points.
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
    const double top = longest() + 1;
    const double span = std::max(1.0, log2Of(std::max<std::size_t>(lengths_.size(), 2)));
    painter.drawLine(QPointF(area.left(), area.bottom()),
                     QPointF(area.right(), area.bottom() - area.height() * span / top));
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (ChainNumber n = 1; n <= lengths_.size(); ++n) {
        const QPointF p = pointCentre(n);
        painter.fillRect(QRectF(p.x() - 1.5, p.y() - 1.5, 3, 3), pointColour());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(firstColour());
    for (const ChainNumber n : firstOfEachLength())
        painter.drawEllipse(pointCentre(n), MarkRadius, MarkRadius);
    drawLegend(painter, area);
}

void LengthPlot::drawAxes(QPainter& painter, const QRectF& area) const
{
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    const QFontMetricsF metrics(painter.font());
    // Powers of two along log2 n, as many as have room for their numbers.
    const int powers = static_cast<int>(std::floor(log2Of(std::max<std::size_t>(lengths_.size(), 2))));
    const double widest = metrics.horizontalAdvance(QString::number(ChainNumber{1} << powers)) + 8;
    const double perPower = area.width() / std::max(1.0, log2Of(std::max<std::size_t>(lengths_.size(), 2)));
    const int step = std::max(1, static_cast<int>(std::ceil(widest / std::max(1.0, perPower))));
    for (int k = 0; k <= powers; k += step) {
        const double x = area.left() + perPower * k;
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 3));
        painter.drawText(tickLabelRect(k), Qt::AlignHCenter, QString::number(ChainNumber{1} << k));
    }
    painter.drawText(QRectF(area.left(), area.bottom() + 4 + metrics.height(), area.width(), metrics.height()),
                     Qt::AlignHCenter, QStringLiteral("n, on a log2 scale"));
    // Lengths up the side, every one or every few.
    const int top = longest() + 1;
    const double perLength = area.height() / top;
    const int lengthStep = std::max(1, static_cast<int>(std::ceil((metrics.height() + 2) / perLength)));
    for (int r = 0; r <= top; r += lengthStep) {
        const double y = area.bottom() - perLength * r;
        painter.drawLine(QPointF(area.left() - 3, y), QPointF(area.left(), y));
        painter.drawText(QRectF(0, y - metrics.height() / 2, area.left() - 5, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(r));
    }
    // The axis name, turned to run up beside the lengths.
    painter.save();
    painter.translate(2, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, 0, area.height(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("length L(n)"));
    painter.restore();
}

// Top left, where the points never reach: L(n) is small while n is.
void LengthPlot::drawLegend(QPainter& painter, const QRectF& area) const
{
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height() + 2;
    const QString texts[] = {
        QStringLiteral("L(n), the length of a shortest chain"),
        QStringLiteral("c(r), the first n of length r"),
        QStringLiteral("log2 n: no chain is shorter"),
    };
    double widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const QRectF box(area.left() + 8, area.top() + 4, widest + 34, 3 * line + 8);
    painter.setPen(QColor(0xb0, 0xb0, 0xb0));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    for (int i = 0; i < 3; ++i) {
        const QPointF key(box.left() + 12, box.top() + 4 + line * i + line / 2);
        if (i == 0) {
            painter.fillRect(QRectF(key.x() - 1.5, key.y() - 1.5, 3, 3), pointColour());
        } else if (i == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(firstColour());
            painter.drawEllipse(key, MarkRadius, MarkRadius);
        } else {
            painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
            painter.drawLine(QPointF(key.x() - 8, key.y()), QPointF(key.x() + 8, key.y()));
        }
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(QRectF(box.left() + 26, key.y() - line / 2, widest + 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                         texts[i]);
    }
}

void LengthPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image());
}

void LengthPlot::resizeEvent(QResizeEvent* event)
{
    stale_ = true;
    QWidget::resizeEvent(event);
}

void LengthPlot::mousePressEvent(QMouseEvent* event)
{
    pressed_.reset();
    if (event->button() == Qt::LeftButton)
        pressed_ = pointAt(event->position());
}

void LengthPlot::mouseReleaseEvent(QMouseEvent* event)
{
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    if (pointAt(event->position()) == pressed)
        emit pointClicked(*pressed);
}
