#include "app/PanelIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

// The window icon is PNG renderings of the desktop entry's SVG, compiled into the app library,
// which Qt reads without any plugin. Without the resource the window silently falls back to
// the platform's generic icon.
class WindowIconTest : public QObject
{
    Q_OBJECT

private slots:
    void rendersAtTheSizesDesktopsAskFor_data();
    void rendersAtTheSizesDesktopsAskFor();
};

void WindowIconTest::rendersAtTheSizesDesktopsAskFor_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("title bar") << 16;
    QTest::newRow("task bar") << 32;
    QTest::newRow("menu") << 48;
    QTest::newRow("switcher") << 256;
}

void WindowIconTest::rendersAtTheSizesDesktopsAskFor()
{
    QFETCH(int, size);
    const QIcon icon = app::panelIcon();
    const QImage image = icon.pixmap(size, size).toImage();

    QCOMPARE(image.size(), QSize(size, size));
    // The board fills the middle; the rounded corners stay see-through.
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    QVERIFY(qAlpha(image.pixel(0, 0)) < 128);
}

QTEST_MAIN(WindowIconTest)
#include "tst_windowicon.moc"
