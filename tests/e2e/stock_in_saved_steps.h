// The step every journey takes after a stock-in the back end stored: the success dialog says so,
// and its Continue leaves the stock-in screen (the phone's supplier step and its table with it).
#pragma once

#include "app/custom_widgets/dialogs/dialog_parts.h"

#include <QtWidgets/QAbstractButton>

#include <gtest/gtest.h>

namespace journey {

template <class Base>
class StockInSavedSteps : public Base {
protected:
    using Base::Base;

    // `screen`: the route of the stock-in screen the dialog leaves.
    void continueAfterStockIn(const QString& screen)
    {
        QAbstractButton* proceed = nullptr;
        ASSERT_TRUE(this->settleUntil([&] {
            proceed = qobject_cast<QAbstractButton*>(Base::shownAnywhere(QStringLiteral("dialogPrimaryButton")));
            return proceed != nullptr;
        })) << this->toastText().toStdString();
        auto* message = dynamic_cast<dialog_parts::TextBlock*>(Base::shownAnywhere(QStringLiteral("dialogMessage")));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), QStringLiteral("Item has been added  successfully."));
        EXPECT_EQ(proceed->text(), QStringLiteral("Continue"));
        this->click(proceed);
        ASSERT_TRUE(this->settleUntil([&] {
            return Base::shownAnywhere(QStringLiteral("dialogPrimaryButton")) == nullptr && this->route() != screen;
        })) << this->route().toStdString();
    }
};

} // namespace journey
