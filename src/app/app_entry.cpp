#include "app/app_entry.h"

#include "app/shell/root_window.h"

#include "framework/application.h"

int morvessa_app_main(int argc, char** argv)
{
    fw::Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvessa"));
    QApplication::setOrganizationName(QStringLiteral("Morvessa"));

    RootWindow window;
    window.show();
    return QApplication::exec();
}
