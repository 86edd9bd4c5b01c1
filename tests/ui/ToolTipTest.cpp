#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>

#include "WindowFixture.h"
#include "ui/ExactChainsU.h"
#include "ui/MapU.h"

namespace {

using ToolTipTest = WindowTest;

// Parts of a control (a field's arrows, a memo's scroll bars) and plain panels count as none;
// another window owned by this one (the table window is the main window's) is walked on its own.
bool isControl(const QWidget* widget, const QWidget* window)
{
    if (widget->metaObject() == &QFrame::staticMetaObject || widget->isWindow())
        return false;
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (up->isWindow() || qobject_cast<const SpinEdit*>(up) || qobject_cast<const QAbstractScrollArea*>(up))
            return false;
    return true;
}

QString nameOf(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        name += " \"" + button->text() + '"';
    else if (auto* label = qobject_cast<const QLabel*>(widget))
        name += " \"" + label->text() + '"';
    return name + QStringLiteral(" at %1, %2").arg(widget->x()).arg(widget->y());
}

TEST_F(ToolTipTest, EveryControlOfEveryWindowHasOne)
{
    start();
    for (QWidget* window : std::initializer_list<QWidget*>{F_Chain, F_Table, F_Debug, F_Map, F_ExactChains}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        QStringList without;
        int controls = 0;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!isControl(widget, window))
                continue;
            ++controls;
            if (widget->toolTip().isEmpty())
                without << nameOf(widget);
        }
        EXPECT_GE(controls, 5) << "the walk reaches the controls";
        EXPECT_EQ(without, QStringList{});
    }
}

TEST_F(ToolTipTest, EachLetterBoxSaysWhatItsLetterTraces)
{
    start();
    QStringList seen;
    for (QCheckBox* box : F_Debug->letterBoxes()) {
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_TRUE(box->toolTip().startsWith(box->text() + ':') || box->toolTip().startsWith(box->text() + ','))
            << box->toolTip().toStdString();
        seen << box->toolTip();
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 18) << "no two boxes share a text";
    EXPECT_TRUE(F_Debug->S_Min->toolTip().contains("below")) << "Lowest Chains says which lines it hides";
}

} // namespace
