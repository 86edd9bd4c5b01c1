#include "ui/MapPicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ui/MapPalette.h"
#include "ui/toolkit/Fonts.h"

namespace {
// The picture's margins: the strip above the map, the tick labels of m at the left and of n
// below, the legend at the right.
constexpr double StripTop = 4;
constexpr double StripHeight = 10;
constexpr double MapTop = StripTop + StripHeight + 4;
constexpr double Left = 40;
constexpr double Bottom = 22;
constexpr double LegendWidth = 126;
constexpr double LegendGap = 8;
constexpr double Swatch = 12;
constexpr double LegendLine = 15;
// Beyond this many values the legend shows a bar with its two ends instead of one swatch each.
constexpr int32_t MostSwatches = 16;
constexpr double MostZoom = 64;

const QColor Ink(0x20, 0x20, 0x20);
const QColor Frame(0x90, 0x90, 0x90);
} // namespace

MapPicture::MapPicture()
    : measure_(MapMeasures.front().measure)
{
}

void MapPicture::setSize(QSize size, qreal pixelRatio)
{
    if (size == size_ && pixelRatio == ratio_)
        return;
    size_ = size;
    ratio_ = pixelRatio;
    origin_ = clampOrigin(origin_, zoom_);
    pictureStale_ = true;
}

void MapPicture::setMeasure(MapMeasure measure)
{
    measure_ = measure;
    cellsStale_ = true;
}

void MapPicture::setExact(const ExactTable* exact)
{
    exact_ = exact;
    cellsStale_ = true;
}

void MapPicture::tablesChanged()
{
    cellsStale_ = true;
}

