/*
 * Builds the icon from a single SVG resource or, where Qt has no SVG reader, from the PNG files of
 * a resource directory.
 */
#include "app/PanelIcon.h"

#include "app/Identity.h"

#include <QDir>
#include <QImageReader>

namespace app {

QIcon panelIcon()
{
    if (QImageReader::supportedImageFormats().contains("svg"))
        return QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromUtf8(identity::DesktopId)));
    QIcon icon;
    const QDir renderings(QStringLiteral(":/icons/png"));
    for (const QString &file : renderings.entryList({QStringLiteral("*.png")}))
        icon.addFile(renderings.filePath(file));
    return icon;
}

} // namespace app
