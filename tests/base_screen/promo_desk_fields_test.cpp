// The desktop promo desk's form inputs live in the form-field registry under a prefix of the desk's
// own: two desks open at once never share an input, even when both were set up in one
// microsecond, and a desk that closes takes its entries, and only its own, with it. The phone's
// promo form keeps its inputs to itself.
#include "app/core/constants/form_field_constants.h"
#include "app/models/promo_code.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/promos/shared/manage_promo_code_web_controller.h"
#include "app/modules/promos/shared/promo_form_mixin.h"
#include "base_screen/promo_fixture.h"
#include "support/answering_dialogs.h"
#include "support/virtual_clock.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

class PromoDeskFields : public promotest::PromoFixture {
protected:
    static FormFieldConstants& registry() { return FormFieldConstants::instance(); }
    static std::shared_ptr<ManagePromoCodeWebController> desk()
    {
        return std::make_shared<ManagePromoCodeWebController>(std::make_shared<testsupport::AnsweringDialogs>(), nullptr);
    }
    static QStringList namesUnder(const QString& prefix)
    {
        QStringList names;
        for (const QString& field : CreateUpdatePromoFormMixin::inputNames())
            names << prefix + field;
        return names;
    }
    static QStringList registeredUnder(const QString& prefix, const QStringList& all)
    {
        return all.filter(prefix);
    }
};

TEST_F(PromoDeskFields, TwoOpenDesksNeverShareAnInputAndEachTakesOnlyItsOwnWhenItCloses)
{
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime(QDate(2027, 1, 2), QTime(10, 0), Qt::UTC)); // both set up in the same microsecond
    auto first = desk();
    auto second = desk();
    const QRegularExpression shape(QStringLiteral("^ManagePromoCodeWebView_\\d+_$"));
    EXPECT_TRUE(shape.match(first->fieldPrefix()).hasMatch()) << first->fieldPrefix().toStdString();
    EXPECT_TRUE(shape.match(second->fieldPrefix()).hasMatch()) << second->fieldPrefix().toStdString();
    EXPECT_NE(first->fieldPrefix(), second->fieldPrefix());
    const qint64 number = first->fieldPrefix().section(u'_', 1, 1).toLongLong();
    EXPECT_GE(number, clock->now().toMSecsSinceEpoch() * 1000) << "the moment the desk was set up, in microseconds";

    for (const auto& d : {first, second}) {
        EXPECT_EQ(registeredUnder(d->fieldPrefix(), registry().getAllControllerKeys()), namesUnder(d->fieldPrefix()));
        EXPECT_EQ(registeredUnder(d->fieldPrefix(), registry().getAllFormKeyNames()), namesUnder(d->fieldPrefix()));
    }
    // What each desk's form reads is the registry's entry of its own name.
    first->codeField.input(QStringLiteral("SAVE10"));
    second->codeField.input(QStringLiteral("FREE"));
    first->titleField.input(QStringLiteral("Eid"));
    EXPECT_EQ(registry().getController(first->fieldPrefix() + QStringLiteral("codeField"))->text(), QStringLiteral("SAVE10"));
    EXPECT_EQ(registry().getController(second->fieldPrefix() + QStringLiteral("codeField"))->text(), QStringLiteral("FREE"));
    EXPECT_TRUE(second->titleField.text.value().isEmpty());

    static_cast<fw::Service*>(first.get())->close();
    EXPECT_TRUE(registeredUnder(first->fieldPrefix(), registry().getAllControllerKeys()).isEmpty());
    EXPECT_TRUE(registeredUnder(first->fieldPrefix(), registry().getAllFormKeyNames()).isEmpty());
    EXPECT_TRUE(first->codeField.text.value().isEmpty()) << "disposed with its entry";
    EXPECT_EQ(registeredUnder(second->fieldPrefix(), registry().getAllControllerKeys()), namesUnder(second->fieldPrefix()));
    EXPECT_EQ(second->codeField.text.value(), QStringLiteral("FREE"));
    second->codeField.input(QStringLiteral("FREE2"));
    EXPECT_EQ(registry().getController(second->fieldPrefix() + QStringLiteral("codeField"))->text(), QStringLiteral("FREE2"));

    // A desk opened after a close never gets the closed one's number back.
    auto third = desk();
    EXPECT_NE(third->fieldPrefix(), first->fieldPrefix());
    EXPECT_NE(third->fieldPrefix(), second->fieldPrefix());
    EXPECT_TRUE(third->codeField.text.value().isEmpty());
}

// The desk's form still judges its inputs by the form's rules once they come from the registry.
TEST_F(PromoDeskFields, TheDesksRegisteredInputsKeepTheFormsRules)
{
    auto d = desk();
    d->setPromoCode(PromoCode::empty(QTimeZone::utc()), true);
    EXPECT_EQ(d->descriptionField.input(QString(1001, u'x')).size(), 1000);
    d->discountTypeField.input(QStringLiteral("02"));
    d->discountField.input(QStringLiteral("150"));
    EXPECT_FALSE(d->discountField.validate());
    EXPECT_EQ(registry().getFormKey(d->fieldPrefix() + QStringLiteral("discountField"))->validate(),
              QStringLiteral("Invalid data entered"));
}

TEST_F(PromoDeskFields, AFormWithoutAPrefixRegistersNothing)
{
    promotest::PromoForm form; // as the phone's promo form makes it: no prefix
    form.codeField.input(QStringLiteral("SAVE10"));
    EXPECT_TRUE(form.fieldPrefix().isEmpty());
    EXPECT_TRUE(registry().getAllControllerKeys().isEmpty());
    EXPECT_TRUE(registry().getAllFormKeyNames().isEmpty());
    EXPECT_EQ(form.codeField.text.value(), QStringLiteral("SAVE10"));
}

} // namespace
