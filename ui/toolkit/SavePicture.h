#pragma once
// Save picture: a file dialog that offers a PNG name in the current folder, then the picture
// written beside the chosen file and put in its place only when complete.
#include <QImage>
#include <QString>

#include <functional>

class QWidget;

// Asks for a file and writes the picture there; a failure is shown in a message. The picture
// is made only once a file has been chosen.
void savePicture(QWidget* parent, const QString& offeredName, const std::function<QImage()>& picture);
