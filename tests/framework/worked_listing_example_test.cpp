// The second worked example of src/framework/README.md: a listing page with a form, compiled and
// run here so the example cannot drift from the framework and the kit.
//
// The screen lists a restaurant's suppliers a page at a time from the back end (search, pager),
// and adds one through a dialog holding a form; a saved supplier reloads the list.
#include "app/base/json/json_read.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/v1_api_client.h"
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/form_bindings.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"
#include "framework/navigator.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace listing_example {

struct Supplier {
    QString id;
    QString name;
    QString phone;
    bool operator==(const Supplier&) const = default;
};

// ---- 1. The controller holds the listing; its load port is one REST call ------------------------

class SuppliersController : public fw::Controller {
public:
    explicit SuppliersController(fw::Navigator* navigator) : m_navigator(navigator) {}

    // Rows, loading, error, search, page, total: the view draws them with kit::listingPage.
    fw::Listing<Supplier> suppliers{
        this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
        {.pageSize = 2, .tag = QStringLiteral("suppliers.load")}};

    // Asks for a new supplier through the form dialog, saves it, and loads the list again.
    QCoro::Task<> addSupplier();

protected:
    void onReady() override { fw::spawn(suppliers.reload(), QStringLiteral("suppliers.load")); }

private:
    // The load port: a member coroutine (never a coroutine lambda), its request named before the
    // co_await. The listing drops a reply its own guard says is no longer current.
    QCoro::Task<fw::ListingPage<Supplier>> fetch(fw::ListingQuery query, fw::CancelToken token)
    {
        boost::json::object params{{"page", query.page + 1}, {"limit", query.pageSize}};
        if (!query.search.isEmpty())
            params["search"] = query.search.toStdString();
        auto request = V1ApiClient::get(QStringLiteral("suppliers"), std::move(params));
        V1ApiClient::Result reply = co_await std::move(request);
        fw::ListingPage<Supplier> page;
        if (token.isCancelled())
            co_return page;
        if (reply.isFailure()) {
            page.error = reply.error()->userMessage();
            co_return page;
        }
        const jsonio::Value* data = reply.data() ? jsonio::find(*reply.data(), "data") : nullptr;
        const jsonio::Value* rows = data && data->is_object() ? jsonio::find(data->as_object(), "suppliers") : nullptr;
        if (rows && rows->is_array())
            for (const auto& row : rows->as_array())
                if (row.is_object())
                    page.rows.push_back({jsonio::readAnyAsText(jsonio::find(row.as_object(), "id")),
                                         jsonio::readAnyAsText(jsonio::find(row.as_object(), "name")),
                                         jsonio::readAnyAsText(jsonio::find(row.as_object(), "phone"))});
        if (data && data->is_object())
            page.total = int(jsonio::coerceToInt(jsonio::find(data->as_object(), "total"), -1));
        co_return page;
    }

    fw::Navigator* m_navigator;
};

// ---- 2. The form: every input a FormField, the form a FormGroup ---------------------------------

class SupplierFormController : public fw::Controller {
public:
    SupplierFormController()
    {
        name.setRequired(true, QStringLiteral("Enter the supplier's name"));
        phone.setRequired(true, QStringLiteral("Enter a phone number"));
        phone.addFormatter(fw::formatters::digitsOnly());
        form.add(name);
        form.add(phone);
    }
    fw::FormField name;
    fw::FormField phone;
    fw::FormGroup form;
};

class SupplierFormDialog : public QWidget {
public:
    SupplierFormDialog(const fw::RouteContext& ctx, std::shared_ptr<SupplierFormController> controller)
        : m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("supplierForm"));
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(kit::listing_card::text(QStringLiteral("New supplier"), theme::TextRole::SheetTitle, this));
        for (auto [field, name, hint] : {std::tuple{&m_controller->name, "supplierName", "Name"},
                                         std::tuple{&m_controller->phone, "supplierPhone", "Phone"}}) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QString::fromLatin1(name));
            edit->setPlaceholderText(QString::fromLatin1(hint));
            auto* error = new QLabel(this);
            error->setObjectName(QString::fromLatin1(name) + QStringLiteral("Error"));
            layout->addWidget(edit);
            layout->addWidget(error);
            m_bindings += fw::bindText(*field, edit, error);
        }
        QPushButton* save = kit::primaryButton(QStringLiteral("Save"), QStringLiteral("saveSupplier"), this);
        save->setDefault(true);
        layout->addWidget(save);
        SupplierFormController* c = m_controller.get();
        c->form.setOnSubmit([handle = ctx.dialog(), c] {
            handle.close(Supplier{QString(), c->name.text.value().trimmed(), c->phone.text.value()});
        });
        connect(save, &QPushButton::clicked, this, [c] { c->form.submit(); });
        setMinimumWidth(320);
    }

