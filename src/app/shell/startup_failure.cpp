/*
 * Logs why the start stopped, then blocks on an error box until the user closes it.
 */
#include "app/shell/startup_failure.h"

#include "framework/log.h"

#include <QtWidgets/QMessageBox>

QMessageBox* StartupFailure::dialog(const QString& cause)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Morvessa cannot start"),
                                QStringLiteral("Morvessa cannot start:\n%1").arg(cause), QMessageBox::Close);
    box->setObjectName(QStringLiteral("startupFailureDialog"));
    // Keeps markup characters in the cause literal.
    box->setTextFormat(Qt::PlainText);
    return box;
}

int StartupFailure::reportAndWait(const QString& cause)
{
    // Logged before exec() blocks, so the cause is on record while the box is open.
    qCCritical(lcStartup).noquote() << "Start-up stopped:" << cause;
    QMessageBox* box = dialog(cause);
    box->exec();
    delete box;
    return kExitCode;
}
