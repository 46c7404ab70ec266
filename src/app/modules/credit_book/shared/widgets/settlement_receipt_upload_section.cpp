#include "app/modules/credit_book/shared/widgets/settlement_receipt_upload_section.h"

#include "app/custom_widgets/images/picture_strip.h"
#include "app/modules/credit_book/shared/settlement_receipt_upload_mixin.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>

namespace credit_book {

QWidget* receiptSection(SettlementReceiptUploadMixin& receipts, QWidget* parent)
{
    auto* region = new fw::Region(
        [&receipts](QVBoxLayout* into) {
            kit::PictureStripSetup s;
            s.names = QStringLiteral("settlementReceipts");
            s.caption = QStringLiteral("Payment receipt (optional)");
            s.addText = QStringLiteral("Click to upload");
            s.sources = receipts.pendingReceiptSources();
            s.canAdd = receipts.canAddReceipt();
            s.onAdd = [&receipts] { receipts.captureSettlementReceiptImage(); };
            s.onRemove = [&receipts](int index) { receipts.removeSettlementReceiptAt(index); };
            into->addWidget(kit::pictureStrip(std::move(s), into->parentWidget()));
        },
        parent);
    region->watch(receipts.pendingSettlementReceipts);
    return region;
}

} // namespace credit_book
