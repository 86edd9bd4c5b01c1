#include "ui/MapExport.h"

#include <QFileInfo>
#include <QStringList>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>

#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/FileChooser.h"

const std::array<PictureFormatInfo, 5> PictureFormats = {{
    {PictureFormat::Png, "PNG image (*.png)", "png", 1},
    {PictureFormat::Png2, "PNG image, twice the pixels (*.png)", "png", 2},
    {PictureFormat::Png4, "PNG image, four times the pixels (*.png)", "png", 4},
    {PictureFormat::Svg, "SVG drawing (*.svg)", "svg", 1},
    {PictureFormat::Pdf, "PDF document (*.pdf)", "pdf", 1},
}};

const PictureFormatInfo& pictureFormat(PictureFormat format)
{
    return *std::find_if(PictureFormats.begin(), PictureFormats.end(),
                         [format](const PictureFormatInfo& info) { return info.format == format; });
}

PictureFormat pictureFormatFor(const QString& path, const QString& chosenFilter)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    for (const PictureFormatInfo& info : PictureFormats)
        if (chosenFilter == QLatin1String(info.filter) && QLatin1String(info.suffix) == QLatin1String("png"))
            return info.format;
    return PictureFormat::Png;
}

namespace {

// The map's cells inside the vector documents are an image at this many pixels per point.
constexpr int VectorPixels = 4;

QString writePng(QSaveFile& file, int scale, QSize size, const PicturePainter& paint)
{
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter, scale);
    }
    QImageWriter writer(&file, "png");
    return writer.write(image) ? QString() : writer.errorString();
}

QString writeSvg(QSaveFile& file, QSize size, const QString& title, const QString& description,
                 const PicturePainter& paint)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    generator.setDescription(description);
    QPainter painter;
    if (!painter.begin(&generator))
        return QStringLiteral("the SVG drawing could not be started");
    paint(painter, VectorPixels);
    painter.end();
    return {};
}

QString writePdf(QSaveFile& file, QSize size, const QString& title, const QString& description,
                 const PicturePainter& paint)
{
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(description);
    // One point of the page for each point of the picture.
    writer.setResolution(72 * VectorPixels);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("the PDF document could not be started");
    painter.scale(VectorPixels, VectorPixels);
    paint(painter, VectorPixels);
    painter.end();
    return {};
}

} // namespace

QString writePicture(const QString& path, PictureFormat format, QSize size, const QString& title,
                     const QString& description, const PicturePainter& paint)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QString error;
    switch (format) {
    case PictureFormat::Png:
    case PictureFormat::Png2:
    case PictureFormat::Png4:
        error = writePng(file, pictureFormat(format).scale, size, paint);
        break;
    case PictureFormat::Svg:
        error = writeSvg(file, size, title, description, paint);
        break;
    case PictureFormat::Pdf:
        error = writePdf(file, size, title, description, paint);
        break;
    }
    if (error.isEmpty() && file.error() != QFileDevice::NoError)
        error = file.errorString();
    if (!error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    return file.commit() ? QString() : file.errorString();
}

void savePictureAs(QWidget* parent, const QString& offeredName, QSize size, const QString& title,
                   const QString& description, const PicturePainter& paint)
{
    QStringList filters;
    for (const PictureFormatInfo& info : PictureFormats)
        filters << QString::fromUtf8(info.filter);
    const FileChoice choice = chooseFileAndType(
        parent, {FileAction::Save, QStringLiteral("Save picture"), offeredName, filters.join(QStringLiteral(";;")),
                 QStringLiteral("png")});
    if (choice.path.isEmpty())
        return;
    const PictureFormat format = pictureFormatFor(choice.path, choice.filter);
    const QString error = writePicture(choice.path, format, size, title, description, paint);
    if (!error.isEmpty())
        showModalMessage(
            QStringLiteral("The picture could not be saved to %1: %2").arg(shownPath(choice.path), error));
}
