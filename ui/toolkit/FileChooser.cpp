/*
 * Asks the user for a file through Qt's own dialog, or through an answerer that tests install, and
 * keeps one folder shared by every dialog. chooseFileAndType makes the suggested file absolute
 * against lastFolder, then either passes the request to the answerer or runs the dialog. A
 * non-empty result goes through chosen, which records its folder in rememberedFolder. lastFolder
 * falls back to the current folder while that record is empty or no longer a directory.
 */
#include "ui/toolkit/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "ui/toolkit/WaitCursor.h"

namespace {
std::function<QString(const FileRequest&)> fileAnswerer;
QString rememberedFolder;   // absolute; empty: none chosen yet

// The suffix a dialog type such as "SVG drawing (*.svg)" stands for; empty for "All files (*)".
QString suffixOfFilter(const QString& filter)
{
    // Only a filter ending in one "(*.ext)" matches: "SVG drawing (*.svg)" gives "svg", while "All
    // files (*)" and "Images (*.png *.jpg)" give an empty suffix.
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)$"));
    const QRegularExpressionMatch match = single.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString offeredPath(const QString& suggested)
{
    if (suggested.isEmpty())
        return {};
    // A bare name is placed in the last folder: with lastFolder /data, "log.txt" becomes
    // /data/log.txt. An absolute path is kept as it is.
    if (QFileInfo(suggested).isAbsolute())
        return suggested;
    return QDir(lastFolder()).absoluteFilePath(suggested);
}

FileChoice chosen(const QString& path, const QString& filter)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    // Every non-empty choice, from the dialog or the answerer, moves the shared folder; a cancel
    // leaves it as it was.
    rememberedFolder = file.absolutePath();
    return {file.absoluteFilePath(), filter};
}
} // namespace

void setFileAnswerer(std::function<QString(const FileRequest&)> answerer)
{
    fileAnswerer = std::move(answerer);
}

QString lastFolder()
{
    if (!rememberedFolder.isEmpty() && QFileInfo(rememberedFolder).isDir())
        return rememberedFolder;
    return QDir::currentPath();
}

QString chosenFolder()
{
    return rememberedFolder;
}

void setLastFolder(const QString& folder)
{
    // A missing or non-directory folder clears the record, so lastFolder falls back to the current
    // folder.
    rememberedFolder = !folder.isEmpty() && QFileInfo(folder).isDir() ? QFileInfo(folder).absoluteFilePath() : QString();
}

FileChoice chooseFileAndType(QWidget* parent, const FileRequest& request)
{
    // An empty filter string yields no entries, so firstFilter is then empty.
    const QStringList filters = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const QString firstFilter = filters.value(0);
    FileRequest asked = request;
    asked.suggested = offeredPath(request.suggested);
    if (fileAnswerer) {
        const QString path = fileAnswerer(asked);
        // The answerer's choice always carries the first filter, as no list selection takes place.
        return chosen(path, firstFilter);
    }
    NormalCursorWhileOpen normalCursor;
    QFileDialog dialog(parent, request.caption, lastFolder(), request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.action == FileAction::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        const QString firstSuffix = suffixOfFilter(firstFilter);
        // The first type's own suffix wins over request.suffix, which only serves when that type
        // names no single suffix.
        const QString suffix = firstSuffix.isEmpty() ? request.suffix : firstSuffix;
        if (!suffix.isEmpty())
            dialog.setDefaultSuffix(suffix);
        // A name typed without a suffix takes the one of the type chosen in the list.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
            const QString own = suffixOfFilter(filter);
            dialog.setDefaultSuffix(own.isEmpty() ? request.suffix : own);
        });
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!asked.suggested.isEmpty())
        dialog.selectFile(asked.suggested);
    // A cancel, or an accept with nothing selected, returns an empty choice and leaves the folder
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return chosen(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
}

QString chooseFile(QWidget* parent, const FileRequest& request)
{
    return chooseFileAndType(parent, request).path;
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
