// The program's table QR dialog (see table_qr_presenter.h): the code drawn from the link with
// whole modules, "Copy link", "Regenerate" (at once: the dialog comes again with the new link)
// and "Close".
#pragma once

#include "app/modules/manage_tables/shared/table_qr_presenter.h"

#include <memory>

class TableQrDialogs : public TableQrPresenter, public std::enable_shared_from_this<TableQrDialogs> {
public:
    QCoro::Task<void> showTableQrDialog(QString businessId, QString tableId, QString tableName) override;

private:
    QCoro::Task<bool> regenerate(QString tableId);
};
