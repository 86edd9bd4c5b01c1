#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/SpinEdit.h"

namespace {

// A window with the field and a button to move the focus to.
class SpinEditTest : public testing::Test {
protected:
    QWidget window;
    SpinEdit* spin = new SpinEdit(2, 248, 43, &window);
    QPushButton* other = new QPushButton(QStringLiteral("Other"), &window);
    QStringList events;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        spin->onExit = [this] { events << "exit " + spin->text(); };
        spin->onChange = [this] { events << "change " + spin->text(); };
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->lineEdit()->setFocus();
        ASSERT_TRUE(spin->lineEdit()->hasFocus());
    }

    void type(const QString& text)
    {
        spin->lineEdit()->selectAll();
        QTest::keyClick(spin->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(spin->lineEdit(), text);
        events.clear();
    }
};

TEST_F(SpinEditTest, TypedTextIsKeptUntilTheFocusLeaves)
{
    type(QStringLiteral("300"));
    EXPECT_EQ(spin->text(), "300");
    EXPECT_EQ(spin->value(), 300);
}

TEST_F(SpinEditTest, LeavingRunsTheExitHandlerBeforeTheRangeIsApplied)
{
    struct Case {
        const char* typed;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"300", "248"},
        {"1", "2"},
        {"-7", "2"},
        {"100", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        spin->lineEdit()->setFocus();
        type(QString::fromLatin1(c.typed));
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_TRUE(other->hasFocus());
        QStringList expected = {QStringLiteral("exit ") + c.typed};
        if (QString::fromLatin1(c.typed) != c.shownAfter)
            expected << QStringLiteral("change ") + c.shownAfter;
        EXPECT_EQ(events, expected);
        EXPECT_EQ(spin->text(), c.shownAfter);
    }
}

TEST_F(SpinEditTest, TextThatIsNoIntegerReadsAsTheMinimumAndIsKept)
{
    for (const char* typed : {"", "abc", "12x", "99999999999"}) {
        SCOPED_TRACE(typed);
        spin->lineEdit()->setFocus();
        type(QString::fromLatin1(typed));
        EXPECT_EQ(spin->value(), 2);
        QTest::keyClick(spin->lineEdit(), Qt::Key_Tab);
        EXPECT_FALSE(spin->lineEdit()->hasFocus());
        EXPECT_EQ(events, QStringList{QStringLiteral("exit ") + typed});
        EXPECT_EQ(spin->text(), typed);
    }
}

// A message from the exit handler comes in the middle of the press that moved the focus;
// that click is dropped, and the next one is not.
TEST_F(SpinEditTest, ClickThatLeavesTheFieldIsDroppedWhenTheExitShowsAMessage)
{
    struct Case {
        bool exitShowsMessage;
        int clicksAfterFirst;
        int clicksAfterSecond;
    };
    const Case cases[] = {{false, 1, 2}, {true, 0, 1}};
    int clicks = 0;
    QObject::connect(other, &QPushButton::clicked, other, [&clicks] { ++clicks; });
    QStringList shown;
    setMessageRecorder([&shown](const QString& text) { shown << text; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitShowsMessage);
        spin->lineEdit()->setFocus();
        clicks = 0;
        shown.clear();
        spin->onExit = [&c] {
            if (c.exitShowsMessage)
                showModalMessage(QStringLiteral("leaving"));
        };
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(shown.size(), c.exitShowsMessage ? 1 : 0);
        EXPECT_EQ(clicks, c.clicksAfterFirst);
        EXPECT_FALSE(other->isDown());
        EXPECT_TRUE(other->hasFocus());
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(clicks, c.clicksAfterSecond);
    }
    setMessageRecorder({});
}

TEST_F(SpinEditTest, SwitchingToAnotherWindowIsNoExit)
{
    type(QStringLiteral("300"));
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(spin->text(), "300");
}

TEST_F(SpinEditTest, SetValueClampsAndRunsTheChangeHandler)
{
    struct Case {
        int set;
        const char* shown;
    };
    const Case cases[] = {{300, "248"}, {0, "2"}, {17, "17"}, {248, "248"}, {2, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        spin->setText(QStringLiteral("x"));
        events.clear();
        spin->setValue(c.set);
        EXPECT_EQ(spin->text(), c.shown);
        EXPECT_EQ(spin->value(), QString::fromLatin1(c.shown).toInt());
        EXPECT_EQ(events, QStringList{QStringLiteral("change ") + c.shown});
    }
}

TEST_F(SpinEditTest, TheValueFollowsEveryChangeOfTheText)
{
    QList<int> seen;
    spin->onChange = [&] { seen << spin->value(); };
    spin->lineEdit()->selectAll();
    QTest::keyClick(spin->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(spin->lineEdit(), QStringLiteral("1x7"));
    QTest::keyClick(spin->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(spin->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(spin->lineEdit(), QStringLiteral("9"));
    spin->setText(QStringLiteral("250"));
    EXPECT_EQ(seen, (QList<int>{2, 1, 2, 2, 2, 1, 19, 250})) << "the change handler reads the value of the new text";
    EXPECT_EQ(spin->value(), spin->text().toInt());
}

TEST_F(SpinEditTest, ArrowsAndArrowKeysStepWithinTheRange)
{
    struct Case {
        const char* start;
        int steps;   // positive: up
        bool keys;
        const char* shown;
    };
    const Case cases[] = {
        {"43", 2, false, "45"},   {"43", -3, false, "40"}, {"247", 3, false, "248"},
        {"3", -5, true, "2"},     {"10", 1, true, "11"},   {"300", 1, true, "248"},
        {"abc", 1, false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        spin->setText(QString::fromLatin1(c.start));
        for (int i = 0; i < std::abs(c.steps); ++i) {
            if (c.keys)
                QTest::keyClick(spin->lineEdit(), c.steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            else
                QTest::mouseClick(c.steps > 0 ? spin->upButton() : spin->downButton(), Qt::LeftButton);
        }
        EXPECT_EQ(spin->text(), c.shown);
        EXPECT_TRUE(spin->lineEdit()->hasFocus()) << "the arrows take no focus";
    }
}

} // namespace
