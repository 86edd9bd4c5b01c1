#include "ui/TableFileInUse.h"

#include <QDir>
#include <QFileInfo>

#include "tables/TableFile.h"
#include "ui/toolkit/FileChooser.h"

namespace {
QString inUse;   // absolute; empty: addition.dat in the working folder
} // namespace

std::string tableFileInUse()
{
    if (inUse.isEmpty())
        return TableFileName;
    const QFileInfo file(inUse);
    if (file.absolutePath() == QDir::current().absolutePath())
        return file.fileName().toStdString();
    return shownPath(file.absoluteFilePath()).toStdString();
}

void setTableFileInUse(const QString& path)
{
    inUse = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString workingTableFile()
{
    return shownPath(QDir::current().absoluteFilePath(QString::fromLatin1(TableFileName)));
}
