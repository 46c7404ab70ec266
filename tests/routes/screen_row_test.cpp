// A route row made from its screen's types: the screen name each kind of view type gives (a plain
// class, one inside namespaces, a template, a screen over a controller with and without its tag),
// the name a row keeps when the screen is known by another, and the rest of the row as given.
#include "app/modules/customer_account/controllers/customer_settings_mob_controller.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "app/modules/customers/web/views/manage_customers_web_view.h"
#include "app/modules/signup/mobile/bindings/signup_mob_bindings.h"
#include "app/modules/signup/mobile/views/signup_options_mob_view.h"
#include "app/modules/support/faqs/faqs_controller.h"
#include "app/modules/support/faqs/faqs_view.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "app/modules/waste/web/views/manage_waste_web_view.h"
#include "app/shell/screen_row.h"
#include "framework/navigator.h"
#include "framework/route_bindings.h"

#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screen_row_sample::inner {

struct NamespacedView {
    static QWidget* page(const fw::RouteContext&) { return nullptr; }
};

template <typename Item, int size>
struct ListOfView {
    static QWidget* page(const fw::RouteContext&) { return nullptr; }
};

struct FirstBinding {
    static void dependencies(const fw::RouteContext&) {}
};
struct SecondBinding {
    static void dependencies(const fw::RouteContext&) {}
};

// A view without a page of its own: its row is given one.
struct PagelessView {};

QWidget* givenPage(const fw::RouteContext&)
{
    return nullptr;
}
void givenBinding(const fw::RouteContext&) {}

// Views made with the route's controller alone: a screen over a controller, built by a function
// that takes the view only, and a view class with a constructor that takes the controller.
struct SampleController {
    QString name = QStringLiteral("from the route");
};
using SampleScreenView = fw::ScreenView<SampleController>;
void buildScreen(SampleScreenView& view)
{
    view.setProperty("controllerName", view.controller()->name);
}

class SampleClassView final : public fw::ControllerView<SampleController> {
public:
    explicit SampleClassView(std::shared_ptr<SampleController> controller, QWidget* parent = nullptr)
        : fw::ControllerView<SampleController>(std::move(controller), QStringLiteral("SampleClassView"), parent)
    {
        setProperty("controllerName", m_controller->name);
    }
};

// A view that needs nothing to be made.
class SampleStandaloneView final : public QWidget {
public:
    SampleStandaloneView() { setProperty("controllerName", QStringLiteral("none needed")); }
};

// One that needs a Back action besides: its row gives the page.
struct SampleBackController {};
using SampleBackView = fw::ScreenView<SampleBackController>;
void buildScreen(SampleBackView&, std::function<void()>) {}

// A controller that counts how often it is made and keeps what it was made with, for rows made
// from their controller's type.
struct CountedController {
    static inline int made = 0;
    explicit CountedController(QString given = QStringLiteral("nothing given"))
        : given(std::move(given))
    {
        ++made;
    }
    QString given;
};

// The page of a counted controller's row: how many were made before the page asked for its
// controller, and what the one it found was made with.
QWidget* countedPage(const fw::RouteContext& ctx)
{
    auto* page = new QWidget;
    page->setProperty("madeBeforePage", CountedController::made);
    page->setProperty("given", ctx.find<CountedController>()->given);
    return page;
}

} // namespace screen_row_sample::inner

