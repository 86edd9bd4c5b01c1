#pragma once
// The file dialog through which the user picks a file to read or write: every window's dialogs
// go through it, and it opens in the folder last chosen in any of them.
#include <QString>

#include <functional>

class QWidget;

enum class FileAction { Open, Save };

struct FileRequest {
    FileAction action = FileAction::Open;
    QString caption;
    QString suggested;   // the file offered first: a path, or a bare name for the last folder used
    QString filter;      // "Table files (*.dat);;All files (*)"
    QString suffix;      // added to a name typed without one when saving, unless the chosen type names its own
};

// A chosen file and the type chosen for it in the dialog's list.
struct FileChoice {
    QString path;     // absolute; empty when the user cancelled
    QString filter;   // one entry of the request's filter
};

// Asks for a file and returns its absolute path; empty when the user cancelled. The dialog is
// Qt's own, not the desktop's, so that it looks the same everywhere and tests can answer it;
// it shows the normal cursor even in the middle of a computation.
QString chooseFile(QWidget* parent, const FileRequest& request);

// The same, with the type chosen. A name typed without a suffix gets the chosen type's.
FileChoice chooseFileAndType(QWidget* parent, const FileRequest& request);

// The folder the dialogs open in: the one of the last file chosen, else the current folder.
QString lastFolder();
// The folder of the last file chosen, empty before any: what the windows remember.
QString chosenFolder();
// Set from what the windows remember between runs; a folder that is gone is ignored.
void setLastFolder(const QString& folder);

// While an answerer is set, it answers instead of the dialog (tests choose files with it); it
// receives the request, its suggested file made absolute as the dialog would offer it, and
// returns a path, or an empty string to cancel. An empty function brings the dialog back.
void setFileAnswerer(std::function<QString(const FileRequest&)> answerer);

// A path as the user reads it: with the platform's separators.
QString shownPath(const QString& path);
