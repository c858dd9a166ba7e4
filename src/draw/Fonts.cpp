#include "draw/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace draw {

namespace {

const QString msSansSerif = QStringLiteral("MS Sans Serif");

// Sans-serif faces with the classic dialog font's metrics, most alike first. Windows itself
// draws dialogs in "Microsoft Sans Serif", the scalable successor of "MS Sans Serif";
// Liberation Sans and Arimo have Arial's metrics.
const QStringList standIns = {QStringLiteral("Microsoft Sans Serif"),
                              QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("Arial"), QStringLiteral("Helvetica")};

QString classicFamily = msSansSerif;

// "MS Sans Serif" is a bitmap font where it is installed (Windows, Wine): it has no bold
// face and cannot be emboldened, so a caption asked for in bold would come out regular.
bool drawsBold(const QString &family)
{
    if (!QFontDatabase::isSmoothlyScalable(family))
        return false;
    QFont regular(family);
    regular.setPointSizeF(8.25);
    QFont bold = regular;
    bold.setBold(true);
    const QString sample = QStringLiteral("Pong starten >>");
    return QFontMetrics(bold).horizontalAdvance(sample) !=
           QFontMetrics(regular).horizontalAdvance(sample);
}

} // namespace

void installFontSubstitutes()
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {msSansSerif, QStringLiteral("Tahoma")}) {
        if (!families.contains(family, Qt::CaseInsensitive))
            QFont::insertSubstitutions(family, standIns);
    }
    classicFamily = msSansSerif;
    if (families.contains(msSansSerif, Qt::CaseInsensitive) && !drawsBold(msSansSerif)) {
        for (const QString &standIn : standIns) {
            if (families.contains(standIn, Qt::CaseInsensitive)) {
                classicFamily = standIn;
                break;
            }
        }
    }
}

QFont classicFont(double points, bool bold)
{
    QFont font(classicFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace draw
