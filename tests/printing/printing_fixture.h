// What the printing tests share: the program's box in a private folder, a signed-in user and a
// default business whose access map names who may print receipts, and a feedback sink that
// records toasts and the loader.
#pragma once

#include "app/core/secure/secure_store.h"
#include "framework/feedback.h"

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace printingtest {

struct ShownToast {
    fw::ToastKind kind;
    QString title;
    QString message;
};

class PrintingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs in a user of `role` in a default business whose "ORDERS_PRINT_RECEIPT" task admits
    // CASHIER only.
    void signInAs(const QString& role);

    QTemporaryDir dir;
    InMemorySecureStore secure;
    std::vector<ShownToast> toasts;
    int loaderShown = 0;
    int loaderHidden = 0;

private:
    fw::FeedbackSink m_previousSink;
};

} // namespace printingtest
