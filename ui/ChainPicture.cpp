#include "ui/ChainPicture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "calc/ChainSteps.h"
#include "ui/toolkit/Fonts.h"

namespace {
constexpr double Side = 18;         // room at either end of the axis
constexpr double LabelHeight = 16;  // below the axis
constexpr double PointRadius = 3.5;
constexpr double MarkRadius = 6;
} // namespace

ChainLayout layOutChain(const std::vector<int32_t>& chain, int32_t m, const QRectF& area)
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
    const auto at = std::find(chain.begin(), chain.end(), m);
    if (at != chain.end())
        layout.marked = static_cast<int32_t>(at - chain.begin());
    return layout;
}

ChainPicture::ChainPicture(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(120);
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

void ChainPicture::setChain(int32_t m, std::vector<int32_t> chain)
{
    m_ = m;
    chain_ = std::move(chain);
    layout_ = layOutChain(chain_, m_, rect());
    update();
}

void ChainPicture::resizeEvent(QResizeEvent* event)
{
    layout_ = layOutChain(chain_, m_, rect());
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
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("The chain shown in the main window is drawn here."));
        painter.restore();
        return;
    }
    const ChainLayout layout = area == QRectF(rect()) ? layout_ : layOutChain(chain_, m_, area);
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
        const bool marked = static_cast<int32_t>(k) == layout.marked;
        painter.setBrush(marked ? markColour() : pointColour());
        const double radius = marked ? MarkRadius : PointRadius;
        painter.drawEllipse(layout.points[k], radius, radius);
    }
    for (std::size_t k = 0; k < layout.points.size(); ++k) {
        const bool marked = static_cast<int32_t>(k) == layout.marked;
        painter.setPen(marked ? markColour() : pointColour());
        const QPointF p = layout.points[k];
        painter.drawText(QRectF(p.x() - 20, p.y() + MarkRadius + 1, 40, LabelHeight), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(chain_[k]));
    }
    painter.restore();
}
