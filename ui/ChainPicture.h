#pragma once
// A chain drawn as a graph: its elements as points in order along a horizontal axis, each
// joined by arcs to the two earlier elements it is the sum of (a doubling by one arc), the
// numbers it must pass through marked, the values below the points where they fit.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "calc/LongChains.h"

class QPainter;

// An arc from the summand `from` to the element `to`, both indices into the chain.
struct ChainArc {
    int32_t from;
    int32_t to;
    bool operator==(const ChainArc&) const = default;
};

// What the picture draws: one point per element, the arcs, and which points are marked.
struct ChainLayout {
    std::vector<QPointF> points;
    std::vector<ChainArc> arcs;
    std::vector<int32_t> marked;
};

ChainLayout layOutChain(const std::vector<ChainNumber>& chain, const std::vector<ChainNumber>& marks,
                        const QRectF& area);

class ChainPicture : public QWidget {
    Q_OBJECT
public:
    explicit ChainPicture(QWidget* parent = nullptr);

    // The chain to show, with the numbers to mark in it; an empty chain shows none.
    void setChain(std::vector<ChainNumber> chain, std::vector<ChainNumber> marks);
    const std::vector<ChainNumber>& chain() const { return chain_; }
    // What the picture says while it has no chain.
    void setEmptyText(const QString& text);
    // What the last layout placed, in this widget's coordinates.
    const ChainLayout& layout() const { return layout_; }

    // Draws the picture into `area` of any painter (the window's saved picture).
    void paintInto(QPainter& painter, const QRectF& area) const;

    static QColor pointColour();
    static QColor markColour();

    QSize sizeHint() const override { return {560, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString emptyText_;
    std::vector<ChainNumber> marks_;
    std::vector<ChainNumber> chain_;
    ChainLayout layout_;
};
