#pragma once
// The map of the tables as one cached image: a cell per pair, n to the right and m upwards,
// a strip of L(n) above it, axes with ticks at powers of two and a legend at the right. The
// cells are written one pixel each into a small image that is scaled onto the picture, so a
// full redraw is a few thousand pixel writes and one scaled copy; the picture is redrawn
// only when the tables, the colour choice, the size or the zoom have changed.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <optional>

#include "ui/MapValues.h"

class QPainter;

struct MapCell {
    int32_t m;
    int32_t n;
};

class MapPicture {
public:
    MapPicture();

    void setSize(QSize size, qreal pixelRatio = 1.0);
    QSize size() const { return size_; }

    void setMeasure(MapMeasure measure);
    MapMeasure measure() const { return measure_; }
    // The exhaustive search's values, or null; the picture does not own them.
    void setExact(const ExactTable* exact);
    // The tables have new contents.
    void tablesChanged();

    // The picture, drawn afresh first when anything it shows has changed.
    const QImage& image();
    // Draws the cells and the picture afresh now.
    void redraw();
    // The whole map, fitted and without zoom, in a new image of the given size.
    QImage fittedImage(QSize size);

    // The wheel: zooms by `factor` keeping the point under the pointer in place; never
    // below the fitted map.
    void zoomAt(QPointF point, double factor);
    double zoom() const { return zoom_; }

    // The cell under a point of the picture, pairs with m >= n included.
    std::optional<MapCell> cellAt(QPointF point) const;
    // The column under a point of the strip.
    std::optional<int32_t> columnAt(QPointF point) const;
    QPointF cellCentre(int32_t m, int32_t n) const;
    QPointF stripCentre(int32_t n) const;
    // Where the legend shows the colour of a value; empty when it shows none for it.
    QRectF legendSwatch(int32_t value) const;
    QRectF noValueSwatch() const;

private:
    struct Geometry {
        QRectF viewport;   // where the cells may show
        QPointF origin;    // top left corner of the whole grid
        double cell = 1;   // side of a cell
    };

    Geometry geometry(QSize size, double zoom, QPointF origin) const;
    Geometry current() const { return geometry(size_, zoom_, origin_); }
    void drawCells();
    void drawPicture(QPainter& painter, QSize size, const Geometry& g) const;
    void drawAxes(QPainter& painter, const Geometry& g) const;
    void drawLegend(QPainter& painter, QSize size) const;
    QPointF clampOrigin(QPointF origin, double zoom) const;

    MapMeasure measure_;
    const ExactTable* exact_ = nullptr;
    QSize size_;
    qreal ratio_ = 1.0;
    double zoom_ = 1.0;
    QPointF origin_;

    // One pixel per cell and per column of the strip, and the ranges of their values.
    int32_t grid_ = 0;
    QImage cells_;
    QImage strip_;
    bool hasValues_ = false;
    int32_t low_ = 0;
    int32_t high_ = 0;
    bool hasL_ = false;
    int32_t lowL_ = 0;
    int32_t highL_ = 0;

    bool cellsStale_ = true;
    bool pictureStale_ = true;
    QImage image_;
};
