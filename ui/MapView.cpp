#include "ui/MapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace {
// One notch of the wheel.
constexpr double ZoomStep = 1.25;
} // namespace

MapView::MapView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 200);
}

void MapView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = picture_.image();
    const QRect area = event->rect();
    painter.drawImage(area, image, QRectF(QPointF(area.topLeft()) * image.devicePixelRatio(),
                                          QSizeF(area.size()) * image.devicePixelRatio()));
}

void MapView::resizeEvent(QResizeEvent* event)
{
    picture_.setSize(size(), devicePixelRatioF());
    QWidget::resizeEvent(event);
}

MapView::Place MapView::placeAt(QPointF point) const
{
    if (const auto cell = picture_.cellAt(point))
        return {cell->m, cell->n};
    if (const auto column = picture_.columnAt(point))
        return {0, *column};
    return {};
}

void MapView::sayHovered()
{
    hovered_ = {};
    if (pointer_)
        hover(*pointer_);
    else
        emit nothingHovered();
}

void MapView::hover(QPointF point)
{
    pointer_ = point;
    const Place place = placeAt(point);
    if (place == hovered_)
        return;
    hovered_ = place;
    if (place.m > 0)
        emit cellHovered(place.m, place.n);
    else if (place.m == 0)
        emit columnHovered(place.n);
    else
        emit nothingHovered();
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    hover(event->position());
}

void MapView::leaveEvent(QEvent* event)
{
    pointer_.reset();
    if (hovered_ != Place{}) {
        hovered_ = {};
        emit nothingHovered();
    }
    QWidget::leaveEvent(event);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    pressed_.reset();
    if (event->button() == Qt::LeftButton)
        pressed_ = picture_.cellAt(event->position());
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed || pressed->m >= pressed->n)
        return;
    const auto released = picture_.cellAt(event->position());
    if (released && released->m == pressed->m && released->n == pressed->n)
        emit pairClicked(pressed->m, pressed->n);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    picture_.zoomAt(event->position(), std::pow(ZoomStep, notches));
    update();
    // What lies under the pointer has moved.
    hovered_ = {};
    hover(event->position());
    event->accept();
}
