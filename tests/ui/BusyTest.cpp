#include <QApplication>
#include <QSignalSpy>

#include "WindowFixture.h"
#include "ui/toolkit/Busy.h"

namespace {

struct CommandStates {
    bool seen = false;
    qsizetype traceLines = 0;
    bool mainCalc = true;
    bool tableCalc = true;
    bool open = true;
    bool save = true;
    bool others = false;   // commands that stay usable
};

// Runs inside the first event pump of a computation.
void recordStatesSoon(CommandStates& states)
{
    QTimer::singleShot(0, [&states] {
        states.seen = true;
        states.traceLines = F_Debug->M_Debug->lineCount();
        states.mainCalc = F_Chain->B_Calc->isEnabled();
        states.tableCalc = F_Table->B_Calc->isEnabled();
        states.open = F_Table->B_Open->isEnabled();
        states.save = F_Table->B_Save->isEnabled();
        states.others = F_Chain->B_Table->isEnabled() && F_Chain->B_Debug->isEnabled() && F_Chain->B_Exit->isEnabled()
                        && F_Table->B_Close->isEnabled() && F_Debug->B_Clear->isEnabled();
    });
}

void expectGuarded(const CommandStates& states)
{
    ASSERT_TRUE(states.seen);
    EXPECT_GT(states.traceLines, 0) << "the computation was running";
    EXPECT_FALSE(states.mainCalc);
    EXPECT_FALSE(states.tableCalc);
    EXPECT_FALSE(states.open);
    EXPECT_FALSE(states.save);
    EXPECT_TRUE(states.others);
}

void expectAllEnabled()
{
    for (QWidget* command : {static_cast<QWidget*>(F_Chain->B_Calc), static_cast<QWidget*>(F_Table->B_Calc),
                             static_cast<QWidget*>(F_Table->B_Open), static_cast<QWidget*>(F_Table->B_Save)})
        EXPECT_TRUE(command->isEnabled());
}

using BusyTest = WindowTest;

TEST_F(BusyTest, BuildDisablesTheCommandsThatTouchTheTables)
{
    start();
    CommandStates states;
    inTableWindow([&] {
        F_Table->S_LL->setValue(43);
        recordStatesSoon(states);
        click(F_Table->B_Calc);
    });
    expectGuarded(states);
    expectAllEnabled();
    EXPECT_EQ(TableSize, 43);
}

TEST_F(BusyTest, QueryDisablesTheCommandsThatTouchTheTables)
{
    start();
    buildTable(43);
    F_Chain->S_M->setValue(4);
    F_Chain->S_N->setValue(43);
    CommandStates states;
    recordStatesSoon(states);
    click(F_Chain->B_Calc);
    expectGuarded(states);
    expectAllEnabled();
    EXPECT_NE(F_Chain->E_Len->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), F_Chain->B_Calc) << "the clicked button gets its focus back";
}

TEST_F(BusyTest, ClosingTheMainWindowDuringABuildEndsItAtOnce)
{
    start();
    click(F_Chain->B_Debug);
    QSignalSpy programEnds(F_Chain, &TF_Chain::closed);
    qsizetype linesAtClose = -1;
    inTableWindow([&] {
        F_Table->S_LL->setValue(240);
        QTimer::singleShot(0, [&] {
            linesAtClose = F_Debug->M_Debug->lineCount();
            F_Chain->close();
        });
        click(F_Table->B_Calc);
    });
    EXPECT_TRUE(abortRequested());
    EXPECT_EQ(programEnds.size(), 1);
    EXPECT_GT(linesAtClose, 0);
    EXPECT_EQ(F_Debug->M_Debug->lineCount(), linesAtClose) << "nothing more was traced after the close";
    EXPECT_TRUE(F_Table->M_Table->lines().isEmpty()) << "the build never reached its listing";
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(F_Chain->isVisible());
    EXPECT_FALSE(F_Table->isVisible());
    EXPECT_FALSE(F_Debug->isVisible());
    expectAllEnabled();
}

} // namespace
