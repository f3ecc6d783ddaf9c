#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tramel");
    QMainWindow window;
    window.setWindowTitle("Tramel");
    window.show();
    return app.exec();
}
