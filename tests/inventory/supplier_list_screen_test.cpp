// The supplier list as a person sees it, on the desktop beside its form and on the phone: the
// texts of its bar, search and empty state, the form's Clear in the panel's bar, a card's eye,
// bin and body, and the phone's rows that open a supplier's details.
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "app/modules/vendors/web/views/manage_vendors_web_view.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

struct NoDialogs : ControllerDialogs {
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

class SupplierListScreen : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    void serveSuppliers(const char* rows)
    {
        RemoteFixture::backend.on("GET", "/api/v1/vendors", ScriptedReply::json(200, invtest::envelope(rows)));
    }

    // The texts of the labels under `parent`, in no particular order.
    static QStringList labelsUnder(QWidget* parent)
    {
        QStringList out;
        for (const QLabel* l : parent->findChildren<QLabel*>())
            out << l->text();
        return out;
    }
};

constexpr const char* kTwoSuppliers = R"([{"id":"ven-1","name":"Fresh Farms","contactPersonName":"Imran","phoneNo":"0300-1234567"},
                                          {"id":"ven-2","name":"Dairy Co","contactPersonName":"","phoneNo":"0300-7654321"}])";

TEST_F(SupplierListScreen, BesideTheFormTheBarsSearchCardsAndEmptyStateReadAsGiven)
{
    serveSuppliers(kTwoSuppliers);
    auto desk = std::make_shared<ManageVendorsWebController>(std::make_shared<NoDialogs>(), VendorFormOpener{}, business,
                                                             [](VendorInfo) -> QCoro::Task<bool> { co_return false; });
    showPage([&] { return new ManageVendorsWebView(desk); });
    desk->clearVendorData(); // the ready step's empty form
    await(desk->vendors.reload());
    settle();

    auto* search = find<QLineEdit>(QStringLiteral("vendorsSearchField"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("vendorsSearch")))->hintText(), QStringLiteral("Search..."));

    // Clear belongs to the form panel's bar, beside its title; the footer keeps Save alone.
    auto* bar = find<QWidget>(QStringLiteral("vendorFormAppBar"));
    ASSERT_NE(bar, nullptr);
    auto* appBar = dynamic_cast<CustomAppBarCustom*>(bar);
    ASSERT_NE(appBar, nullptr);
    ASSERT_NE(appBar->titleText(), nullptr);
    EXPECT_EQ(appBar->titleText()->shownText(), QStringLiteral("Add/Update Supplier"));
    auto* clear = find<QWidget>(QStringLiteral("vendorClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(bar->isAncestorOf(clear));
    QWidget* footer = find<QWidget>(QStringLiteral("vendorFormFooter"));
    ASSERT_NE(footer, nullptr);
    EXPECT_FALSE(footer->isAncestorOf(clear));
    EXPECT_TRUE(footer->isAncestorOf(find<QWidget>(QStringLiteral("vendorSave"))));

    // Clear empties a supplier opened in the form.
    await(desk->editVendor(desk->vendors.rows.value()[0]));
    settle();
    ASSERT_FALSE(desk->sideForm.value()->isCreate);
    click(QStringLiteral("vendorClear"));
    settle();
    EXPECT_TRUE(desk->sideForm.value()->isCreate);

    // As cards: the eye at the top left, the bin at the top right, the name, the contact person
    // only when there is one, and the phone; a tap on the card opens it in the form.
    click(QStringLiteral("vendorsDisplayMode"));
    settle();
    const struct {
        const char* id;
        QStringList lines;
        bool contactShown;
    } cards[] = {
        {"ven-1", {QStringLiteral("Fresh Farms"), QStringLiteral("Imran"), QStringLiteral("0300-1234567")}, true},
        {"ven-2", {QStringLiteral("Dairy Co"), QStringLiteral("0300-7654321")}, false},
    };
    for (const auto& row : cards) {
        SCOPED_TRACE(row.id);
        const QString key = QString::fromLatin1(row.id);
        auto* card = find<QAbstractButton>(QStringLiteral("vendorCard_") + key);
        ASSERT_NE(card, nullptr);
        QStringList shown = labelsUnder(card);
        shown.removeAll(QString());
        EXPECT_EQ(shown, row.lines);
        auto* eye = find<QToolButton>(QStringLiteral("vendorCardView_") + key);
        auto* bin = find<QToolButton>(QStringLiteral("vendorCardDelete_") + key);
        ASSERT_NE(eye, nullptr);
        ASSERT_NE(bin, nullptr);
        EXPECT_EQ(eye->accessibleName(), QStringLiteral("View Details"));
        EXPECT_EQ(bin->accessibleName(), QStringLiteral("Delete"));
        const QPoint eyeAt = eye->mapTo(card, QPoint(0, 0));
        const QPoint binAt = bin->mapTo(card, QPoint(0, 0));
        EXPECT_LT(eyeAt.x(), card->width() / 2);
        EXPECT_GT(binAt.x(), card->width() / 2);
        EXPECT_LT(eyeAt.y(), card->height() / 3);
        EXPECT_LT(binAt.y(), card->height() / 3);
    }
    // While the cards load again their place holds fifteen shimmering cards, with no words.
    desk->vendors.loading.set(true);
    settle();
    auto* skeleton = find<QWidget>(QStringLiteral("vendorsGridSkeleton"));
    ASSERT_NE(skeleton, nullptr) << "the cards' own placeholder";
    EXPECT_TRUE(skeleton->isVisible());
    EXPECT_EQ(skeleton->findChildren<ShimmerBox*>().size(), 15u);
    for (const QLabel* l : window()->findChildren<QLabel*>()) {
        if (l->isVisible()) {
            EXPECT_FALSE(l->text().startsWith(QStringLiteral("Loading"))) << l->text().toStdString();
        }
    }
    desk->vendors.loading.set(false);
    settle();
    ASSERT_NE(find<QAbstractButton>(QStringLiteral("vendorCard_ven-2")), nullptr);
    RemoteFixture::backend.on("GET", "/api/v1/vendors/ven-2",
                              ScriptedReply::json(200, invtest::envelope(R"({"id":"ven-2","name":"Dairy Co","phoneNo":"0300-7654321"})")));
    click(QStringLiteral("vendorCard_ven-2"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return desk->sideForm.value()->recordId() == QStringLiteral("ven-2"); }))
        << "the card opens its supplier in the form";

    // Nothing listed: the kit's empty view.
    serveSuppliers("[]");
    click(QStringLiteral("vendorsDisplayMode"));
    await(desk->vendors.reload());
    settle();
    QStringList page = labelsUnder(window());
    EXPECT_TRUE(page.join(QLatin1Char('|')).contains(QStringLiteral("No Record Found"))) << page.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(page.join(QLatin1Char('|')).contains(QStringLiteral("We couldn't find any activity at this moment")));
    EXPECT_FALSE(page.join(QLatin1Char('|')).contains(QStringLiteral("No suppliers yet")));
}

