#include "app/PanelIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace app {

QIcon panelIcon()
{
    // Read as PNG by Qt's own reader, and nothing else tried: a reader left to find the format
    // itself, or a question whether Qt can draw the SVG, loads every image format plugin Qt has
    // (libqjpeg and its libjpeg among them) before the first window shows.
    QIcon icon;
    const QDir renderings(QStringLiteral(":/icons/png"));
    for (const QString &file : renderings.entryList({QStringLiteral("*.png")})) {
        QImageReader reader(renderings.filePath(file), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace app
