#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include "WindowFixture.h"

namespace {

using MessageBoxTest = WindowTest;

// A short text made the box narrower than its title.
TEST_F(MessageBoxTest, BoxIsWideEnoughForItsTitleAndHasOnlyACloseButton)
{
    setMessageRecorder({});
    start();
    QString title;
    QString text;
    int width = 0;
    int needed = 0;
    Qt::WindowFlags flags;
    bool hasOk = false;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!QTest::qWaitForWindowExposed(box))
            return;
        title = box->windowTitle();
        text = box->text();
        width = box->width();
        QFont titleFont = box->font();
        titleFont.setBold(true);
        // The title, and room for the frame's icon and close button with the margins around them:
        // about four title lines' height, as openbox draws them.
        const QFontMetrics metrics(titleFont);
        needed = metrics.horizontalAdvance(title) + 4 * metrics.height();
        flags = box->windowFlags();
        modal = box->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == box;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        hasOk = ok && box->buttons().size() == 1;
        if (ok)
            ok->click();
    });
    showModalMessage(QStringLiteral("Unsure!"));
    EXPECT_EQ(title, "Addition Chains");
    EXPECT_EQ(text, "Unsure!");
    EXPECT_TRUE(hasOk);
    EXPECT_TRUE(modal);
    EXPECT_GE(width, needed);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    // Without the customised frame the window manager picks the buttons itself, and draws them all.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

} // namespace
