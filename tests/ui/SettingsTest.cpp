// What the windows remember between runs, kept in a settings file the fixture puts in a
// temporary folder.
#include <QComboBox>
#include <QFile>

#include "WindowFixture.h"
#include "ui/MapU.h"

namespace {

using SettingsTest = WindowTest;

struct State {
    QString m, n, size;
    int colour;
    QPoint mainPlace, tablePlace, debugPlace;
};

State stateNow()
{
    return {F_Chain->S_M->text(), F_Chain->S_N->text(), F_Table->S_LL->text(), F_Map->CB_Colour->currentIndex(),
            F_Chain->pos(),       F_Table->pos(),       F_Debug->pos()};
}

// A window restored before its first showing may stand off its place by the frame the
// platform reckons with.
bool near(QPoint a, QPoint b)
{
    return (a - b).manhattanLength() <= 4;
}

void expectState(const State& expected)
{
    const State now = stateNow();
    EXPECT_EQ(now.m, expected.m);
    EXPECT_EQ(now.n, expected.n);
    EXPECT_EQ(now.size, expected.size);
    EXPECT_EQ(now.colour, expected.colour);
    EXPECT_EQ(now.mainPlace, expected.mainPlace);
    EXPECT_TRUE(near(now.tablePlace, expected.tablePlace)) << now.tablePlace.x() << ", " << now.tablePlace.y();
    EXPECT_TRUE(near(now.debugPlace, expected.debugPlace)) << now.debugPlace.x() << ", " << now.debugPlace.y();
}

const State Designed = {"4", "43", "43", 0, QPoint(364, 282), QPoint(365, 276), QPoint(365, 0)};

TEST_F(SettingsTest, WithoutASettingsFileTheDesignedValuesHold)
{
    start();
    expectState(Designed);
}

TEST_F(SettingsTest, ARestartRestoresValuesPlacesAndTheColourChoice)
{
    start();
    F_Chain->S_M->setValue(17);
    F_Chain->S_N->setValue(101);
    F_Chain->move(40, 50);
    F_Table->move(60, 70);
    inTableWindow([] { F_Table->S_LL->setValue(120); });
    click(F_Chain->B_Debug);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(F_Debug));
    F_Debug->move(300, 20);
    F_Map->CB_Colour->setCurrentIndex(1);
    click(F_Chain->B_Map);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(F_Map));
    F_Map->move(500, 200);
    const QPoint mapPlace = F_Map->pos();
    const State before = stateNow();
    ASSERT_EQ(before.size, "120");

    destroyWindows();
    ASSERT_TRUE(QFile::exists(settingsFile()));
    start();
    expectState(before);
    click(F_Chain->B_Map);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(F_Map));
    EXPECT_TRUE(near(F_Map->pos(), mapPlace)) << "the map opens where it stood: " << F_Map->pos().x() << ", "
                                              << F_Map->pos().y();
}

// A damaged or foreign settings file costs nothing but what it held.
TEST_F(SettingsTest, ADamagedSettingsFileLeavesTheDesignedValues)
{
    const QByteArray files[] = {
        QByteArray("\x00\xff\xfe garbage [[[ =\n\x01\x02", 16),
        "[main]\nM=abc\nN=1e9\n[table]\nsize=-3\n[map]\ncolour=99\n[places]\nmain=@ByteArray(junk)\ndebug=12\n",
        "[main]\nM=60\nN=50\n[table]\nsize=241\n",   // M not below N; a size Calc can't build
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        destroyWindows();
        QDir().mkpath(QFileInfo(settingsFile()).path());
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        start();
        expectState(Designed);
        EXPECT_TRUE(messages.isEmpty());
    }
}

} // namespace
