#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include "WindowFixture.h"

namespace {

// The chain and its length are the result the user came for: shown read-only, but copyable.
class DisplayFieldTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        start();
        buildTable(43);
        F_Chain->S_M->setValue(4);
        F_Chain->S_N->setValue(43);
        click(F_Chain->B_Calc);
        ASSERT_NE(F_Chain->E_Chain->text(), "()");
    }

    struct Field {
        const char* name;
        QLineEdit* edit;
    };
    static std::vector<Field> fields() { return {{"E_Chain", F_Chain->E_Chain}, {"E_Len", F_Chain->E_Len}}; }

    // Drags the mouse across the whole field, as a user selects its text.
    static void dragAcross(QLineEdit* field)
    {
        const int middle = field->height() / 2;
        QTest::mousePress(field, Qt::LeftButton, {}, QPoint(1, middle));
        QTest::mouseMove(field, QPoint(field->width() - 1, middle));
        QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(field->width() - 1, middle));
    }

    // Opens the field's context menu as a right click does and triggers Copy; false when there is none to trigger.
    static bool copyFromContextMenu(QLineEdit* field)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        QAction* copy = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().remove('&').startsWith("Copy"))
                copy = action;
        const bool usable = copy && copy->isEnabled();
        if (usable)
            copy->trigger();
        menu->close();
        return usable;
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(DisplayFieldTest, StayDisplayOnlyInTheNormalTextColour)
{
    for (const Field& f : fields()) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(f.edit->isEnabled()) << "a disabled field shows grey text";
        EXPECT_TRUE(f.edit->isReadOnly());
        // The chain takes a Tab stop after the designed ones (the startup test follows the order).
        if (f.edit == F_Chain->E_Len)
            EXPECT_FALSE(f.edit->focusPolicy() & Qt::TabFocus) << "no Tab stop";
        const QString shown = f.edit->text();
        click(f.edit);
        QTest::keyClicks(f.edit, "79");
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.edit->text(), shown) << "nothing can be typed or pasted";
    }
}

TEST_F(DisplayFieldTest, MouseSelectionCopiesWithCtrlC)
{
    for (const Field& f : fields()) {
        SCOPED_TRACE(f.name);
        QGuiApplication::clipboard()->clear();
        dragAcross(f.edit);
        EXPECT_EQ(QApplication::focusWidget(), f.edit) << "a click gives it the keyboard";
        EXPECT_EQ(f.edit->selectedText(), f.edit->text());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard(), f.edit->text());
    }
}

TEST_F(DisplayFieldTest, ContextMenuCopiesTheSelection)
{
    for (const Field& f : fields()) {
        SCOPED_TRACE(f.name);
        QGuiApplication::clipboard()->clear();
        dragAcross(f.edit);
        EXPECT_TRUE(copyFromContextMenu(f.edit));
        EXPECT_EQ(clipboard(), f.edit->text());
    }
}

} // namespace
