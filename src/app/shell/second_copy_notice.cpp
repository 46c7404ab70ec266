/*
 * Builds a message box and runs it modally until the user closes it.
 */
#include "app/shell/second_copy_notice.h"

#include <QtWidgets/QMessageBox>

// The box has no parent, so the caller owns it and must delete it.
QMessageBox* SecondCopyNotice::dialog()
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Morvessa is already open"),
                                QStringLiteral("Morvessa is already running on this computer, and only one copy can "
                                               "run at a time. Its window has been asked to come to the front; if you "
                                               "do not see it, look for it in the taskbar."),
                                QMessageBox::Ok);
    box->setObjectName(QStringLiteral("secondCopyNotice"));
    box->setTextFormat(Qt::PlainText);
    return box;
}

int SecondCopyNotice::showAndWait()
{
    QMessageBox* box = dialog();
    // Blocks in a nested event loop, so the QApplication must exist by now; the result is dropped,
    // as Ok is the only button.
    box->exec();
    delete box;
    return 0;
}
