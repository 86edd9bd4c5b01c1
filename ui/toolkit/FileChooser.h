#pragma once
// The file dialog through which the user picks a file to read or write.
#include <QString>

#include <functional>

class QWidget;

enum class FileAction { Open, Save };

struct FileRequest {
    FileAction action = FileAction::Open;
    QString caption;
    QString suggested;   // the file offered first: a path, or a name in the current folder
    QString filter;      // "Table files (*.dat);;All files (*)"
    QString suffix;      // added to a name typed without one when saving
};

// Asks for a file and returns its absolute path; empty when the user cancelled. The dialog is
// Qt's own, not the desktop's, so that it looks the same everywhere and tests can answer it;
// it shows the normal cursor even in the middle of a computation.
QString chooseFile(QWidget* parent, const FileRequest& request);

// While an answerer is set, it answers instead of the dialog (tests choose files with it); it
// receives the request and returns a path, or an empty string to cancel. An empty function
// brings the dialog back.
void setFileAnswerer(std::function<QString(const FileRequest&)> answerer);

// A path as the user reads it: with the platform's separators.
QString shownPath(const QString& path);
