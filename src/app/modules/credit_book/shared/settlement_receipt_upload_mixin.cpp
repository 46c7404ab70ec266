#include "app/modules/credit_book/shared/settlement_receipt_upload_mixin.h"

#include "app/core/ui/image_storage_utils.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/modules/base/base_controller.h"
#include "framework/feedback.h"

SettlementReceiptUploadMixin::SettlementReceiptUploadMixin(BaseController& host) : m_host(host) {}

void SettlementReceiptUploadMixin::resetSettlementReceiptUpload()
{
    pendingSettlementReceipts.set({});
}

void SettlementReceiptUploadMixin::captureSettlementReceiptImage()
{
    if (!canAddReceipt()) {
        fw::toastError(QStringLiteral("Maximum 3 receipt images allowed."));
        return;
    }
    // Without a business the folder would be the shared "/settlementImages": nothing is uploaded.
    const std::optional<QString> folder = ObjectStoragePaths::settlementImages();
    if (!folder || folder->startsWith(u'/')) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        return;
    }
    m_host.showImagePickerBottomSheet(
        *folder, {}, [this](const StoredObject& stored) { addSettlementReceiptStoredObject(stored); }, true);
}

void SettlementReceiptUploadMixin::addSettlementReceiptStoredObject(const StoredObject& stored)
{
    if (stored.isEmpty() || !canAddReceipt())
        return;
    pendingSettlementReceipts.update([&](std::vector<StoredObject>& list) { list.push_back(stored); });
}

void SettlementReceiptUploadMixin::removeSettlementReceiptAt(int index)
{
    if (index < 0 || index >= int(pendingSettlementReceipts.value().size()))
        return;
    pendingSettlementReceipts.update([&](std::vector<StoredObject>& list) { list.erase(list.begin() + index); });
}

std::vector<StoredObject> SettlementReceiptUploadMixin::applyPendingSettlementUploadMeta() const
{
    return pendingSettlementReceipts.value();
}

QStringList SettlementReceiptUploadMixin::pendingReceiptSources() const
{
    QStringList out;
    for (const StoredObject& o : pendingSettlementReceipts.value())
        out << ImageStorageUtils::resolveStoredObject(o);
    return out;
}
