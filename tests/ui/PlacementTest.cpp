#include <QRect>

#include <gtest/gtest.h>

#include "ui/toolkit/Placement.h"

namespace {

TEST(PlacementTest, DesignedPlaceWhenClearElseTheFirstSideWithRoom)
{
    struct Case {
        const char* name;
        QRect designed, other, screen;
        QPoint expected;
    };
    const QRect wide(0, 0, 1280, 1024);
    const Case cases[] = {
        {"designed place clear", {0, 0, 400, 300}, {500, 500, 400, 200}, wide, {0, 0}},
        {"right", {450, 450, 400, 300}, {400, 500, 400, 200}, wide, {800, 500}},
        {"above when no room right", {650, 450, 400, 300}, {700, 500, 400, 200}, wide, {700, 200}},
        {"left when no room right or above", {650, 50, 400, 300}, {700, 100, 400, 200}, wide, {300, 100}},
        {"below when no room on the other sides", {100, 100, 400, 300}, {100, 100, 1000, 200}, wide, {100, 300}},
        {"right, moved up onto the screen", {500, 700, 400, 300}, {400, 800, 400, 200}, wide, {800, 724}},
        {"designed place moved onto the available area", {0, 0, 400, 300}, {500, 500, 400, 200},
         {0, 30, 1280, 994}, {0, 30}},
        {"no room anywhere: the side covering least", {250, 200, 400, 300}, {250, 200, 400, 300},
         {0, 0, 800, 600}, {250, 0}},
        {"larger than the screen: top left on it", {100, 100, 900, 700}, {0, 0, 100, 100}, {0, 0, 800, 600},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint placed = placeBeside(c.designed, c.other, c.screen);
        EXPECT_EQ(placed.x(), c.expected.x());
        EXPECT_EQ(placed.y(), c.expected.y());
    }
}

} // namespace
