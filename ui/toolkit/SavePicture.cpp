/*
 * Asks the user for a PNG file, then renders the picture and writes it through QSaveFile, so the
 * target file changes only when the write succeeds. Each failure path fills one error text, which
 * is shown once at the end.
 */
#include "ui/toolkit/SavePicture.h"

#include <QDir>
#include <QFileDialog>
#include <QImageWriter>
#include <QSaveFile>

#include "ui/toolkit/Dialogs.h"

void savePicture(QWidget* parent, const QString& offeredName, const std::function<QImage()>& picture)
{
    QFileDialog dialog(parent, QStringLiteral("Save picture"), QDir::currentPath(),
                       QStringLiteral("PNG images (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QDir::current().filePath(offeredName));
    // A cancelled dialog returns before the picture callback runs, so nothing is rendered.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Written beside the target and put in its place only when complete, so a failure
    // leaves an older picture as it was.
    QSaveFile file(path);
    QString error;
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
    } else {
        QImageWriter writer(&file, "png");
        if (!writer.write(picture())) {
            error = writer.errorString();
            // Cancelling means the later commit is skipped and the partly written data never
            // replaces the target.
            file.cancelWriting();
        } else if (!file.commit()) {
            error = file.errorString();
        }
    }
    // An empty error text means every step succeeded.
    if (!error.isEmpty())
        showModalMessage(QStringLiteral("The picture could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), error));
}
