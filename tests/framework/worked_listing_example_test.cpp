// The second worked example of src/framework/README.md: a listing page with a picker and a form
// sheet, compiled and run here so the example cannot drift from the framework and the kit.
//
// The screen lists a restaurant's suppliers a page at a time from the back end (search, pager),
// and adds one through a sheet holding a form whose category comes from a picker; a saved
// supplier reloads the list.
#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "e2e/kit_picker_clicks.h"
#include "framework/feedback.h"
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
    fw::Listing<Supplier> suppliers{this,
                                    [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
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

// ---- 2. The form: every input a FormField, the form a FormGroup, its save an outcome ----------

struct Category {
    QString id;
    QString name;
};

class SupplierFormController : public fw::Controller {
public:
    SupplierFormController()
    {
        // The kit's text fields give every required field the program's one "required" text.
        name.setRequired(true);
        phone.setRequired(true);
        phone.addFormatter(fw::formatters::digitsOnly());
        category.setRequired(true, QStringLiteral("Choose a category"));
        openingBalance.addValidator(fw::validators::money(QStringLiteral("Enter an amount like 1250.50")));
        form.add(name);
        form.add(phone);
        form.add(category);
        form.add(openingBalance);
        form.setOnSave([this] { return post(); });
    }
    fw::FormField name;
    fw::FormField phone;
    fw::FormField category; // the chosen category's id, from the picker
    fw::Rx<QString> categoryName;
    fw::FormField openingBalance; // typed as an amount, sent as integer minor units
    fw::FormGroup form;

    // The sheet's primary action: the saved supplier closes the sheet, anything else keeps it open.
    QCoro::Task<std::optional<Supplier>> submit()
    {
        auto saving = form.save();
        const fw::SaveResult result = co_await std::move(saving);
        if (!result.isSaved())
            co_return std::nullopt; // the refusal stands under its field, the failure in a toast
        Supplier saved = m_saved;   // a copy: co_return moves from what it names
        co_return saved;
    }

    // The category comes from the kit's picker over the back end's categories.
    QCoro::Task<> chooseCategory()
    {
        kit::Pick<Category> p;
        p.setup.title = QStringLiteral("Supplier category");
        p.setup.name = QStringLiteral("supplierCategoryPicker");
        p.setup.preselected = QStringList{category.text.value()};
        p.load = [](QString search, QString tab, QString* error) { return loadCategories(search, tab, error); };
        p.row = [](const Category& c) { return kit::ChoiceRow{.key = c.id, .title = c.name}; };
        auto picking = kit::pick<Category>(nullptr, std::move(p));
        const auto chosen = co_await fw::guarded(lifeToken(), std::move(picking));
        if (!chosen || chosen->empty())
            co_return;
        category.input(chosen->front().value.id);
        categoryName.set(chosen->front().value.name);
    }

private:
    static QCoro::Task<std::optional<std::vector<Category>>> loadCategories(QString, QString, QString* error)
    {
        auto request = V1ApiClient::get(QStringLiteral("supplier-categories"), boost::json::object{});
        V1ApiClient::Result reply = co_await std::move(request);
        if (reply.isFailure()) {
            *error = reply.error()->userMessage();
            co_return std::nullopt;
        }
        std::vector<Category> out;
        const jsonio::Value* data = reply.data() ? jsonio::find(*reply.data(), "data") : nullptr;
        if (data && data->is_array())
            for (const auto& row : data->as_array())
                if (row.is_object())
                    out.push_back({jsonio::readAnyAsText(jsonio::find(row.as_object(), "id")),
                                   jsonio::readAnyAsText(jsonio::find(row.as_object(), "name"))});
        co_return out;
    }

    // The save port: one POST. A name the back end already has is refused on the name field.
    QCoro::Task<fw::SaveResult> post()
    {
        boost::json::object body{{"name", name.text.value().trimmed().toStdString()},
                                 {"phone", phone.text.value().toStdString()},
                                 {"categoryId", category.text.value().toStdString()},
                                 {"openingBalance", fw::minorUnits(openingBalance.text.value()).value_or(0)}};
        auto request = V1ApiClient::post(QStringLiteral("suppliers"), std::move(body));
        V1ApiClient::Result reply = co_await fw::guarded(lifeToken(), std::move(request));
        if (reply.isFailure()) {
            const QString message = reply.error()->userMessage();
            if (reply.error()->statusCode() == 409)
                co_return fw::SaveResult::refused(message, &name);
            fw::toastError(message);
            co_return fw::SaveResult::failed(message);
        }
        m_saved = Supplier{QString(), name.text.value().trimmed(), phone.text.value()};
        co_return fw::SaveResult::saved();
    }

    Supplier m_saved;
};

// The sheet's body: one description of the form.
QWidget* supplierFormBody(std::shared_ptr<SupplierFormController> c, QWidget* parent)
{
    kit::FormSetup f;
    f.names = QStringLiteral("supplier");
    f.look = kit::FormLook::SheetBody;
    f.group = &c->form;
    kit::FormSection main;
    main.rows = {kit::textRow(c->name, QStringLiteral("supplierName"), QStringLiteral("Name")),
                 kit::phoneRow(c->phone, QStringLiteral("supplierPhone"), QStringLiteral("Phone")),
                 kit::customRow(QStringLiteral("supplierCategoryRow"),
                                [c](QWidget* holder) -> QWidget* {
                                    QPushButton* choose = kit::primaryButton(QStringLiteral("Choose category"),
                                                                             QStringLiteral("supplierCategory"), holder);
                                    QObject::connect(choose, &QPushButton::clicked, choose, [c] {
                                        fw::spawn(c->chooseCategory(), QStringLiteral("suppliers.category"));
                                    });
                                    QPointer<QPushButton> shown(choose);
                                    c->categoryName
                                        .subscribe([shown](const QString& n) {
                                            if (shown)
                                                shown->setText(n);
                                        })
                                        .release();
                                    return choose;
                                }),
                 kit::moneyRow(c->openingBalance, QStringLiteral("supplierBalance"), QStringLiteral("Opening balance"))};
    f.sections = {std::move(main)};
    return kit::form(std::move(f), parent);
}

QCoro::Task<> SuppliersController::addSupplier()
{
    auto form = std::make_shared<SupplierFormController>();
    kit::SheetSetup<Supplier> sheet;
    sheet.title = QStringLiteral("New supplier");
    sheet.names = QStringLiteral("supplierSheet");
    sheet.body = [form](const fw::RouteContext&, QWidget* parent) { return supplierFormBody(form, parent); };
    sheet.primary = [form] { return form->submit(); };
    sheet.secondaryText = QStringLiteral("Cancel");
    auto opened = kit::openSheet<Supplier>(std::move(sheet));
    fw::RouteOutcome<Supplier> outcome = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!outcome.hasValue())
        co_return; // dismissed: nothing was saved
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
            return kit::ListingPager{!l.loading.value() && !l.isEmpty() && l.error.value().isEmpty(), l.page.value(),
                                     std::max(l.pageCount(), 1), l.rangeText()};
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

TEST_F(WorkedListingExample, PagesSearchesAndAddsThroughAFormSheetWithAPicker)
{
    std::vector<std::string> names = {"Fresh Farms", "City Mills", "Green Valley", "Spice Route", "Dairy Best"};
    backend().onRequest("GET", "/api/v1/suppliers", [&](const testsupport::RecordedRequest& r) { return pageOf(r, names); });
    bool refuseName = false;
    backend().onRequest("POST", "/api/v1/suppliers", [&](const testsupport::RecordedRequest&) {
        if (refuseName)
            return testsupport::ScriptedReply::json(409, R"({"success":false,"message":"A supplier with this name exists"})");
        names.push_back("Olive Grove");
        return testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"s5"}})");
    });
    backend().on("GET", "/api/v1/supplier-categories",
                 testsupport::ScriptedReply::json(
                     200, R"({"success":true,"data":[{"id":"c1","name":"Produce"},{"id":"c2","name":"Dairy"}]})"));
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
            return find<QLabel>(QStringLiteral("suppliersPagerPages"))->text()
                == QStringLiteral("%1/3").arg(std::min(step + 2, 3));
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
    click(QStringLiteral("suppliersSearchClear"));

    // The sheet's form refuses an empty phone and category; a taken name is refused on the name
    // field; then it saves and the list loads again with six.
    click(QStringLiteral("addSupplier"));
    screenshot(QStringLiteral("worked_listing_sheet_open"));
    type(QStringLiteral("supplierNameInput"), QStringLiteral("Olive Grove"));
    click(QStringLiteral("supplierSheetPrimary"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* error = find<QLabel>(QStringLiteral("supplierPhoneError"));
        return error && error->text() == TranslationKeys::textErrorRequired(); // the kit's text fields say it one way
    }));
    EXPECT_TRUE(backend().requestsTo("POST", "/api/v1/suppliers").empty()) << "an invalid form sends nothing";
    screenshot(QStringLiteral("worked_listing_form_refused"));
    type(QStringLiteral("supplierPhoneInput"), QStringLiteral("0300-555"));
    type(QStringLiteral("supplierBalanceInput"), QStringLiteral("1,250.5"));
    click(QStringLiteral("supplierCategory"));
    ASSERT_TRUE(e2e::clickPickerRow(*this, QStringLiteral("supplierCategoryPicker"), QStringLiteral("c2")));
    ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("supplierCategoryPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* chosen = find<QPushButton>(QStringLiteral("supplierCategory"));
        return chosen && chosen->text() == QStringLiteral("Dairy");
    }));
    screenshot(QStringLiteral("worked_listing_form_sheet"));
    refuseName = true;
    click(QStringLiteral("supplierSheetPrimary"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* error = find<QLabel>(QStringLiteral("supplierNameError"));
        return error && error->text() == QStringLiteral("A supplier with this name exists");
    }));
    EXPECT_NE(find(QStringLiteral("supplierSheet")), nullptr) << "a refused save keeps the sheet open";
    refuseName = false;
    click(QStringLiteral("supplierSheetPrimary"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* range = find<QLabel>(QStringLiteral("suppliersPagerRange"));
        return range && range->text().endsWith(QStringLiteral("of 6"));
    }));
    const auto posted = backend().requestsTo("POST", "/api/v1/suppliers");
    ASSERT_EQ(posted.size(), 2u);
    const auto body = boost::json::parse(posted.back().body).as_object();
    EXPECT_EQ(body.at("name").as_string(), "Olive Grove");
    EXPECT_EQ(body.at("phone").as_string(), "0300555"); // the form kept digits only
    EXPECT_EQ(body.at("categoryId").as_string(), "c2");
    EXPECT_EQ(body.at("openingBalance").as_int64(), 125050); // minor units, never a double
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
