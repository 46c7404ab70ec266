/*
 * Opens the encrypted box for a test by resetting HiveService first and then waiting for its
 * initialisation, which is given a preferences source that has no keys.
 */
#include "support/test_box.h"

#include "app/core/storage/hive_service.h"
#include "app/core/storage/legacy_preferences.h"
#include "support/async.h"
#include "support/program_probes.h"

namespace testsupport {

namespace {

class NoLegacyPreferences final : public storage::LegacyPreferences {
public:
    QStringList keys() override { return {}; }
    QVariant value(const QString&) override { return {}; }
    void remove(const QString&) override {}
    bool sync() override { return true; }
};

} // namespace

bool openTestBox(SecureStore& store, const QString& folder, std::chrono::milliseconds busyLimit)
{
    HiveServiceProbe::reset();
    // The options hold bare pointers to this object and to the store, so both have to outlive the
    // awaited init().
    NoLegacyPreferences legacy;
    HiveService::InitOptions options;
    options.secureStore = &store;
    options.folder = folder;
    options.legacy = &legacy;
    options.busyLimit = busyLimit;
    const auto result = await(HiveService::init(options));
    return result && result->ok;
}

} // namespace testsupport
