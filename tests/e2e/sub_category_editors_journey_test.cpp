// Two editors of one business's sub-categories against the local back end. Both open the
// category picker on the same list; the first renames "Burgers" and its save lands. The second,
// on screen, renames "Pizza" from the list it still shows: the write reads the business afresh,
// so the back end then holds both names and the picker shows them, read again. The second editor
// then renames the row the first renamed: the later write decides, and it lands too. Each write
// sends the list alone, and the back end refuses none.
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/business.h"
#include "app/modules/product_editor/shared/controllers/select_sub_category_controller.h"
#include "app/modules/product_editor/web/views/select_sub_category_view.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/program_probes.h"
#include "support/screen_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace {

const QString kBurgers = QStringLiteral("sub-demo-001-burgers");
const QString kPizza = QStringLiteral("sub-demo-001-pizza");

class SubCategoryEditorsJourney : public ::testing::Test, public testsupport::ScreenFixture {
protected:
    // The owner signed in to the program's core against the local back end, and their business as
    // the back end holds it.
    void SetUp() override
    {
        m_rootBefore = UrlContants::BASE_URL();
        ASSERT_TRUE(m_backend.start() && journey::startCoreAgainst(m_backend, m_dir.path())) << m_backend.error().toStdString();
        const QString pin = testsupport::LocalBackend::demoPin(QStringLiteral("owner"));
        const auto signedIn = testsupport::await(journey::signInWithPin(QStringLiteral("owner"), pin));
        ASSERT_TRUE(signedIn && signedIn->isSuccess());
        const auto read = testsupport::await(BusinessApi::getById(signedIn->data()->businessId, false));
        ASSERT_TRUE(read && read->isSuccess() && read->data());
        m_business = *read->data();
    }
    void TearDown() override { journey::endCoreRun(m_rootBefore); }
    static QString shownTitle(const kit::ChoiceRow& row)
    {
        return row.leading.isEmpty() ? row.title : row.leading + QStringLiteral("  ") + row.title;
    }
    QStringList shownRows()
    {
        QStringList shown;
        auto* list = window()->findChild<QListView*>(QStringLiteral("pickList"));
        const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
        // As a row reads: its emoji, then its name.
        for (int r = 0; rows && list->isVisible() && r < list->model()->rowCount(); ++r)
            shown << shownTitle(*rows->rowAt(r));
        return shown;
    }
    bool waitFor(const std::function<bool()>& done)
    {
        return testsupport::waitUntil([&] {
            settle();
            return done();
        });
    }
    // Clicks the Edit of the row titled `title` (at the row's right end, before the mark).
    void clickEdit(const QString& title)
    {
        auto* list = find<QListView>(QStringLiteral("pickList"));
        ASSERT_NE(list, nullptr);
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
        const int editFromRight = 2 + 14 + 20 + 10 + 16;
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            if (shownTitle(*rows->rowAt(r)) == title) {
                const QRect rect = list->visualRect(list->model()->index(r, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - editFromRight, rect.center().y()));
                settle();
                return;
            }
        ADD_FAILURE() << "no row " << title.toStdString();
    }
    void rename(const QString& name)
    {
        auto* edit = find<QLineEdit>(QStringLiteral("pickField_name"));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible()) << "the rename form is open";
        edit->clear();
        type(QStringLiteral("pickField_name"), name);
        click(QStringLiteral("pickFormSave"));
    }
    // The name of the business's sub-category `id` as the back end holds it.
    QString heldName(const QString& businessId, const QString& id)
    {
        const auto read = testsupport::await(BusinessApi::getById(businessId, false));
        if (!read || read->isFailure() || !read->data())
            return QStringLiteral("unreadable");
        for (const SubCategory& s : read->data()->businessSubCategories)
            if (s.id == id)
                return s.name;
        return QStringLiteral("missing");
    }

    testsupport::LocalBackend m_backend;
    QTemporaryDir m_dir;
    QString m_rootBefore;
    Business m_business;
};