const QImage& MapPicture::image()
{
    if (cellsStale_)
        drawCells();
    if (pictureStale_) {
        image_ = QImage((QSizeF(size_) * ratio_).toSize(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio_);
        QPainter painter(&image_);
        drawPicture(painter, size_, current());
        pictureStale_ = false;
    }
    return image_;
}

void MapPicture::redraw()
{
    cellsStale_ = true;
    pictureStale_ = true;
    image();
}

QImage MapPicture::fittedImage(QSize size)
{
    if (cellsStale_)
        drawCells();
    QImage fitted(size, QImage::Format_RGB32);
    QPainter painter(&fitted);
    drawPicture(painter, size, geometry(size, 1.0, {}));
    return fitted;
}

void MapPicture::drawCells()
{
    const int32_t size = mapSize();
    if (size != grid_) {
        // A new table size shows the whole map again.
        zoom_ = 1.0;
        grid_ = size;
        origin_ = clampOrigin(origin_, zoom_);
    }
    cellsStale_ = false;
    pictureStale_ = true;
    cells_ = QImage();
    strip_ = QImage();
    hasValues_ = hasL_ = false;
    if (size < 2)
        return;

    constexpr int32_t None = std::numeric_limits<int32_t>::min();
    std::vector<int32_t> values(static_cast<std::size_t>(size) * size, None);
    low_ = std::numeric_limits<int32_t>::max();
    high_ = std::numeric_limits<int32_t>::min();
    for (int32_t n = 2; n <= size; ++n)
        for (int32_t m = 1; m < n; ++m)
            if (const auto value = pairValue(measure_, m, n, exact_)) {
                values[static_cast<std::size_t>((size - m) * size + (n - 1))] = *value;
                low_ = std::min(low_, *value);
                high_ = std::max(high_, *value);
                hasValues_ = true;
            }

    cells_ = QImage(size, size, QImage::Format_RGB32);
    const QRgb noValue = noValueColour().rgb();
    std::vector<QRgb> colours;
    if (hasValues_)
        for (int32_t v = low_; v <= high_; ++v)
            colours.push_back(paletteColour(v, low_, high_).rgb());
    for (int32_t row = 0; row < size; ++row) {
        auto* line = reinterpret_cast<QRgb*>(cells_.scanLine(row));
        const int32_t* value = &values[static_cast<std::size_t>(row) * size];
        for (int32_t column = 0; column < size; ++column)
            line[column] = value[column] == None ? noValue : colours[static_cast<std::size_t>(value[column] - low_)];
    }

    strip_ = QImage(size, 1, QImage::Format_RGB32);
    lowL_ = std::numeric_limits<int32_t>::max();
    highL_ = std::numeric_limits<int32_t>::min();
    for (int32_t n = 1; n <= size; ++n)
        if (const auto l = tableL(n)) {
            lowL_ = std::min(lowL_, *l);
            highL_ = std::max(highL_, *l);
            hasL_ = true;
        }
    auto* stripLine = reinterpret_cast<QRgb*>(strip_.scanLine(0));
    for (int32_t n = 1; n <= size; ++n) {
        const auto l = tableL(n);
        stripLine[n - 1] = l ? paletteColour(*l, lowL_, highL_).rgb() : noValue;
    }
}

MapPicture::Geometry MapPicture::geometry(QSize size, double zoom, QPointF origin) const
{
    Geometry g;
    g.viewport = QRectF(Left, MapTop, std::max(1.0, size.width() - Left - LegendWidth - LegendGap),
                        std::max(1.0, size.height() - MapTop - Bottom));
    const double fit = std::min(g.viewport.width(), g.viewport.height()) / std::max(grid_, 1);
    g.cell = fit * zoom;
    g.origin = zoom == 1.0 ? g.viewport.topLeft() : origin;
    return g;
}

QPointF MapPicture::clampOrigin(QPointF origin, double zoom) const
{
    const Geometry g = geometry(size_, zoom, origin);
    const double extent = g.cell * grid_;
    const auto clampAxis = [extent](double at, double start, double length) {
        return extent <= length ? start : std::clamp(at, start + length - extent, start);
    };
    return {clampAxis(origin.x(), g.viewport.left(), g.viewport.width()),
            clampAxis(origin.y(), g.viewport.top(), g.viewport.height())};
}

void MapPicture::zoomAt(QPointF point, double factor)
{
    const double zoom = std::clamp(zoom_ * factor, 1.0, MostZoom);
    if (zoom == zoom_)
        return;
    const QPointF origin = current().origin;
    origin_ = clampOrigin(point - (point - origin) * (zoom / zoom_), zoom);
    zoom_ = zoom;
    pictureStale_ = true;
}

std::optional<MapCell> MapPicture::cellAt(QPointF point) const
{
    const Geometry g = current();
    if (grid_ < 2 || !g.viewport.contains(point))
        return std::nullopt;
    const auto column = static_cast<int32_t>(std::floor((point.x() - g.origin.x()) / g.cell));
    const auto row = static_cast<int32_t>(std::floor((point.y() - g.origin.y()) / g.cell));
    if (column < 0 || column >= grid_ || row < 0 || row >= grid_)
        return std::nullopt;
    return MapCell{grid_ - row, column + 1};
}

std::optional<int32_t> MapPicture::columnAt(QPointF point) const
{
    const Geometry g = current();
    if (grid_ < 2 || point.y() < StripTop || point.y() >= StripTop + StripHeight || point.x() < g.viewport.left()
        || point.x() >= g.viewport.right())
        return std::nullopt;
    const auto column = static_cast<int32_t>(std::floor((point.x() - g.origin.x()) / g.cell));
    if (column < 0 || column >= grid_)
        return std::nullopt;
    return column + 1;
}

QPointF MapPicture::cellCentre(int32_t m, int32_t n) const
{
    const Geometry g = current();
    return g.origin + QPointF((n - 0.5) * g.cell, (grid_ - m + 0.5) * g.cell);
}

QPointF MapPicture::stripCentre(int32_t n) const
{
    const Geometry g = current();
    return {g.origin.x() + (n - 0.5) * g.cell, StripTop + StripHeight / 2};
}

void MapPicture::drawPicture(QPainter& painter, QSize size, const Geometry& g) const
{
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
    painter.setFont(formFont());
    painter.setPen(Ink);
    if (cells_.isNull()) {
        painter.drawText(g.viewport, Qt::AlignCenter, QStringLiteral("No tables yet: build them or open a table file."));
        drawLegend(painter, size);
        return;
    }
    // One source pixel per cell, scaled without smoothing so that every cell keeps its colour.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const double extent = g.cell * grid_;
    painter.save();
    painter.setClipRect(g.viewport);
    painter.drawImage(QRectF(g.origin, QSizeF(extent, extent)), cells_);
    painter.restore();
    painter.save();
    painter.setClipRect(QRectF(g.viewport.left(), StripTop, g.viewport.width(), StripHeight));
    painter.drawImage(QRectF(g.origin.x(), StripTop, extent, StripHeight), strip_);
    painter.restore();
    drawAxes(painter, g);
    drawLegend(painter, size);
}

void MapPicture::drawAxes(QPainter& painter, const Geometry& g) const
{
    const double extent = g.cell * grid_;
    const QRectF shown = g.viewport.intersected(QRectF(g.origin, QSizeF(extent, extent)));
    painter.setPen(Frame);
    painter.drawRect(shown);
    painter.setPen(Ink);
    painter.drawText(QRectF(0, StripTop - 3, Left - 4, StripHeight + 6), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("L(n)"));
    // Ticks at the powers of two, where chains are shortest; a label that would run into
    // the one before it is left out.
    double freeX = -1e9;
    double freeY = 1e9;
    for (int32_t p = 1; p <= grid_; p *= 2) {
        const QString label = QString::number(p);
        const double x = g.origin.x() + (p - 0.5) * g.cell;
        if (x >= shown.left() && x <= shown.right()) {
            painter.drawLine(QPointF(x, shown.bottom()), QPointF(x, shown.bottom() + 4));
            const double half = painter.fontMetrics().horizontalAdvance(label) / 2.0;
            if (x - half >= freeX) {
                painter.drawText(QRectF(x - 20, shown.bottom() + 4, 40, 14), Qt::AlignHCenter | Qt::AlignTop, label);
                freeX = x + half + 4;
            }
        }
        const double y = g.origin.y() + (grid_ - p + 0.5) * g.cell;
        if (y >= shown.top() && y <= shown.bottom()) {
            painter.drawLine(QPointF(shown.left() - 4, y), QPointF(shown.left(), y));
            if (y + 7 <= freeY) {
                painter.drawText(QRectF(0, y - 7, shown.left() - 6, 14), Qt::AlignRight | Qt::AlignVCenter, label);
                freeY = y - 7;
            }
        }
    }
    painter.drawText(QRectF(shown.right() + 2, shown.bottom() + 4, 20, 14), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("n"));
    painter.drawText(QRectF(0, shown.top() - 2, 12, 14), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("m"));
}

QRectF MapPicture::legendSwatch(int32_t value) const
{
    if (!hasValues_ || value < low_ || value > high_ || high_ - low_ >= MostSwatches)
        return {};
    const double left = size_.width() - LegendWidth;
    return {left, MapTop + 2 * LegendLine + (value - low_) * LegendLine, Swatch, Swatch};
}

QRectF MapPicture::noValueSwatch() const
{
    const double left = size_.width() - LegendWidth;
    int32_t lines = 1;
    if (hasValues_)
        lines = high_ - low_ >= MostSwatches ? 2 : high_ - low_ + 1;
    return {left, MapTop + (2 + lines) * LegendLine, Swatch, Swatch};
}

void MapPicture::drawLegend(QPainter& painter, QSize size) const
{
    const double left = size.width() - LegendWidth;
    const double textLeft = left + Swatch + 6;
    const double textWidth = LegendWidth - Swatch - 8;
    const auto text = [&](double top, const QString& line) {
        painter.drawText(QRectF(textLeft, top - 1, textWidth, LegendLine), Qt::AlignLeft | Qt::AlignVCenter, line);
    };
    painter.setPen(Ink);
    painter.drawText(QRectF(left, MapTop, LegendWidth - 4, 2 * LegendLine), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromUtf8(measureInfo(measure_).title));
    double top = MapTop + 2 * LegendLine;
    if (!hasValues_) {
        text(top, QStringLiteral("no values"));
        top += LegendLine;
    } else if (high_ - low_ < MostSwatches) {
        for (int32_t v = low_; v <= high_; ++v, top += LegendLine) {
            painter.fillRect(QRectF(left, top, Swatch, Swatch), paletteColour(v, low_, high_));
            text(top, QString::number(v));
        }
    } else {
        // A bar from the lowest value to the highest, its two ends labelled.
        for (int32_t i = 0; i < static_cast<int32_t>(2 * LegendLine); ++i)
            painter.fillRect(QRectF(left, top + i, Swatch, 1), viridis(i / (2 * LegendLine - 1)));
        text(top, QString::number(low_));
        text(top + LegendLine, QString::number(high_));
        top += 2 * LegendLine;
    }
    painter.fillRect(QRectF(left, top, Swatch, Swatch), noValueColour());
    text(top, QStringLiteral("no value"));
    top += 2 * LegendLine;
    if (!hasL_)
        return;
    // The strip's own scale: L(n) from its lowest to its highest value, left to right.
    painter.drawText(QRectF(left, top, LegendWidth - 4, LegendLine), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("strip: L(n)"));
    top += LegendLine;
    const double barWidth = LegendWidth - 30;
    const int32_t steps = highL_ - lowL_ + 1;
    for (int32_t v = lowL_; v <= highL_; ++v)
        painter.fillRect(QRectF(left + (v - lowL_) * barWidth / steps, top, barWidth / steps + 0.5, Swatch),
                         paletteColour(v, lowL_, highL_));
    painter.drawText(QRectF(left, top + Swatch, 30, LegendLine), Qt::AlignLeft | Qt::AlignTop, QString::number(lowL_));
    painter.drawText(QRectF(left + barWidth - 30, top + Swatch, 30, LegendLine), Qt::AlignRight | Qt::AlignTop,
                     QString::number(highL_));
}
