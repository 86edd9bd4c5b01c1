#pragma once
// Text the user saves from a window: written beside the chosen file and put in its place only
// when whole, so a failure leaves an older file as it was.
#include <QString>

#include <functional>

class QIODevice;

// Writes the file through `write`; returns an empty string when it is in place, else the reason.
QString writeWholeFile(const QString& path, const std::function<void(QIODevice&)>& write);

// The message for a file that could not be written: it names the path and the reason.
QString notSavedMessage(const QString& path, const QString& reason);
