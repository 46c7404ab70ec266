/*
 * Translates HTTP methods into queue operations, and operations into their stored names and back.
 */
#include "app/models/offline_sync_operation.h"

OfflineSyncOperation offlineSyncOperationForMethod(const QString& httpMethod)
{
    // Matching is case-sensitive, so "post" ends up as update, just as PUT and PATCH do.
    if (httpMethod == u"POST")
        return OfflineSyncOperation::create;
    if (httpMethod == u"DELETE")
        return OfflineSyncOperation::delete_;
    return OfflineSyncOperation::update;
}

QString offlineSyncOperationName(OfflineSyncOperation operation)
{
    switch (operation) {
    case OfflineSyncOperation::create: return QStringLiteral("create");
    case OfflineSyncOperation::delete_: return QStringLiteral("delete");
    case OfflineSyncOperation::update: break;
    }
    return QStringLiteral("update");
}

OfflineSyncOperation offlineSyncOperationFromName(const QString& name)
{
    // Comparing with offlineSyncOperationName keeps one spelling for both directions. A new
    // enumerator must be added to this list too, or its stored name reads back as update.
    for (auto op : {OfflineSyncOperation::create, OfflineSyncOperation::update, OfflineSyncOperation::delete_})
        if (offlineSyncOperationName(op) == name)
            return op;
    return OfflineSyncOperation::update;
}