namespace {

using PageFunction = QWidget* (*)(const fw::RouteContext&);
using BindingFunction = void (*)(const fw::RouteContext&);
namespace sample = screen_row_sample::inner;

TEST(ScreenRow, EachKindOfViewTypeGivesItsScreenName)
{
    struct Case {
        QString derived;
        const char* expected;
    };
    for (const Case& c : {
             Case{AppPages::screenNameOf<SignupOptionsMobView>(), "SignupOptionsMobView"},
             Case{AppPages::screenNameOf<sample::NamespacedView>(), "NamespacedView"},
             Case{AppPages::screenNameOf<sample::ListOfView<std::vector<int>, 3>>(), "ListOfView"},
             // Screens over a controller: named by the controller, or by the tag that tells two apart.
             Case{AppPages::screenNameOf<FaqsView>(), "FaqsView"},
             Case{AppPages::screenNameOf<ManageCustomersWebView>(), "ManageCustomersWebView"},
             // The controller's name is not the screen's: its rows name the screen themselves.
             Case{AppPages::screenNameOf<ManageWasteWebView>(), "WasteRecordingView"},
         }) {
        EXPECT_EQ(c.derived, QString::fromLatin1(c.expected));
    }
}

// The texts the compilers write for a type and for a function's signature.
TEST(ScreenRow, TypeNamesAreReadFromEachCompilersText)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : {
             Case{"SignupOptionsMobView", "SignupOptionsMobView"},
             Case{"class SignupOptionsMobView", "SignupOptionsMobView"},
             Case{"struct one::two::Sample", "Sample"},
             Case{"one::ListOfView<std::vector<int, std::allocator<int> >, 3>", "ListOfView"},
         }) {
        EXPECT_EQ(AppPages::screenNameOfType(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
    }
    for (const Case& c : {
             Case{"QString AppPages::writtenTypeName() [with T = ManageCustomersWebScreen]", "ManageCustomersWebScreen"},
             Case{"QString AppPages::writtenTypeName() [with T = one::Tag; QString = QString]", "one::Tag"},
             Case{"QString AppPages::writtenTypeName() [T = ManageCustomersWebScreen]", "ManageCustomersWebScreen"},
             Case{"class QString __cdecl AppPages::writtenTypeName<struct ManageCustomersWebScreen>(void)",
                  "struct ManageCustomersWebScreen"},
         }) {
        EXPECT_EQ(AppPages::typeNameInSignature(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
    }
    for (const Case& c : {
             Case{"FaqsController", "FaqsView"},
             Case{"CreateWasteMobScreen", "CreateWasteMobView"},
         }) {
        EXPECT_EQ(AppPages::screenNameOfParts(QString::fromLatin1(c.text), {}), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(AppPages::screenNameOfParts(QStringLiteral("WasteRecordingController"), QStringLiteral("CreateWasteMobScreen")),
              QStringLiteral("CreateWasteMobView"));
}

// A row's parts besides its path, title, page and bindings, as one line.
std::string partsOf(const AppPages::PageRow& row)
{
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    return row.screenName.toStdString() + " | access=" + std::to_string(int(row.access)) + " | wrap="
           + std::to_string(int(row.wrap)) + " | shell=" + std::to_string(int(row.shell)) + " | day=" + flag(row.dayBound)
           + " | address=" + flag(row.shippingAddressFirst) + " | unguarded=" + flag(row.unguarded);
}

// The functions a row's page and bindings call (null for one that is not a plain function).
struct Calls {
    PageFunction page = nullptr;
    std::vector<BindingFunction> bindings;
};
Calls callsOf(const AppPages::PageRow& row)
{
    Calls calls;
    if (const PageFunction* page = row.page.target<PageFunction>())
        calls.page = *page;
    for (const fw::Binding& binding : row.bindings) {
        const BindingFunction* function = binding.target<BindingFunction>();
        calls.bindings.push_back(function ? *function : nullptr);
    }
    return calls;
}

TEST(ScreenRow, ARowOfDefaultsTakesTheViewsPageAndEachBindingsDependencies)
{
    const AppPages::PageRow row = AppPages::screenRow<sample::NamespacedView, sample::FirstBinding, sample::SecondBinding>(
        QStringLiteral("/sample"), QStringLiteral("Sample"));
    EXPECT_EQ(row.path, QStringLiteral("/sample"));
    EXPECT_EQ(row.title, QStringLiteral("Sample"));
    // A row's defaults: for a business, in the responsive wrap, in no shell, with no flag set.
    EXPECT_EQ(partsOf(row), "NamespacedView | access=0 | wrap=0 | shell=0 | day=0 | address=0 | unguarded=0");
    const Calls calls = callsOf(row);
    EXPECT_EQ(calls.page, &sample::NamespacedView::page);
    EXPECT_EQ(calls.bindings, (std::vector<BindingFunction>{&sample::FirstBinding::dependencies,
                                                            &sample::SecondBinding::dependencies}));
}

TEST(ScreenRow, WhatARowGivesReplacesTheDefaults)
{
    const AppPages::PageRow row = AppPages::screenRow<sample::PagelessView, sample::FirstBinding>(
        QStringLiteral("/sample/other"), QStringLiteral("Other"),
        {.screenName = QStringLiteral("KnownByAnotherName"),
         .access = AppPages::Access::open,
         .wrap = AppPages::Wrap::bare,
         .shell = WebShellKind::business,
         .page = &sample::givenPage,
         .bindings = {&sample::givenBinding},
         .dayBound = true,
         .shippingAddressFirst = true,
         .unguarded = true});
    EXPECT_EQ(partsOf(row), "KnownByAnotherName | access=2 | wrap=1 | shell=1 | day=1 | address=1 | unguarded=1");
    const Calls calls = callsOf(row);
    EXPECT_EQ(calls.page, &sample::givenPage);
    // The given bindings first, then the Binding types'.
    EXPECT_EQ(calls.bindings, (std::vector<BindingFunction>{&sample::givenBinding, &sample::FirstBinding::dependencies}));

    // A view with a page of its own keeps the page the row gives.
    const AppPages::PageRow given =
        AppPages::screenRow<sample::NamespacedView>(QStringLiteral("/s"), QStringLiteral("S"), {.page = &sample::givenPage});
    EXPECT_EQ(callsOf(given).page, &sample::givenPage);
    EXPECT_TRUE(given.bindings.empty());
}

// A view without a page() of its own opens with the controller its route's binding puts, or with
// nothing when it needs none.
TEST(ScreenRow, AViewWithoutAPageIsMadeWithTheRoutesControllerOrWithNothing)
{
    static_assert(AppPages::MadeWithItsControllerAlone<sample::SampleScreenView>);
    static_assert(AppPages::MadeWithItsControllerAlone<sample::SampleClassView>);
    static_assert(!AppPages::MadeWithItsControllerAlone<sample::SampleBackView>);
    static_assert(std::is_same_v<AppPages::ViewController<sample::SampleClassView>, sample::SampleController>);
    const auto putController = [](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<sample::SampleController>()); };
    const std::vector<AppPages::PageRow> rows{
        AppPages::screenRow<sample::SampleScreenView>(QStringLiteral("/sample/screen"), QStringLiteral("Screen"),
                                                      {.bindings = {putController}}),
        AppPages::screenRow<sample::SampleClassView>(QStringLiteral("/sample/class"), QStringLiteral("Class"),
                                                     {.bindings = {putController}}),
        AppPages::screenRow<sample::SampleStandaloneView>(QStringLiteral("/sample/standalone"), QStringLiteral("Standalone")),
    };
    EXPECT_EQ(rows[0].screenName, QStringLiteral("SampleView"));
    EXPECT_EQ(rows[1].screenName, QStringLiteral("SampleClassView"));
    const AppPages::PageRow backRow =
        AppPages::screenRow<sample::SampleBackView>(QStringLiteral("/sample/back"), QStringLiteral("Back"));
    EXPECT_FALSE(bool(backRow.page));

    fw::Navigator navigator;
    for (const AppPages::PageRow& row : rows) {
        ASSERT_TRUE(bool(row.page)) << row.path.toStdString();
        navigator.routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    }
    for (const AppPages::PageRow& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        navigator.toNamed(row.path);
        ASSERT_TRUE(navigator.top().has_value());
        EXPECT_EQ(navigator.top()->pattern, row.path);
        QWidget* page = navigator.widget(navigator.top()->id);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->property("controllerName").toString(),
                  row.bindings.empty() ? QStringLiteral("none needed") : QStringLiteral("from the route"));
    }
}

// A row made from its controller's type: named by the controller unless it says otherwise, with
// its page, and a binding that makes the controller of the given parts, at its first find or as
// the route opens.
TEST(ScreenRow, ARowMadeFromItsControllerNamesItAndPutsTheController)
{
    struct Case {
        AppPages::PageRow row;
        const char* screenName;
        int madeBeforePage;
        const char* given;
    };
    const auto given = [](const fw::RouteContext&) {};
    const std::vector<Case> cases{
        {AppPages::controllerRow<sample::CountedController>(QStringLiteral("/counted/lazy"), QStringLiteral("Lazy"),
                                                            &sample::countedPage),
         "CountedView", 0, "nothing given"},
        {AppPages::controllerRow<sample::CountedController, AppPages::Made::atOpen>(
             QStringLiteral("/counted/open"), QStringLiteral("At open"), &sample::countedPage, {.access = AppPages::Access::open},
             fw::argument<QString>(QStringLiteral("name"), QStringLiteral("no name"))),
         "CountedView", 1, "from the arguments"},
        {AppPages::controllerRow<sample::CountedController>(QStringLiteral("/counted/named"), QStringLiteral("Named"),
                                                            &sample::countedPage,
                                                            {.screenName = QStringLiteral("KnownByAnotherName"),
                                                             .shell = WebShellKind::business,
                                                             .bindings = {given}},
                                                            QStringLiteral("a plain value")),
         "KnownByAnotherName", 0, "a plain value"},
    };
    EXPECT_EQ(partsOf(cases[1].row), "CountedView | access=2 | wrap=0 | shell=0 | day=0 | address=0 | unguarded=0");
    EXPECT_EQ(partsOf(cases[2].row), "KnownByAnotherName | access=0 | wrap=0 | shell=1 | day=0 | address=0 | unguarded=0");
    // The bindings the row gives come first, the controller's last.
    EXPECT_EQ(cases[2].row.bindings.size(), 2u);
    EXPECT_NE(cases[2].row.bindings.front().target<decltype(given)>(), nullptr);
    // A real controller's name, as the compiler writes it.
    EXPECT_EQ(AppPages::controllerRow<CustomerSettingsMobController>(QStringLiteral("/s"), QStringLiteral("S"), &sample::countedPage)
                  .screenName,
              QStringLiteral("CustomerSettingsMobView"));

    fw::Navigator navigator;
    for (const Case& c : cases)
        navigator.routes().add({.path = c.row.path, .title = c.row.title, .page = c.row.page, .bindings = c.row.bindings});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.path.toStdString());
        EXPECT_EQ(c.row.screenName, QString::fromLatin1(c.screenName));
        EXPECT_EQ(callsOf(c.row).page, &sample::countedPage);
        sample::CountedController::made = 0;
        navigator.toNamed(c.row.path, fw::ArgMap{{QStringLiteral("name"), std::any(QStringLiteral("from the arguments"))}});
        ASSERT_TRUE(navigator.top().has_value());
        QWidget* page = navigator.widget(navigator.top()->id);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->property("madeBeforePage").toInt(), c.madeBeforePage);
        EXPECT_EQ(page->property("given").toString(), QString::fromLatin1(c.given));
        // Made once, whichever way.
        EXPECT_EQ(sample::CountedController::made, 1);
    }
}

} // namespace
