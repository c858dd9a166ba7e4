#include "draw/Fonts.h"

#include <QFont>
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

} // namespace

void installFontSubstitutes()
{
    // A substitute is taken only where its family is not installed, so none is asked of the
    // font database here: that would read every installed font before the first window
    // shows, which a window needs only to draw.
    for (const QString &family : {msSansSerif, QStringLiteral("Tahoma")})
        QFont::insertSubstitutions(family, standIns);
}

QFont classicFont(double points, bool bold)
{
    QFont font = inClassicFace(QFont());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont inClassicFace(QFont font)
{
    // "MS Sans Serif" is a bitmap font wherever it is installed (Windows, Wine): it has no
    // bold face and cannot be emboldened, so a caption asked for in bold would come out
    // regular. Its stand-ins, scalable, come first, its successor the first of them; no other
    // "MS Sans Serif" was ever made.
    QStringList faces = standIns;
    faces << msSansSerif;
    font.setFamilies(faces);
    return font;
}

} // namespace draw
