// The desktop sync centre: how the offline write queue stands (bootstrap, sync, pending and failed
// counts, the last error), the latest eight failed and pending writes, and the queue's actions.
// Each button calls its queue operation at once; the new state shows through the rebuild.
#pragma once

#include "framework/routes.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class OfflineRuntimeService;
struct OfflineSyncItem;

namespace DesktopSyncCenterDialog {

// The last `count` items in queue order (oldest of them first).
std::vector<OfflineSyncItem> latest(const std::vector<OfflineSyncItem>& queue, size_t count = 8);
// "CREATE https://…/orders (retry: 2)" for a failed row; without the retry part for a pending one.
QString rowText(const OfflineSyncItem& item, bool withRetries);

// Opens the centre; completes when it closes.
QCoro::Task<void> show(std::shared_ptr<OfflineRuntimeService> offline);

} // namespace DesktopSyncCenterDialog
