#include <QLabel>
#include <QWindow>

#include "WindowFixture.h"

namespace {

// Keys go through the window, as the window system delivers them.
class KeysTest : public WindowTest {
protected:
    struct Shown {
        QString chain;
        QString length;
        QString verdict;
    };

    static Shown shown()
    {
        // The verdict comes from a search beside the window.
        EXPECT_TRUE(QTest::qWaitFor([] { return !F_Chain->exactCheckPending(); }, 5000));
        QCoreApplication::sendPostedEvents();
        return {F_Chain->E_Chain->text(), F_Chain->E_Len->text(), F_Chain->Label5->text()};
    }

    static void typeInto(SpinEdit* spin, const QString& text)
    {
        click(spin->lineEdit());
        spin->lineEdit()->selectAll();
        for (const QChar c : text)
            QTest::keyClick(F_Chain->windowHandle(), c.toLatin1());
    }
};

TEST_F(KeysTest, ReturnInMOrNRunsCalcAsAClickDoes)
{
    start();
    buildTable(60);
    F_Chain->S_M->setValue(4);
    F_Chain->S_N->setValue(43);
    click(F_Chain->B_Calc);
    const Shown byClick = shown();
    ASSERT_NE(byClick.chain, "()");
    ASSERT_FALSE(byClick.verdict.isEmpty());

    for (SpinEdit* spin : {F_Chain->S_M, F_Chain->S_N}) {
        SCOPED_TRACE(spin == F_Chain->S_M ? "M" : "N");
        typeInto(spin, spin->text());   // the same number again, which clears the chain shown
        ASSERT_EQ(F_Chain->E_Chain->text(), "()");
        QTest::keyClick(F_Chain->windowHandle(), Qt::Key_Return);
        const Shown byReturn = shown();
        EXPECT_EQ(byReturn.chain, byClick.chain);
        EXPECT_EQ(byReturn.length, byClick.length);
        EXPECT_EQ(byReturn.verdict, byClick.verdict);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(KeysTest, ReturnAfterASwapMessageRunsNoCalc)
{
    start();
    buildTable(60);
    F_Chain->S_N->setValue(43);
    typeInto(F_Chain->S_M, QStringLiteral("50"));
    QTest::keyClick(F_Chain->windowHandle(), Qt::Key_Enter);
    EXPECT_EQ(messages, QStringList{"M must be smaller than N."});
    EXPECT_EQ(F_Chain->S_M->text(), "43");
    EXPECT_EQ(F_Chain->S_N->text(), "50");
    EXPECT_EQ(F_Chain->E_Chain->text(), "()") << "the swapped pair was not asked for";
    EXPECT_EQ(F_Chain->E_Len->text(), "0");
}

// After a message or a range note that ended the key's work, the focus is back in the field the
// key was pressed in, so that the next Return runs Calc.
TEST_F(KeysTest, TheReturnAfterASwapOrARangeNoteRunsCalc)
{
    struct Case {
        const char* field;
        QString typed;
        QString m;
        QString n;
        QStringList messages;
    };
    const Case cases[] = {
        {"M", "50", "43", "50", {"M must be smaller than N."}},
        {"N", "300", "4", "248", {}},
        {"M", "0", "1", "43", {}},
    };
    start();
    buildWithoutTrace(248);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        messages.clear();
        F_Chain->S_M->setValue(4);
        F_Chain->S_N->setValue(43);
        SpinEdit* spin = QString(c.field) == "M" ? F_Chain->S_M : F_Chain->S_N;
        typeInto(spin, c.typed);
        QTest::keyClick(F_Chain->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(F_Chain->S_M->text(), c.m);
        EXPECT_EQ(F_Chain->S_N->text(), c.n);
        ASSERT_EQ(F_Chain->E_Chain->text(), "()") << "the first Return runs no Calc";
        EXPECT_EQ(F_Chain->focusWidget(), spin->lineEdit());
        QTest::keyClick(F_Chain->windowHandle(), Qt::Key_Return);
        const QString chain = F_Chain->E_Chain->text();   // set at once; the verdict follows later
        EXPECT_TRUE(chain.startsWith("(1,") && chain.endsWith("," + c.n + ")")) << chain.toStdString();
    }
}

// M typed too large: the status line says what became of each field, and the message stays.
TEST_F(KeysTest, ASwapThatBringsAValueIntoRangeSaysSoForBothFields)
{
    start();
    F_Chain->S_N->setValue(100);
    typeInto(F_Chain->S_M, QStringLiteral("300"));
    QTest::keyClick(F_Chain->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"M must be smaller than N."});
    EXPECT_EQ(F_Chain->S_M->text(), "100");
    EXPECT_EQ(F_Chain->S_N->text(), "248");
    EXPECT_EQ(F_Chain->Label6->toolTip(), "M = 300 was not below N = 100, so the two were swapped: M is now 100, and N "
                                          "is now 248 (300 is out of its range, 2 to 248).");
}

TEST_F(KeysTest, EscapeClosesTheDebugWindow)
{
    start();
    click(F_Chain->B_Debug);
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Debug));
    F_Debug->M_Debug->appendLine(std::string_view("kept"));
    QTest::keyClick(F_Debug->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(F_Debug->isVisible());
    EXPECT_EQ(F_Debug->M_Debug->lines(), QStringList{"kept"});
}

TEST_F(KeysTest, EscapeClosesTheTableWindowUnlessAComputationRuns)
{
    start();
    bool closedWhileBusy = true;
    bool closedWhenIdle = false;
    inTableWindow([&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(F_Table));
        {
            BusyGuard busy;
            QTest::keyClick(F_Table->windowHandle(), Qt::Key_Escape);
            closedWhileBusy = !F_Table->isVisible();
        }
        QTest::keyClick(F_Table->windowHandle(), Qt::Key_Escape);
        closedWhenIdle = !F_Table->isVisible();
    });
    EXPECT_FALSE(closedWhileBusy);
    EXPECT_TRUE(closedWhenIdle);
}

} // namespace
