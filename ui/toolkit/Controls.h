#pragma once
// Small helpers for laying out controls at their designed places and wiring their events.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/LogMemo.h"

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

// A red memo with both scroll bars filling the window, and a panel of the given width
// along its right edge for the window's controls.
struct MemoAndPanel {
    LogMemo* memo;
    QFrame* panel;
};

inline MemoAndPanel placeMemoAndPanel(QWidget* window, int panelWidth)
{
    auto* memo = new LogMemo(window);
    memo->setFont(memoFont());
    memo->setTextColor(Qt::red);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* panel = new QFrame(window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedWidth(panelWidth);

    auto* layout = new QHBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(memo, 1);
    layout->addWidget(panel);
    return {memo, panel};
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