private:
    std::shared_ptr<SupplierFormController> m_controller;
    fw::SubscriptionBag m_bindings;
};

QCoro::Task<> SuppliersController::addSupplier()
{
    fw::PopupOptions options;
    options.name = QStringLiteral("/suppliers/new");
    options.bindings.push_back(
        [](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<SupplierFormController>()); });
    auto opened = m_navigator->openDialog<Supplier>(
        [](const fw::RouteContext& ctx) -> QWidget* { return new SupplierFormDialog(ctx, ctx.find<SupplierFormController>()); },
        std::move(options));
    fw::RouteOutcome<Supplier> outcome = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!outcome.hasValue())
        co_return; // dismissed
    auto request = V1ApiClient::post(QStringLiteral("suppliers"), boost::json::object{{"name", outcome.value->name.toStdString()},
                                                                                      {"phone", outcome.value->phone.toStdString()}});
    V1ApiClient::Result saved = co_await fw::guarded(lifeToken(), std::move(request));
    if (saved.isFailure())
        co_return;
    auto reload = suppliers.reload();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

// ---- 3. The view: one description of the page ---------------------------------------------------

class SuppliersPage : public QWidget {
public:
    explicit SuppliersPage(std::shared_ptr<SuppliersController> controller) : m_controller(std::move(controller))
    {
        SuppliersController* c = m_controller.get();
        kit::ListingPageOptions o;
        o.objectName = QStringLiteral("suppliersPage");
        o.names = QStringLiteral("suppliers"); // suppliersSearchField, suppliersPager, suppliersNextPage …
        o.title = QStringLiteral("Suppliers");
        o.actions = {{QStringLiteral("+ Add"), QStringLiteral("addSupplier"),
                      [c] { fw::spawn(c->addSupplier(), QStringLiteral("suppliers.add")); }}};
        o.loadingText = QStringLiteral("Loading suppliers…");
        o.emptyText = QStringLiteral("No suppliers yet");
        o.cards = [c](QVBoxLayout* into, QWidget* holder) {
            for (const Supplier& s : c->suppliers.rows.value()) {
                QFrame* card = kit::listing_card::plain(holder);
                card->setObjectName(QStringLiteral("supplier_") + s.id);
                auto* v = new QVBoxLayout(card);
                v->addWidget(kit::listing_card::text(s.name, theme::TextRole::BodyStrong, card));
                v->addWidget(kit::listing_card::muted(s.phone, theme::TextRole::Label, card));
                into->addWidget(card);
            }
        };
        kit::followListing(o, c->suppliers); // states, search, pager from the listing
        // The pager's range at the left, as a listing with a known total shows it.
        o.pager = [c] {
            const auto& l = c->suppliers;
            return kit::ListingPager{!l.loading.value() && !l.isEmpty() && l.error.value().isEmpty(), l.page.value(), std::max(l.pageCount(), 1), l.rangeText()};
        };
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(kit::listingPage(std::move(o), this));
    }

private:
    std::shared_ptr<SuppliersController> m_controller;
};

fw::RouteEntry suppliersRoute()
{
    return {QStringLiteral("/suppliers"),
            QStringLiteral("Suppliers"),
            [](const fw::RouteContext& ctx) -> QWidget* { return new SuppliersPage(ctx.find<SuppliersController>()); },
            {[](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<SuppliersController>(ctx.navigator())); }},
            {}};
}

// The picker (kit::pick) joins this example when it is in the tree: a supplier's category
// chosen from a list in the form above.

} // namespace listing_example

// ---- 4. Running it ------------------------------------------------------------------------------

class WorkedListingExample : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_rootBefore = UrlContants::V1_BASE();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        navigator().routes().add(listing_example::suppliersRoute());
    }
    void TearDown() override
    {
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
    }
    // Replies with page `page` (from 1) of the five suppliers, two a page, filtered by `search`.
    static testsupport::ScriptedReply pageOf(const testsupport::RecordedRequest& r, std::vector<std::string> names)
    {
        const auto at = r.target.find("page=");
        const int page = at == std::string::npos ? 1 : std::atoi(r.target.c_str() + at + 5);
        if (r.target.find("search=Mill") != std::string::npos)
            names = {"City Mills"};
        std::string rows;
        for (int i = (page - 1) * 2; i < std::min<int>(int(names.size()), page * 2); ++i)
            rows += (rows.empty() ? "" : ",") + std::string(R"({"id":"s)") + std::to_string(i) + R"(","name":")" + names[i]
                + R"(","phone":"0300123456)" + std::to_string(i) + R"("})";
        return testsupport::ScriptedReply::json(
            200, R"({"success":true,"data":{"suppliers":[)" + rows + R"(],"total":)" + std::to_string(names.size()) + "}}");
    }
    QString m_rootBefore;
};

