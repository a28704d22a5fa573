// A bare Qt window of TALVORIN's size with one text label, left open: the
// floor of the idle memory of any Qt program that shows text.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TALVORIN"));
    window.setCentralWidget(new QLabel(QStringLiteral("TALVORIN")));
    window.resize(1280, 820);
    window.show();
    return application.exec();
}
