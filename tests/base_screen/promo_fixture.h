// The promo tests' fixture: the fake back end, the program's own box and texts. The promo's
// business zone is read from the box and its messages from the texts; each test opens its own box
// and installs the texts, so it runs alone as it runs after the others. And the promo form as a
// screen without a registry prefix holds it (the phone's form).
#pragma once

#include "app/modules/base/base_controller.h"
#include "app/modules/promos/shared/promo_form_mixin.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/program_probes.h"
#include "support/test_box.h"

namespace promotest {

class PromoForm final : public BaseController, public CreateUpdatePromoFormMixin {
public:
    PromoForm() : CreateUpdatePromoFormMixin(static_cast<BaseController&>(*this)) {}

protected:
    QCoro::Task<void> promoFormOnSaveSuccess(bool) override { co_return; }
};

class PromoFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        l10n::installTranslations();
    }
    void TearDown() override
    {
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
};

} // namespace promotest
