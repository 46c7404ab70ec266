// Showing a table's QR code: its link looked up (or made the first time), then the dialog with
// the code, the link, copy, print and regenerate. A port, so the table controllers include no
// widgets and their tests answer for the dialog.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class TableQrPresenter {
public:
    virtual ~TableQrPresenter() = default;
    // Ends when the dialog closes, or when there is no usable link (the manager was told why).
    virtual QCoro::Task<void> showTableQrDialog(QString businessId, QString tableId, QString tableName) = 0;
};

namespace table_qr_rules {

// What the dialog does with the answer of the token lookup.
enum class TokenStep { Use, Generate };
// A usable token is used; otherwise (none, a blank slug, a failed lookup) one is generated.
TokenStep afterLookup(bool succeeded, bool hasUsableToken);

} // namespace table_qr_rules
