// The device's key-value store in a folder of its own for one test, as the program has it open,
// with a business profile as the one in use.
#pragma once

#include "app/core/secure/secure_store.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace orderhistorytest {

class HiveBox {
public:
    HiveBox()
    {
        HiveServiceProbe::reset();
        auto opened = testsupport::await(HiveService::init({&m_secure, m_dir.path(), nullptr}));
        EXPECT_TRUE(opened && opened->ok);
        // A business profile is the one shown: a personal one has no sales history.
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("biz-1");
        business.name = QStringLiteral("Demo Restaurant");
        SharedPrefQuery::storeDefaultBusiness(business);
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
    }
    ~HiveBox() { HiveServiceProbe::reset(); }

private:
    InMemorySecureStore m_secure;
    QTemporaryDir m_dir;
};

} // namespace orderhistorytest
