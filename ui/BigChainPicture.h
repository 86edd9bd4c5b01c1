#pragma once
// The shape of a chain for a big number: one strip from its first step to its last, runs of
// doublings as light bars and additions as dark strokes across them, at the place of their
// step. Drawn once per chain and size into a cached image.
#include <QImage>
#include <QWidget>

#include <cstddef>

#include "calc/big/BigChain.h"

class BigChainPicture : public QWidget {
    Q_OBJECT
public:
    explicit BigChainPicture(QWidget* parent = nullptr);

    void setChain(const BigChain& chain);
    void clear();

    // What the last drawing holds: the runs of doublings and the additions it drew.
    std::size_t runsDrawn() const { return runs_; }
    std::size_t additionsDrawn() const { return additions_; }

    static QColor doublingColour();
    static QColor additionColour();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();

    BigChain chain_;
    QImage image_;
    std::size_t runs_ = 0;
    std::size_t additions_ = 0;
};
