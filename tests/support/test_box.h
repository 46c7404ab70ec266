// Opening the program's one encrypted box in a private folder for a test, with no old
// preferences store to migrate from (so a test never reads the machine's real settings).
#pragma once

#include <QtCore/QString>

#include <chrono>

class SecureStore;

namespace testsupport {

// Closes any open box and opens the one in `folder` with the key kept in `store`; false when it
// did not open. `busyLimit` is how long a commit waits for the file lock.
bool openTestBox(SecureStore& store, const QString& folder,
                 std::chrono::milliseconds busyLimit = std::chrono::milliseconds(5000));

} // namespace testsupport
