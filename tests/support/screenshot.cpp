#include "support/screenshot.h"

#include <QtCore/QDir>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace testsupport {

QString saveScreenshot(QWidget* widget, const QString& name)
{
    QDir dir(QStringLiteral(MORVESSA_SCREENSHOT_DIR));
    if (!dir.mkpath(QStringLiteral(".")))
        return {};
    const QString path = dir.absoluteFilePath(name.endsWith(QStringLiteral(".png")) ? name : name + QStringLiteral(".png"));
    return widget->grab().save(path, "PNG") ? path : QString();
}

} // namespace testsupport
