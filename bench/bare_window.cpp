// What the panel's start-up is measured against (bench_startup): a Qt window of the panel's
// size with one label and one button, and so with fonts, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Skendra K8055"));
    window.setFixedSize(729, 489);
    auto *label = new QLabel(QStringLiteral("Status: Nicht verbunden"), &window);
    label->setGeometry(24, 56, 129, 17);
    auto *button = new QPushButton(QStringLiteral("Verbindung herstellen"), &window);
    button->setGeometry(8, 8, 81, 41);
    window.show();
    return application.exec();
}