TEST_F(SubCategoryEditorsJourney, TheSecondEditorsRenamesFromAnOlderListLandAndKeepTheFirstEditors)
{
    const Business& business = m_business;
    ASSERT_EQ(heldName(business.id, kBurgers), QStringLiteral("Burgers"));
    ASSERT_EQ(heldName(business.id, kPizza), QStringLiteral("Pizza"));
    testsupport::CaughtToasts toasts;

    // The second editor opens the picker on screen, on the list as it is now.
    auto second = std::make_shared<SelectSubCategoryController>(programSubCategoryPorts(), business);
    auto answer = std::make_shared<std::optional<std::optional<SelectSubCategoryController::Choice>>>();
    fw::spawn([](std::shared_ptr<SelectSubCategoryController> c, fw::Navigator* nav, Business b,
                 decltype(answer) out) -> QCoro::Task<> {
        auto opened = openSelectSubCategoryDialog(*nav, b, c);
        *out = co_await std::move(opened);
    }(second, &navigator(), business, answer));
    ASSERT_TRUE(waitFor([&] {
        return shownRows().contains(QStringLiteral("Burgers")) && shownRows().contains(QStringLiteral("Pizza"));
    })) << shownRows().join(", ").toStdString();

    // The first editor, in another picker on the same list, renames "Burgers"; it lands.
    auto first = std::make_shared<SelectSubCategoryController>(programSubCategoryPorts(), business);
    const kit::PickSetup firstPicker = SelectSubCategoryController::pick(first);
    ASSERT_TRUE(testsupport::await(firstPicker.load({}, SelectSubCategoryController::kAllId)).has_value());
    const auto landed = testsupport::await(
        firstPicker.rowAction->save(kBurgers, {{QStringLiteral("name"), QStringLiteral("Smash Burgers")}, {QStringLiteral("emoji"), {}}}));
    ASSERT_TRUE(landed.has_value());
    EXPECT_EQ(landed->key, kBurgers) << landed->error.toStdString();
    EXPECT_EQ(heldName(business.id, kBurgers), QStringLiteral("Smash Burgers"));

    // The second editor still shows "Burgers" and renames "Pizza": it lands, the first editor's
    // name is kept, and the rows read again show both.
    ASSERT_TRUE(shownRows().contains(QStringLiteral("Burgers")));
    clickEdit(QStringLiteral("Pizza"));
    rename(QStringLiteral("Stone Oven Pizza"));
    ASSERT_TRUE(waitFor([&] {
        return shownRows().contains(QStringLiteral("Stone Oven Pizza")) && shownRows().contains(QStringLiteral("Smash Burgers"));
    })) << shownRows().join(", ").toStdString()
        << " / " << toasts.said();
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
    EXPECT_EQ(heldName(business.id, kPizza), QStringLiteral("Stone Oven Pizza"));
    EXPECT_EQ(heldName(business.id, kBurgers), QStringLiteral("Smash Burgers")) << "the first editor's name was kept";
    screenshot(QStringLiteral("sub_category_picker_after_two_editors"));

    // The row the first editor renamed, renamed again from the list now shown: the later write decides.
    clickEdit(QStringLiteral("Smash Burgers"));
    rename(QStringLiteral("Beef Burgers"));
    ASSERT_TRUE(waitFor([&] { return shownRows().contains(QStringLiteral("Beef Burgers")); })) << toasts.said();
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
    EXPECT_EQ(heldName(business.id, kBurgers), QStringLiteral("Beef Burgers"));
    EXPECT_EQ(heldName(business.id, kPizza), QStringLiteral("Stone Oven Pizza"));
    // Three writes, each taken: the list alone was sent (the back end refuses any other key).
    EXPECT_EQ(
        m_backend.waitForLines(QStringLiteral("REQ PATCH /api/v1/businesses/") + business.id + QStringLiteral(" 200"), 3).size(),
        3u);

    click(QStringLiteral("pickCancel"));
    EXPECT_TRUE(waitFor([&] { return answer->has_value(); })) << "the picker closed";
}

} // namespace
