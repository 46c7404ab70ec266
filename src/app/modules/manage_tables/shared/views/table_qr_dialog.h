// The program's table QR dialog (see table_qr_presenter.h): the code drawn from the link with
// whole modules, "Copy link", "Print" (the desktop has no share sheet: the code goes to paper or a
// PDF through the system print dialog instead), "Regenerate" after a confirmation, and "Close".
#pragma once

#include "app/modules/manage_tables/shared/table_qr_presenter.h"

#include <QtCore/QByteArray>

#include <memory>

class ControllerDialogs;
class ReceiptDelivery;
struct QrMatrix;

class TableQrDialogs : public TableQrPresenter, public std::enable_shared_from_this<TableQrDialogs> {
public:
    TableQrDialogs(std::shared_ptr<ControllerDialogs> dialogs, std::shared_ptr<ReceiptDelivery> printing);

    QCoro::Task<void> showTableQrDialog(QString businessId, QString tableId, QString tableName) override;

    // The printed page: the table's name, its code and its link on an A5 sheet.
    static QByteArray tableQrPdf(const QString& tableName, const QString& qrUrl);

private:
    QCoro::Task<void> print(QString tableName, QString qrUrl);
    QCoro::Task<bool> regenerate(QString tableId);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<ReceiptDelivery> m_printing;
};
