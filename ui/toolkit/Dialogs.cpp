#include "ui/toolkit/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "tables/TextFile.h"
#include "ui/toolkit/Busy.h"
#include "ui/toolkit/ProgramIdentity.h"
#include "ui/toolkit/WaitCursor.h"

namespace {
std::function<void(const QString&)> messageRecorder;
unsigned shownCount = 0;
}

unsigned messagesShown()
{
    return shownCount;
}

void showModalMessage(const QString& text)
{
    ++shownCount;
    if (messageRecorder) {
        messageRecorder(text);
        return;
    }
    // Titled with the program's name, as message boxes of the run time are; the icon is the application's.
    NormalCursorWhileOpen normalCursor;
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(ProgramName), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> cameFrom = QApplication::activeWindow();
    box.exec();
    // The window system may leave no window active once the box is gone: the activation
    // goes back to the window the box took it from, and with it that window's focus.
    if (cameFrom && cameFrom->isVisible())
        cameFrom->activateWindow();
}

void setMessageRecorder(std::function<void(const QString&)> recorder)
{
    messageRecorder = std::move(recorder);
}

void runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const InOutError& error) {
        showModalMessage(QString::fromStdString(inOutErrorMessage(error.code)));
    } catch (const ComputationAborted&) {
        // The main window was closed under a running computation; the program is ending.
    }
}