// On the phone the bar has one action, "+ Add New Supplier", and a row is the person icon, the
// name, the contact person when there is one, the phone and a chevron: a tap opens that
// supplier's details, and a supplier changed there reloads the list.
TEST_F(SupplierListScreen, OnThePhoneARowOpensTheSuppliersDetails)
{
    serveSuppliers(kTwoSuppliers);
    std::vector<QString> opened;
    VendorFormOpener form = [](std::shared_ptr<VendorFormController>) -> QCoro::Task<std::optional<VendorInfo>> {
        co_return std::nullopt;
    };
    auto list = std::make_shared<ManageVendorsWebController>(std::make_shared<NoDialogs>(), form, business,
                                                             [&opened](VendorInfo v) -> QCoro::Task<bool> {
                                                                 opened.push_back(v.id);
                                                                 co_return true;
                                                             });
    ASSERT_FALSE(list->formBeside());
    showPage([&] { return new ManageVendorsWebView(list, [] {}); });
    await(list->vendors.reload());
    settle();

    QStringList page = labelsUnder(window());
    EXPECT_TRUE(page.contains(QStringLiteral("Manage Suppliers"))) << page.join(QLatin1Char('|')).toStdString();
    auto* add = find<QAbstractButton>(QStringLiteral("vendorsAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("+ Add New Supplier"));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("vendorsRefresh")), nullptr) << "the phone's bar has one action";
    EXPECT_EQ(dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("vendorsSearch")))->hintText(), QStringLiteral("Search..."));
    for (const char* gone : {"vendorView_ven-1", "vendorEdit_ven-1", "vendorDelete_ven-1"})
        EXPECT_EQ(window()->findChild<QWidget*>(QString::fromLatin1(gone)), nullptr) << gone;
    // Under the rows the pager with rows per page and "Previous" and "Next" in words.
    QWidget* pages = find<QWidget>(QStringLiteral("vendorsPages"));
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isVisible());
    for (const auto& [part, words] : {std::pair{"paginationPrevious", "Previous"}, std::pair{"paginationNext", "Next"}}) {
        auto* button = pages->findChild<QAbstractButton*>(QString::fromLatin1(part));
        ASSERT_TRUE(button && button->isVisible()) << part;
        EXPECT_EQ(button->text(), QString::fromLatin1(words));
    }
    EXPECT_NE(pages->findChild<QAbstractButton*>(QStringLiteral("paginationRowsPerPage")), nullptr);

    const struct {
        const char* id;
        QStringList lines;
    } rows[] = {
        {"ven-1", {QStringLiteral("Fresh Farms"), QStringLiteral("Imran"), QStringLiteral("0300-1234567")}},
        {"ven-2", {QStringLiteral("Dairy Co"), QStringLiteral("0300-7654321")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        auto* card = find<QAbstractButton>(QStringLiteral("vendor_") + QString::fromLatin1(row.id));
        ASSERT_NE(card, nullptr);
        QStringList shown = labelsUnder(card);
        shown.removeAll(QString());
        EXPECT_EQ(shown, row.lines);
    }
    RemoteFixture::backend.clearRequests();
    click(QStringLiteral("vendor_ven-2"));
    settle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QStringLiteral("ven-2"));
    // The reload reaches the back end over its socket: wait for it, then make sure it was one.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !RemoteFixture::backend.requestsTo("GET", "/api/v1/vendors").empty(); }))
        << "changed there: the list loads again";
    settle();
    EXPECT_EQ(RemoteFixture::backend.requestsTo("GET", "/api/v1/vendors").size(), 1u);
}

} // namespace
