// Program entry: hands over to the application object's start-up.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Orvanel"));
    window.setWindowTitle(QStringLiteral("Orvanel v3.4.7"));
    window.resize(400, 200);
    window.show();
    return application.exec();
}
