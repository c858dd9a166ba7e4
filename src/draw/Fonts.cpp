#include "draw/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace draw {

void installFontSubstitutes()
{
    const QStringList families = QFontDatabase::families();
    const QStringList standIns = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("Arial"), QStringLiteral("Helvetica")};
    for (const char *name : {"MS Sans Serif", "Tahoma"}) {
        const QString family = QString::fromLatin1(name);
        if (!families.contains(family, Qt::CaseInsensitive))
            QFont::insertSubstitutions(family, standIns);
    }
}

QFont classicFont(double points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace draw
