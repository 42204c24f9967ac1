#include "platform/application.h"

int main(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("Bangrava"));
    BangravaApplication app(argc, argv);
    return app.exec();
}
