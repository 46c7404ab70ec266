// The promo form's own rows: each product's discount is kept on every keystroke while the box
// keeps the focus and what was typed; the two choices at the end of the form are check boxes on
// the right of their rows, and a tap anywhere on a row asks for the other value.
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/modules/promos/web/promo_form_view.h"
#include "base_screen/promo_fixture.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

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
        form().canEditPromoForm->set(true);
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

TEST_F(PromoFormRows, EveryKeystrokeKeepsTheDiscountWhileTheBoxKeepsTheFocusAndWhatWasTyped)
{
    auto* first = find<QLineEdit>(QStringLiteral("promoProductDiscount0"));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->text(), QStringLiteral("5"));
    first->setFocus(Qt::OtherFocusReason);
    first->end(false);
    settle();
    struct Step {
        Qt::Key key;
        QString shown; // the box's text after the key
        qint64 kept;   // the row's discount after it
    };
    // "50a" is no whole number: it reads as 0 and stays as typed.
    const Step steps[] = {{Qt::Key_0, QStringLiteral("50"), 50},
                          {Qt::Key_A, QStringLiteral("50a"), 0},
                          {Qt::Key_Backspace, QStringLiteral("50"), 50},
                          {Qt::Key_Backspace, QStringLiteral("5"), 5}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown.toStdString());
        QTest::keyClick(first, step.key);
        settle();
        settle();
        EXPECT_EQ(form().promoFormProducts().at(0).discount, step.kept) << "kept before editing finishes";
        EXPECT_EQ(form().promoFormProducts().at(1).discount, 0) << "the other row is untouched";
        // The box the person types in is still there, with the focus and what they typed.
        ASSERT_EQ(find<QLineEdit>(QStringLiteral("promoProductDiscount0")), first) << "the box was built again";
        EXPECT_EQ(first->window()->focusWidget(), first);
        EXPECT_EQ(first->text(), step.shown);
    }
    EXPECT_EQ(form().promoFormProducts().at(0).discountTypeCode, QStringLiteral("01"));
    // A change from elsewhere still shows: the row removed, the pizza's row takes its place.
    form().removePromoFormProductAt(0);
    settle();
    settle();
    auto* remaining = find<QLineEdit>(QStringLiteral("promoProductDiscount0"));
    ASSERT_NE(remaining, nullptr);
    EXPECT_EQ(remaining->text(), QString());
    EXPECT_FALSE(remaining->parentWidget()->findChild<QWidget*>(QStringLiteral("promoProductDiscount1")));
}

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
