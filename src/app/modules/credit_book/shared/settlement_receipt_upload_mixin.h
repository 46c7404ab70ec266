// The receipt pictures waiting to go with the settlement being entered: at most three, each
// already uploaded into the business's receipt folder, in the order they were added. Every
// screen that records a settlement holds one and hands it the controller whose picker and upload
// it uses.
#pragma once

#include "app/models/stored_object.h"
#include "framework/rx.h"

#include <QtCore/QStringList>

#include <vector>

class BaseController;

class SettlementReceiptUploadMixin {
public:
    static constexpr int kMaxReceipts = 3;

    explicit SettlementReceiptUploadMixin(BaseController& host);

    fw::Rx<std::vector<StoredObject>> pendingSettlementReceipts;

    void resetSettlementReceiptUpload();
    // Picks one picture and uploads it; the stored file joins the list. Refused (with a toast)
    // when three are waiting, or when there is no business whose folder it could go to.
    void captureSettlementReceiptImage();
    // Ignores an empty reference and any beyond the third.
    void addSettlementReceiptStoredObject(const StoredObject& stored);
    // An index outside the list is ignored. The uploaded file stays in the storage.
    void removeSettlementReceiptAt(int index);
    // A copy of the waiting pictures for a settlement draft, so later changes to the list do not
    // reach a settlement already on its way.
    std::vector<StoredObject> applyPendingSettlementUploadMeta() const;
    bool canAddReceipt() const { return int(pendingSettlementReceipts.value().size()) < kMaxReceipts; }
    // What the receipt strip shows of each waiting picture.
    QStringList pendingReceiptSources() const;

private:
    BaseController& m_host;
};
