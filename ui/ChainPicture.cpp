#include "ui/ChainPicture.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <utility>

#include "calc/ChainSteps.h"
#include "ui/toolkit/Fonts.h"

namespace {
constexpr double Side = 18;         // room at either end of the axis
constexpr double LabelHeight = 16;  // below the axis
constexpr double PointRadius = 3.5;
constexpr double MarkRadius = 6;

bool isMarked(const ChainLayout& layout, std::size_t k)
{
    return std::find(layout.marked.begin(), layout.marked.end(), static_cast<int32_t>(k)) != layout.marked.end();
}

// The room a value's label takes, with a small gap to the next one.
double labelRoom(const QFontMetricsF& metrics, ChainNumber value)
{
    return metrics.horizontalAdvance(QString::number(value)) + 4;
}

// The points whose values are written below them: on a long chain the labels would run into
// each other, so the ends and the marked points come first and the rest where they fit.
std::vector<std::size_t> labelled(const ChainLayout& layout, const std::vector<ChainNumber>& chain,
                                  const QFontMetricsF& metrics)
{
    const std::size_t count = layout.points.size();
    std::vector<std::size_t> order;
    if (count == 0)
        return order;
    order.push_back(count - 1);
    if (count > 1)
        order.push_back(0);
    for (const int32_t k : layout.marked)
        order.push_back(static_cast<std::size_t>(k));
    for (std::size_t k = 1; k + 1 < count; ++k)
        order.push_back(k);
    std::vector<std::size_t> chosen;
    std::vector<std::pair<double, double>> taken;
    for (const std::size_t k : order) {
        if (std::find(chosen.begin(), chosen.end(), k) != chosen.end())
            continue;
        const double half = labelRoom(metrics, chain[k]) / 2;
        const double x = layout.points[k].x();
        const bool free = std::none_of(taken.begin(), taken.end(),
                                       [&](const auto& span) { return x - half < span.second && x + half > span.first; });
        if (!free)
            continue;
        chosen.push_back(k);
        taken.emplace_back(x - half, x + half);
    }
    return chosen;
}
} // namespace

ChainLayout layOutChain(const std::vector<ChainNumber>& chain, const std::vector<ChainNumber>& marks,
                        const QRectF& area)
{
    ChainLayout layout;
    const auto count = static_cast<int32_t>(chain.size());
    if (count == 0)
        return layout;
    const double axis = area.bottom() - LabelHeight - 4;
    const double spacing = count > 1 ? (area.width() - 2 * Side) / (count - 1) : 0;
    for (int32_t k = 0; k < count; ++k)
        layout.points.emplace_back(count > 1 ? area.left() + Side + k * spacing : area.center().x(), axis);
    const std::vector<ChainStep> steps = chainSteps(chain);
    for (int32_t k = 1; k < count; ++k) {
        const ChainStep& step = steps[static_cast<std::size_t>(k)];
        if (step.left < 0)
            continue;
        layout.arcs.push_back({step.left, k});
        if (step.right != step.left)
            layout.arcs.push_back({step.right, k});
    }
    for (int32_t k = 0; k < count; ++k)
        if (std::find(marks.begin(), marks.end(), chain[static_cast<std::size_t>(k)]) != marks.end())
            layout.marked.push_back(k);
    return layout;
}

ChainPicture::ChainPicture(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(120);
    emptyText_ = QStringLiteral("The chain shown in the main window is drawn here.");
}

void ChainPicture::setEmptyText(const QString& text)
{
    emptyText_ = text;
    update();
}

QColor ChainPicture::pointColour()
{
    return QColor(0x20, 0x20, 0x20);
}

// Orange against the blue arcs and dark points: apart for every kind of colour vision.
QColor ChainPicture::markColour()
{
    return QColor(0xe6, 0x61, 0x01);
}

void ChainPicture::setChain(std::vector<ChainNumber> chain, std::vector<ChainNumber> marks)
{
    marks_ = std::move(marks);
    chain_ = std::move(chain);
    layout_ = layOutChain(chain_, marks_, rect());
    update();
}

void ChainPicture::resizeEvent(QResizeEvent* event)
{
    layout_ = layOutChain(chain_, marks_, rect());
    QWidget::resizeEvent(event);
}

void ChainPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintInto(painter, rect());
}

void ChainPicture::paintInto(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setFont(formFont());
    if (chain_.empty()) {
        painter.setPen(Qt::darkGray);
        painter.drawText(area, Qt::AlignCenter, emptyText_);
        painter.restore();
        return;
    }
    const ChainLayout layout = area == QRectF(rect()) ? layout_ : layOutChain(chain_, marks_, area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1));
    painter.drawLine(QPointF(area.left() + 4, layout.points.front().y()), QPointF(area.right() - 4, layout.points.front().y()));
    // Arcs above the axis, higher the further apart their ends are.
    const double room = layout.points.front().y() - area.top() - 4;
    const double widest = std::max(1.0, layout.points.back().x() - layout.points.front().x());
    painter.setPen(QPen(QColor(0x31, 0x68, 0xa8), 1.2));
    painter.setBrush(Qt::NoBrush);
    for (const ChainArc& arc : layout.arcs) {
        const QPointF from = layout.points[static_cast<std::size_t>(arc.from)];
        const QPointF to = layout.points[static_cast<std::size_t>(arc.to)];
        const double height = std::max(6.0, room * (to.x() - from.x()) / widest);
        QPainterPath path(from);
        const QRectF ellipse(from.x(), from.y() - height, to.x() - from.x(), 2 * height);
        path.arcTo(ellipse, 180, -180);
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    for (std::size_t k = 0; k < layout.points.size(); ++k) {
        const bool marked = isMarked(layout, k);
        painter.setBrush(marked ? markColour() : pointColour());
        const double radius = marked ? MarkRadius : PointRadius;
        painter.drawEllipse(layout.points[k], radius, radius);
    }
    const QFontMetricsF metrics(painter.font());
    for (const std::size_t k : labelled(layout, chain_, metrics)) {
        const bool marked = isMarked(layout, k);
        painter.setPen(marked ? markColour() : pointColour());
        const QPointF p = layout.points[k];
        const double width = std::max(40.0, labelRoom(metrics, chain_[k]));
        painter.drawText(QRectF(p.x() - width / 2, p.y() + MarkRadius + 1, width, LabelHeight),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(chain_[k]));
    }
    painter.restore();
}
