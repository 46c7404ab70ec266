// What a deletion, a restore or a removal of a backup answers: whether it did it, the text the
// person reads and the code or error text when it did not, with the operation's own keys (the id
// it was about, how many backup entries went). A refusal carries only the first three. A result
// read from a reply that does not say "success" true is a failure.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/business.h"
#include "app/models/product.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

struct DeletionResult {
    bool success = false;
    QString message;
    QString error; // a code ("ORDER_NOT_FOUND") or an error text; empty for none
    QString orderId;
    int64_t deletedCount = 0;
    // A business's deletion and restore: which collections went or came back, and how many
    // documents a restore wrote and could not write.
    QString businessId;
    QStringList deletedCollections;
    QStringList restoredCollections;
    int64_t restoredCount = 0;
    int64_t failedCount = 0;
    QString productId;
    // The removal of all of a business's products: the raw materials it left, which are not
    // removed from there (`deletedCount` counts the products that went).
    int64_t keptRawMaterialCount = 0;

    static DeletionResult refusal(QString message, QString error)
    {
        return {false, std::move(message), std::move(error), {}, 0, {}, {}, {}, 0, 0, {}, 0};
    }
    static DeletionResult fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

// One deleted business as the backup store keeps it: the business as it was and how many records
// its backup holds.
struct BusinessBackupEntry {
    QString businessId;
    QString name;
    QString phoneNo;
    QString imageUrl;
    QString backupDate; // ISO-8601, UTC
    int64_t entryCount = 0;
    // The business record as it was, for its detail page; the API reads it from "data" with the
    // configuration's defaults (fromMap leaves it empty).
    Business business;

    static BusinessBackupEntry fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

// One deleted product as the backup store keeps it: the product's own fields and its business.
struct ProductBackupEntry {
    QString productId;
    QString businessId;
    QString businessName;
    QString backupDate; // ISO-8601, UTC
    Product product; // as it was

    static ProductBackupEntry fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};
