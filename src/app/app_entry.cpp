#include "app/app_entry.h"

#include "app/shell/root_window.h"

#include <QtWidgets/QApplication>

int morvessa_app_main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvessa"));
    QApplication::setOrganizationName(QStringLiteral("Morvessa"));

    RootWindow window;
    window.show();
    return QApplication::exec();
}
