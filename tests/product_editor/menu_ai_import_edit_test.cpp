// A proposed product of the menu import opened in the product editor: the editor gets the
// converted product, the business, whether it creates or updates and the product's place in the
// list; a save there marks the product synced with the saved id, a back changes nothing, and a
// product already synced is not opened again.
#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/vendor_modules/shared/menu_ai_import_controller.h"
#include "framework/feedback.h"
#include "framework/route_context.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace menu_ai_import_edit_test {

class NoDialogs final : public ControllerDialogs {
public:
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// What the editor was opened with.
struct Opened {
    std::optional<int> aiProductIndex;
    std::optional<bool> isCreate;
    QString productId;
    QString productName;
    QString businessId;
};

class MenuImportEdit : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // Converting a product reads the settings box, as it does in the program.
        ASSERT_TRUE(testsupport::openTestBox(store, dir.path() + QStringLiteral("/box")));
        // The editor's route stands in: "saveInEditor" closes it as a save does, "leaveEditor" as back.
        navigator().routes().add(
            {Routes::CREATE_UPDATE_PRODUCT_WEB,
             "Editor",
             [this](const fw::RouteContext& ctx) -> QWidget* {
                 Opened o;
                 o.aiProductIndex = fw::argValue<int>(ctx.arguments, QStringLiteral("aiProductIndex"));
                 o.isCreate = fw::argValue<bool>(ctx.arguments, QStringLiteral("isCreate"));
                 if (auto p = fw::argValue<Product>(ctx.arguments, QStringLiteral("product"))) {
                     o.productId = p->id;
                     o.productName = p->productName;
                 }
                 if (auto b = fw::argValue<Business>(ctx.arguments, QStringLiteral("business")))
                     o.businessId = b->id;
                 opened.push_back(o);
                 auto* page = new QWidget;
                 auto* column = new QVBoxLayout(page);
                 auto* save = new QPushButton(QStringLiteral("Save"), page);
                 save->setObjectName(QStringLiteral("saveInEditor"));
                 auto* leave = new QPushButton(QStringLiteral("Back"), page);
                 leave->setObjectName(QStringLiteral("leaveEditor"));
                 column->addWidget(save);
                 column->addWidget(leave);
                 QObject::connect(save, &QPushButton::clicked, page, [nav = ctx.navigator()] {
                     ProductFormResult saved;
                     saved.productId = QStringLiteral("prod-77");
                     nav->back(std::any(saved));
                 });
                 QObject::connect(leave, &QPushButton::clicked, page, [nav = ctx.navigator()] { nav->back(); });
                 return page;
             },
             {},
             {}});
        Business business;
        business.id = QStringLiteral("biz-1");
        business.name = QStringLiteral("Grill");
        controller = std::make_shared<MenuAIImportController>(std::make_shared<NoDialogs>(), business, nullptr);
        showPage([] { return new QWidget; });
        std::vector<AIProductData> list;
        for (const char* name : {"Karahi", "Lemonade", "Naan"}) {
            AIProductData p = AIProductData::newProduct();
            p.productName = QString::fromLatin1(name);
            list.push_back(p);
        }
        list[2].syncedProductId = QStringLiteral("prod-9"); // saved once before, not marked synced
        controller->products.set(list);
        // The review list shows only the last two, as after a search.
        controller->filteredProducts.set({1, 2});
    }

    void edit(int shownIndex, const char* close)
    {
        const size_t before = opened.size();
        fw::spawn(controller->editProduct(shownIndex), QStringLiteral("test.edit"));
        settle();
        if (close) {
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                return opened.size() == before + 1;
            })) << "the editor did not open";
            settle();
            click(QString::fromLatin1(close));
            settle();
        }
    }

    void TearDown() override { HiveServiceProbe::reset(); }

    QTemporaryDir dir;
    InMemorySecureStore store;
    std::shared_ptr<MenuAIImportController> controller;
    std::vector<Opened> opened;
};

TEST_F(MenuImportEdit, TheEditorGetsTheProductAndItsPlaceAndASaveMarksItSynced)
{
    struct Step {
        const char* what;
        int shownIndex;
        const char* close; // the editor's button pressed, null: the editor never opens
        size_t openedAfter;
        std::vector<bool> synced; // per product of the list, after the step
    };
    const std::vector<Step> steps = {
        {"left without a save", 0, "leaveEditor", 1, {false, false, false}},
        {"saved", 0, "saveInEditor", 2, {false, true, false}},
        // The save filters the list again: with no search it shows every product.
        {"synced already: not opened", 1, nullptr, 2, {false, true, false}},
        {"outside the list", 5, nullptr, 2, {false, true, false}},
        {"saved before under an id: opened to update it", 2, "leaveEditor", 3, {false, true, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        edit(step.shownIndex, step.close);
        EXPECT_EQ(opened.size(), step.openedAfter);
        std::vector<bool> synced;
        for (const AIProductData& p : controller->products.value())
            synced.push_back(p.isSynced);
        EXPECT_EQ(synced, step.synced);
        if (std::string_view(step.what) == "saved") {
            EXPECT_EQ(controller->filteredProducts.value(), (std::vector<int>{0, 1, 2}));
        }
    }
    ASSERT_EQ(opened.size(), 3u);
    // The shown card 0 is the list's product 1.
    EXPECT_EQ(opened[0].aiProductIndex, 1);
    EXPECT_EQ(opened[0].isCreate, true);
    EXPECT_EQ(opened[0].productName, QStringLiteral("Lemonade"));
    EXPECT_EQ(opened[0].businessId, QStringLiteral("biz-1"));
    EXPECT_EQ(controller->products.value()[1].syncedProductId, QStringLiteral("prod-77"));
    EXPECT_EQ(opened[2].aiProductIndex, 2);
    EXPECT_EQ(opened[2].isCreate, false);
    EXPECT_EQ(opened[2].productId, QStringLiteral("prod-9"));
}

// Without the settings the conversion reads, the editor cannot open: the operator is told so and
// the list stays as it was.
TEST_F(MenuImportEdit, AnEditorThatCannotOpenSaysSoAndChangesNothing)
{
    HiveServiceProbe::reset();
    QStringList errors;
    const fw::FeedbackSink before = fw::setFeedbackSink({.toast = [&errors](fw::ToastKind kind, const QString&, const QString& message) {
        if (kind == fw::ToastKind::Error)
            errors << message;
    }});
    fw::spawn(controller->editProduct(0), QStringLiteral("test.edit"));
    settle();
    fw::setFeedbackSink(before);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(controller->products.value()[1].isSynced);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Failed to open product editor. Please try again.")});
}

} // namespace menu_ai_import_edit_test
