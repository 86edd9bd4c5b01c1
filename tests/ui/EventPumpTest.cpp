#include <QCheckBox>
#include <QSignalSpy>

#include <chrono>
#include <cstdint>
#include <functional>

#include "WindowFixture.h"
#include "ui/toolkit/Busy.h"

namespace {

using namespace std::chrono_literals;

// The pump's rule on its own: when it runs the events, when it skips them, and that a
// skipped call still ends an aborted computation.
class EventPumpRule : public testing::Test {
protected:
    int fired = 0;

    // A test before may have ended with the program closed under a computation.
    void SetUp() override { resetAbort(); }

    void TearDown() override
    {
        setPumpInterval(DefaultPumpInterval);
        resetAbort();
    }

    // A zero-time timer runs at the next pass of the event loop, and only then.
    void postTimer()
    {
        QTimer::singleShot(0, [this] { ++fired; });
    }
};

TEST_F(EventPumpRule, RunsTheEventsOnTheFirstCallAndThenOnlyWhenTheIntervalHasPassed)
{
    setPumpInterval(1h);
    postTimer();
    const auto passesBefore = eventPassCount();
    pumpEvents();
    EXPECT_EQ(fired, 1) << "a new computation's first entry runs the events";

    postTimer();
    for (int i = 0; i < 1000; ++i)
        pumpEvents();
    EXPECT_EQ(fired, 1) << "inside the interval the events wait";
    EXPECT_EQ(eventPassCount() - passesBefore, 1);

    pumpAtNextCall();
    pumpEvents();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(eventPassCount() - passesBefore, 2);
}

TEST_F(EventPumpRule, WithoutAnIntervalEveryCallRunsTheEvents)
{
    setPumpInterval(0us);
    for (int i = 0; i < 5; ++i) {
        postTimer();
        pumpEvents();
    }
    EXPECT_EQ(fired, 5);
}

TEST_F(EventPumpRule, AnAbortEndsTheComputationAlsoWhenTheEventsAreSkipped)
{
    setPumpInterval(1h);
    pumpEvents();
    requestAbort();
    EXPECT_THROW(pumpEvents(), ComputationAborted);
    EXPECT_THROW(pumpEvents(), ComputationAborted);
    resetAbort();
    EXPECT_NO_THROW(pumpEvents());
}

// The number inside "L(" ... ")" that the threshold is compared with: the last one.
int comparedNumber(const QString& line)
{
    const qsizetype open = line.indexOf(QStringLiteral("L("));
    const qsizetype close = line.indexOf(')', open);
    if (open < 0 || close < 0)
        return -1;
    const QString list = line.mid(open + 2, close - open - 2);
    return list.mid(list.lastIndexOf(',') + 1).toInt();
}

bool hasLetter(const QString& line, QChar upper)
{
    return line.startsWith(upper) || line.startsWith(upper.toLower());
}

// A build long enough for many passes of the event loop, with the user acting in one of them.
class EventsDuringABuild : public WindowTest {
protected:
    static constexpr int BuildSize = 120;
    static constexpr int ActionPass = 3;

    int ticksInBuild = 0;
    std::int64_t passesInBuild = 0;
    std::int64_t passAtAction = -1;
    qsizetype linesAtAction = -1;

    void SetUp() override
    {
        WindowTest::SetUp();
        start();
        click(F_Chain->B_Debug);
    }

    // A millisecond timer ticks in the passes of the event loop; in the ActionPass-th
    // pass of the build, the action runs.
    void buildActingAt(const std::function<void()>& action)
    {
        ticksInBuild = 0;
        linesAtAction = -1;
        const std::int64_t passesBefore = eventPassCount();
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!computationRunning())
                return;
            ++ticksInBuild;
            if (linesAtAction < 0 && eventPassCount() - passesBefore >= ActionPass) {
                passAtAction = eventPassCount() - passesBefore;
                linesAtAction = F_Debug->M_Debug->lineCount();
                action();
            }
        });
        inTableWindow([&] {
            F_Table->S_LL->setValue(BuildSize);
            tick.start();
            click(F_Table->B_Calc);
            tick.stop();
            passesInBuild = eventPassCount() - passesBefore;
        });
    }

    static QStringList linesBefore(qsizetype index) { return F_Debug->M_Debug->lines().mid(0, index); }
    static QStringList linesFrom(qsizetype index) { return F_Debug->M_Debug->lines().mid(index); }

    static bool listed() { return F_Table->M_Table->lineCount() > 0; }
};

TEST_F(EventsDuringABuild, TheEventLoopRunsAgainAndAgainButNotAfterEveryEntry)
{
    buildActingAt([] {});
    ASSERT_TRUE(listed());
    const qsizetype lines = F_Debug->M_Debug->lineCount();
    EXPECT_GT(ticksInBuild, ActionPass) << "a timer fired again and again during the build";
    EXPECT_GT(passesInBuild, 2 * ActionPass);
    EXPECT_LT(passesInBuild * 10, lines) << "the event loop ran after nearly every one of " << lines << " entries";
}

TEST_F(EventsDuringABuild, AChangeOfTheFilterAppliesBeforeTheBuildEnds)
{
    struct Case {
        const char* name;
        std::function<void()> action;
        std::function<bool(const QString&)> filteredOut;
    };
    const Case cases[] = {
        {"box I unchecked", [] { click(F_Debug->C_I); },
         [](const QString& line) { return hasLetter(line, u'I'); }},
        {"Lowest Chains 100", [] { F_Debug->S_Min->setValue(100); },
         [](const QString& line) {
             const int compared = comparedNumber(line);
             return compared >= 0 && compared < 100;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        F_Debug->M_Debug->clear();
        buildActingAt(c.action);
        ASSERT_TRUE(listed());
        ASSERT_GT(linesAtAction, 0);
        const QStringList before = linesBefore(linesAtAction);
        const QStringList after = linesFrom(linesAtAction);
        EXPECT_TRUE(std::any_of(before.begin(), before.end(), c.filteredOut)) << "the filter had something to remove";
        EXPECT_FALSE(after.isEmpty()) << "the build went on after the change";
        EXPECT_TRUE(std::none_of(after.begin(), after.end(), c.filteredOut));
        // The next case starts with the start-up filter again.
        F_Debug->S_Min->setValue(4);
        if (!F_Debug->C_I->isChecked())
            click(F_Debug->C_I);
    }
}

TEST_F(EventsDuringABuild, ClearEmptiesTheLogWhileLinesKeepComing)
{
    buildActingAt([] {});
    const QStringList whole = F_Debug->M_Debug->lines();
    F_Debug->M_Debug->clear();
    buildActingAt([] { click(F_Debug->B_Clear); });
    ASSERT_TRUE(listed());
    ASSERT_GT(linesAtAction, 0);
    EXPECT_EQ(F_Debug->M_Debug->lines(), whole.mid(linesAtAction)) << "the log holds what came after the Clear";
}

TEST_F(EventsDuringABuild, ClosingTheMainWindowEndsTheBuild)
{
    QSignalSpy programEnds(F_Chain, &TF_Chain::closed);
    buildActingAt([] { F_Chain->close(); });
    ASSERT_GT(linesAtAction, 0);
    EXPECT_EQ(passesInBuild, passAtAction) << "no pass after the close";
    EXPECT_EQ(programEnds.size(), 1);
    EXPECT_EQ(F_Debug->M_Debug->lineCount(), linesAtAction) << "nothing more was traced after the close";
    EXPECT_FALSE(listed()) << "the build never reached its listing";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
