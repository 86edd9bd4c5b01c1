#pragma once
// L(n) against log2 n for n = 1..bound, drawn into one cached image: a point per n, the
// first n of each length c(r) marked, the bound log2 n as a dashed line, named axes, a caption
// and a legend.
// The image is drawn afresh only when the lengths or the size change. A click on a point
// names its n.
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "calc/LongChains.h"

class LengthPlot : public QWidget {
    Q_OBJECT
public:
    explicit LengthPlot(QWidget* parent = nullptr);

    // lengths[n - 1] = L(n) for n = 1..lengths.size(); empty shows no plot.
    void setLengths(std::vector<std::uint8_t> lengths);
    const std::vector<std::uint8_t>& lengths() const { return lengths_; }

    // c(r), the first n of length r, for r = 0 up to the longest length plotted.
    std::vector<ChainNumber> firstOfEachLength() const;

    // Where the point of n is drawn; the point nearest to a place, within a few pixels, or the
    // c(r) whose orange mark holds the place.
    QPointF pointCentre(ChainNumber n) const;
    std::optional<ChainNumber> pointAt(QPointF place) const;

    // The plot as it shows, drawn afresh first when it has changed.
    const QImage& image();
    // The same drawn into another painter, at the widget's size: for SVG and PDF.
    void paintInto(QPainter& painter) const;

    // The line above the plot; empty while nothing is plotted.
    QString caption() const;
    // Where the number under the tick of 2^k is written: inside the widget, however long.
    QRectF tickLabelRect(int k) const;

    static QColor pointColour();
    static QColor firstColour();

    QSize sizeHint() const override { return {560, 300}; }

signals:
    // A press and release on the same point.
    void pointClicked(ChainNumber n);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF plotArea() const;
    int longest() const;
    void draw(QPainter& painter) const;
    void drawAxes(QPainter& painter, const QRectF& area) const;
    void drawLegend(QPainter& painter, const QRectF& area) const;

    std::vector<std::uint8_t> lengths_;
    std::optional<ChainNumber> pressed_;
    bool stale_ = true;
    QImage image_;
};
