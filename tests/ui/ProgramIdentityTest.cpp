#include <QMessageBox>

#include "WindowFixture.h"
#include "ui/toolkit/ProgramIdentity.h"

namespace {

using ProgramIdentityTest = WindowTest;

QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage();
}

TEST_F(ProgramIdentityTest, EveryWindowCarriesTheProgramIcon)
{
    start();
    const QImage icon = pictureOf(programIcon());
    ASSERT_FALSE(icon.isNull()) << "the built-in icon can't be drawn (is Qt's SVG support installed?)";
    for (QWidget* window : {static_cast<QWidget*>(F_Chain), static_cast<QWidget*>(F_Table), static_cast<QWidget*>(F_Debug)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_EQ(pictureOf(window->windowIcon()), icon);
    }
}

TEST_F(ProgramIdentityTest, MessageBoxesAreTitledWithTheProgramNameAndCarryItsIcon)
{
    start();
    setMessageRecorder({});
    QString title, text;
    QImage icon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = pictureOf(box->windowIcon());
        box->button(QMessageBox::Ok)->click();
    });
    showModalMessage(QStringLiteral("M must be smaller than N."));
    EXPECT_EQ(title, "Addition Chains");
    EXPECT_EQ(text, "M must be smaller than N.");
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon, pictureOf(programIcon()));
}

} // namespace
