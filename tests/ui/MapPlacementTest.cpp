#include <QScreen>

#include "WindowFixture.h"
#include "ui/MapU.h"

namespace {

// Runs on the wide screen with frames (see CMakeLists.txt), where the map window's designed
// place and size would cover the main window's Debug, Exit and Map buttons.
class MapPlacementTest : public WindowTest {};

TEST_F(MapPlacementTest, OpensClearOfTheMainWindow)
{
    start();
    const QRect mainFrame = F_Chain->frameGeometry();
    click(F_Chain->B_Map);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(F_Map));
    const QRect mapFrame = F_Map->frameGeometry();
    EXPECT_FALSE(mapFrame.intersects(mainFrame))
        << "map " << mapFrame.x() << "," << mapFrame.y() << " " << mapFrame.width() << "x" << mapFrame.height();
    EXPECT_TRUE(F_Chain->screen()->availableGeometry().contains(mapFrame));
    EXPECT_GE(F_Map->width(), F_Map->minimumSizeHint().width());
    EXPECT_GE(F_Map->height(), F_Map->minimumSizeHint().height());
    EXPECT_EQ(F_Chain->frameGeometry(), mainFrame) << "the main window stays where it is";
}

} // namespace
