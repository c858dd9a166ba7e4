#include "widgets/SurfaceWidget.h"

#include <QTest>

using widgets::SurfaceWidget;

class SurfaceWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void canvasIsTheWidgetInsideItsEdge();
    void showsItsImageInsideASunkenEdge();
};

// Sizes given for the widget, as the form gives them; the canvas measures its inside, in
// pixels and in layout units of 15 per pixel.
void SurfaceWidgetTest::canvasIsTheWidgetInsideItsEdge()
{
    SurfaceWidget bar(185, 33);
    QCOMPARE(bar.size(), QSize(185, 33));
    QCOMPARE(bar.canvas().scaleWidth(), 181.0f);
    QCOMPARE(bar.canvas().scaleHeight(), 29.0f);
    QCOMPARE(bar.canvas().outerWidth(), 2775.0f);
    SurfaceWidget field(475, 475);
    QCOMPARE(field.canvas().scaleWidth(), 471.0f);
}

void SurfaceWidgetTest::showsItsImageInsideASunkenEdge()
{
    SurfaceWidget surface(24, 14);
    surface.canvas().setBackColour(draw::Black);
    surface.canvas().fillBox(0, 0, 2, 2, draw::Red);
    const QImage shown = surface.grab().toImage();
    QCOMPARE(shown.size(), QSize(24, 14));
    QCOMPARE(shown.pixel(2, 2), draw::toRgb(draw::Red));
    QCOMPARE(shown.pixel(4, 4), draw::toRgb(draw::Black));
    QCOMPARE(shown.pixel(21, 11), draw::toRgb(draw::Black));
    // The edge is darker at the top left and lighter at the bottom right.
    QVERIFY(qGray(shown.pixel(0, 5)) < qGray(shown.pixel(23, 5)));
}

QTEST_MAIN(SurfaceWidgetTest)
#include "tst_surfacewidget.moc"
