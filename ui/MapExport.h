#pragma once
// A window's picture (the map's, the exact chains window's plot) written to a file: PNG at one,
// two or four pixels per point of the window, SVG or PDF. The file is written beside the target and put in its place only when it
// is complete, so a failure leaves an older file as it was.
#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QPainter;
class QWidget;

enum class PictureFormat { Png, Png2, Png4, Svg, Pdf };

struct PictureFormatInfo {
    PictureFormat format;
    const char* filter;   // in the file dialog's list of types
    const char* suffix;
    int scale;            // device pixels per point of the picture, for PNG
};

// In the order the file dialog offers them; the first is the default.
extern const std::array<PictureFormatInfo, 5> PictureFormats;

const PictureFormatInfo& pictureFormat(PictureFormat format);

// The format a file dialog's choice stands for: the file's suffix says SVG or PDF; a PNG takes
// the scale of the chosen type.
PictureFormat pictureFormatFor(const QString& path, const QString& chosenFilter);

// Paints the picture in its own coordinates, `size` points large; `ratio` is how many device
// pixels a point has, for the parts that are drawn pixel by pixel.
using PicturePainter = std::function<void(QPainter& painter, qreal ratio)>;

// Writes the picture; returns the reason when it could not, else an empty text. `title` and
// `description` go into the SVG and PDF documents' own fields.
QString writePicture(const QString& path, PictureFormat format, QSize size, const QString& title,
                     const QString& description, const PicturePainter& paint);

// Save picture: asks for a file through the one file dialog, offering `offeredName` in the last
// folder used, and writes the picture in the type chosen (or named by the suffix); a failure is
// shown in a message.
void savePictureAs(QWidget* parent, const QString& offeredName, QSize size, const QString& title,
                   const QString& description, const PicturePainter& paint);
