#include "ui/toolkit/Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

#include "tables/TextFile.h"
#include "ui/toolkit/Busy.h"
#include "ui/toolkit/ProgramIdentity.h"
#include "ui/toolkit/WaitCursor.h"

namespace {
std::function<void(const QString&)> messageRecorder;
unsigned shownCount = 0;
QString lastText;

// A dialog's frame: a title and a close button, nothing to minimise or maximise.
constexpr Qt::WindowFlags BoxFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The grid of a message box takes a row that holds it at least that wide.
void holdWidth(QMessageBox& box, int width)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
} // namespace

unsigned messagesShown()
{
    return shownCount;
}

QString lastMessage()
{
    return lastText;
}

QFont titleFontOf(const QFont& boxFont)
{
    QFont bold = boxFont;
    bold.setBold(true);
    return bold;
}

int messageBoxWidthFor(const QString& title, const QFont& boxFont)
{
    const QFontMetrics metrics(titleFontOf(boxFont));
    // The icon at the left of the title bar and the close button at its right take about a
    // title line's height each, with margins around them.
    return metrics.horizontalAdvance(title) + 4 * metrics.height() + 24;
}

void showModalMessage(const QString& text)
{
    ++shownCount;
    lastText = text;
    if (messageRecorder) {
        messageRecorder(text);
        return;
    }
    // Titled with the program's name, as message boxes of the run time are; the icon is the application's.
    NormalCursorWhileOpen normalCursor;
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(ProgramName), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(BoxFrame);   // after the modality, which gives the box a plain dialog frame again
    holdWidth(box, messageBoxWidthFor(box.windowTitle(), box.font()));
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
