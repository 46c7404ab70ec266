// Operation of a write queued while offline. The name ("create", "update", "delete") is stored
// in the queue item.
#pragma once

#include <QtCore/QString>

enum class OfflineSyncOperation { create, update, delete_ };
OfflineSyncOperation offlineSyncOperationForMethod(const QString& httpMethod); // POST, DELETE, other
QString offlineSyncOperationName(OfflineSyncOperation operation);
// The value whose name equals `name` exactly; a missing or unknown name reads as update.
OfflineSyncOperation offlineSyncOperationFromName(const QString& name);
