#include <QScreen>

#include "WindowFixture.h"

namespace {

// Runs on a screen wide enough for the two windows side by side (see CMakeLists.txt).
class DebugPlacementTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        start();
    }

    static void showDebug()
    {
        click(F_Chain->B_Debug);
        ASSERT_TRUE(QTest::qWaitForWindowActive(F_Debug));
    }

    static QRect available() { return F_Chain->screen()->availableGeometry(); }
};

TEST_F(DebugPlacementTest, OpensBesideTheMainWindowWhenItsDesignedPlaceCoversIt)
{
    const QRect mainFrame = F_Chain->frameGeometry();
    ASSERT_EQ(F_Chain->pos(), QPoint(364, 282));
    ASSERT_NE(mainFrame, F_Chain->geometry()) << "the frames are the windows' client areas";
    ASSERT_GE(available().width() - mainFrame.right() - 1, mainFrame.width()) << "no room to the right";
    ASSERT_TRUE(QRect(365, 0, 435, 352).intersects(mainFrame))
        << "the designed place would not cover the main window here";

    showDebug();
    const QRect debugFrame = F_Debug->frameGeometry();
    EXPECT_FALSE(debugFrame.intersects(mainFrame)) << "debug " << debugFrame.x() << "," << debugFrame.y();
    EXPECT_TRUE(available().contains(debugFrame));
    EXPECT_EQ(debugFrame.topLeft(), QPoint(mainFrame.right() + 1, mainFrame.top())) << "right of it, top aligned";
    EXPECT_EQ(F_Chain->frameGeometry(), mainFrame) << "the main window stays where it is";
    EXPECT_EQ(F_Debug->size(), QSize(435, 352));
}

TEST_F(DebugPlacementTest, KeepsItsDesignedPlaceWhenThatLeavesTheMainWindowUncovered)
{
    F_Chain->move(364, 500);
    showDebug();
    EXPECT_EQ(F_Debug->pos(), QPoint(365, 0));
    EXPECT_FALSE(F_Debug->frameGeometry().intersects(F_Chain->frameGeometry()));
}

TEST_F(DebugPlacementTest, LaterShowingsKeepWhereTheUserPutIt)
{
    showDebug();
    const QPoint putByUser(300, 300);
    F_Debug->move(putByUser);
    click(F_Debug->B_Close);
    ASSERT_FALSE(F_Debug->isVisible());
    showDebug();
    EXPECT_EQ(F_Debug->pos(), putByUser);
}

} // namespace