TEST_F(WorkedListingExample, PagesSearchesAndAddsThroughAForm)
{
    std::vector<std::string> names = {"Fresh Farms", "City Mills", "Green Valley", "Spice Route", "Dairy Best"};
    backend().onRequest("GET", "/api/v1/suppliers", [&](const testsupport::RecordedRequest& r) { return pageOf(r, names); });
    backend().onRequest("POST", "/api/v1/suppliers", [&](const testsupport::RecordedRequest&) {
        names.push_back("Olive Grove");
        return testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"s5"}})");
    });
    navigator().toNamed(QStringLiteral("/suppliers"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* range = find<QLabel>(QStringLiteral("suppliersPagerRange"));
        return range && range->isVisible() && range->text() == QStringLiteral("1\u20132 of 5");
    }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("suppliersPagerPages"))->text(), QStringLiteral("1/3"));
    screenshot(QStringLiteral("worked_listing_first_page"));

    // The pager asks for the next page; the last page's "next" does nothing.
    for (int step = 0; step < 3; ++step) {
        click(QStringLiteral("suppliersNextPage"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return find<QLabel>(QStringLiteral("suppliersPagerPages"))->text() == QStringLiteral("%1/3").arg(std::min(step + 2, 3));
        }));
    }
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("suppliersPagerRange"))->text(), QStringLiteral("5\u20135 of 5"));
    EXPECT_EQ(backend().requestsTo("GET", "/api/v1/suppliers").size(), 3u);

    // A search starts again from the first page and sends the text.
    type(QStringLiteral("suppliersSearchField"), QStringLiteral("Mill"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return find<QLabel>(QStringLiteral("suppliersPagerRange"))->text() == QStringLiteral("1\u20131 of 1");
    }));
    EXPECT_NE(find(QStringLiteral("supplier_s0")), nullptr);
    find<QLineEdit>(QStringLiteral("suppliersSearchField"))->clear();

    // The form refuses an empty phone, then saves and the list loads again with six.
    click(QStringLiteral("addSupplier"));
    type(QStringLiteral("supplierName"), QStringLiteral("Olive Grove"));
    click(QStringLiteral("saveSupplier"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("supplierPhoneError"))->text(), QStringLiteral("Enter a phone number"));
    screenshot(QStringLiteral("worked_listing_form_refused"));
    type(QStringLiteral("supplierPhone"), QStringLiteral("0300-555"));
    press(Qt::Key_Return, QStringLiteral("supplierPhone"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* range = find<QLabel>(QStringLiteral("suppliersPagerRange"));
        return range && range->text().endsWith(QStringLiteral("of 6"));
    }));
    const auto posted = backend().requestsTo("POST", "/api/v1/suppliers");
    ASSERT_EQ(posted.size(), 1u);
    const auto body = boost::json::parse(posted.front().body).as_object();
    EXPECT_EQ(body.at("name").as_string(), "Olive Grove");
    EXPECT_EQ(body.at("phone").as_string(), "0300555"); // the form kept digits only
    screenshot(QStringLiteral("worked_listing_after_add"));
}

// A slow reply for an older query never replaces the newer one, and a failed load is shown as
// the failure, not as "no suppliers".
TEST_F(WorkedListingExample, ANewerQuerySupersedesAnOlderOneAndAFailureIsShown)
{
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(
        200, R"({"success":true,"data":{"suppliers":[{"id":"old","name":"Old reply","phone":"1"}],"total":1}})");
    slow.delay = std::chrono::milliseconds(400);
    backend().on("GET", "/api/v1/suppliers", slow);
    navigator().toNamed(QStringLiteral("/suppliers"));
    auto controller = registry().find<listing_example::SuppliersController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend().requests().size() >= 1; }));
    backend().on("GET", "/api/v1/suppliers",
                 testsupport::ScriptedReply::json(503, R"({"success":false,"message":"Supplier service is down"})"));
    controller->suppliers.setSearch(QStringLiteral("new"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !controller->suppliers.loading.value() && backend().requests().size() >= 2;
    }));
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(600)); // the slow reply arrives
    settle();
    EXPECT_TRUE(controller->suppliers.rows.value().empty()) << "the superseded reply was shown";
    EXPECT_FALSE(controller->suppliers.error.value().isEmpty());
    auto* message = find<QLabel>(QStringLiteral("suppliersMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), controller->suppliers.error.value());
    EXPECT_NE(message->text(), QStringLiteral("No suppliers yet"));
    EXPECT_FALSE(find(QStringLiteral("suppliersPager"))->isVisible());
}
