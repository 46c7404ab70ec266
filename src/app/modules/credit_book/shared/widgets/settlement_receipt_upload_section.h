// The receipt strip of the settlement sheet: "Payment receipt (optional)" with "Click to upload"
// (disabled at three), and a thumbnail with a remove badge per waiting picture, drawn again
// whenever the list changes. Object names: "settlementReceipts", "settlementReceiptsAdd",
// "settlementReceiptsThumb_<i>", "settlementReceiptsRemove_<i>".
#pragma once

class QWidget;
class SettlementReceiptUploadMixin;

namespace credit_book {

QWidget* receiptSection(SettlementReceiptUploadMixin& receipts, QWidget* parent);

} // namespace credit_book
