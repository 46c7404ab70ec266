// The promo form's two choices at the end of the form are check boxes on the right of their rows;
// a tap anywhere on a row asks for the other value.
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/modules/promos/web/promo_form_view.h"
#include "base_screen/promo_fixture.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PromoFormRows : public promotest::PromoFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        PromoFixture::SetUp();
        owned = std::make_unique<promotest::PromoForm>(); // reads the box, open only now
        form().isPromoAppliedOnProducts.set(true);
        PromoProduct burger;
        burger.id = QStringLiteral("prd-001");
        burger.name = QStringLiteral("Burger");
        burger.discount = 5;
        burger.discountTypeCode = QStringLiteral("01");
        PromoProduct pizza;
        pizza.id = QStringLiteral("prd-008");
        pizza.name = QStringLiteral("Pizza");
        form().promoFormProducts.set({burger, pizza});
        showPage([this] {
            promo_widgets::PromoFormViewSetup setup;
            setup.title = QStringLiteral("Add Promo Code");
            setup.save = [] {};
            setup.selectProducts = [] {};
            return promo_widgets::promoFormView(owned.get(), std::move(setup), nullptr);
        });
    }

    void TearDown() override
    {
        // The page's rows call into the form: they go first.
        qDeleteAll(window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        owned.reset();
        PromoFixture::TearDown();
    }

    std::unique_ptr<promotest::PromoForm> owned;
    promotest::PromoForm& form() { return *owned; }
};

TEST_F(PromoFormRows, TheTwoChoicesAreCheckBoxesOnTheRightThatFlipOnATapAnywhereOnTheRow)
{
    for (const char* row : {"promoPublic", "promoOnProducts"}) {
        SCOPED_TRACE(row);
        auto* tile = dynamic_cast<SwitchTile*>(find<QWidget>(QString::fromLatin1(row)));
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->isCheckBox());
        QWidget* box = tile->findChild<QWidget*>(QStringLiteral("switchTileKnob"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size(), QSize(25, 25));
        EXPECT_GT(box->geometry().left(), tile->width() / 2) << "the box stands at the row's end";
    }
    // Public needs no permission: a tap on the title's side of the row, away from the box, flips it.
    auto* isPublic = dynamic_cast<SwitchTile*>(find<QWidget>(QStringLiteral("promoPublic")));
    ASSERT_NE(isPublic, nullptr);
    for (const bool expected : {true, false}) {
        QTest::mouseClick(isPublic, Qt::LeftButton, {}, QPoint(4, isPublic->height() / 2));
        settle();
        EXPECT_EQ(!form().publicField.text.value().isEmpty(), expected);
        EXPECT_EQ(isPublic->value(), expected);
    }
}

TEST_F(PromoFormRows, OtherFormsKeepTheSwitchBeforeTheTitle)
{
    SwitchTile tile(QStringLiteral("Deliver later"), {}, false, [](bool) {});
    tile.resize(300, 40);
    tile.show();
    QWidget* knob = tile.findChild<QWidget*>(QStringLiteral("switchTileKnob"));
    ASSERT_NE(knob, nullptr);
    EXPECT_FALSE(tile.isCheckBox());
    EXPECT_EQ(knob->size(), QSize(40, 22));
    EXPECT_LT(knob->geometry().left(), 150);
}
} // namespace
