#include "support/screenshot.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace testsupport {

QString saveScreenshot(QWidget* widget, const QString& name)
{
    QDir dir(QStringLiteral(MORVESSA_SCREENSHOT_DIR));
    if (!dir.mkpath(QStringLiteral(".")))
        return {};
    const QString path = dir.absoluteFilePath(name.endsWith(QStringLiteral(".png")) ? name : name + QStringLiteral(".png"));
    // Written aside and renamed into place: another test run sharing this folder that reads the
    // picture back sees a whole file, never one half written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    if (!widget->grab().save(&file, "PNG")) {
        file.cancelWriting();
        return {};
    }
    return file.commit() ? path : QString();
}

} // namespace testsupport
