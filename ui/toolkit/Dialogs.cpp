#include "ui/toolkit/Dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "tables/TextFile.h"
#include "ui/toolkit/Busy.h"
#include "ui/toolkit/WaitCursor.h"

namespace {
std::function<void(const QString&)> messageRecorder;
}

void showModalMessage(const QString& text)
{
    if (messageRecorder) {
        messageRecorder(text);
        return;
    }
    // Titled with the program's name, as message boxes of the run time are.
    NormalCursorWhileOpen normalCursor;
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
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
