#pragma once
// Small helpers for laying out controls at their designed places and wiring their events.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "ui/toolkit/Dialogs.h"

// Every click handler goes through the handler runner.
inline void onClick(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { runHandler(handler); });
}

inline QPushButton* placeButton(QWidget* parent, const QString& caption, int left, int top, int width = 75, int height = 25)
{
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setGeometry(left, top, width, height);
    return button;
}

// A label sized to its caption, like an auto-sized one.
inline QLabel* placeLabel(QWidget* parent, const QString& caption, int left, int top, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->move(left, top);
    label->adjustSize();
    return label;
}
