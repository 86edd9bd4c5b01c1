#pragma once
// A chain drawn as a graph: its elements as points in order along a horizontal axis, each
// joined by arcs to the two earlier elements it is the sum of (a doubling by one arc), M
// marked, the values below the points.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <vector>

class QPainter;

// An arc from the summand `from` to the element `to`, both indices into the chain.
struct ChainArc {
    int32_t from;
    int32_t to;
    bool operator==(const ChainArc&) const = default;
};

// What the picture draws: one point per element, the arcs, and which point is M.
struct ChainLayout {
    std::vector<QPointF> points;
    std::vector<ChainArc> arcs;
    int32_t marked = -1;
};

ChainLayout layOutChain(const std::vector<int32_t>& chain, int32_t m, const QRectF& area);

class ChainPicture : public QWidget {
    Q_OBJECT
public:
    explicit ChainPicture(QWidget* parent = nullptr);

    // The chain through m to show; an empty chain shows none.
    void setChain(int32_t m, std::vector<int32_t> chain);
    const std::vector<int32_t>& chain() const { return chain_; }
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
    int32_t m_ = 0;
    std::vector<int32_t> chain_;
    ChainLayout layout_;
};
