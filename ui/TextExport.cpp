#include "ui/TextExport.h"

#include <QSaveFile>

#include "ui/toolkit/FileChooser.h"

QString writeWholeFile(const QString& path, const std::function<void(QIODevice&)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    write(file);
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString notSavedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not save to %1: %2").arg(shownPath(path), reason);
}
