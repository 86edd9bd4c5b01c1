#include "ui/toolkit/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/toolkit/WaitCursor.h"

namespace {
std::function<QString(const FileRequest&)> fileAnswerer;
} // namespace

void setFileAnswerer(std::function<QString(const FileRequest&)> answerer)
{
    fileAnswerer = std::move(answerer);
}

QString chooseFile(QWidget* parent, const FileRequest& request)
{
    if (fileAnswerer) {
        const QString path = fileAnswerer(request);
        return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    }
    NormalCursorWhileOpen normalCursor;
    QFileDialog dialog(parent, request.caption, QDir::currentPath(), request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.action == FileAction::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.suffix.isEmpty())
            dialog.setDefaultSuffix(request.suffix);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.suggested.isEmpty())
        dialog.selectFile(QDir::current().absoluteFilePath(request.suggested));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
