#include "ui/BigChainPicture.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int Margin = 4;
}

BigChainPicture::BigChainPicture(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Colours of the cividis palette's ends, told apart without hue.
QColor BigChainPicture::doublingColour() { return QColor(0xb8, 0xc8, 0xe8); }
QColor BigChainPicture::additionColour() { return QColor(0x00, 0x20, 0x4d); }

void BigChainPicture::setChain(const BigChain& chain)
{
    chain_ = chain;
    redraw();
}

void BigChainPicture::clear()
{
    chain_ = {};
    redraw();
}

void BigChainPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    redraw();
}

void BigChainPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void BigChainPicture::redraw()
{
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(palette().color(QPalette::Base));
    runs_ = 0;
    additions_ = 0;
    const std::size_t length = chain_.length();
    const int width = image_.width() - 2 * Margin;
    const int height = image_.height() - 2 * Margin;
    if (length == 0 || width <= 0 || height <= 0) {
        update();
        return;
    }
    QPainter painter(&image_);
    const auto x = [&](std::size_t step) { return Margin + static_cast<int>(double(step) * width / double(length)); };
    // Bars first, so that no addition is hidden under the run after it.
    for (std::size_t k = 0; k < length;) {
        if (!chain_.steps[k].isDoubling()) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < length && chain_.steps[end].isDoubling())
            ++end;
        painter.fillRect(QRect(x(k), Margin + height / 4, std::max(1, x(end) - x(k)), height / 2), doublingColour());
        ++runs_;
        k = end;
    }
    painter.setPen(additionColour());
    for (std::size_t k = 0; k < length; ++k)
        if (!chain_.steps[k].isDoubling()) {
            painter.drawLine(x(k), Margin, x(k), Margin + height - 1);
            ++additions_;
        }
    update();
}
