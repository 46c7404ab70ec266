#include "app/shell/root_window.h"

RootWindow::RootWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rootWindow"));
    setWindowTitle(QStringLiteral("Morvessa"));
    setMinimumSize(800, 560);
    resize(1280, 800);
}
