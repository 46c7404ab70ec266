// The wizard's type step: the chosen type's card is the checked one, its sign white on the
// primary tile. The items step: a line taken back offers where its goods go, each place with its sign.
// The summary step: each line's pill says where its goods go in the colour of what
// becomes of it, and the money card closes with a rule above the last figure.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/refund/refund_items_s4/refund_items_s4_view.h"
#include "app/modules/refund/refund_type_s3/refund_type_s3_view.h"
#include "app/modules/refund/refund_summary_s6/refund_summary_s6_view.h"
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "support/async.h"
#include "support/program_probes.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

// The till's record of the sale: three burgers at 500, two teas at 150 and two fries at 200.
class RssGateway final : public RefundGateway {
public:
    // Whatever id is asked for, the same sale comes back under that id. The order of its lines
    // fixes the indices used by the tests: 0 is the burger, 1 the tea, 2 the fries.
    QCoro::Task<std::optional<jsonio::Object>> posOrder(QString orderId, bool) override
    {
        // Each inner list holds only pairs that start with a string, which Boost.JSON reads as an
        // object. The totals are quantity times price, such as 3 x 500 = 1500.
        boost::json::array lines{
            {{"productId", "burger"}, {"name", "Burger"}, {"qty", 3}, {"sellingPrice", 500}, {"lineTotal", 1500}},
            {{"productId", "tea"}, {"name", "Tea"}, {"qty", 2}, {"sellingPrice", 150}, {"lineTotal", 300}},
            {{"productId", "fries"}, {"name", "Fries"}, {"qty", 2}, {"sellingPrice", 200}, {"lineTotal", 400}}};
        co_return boost::json::object{
            {"id", orderId.toStdString()}, {"businessId", "biz-1"}, {"orderNo", 7}, {"lines", std::move(lines)}};
    }
    QCoro::Task<std::optional<jsonio::Object>> onlineOrder(QString, QString, bool) override { co_return std::nullopt; }
    // Every request ends in a local failure, so no refund can go through in these tests.
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefund(PosRefundRequest) override
    {
        co_return remote::ApiResult<jsonio::JsonMap>::failure(
            remote::ApiError::local(QStringLiteral("NETWORK"), QStringLiteral("lost"), QStringLiteral("No answer.")));
    }
    QCoro::Task<std::optional<std::vector<Order>>> deskOrders(QString, QString) override { co_return std::vector<Order>{}; }
    QCoro::Task<std::optional<RefundModel>> refundOf(QString) override { co_return std::nullopt; }
};

// Each answer comes at once and without a window, so a coroutine that awaits a dialog cannot hang
// the test. Questions are declined and no add-ons are picked.
class RssDialogs final : public RefundDialogs {
public:
    QCoro::Task<void> error(QString, QString, QString) override { co_return; }
    QCoro::Task<void> success(QString, QString) override { co_return; }
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
    QCoro::Task<std::optional<std::vector<Product>>> pickAddOns(std::vector<Product>, Business) override
    {
        co_return std::nullopt;
    }
};

class RefundSummaryStep : public testsupport::ScreenTest {
protected:
    // The order matters: the user must be stored before the wizard is initialized, or the lines
    // stay out of reach. The wizard is left ready for a test to choose a type and lines and then
    // show a page.
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openTestBox(m_store, m_dir.path() + QStringLiteral("/appdata")));
        // Only a member with the refund right reaches the lines.
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.name = QStringLiteral("Sana");
        user.role = QStringLiteral("SYSTEM_ADMIN");
        ASSERT_TRUE(Session::storeLoggedInUser(user));
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
        // The fixed size gives the position checks known numbers, such as a middle at 200 by 400.
        window()->setFixedSize(400, 800);
        Order o = Order::empty();
        o.id = QStringLiteral("pos-7");
        o.sourceOrderId = o.id;
        o.serialNo = 7;
        o.orderType = QStringLiteral("OFFLINE");
        o.currentState = QStringLiteral("DELIVERED");
        o.senderInfo.id = QStringLiteral("biz-1");
        // The wizard takes its order from this map of page arguments, handed over as a std::any,
        // so the keys must match the ones it looks up.
        fw::ArgMap map;
        map[QStringLiteral("order")] = o;
        map[QStringLiteral("orderId")] = o.id;
        map[QStringLiteral("businessId")] = o.senderInfo.id;
        wizard = std::make_shared<RefundWizardController>(std::make_shared<RssGateway>(), std::make_shared<RssDialogs>(), nullptr,
                                                          std::any(map));
        (void)testsupport::await(wizard->ensureInitializedFromArguments());
        ASSERT_EQ(wizard->lineStates.value().size(), 3u);
    }
    // Runs before the fixture's members are destroyed, so the reset happens while the temporary
    // directory and the secure store still exist.
    void TearDown() override { HiveServiceProbe::reset(); }
    void show()
    {
        // A lambda cannot capture a member by value directly. The local copy lets the page builder
        // share ownership of the wizard and not depend on the fixture's pointer.
        auto shared = wizard;
        showPage([shared] { return new RefundSummaryS6View(shared); });
        settle();
    }
    // Gives the label's text and style sheet. A missing label gives two empty strings, so the
    // caller reports a mismatch and goes on to the next pill where a null pointer would crash.
    std::pair<QString, QString> pill(const QString& name)
    {
        auto* l = find<QLabel>(name);
        return l ? std::pair{l->text(), l->styleSheet()} : std::pair{QString(), QString()};
    }
    std::shared_ptr<RefundWizardController> wizard;

private:
    QTemporaryDir m_dir;
    InMemorySecureStore m_store;
};

// The colour a widget shows at its top edge's middle, `row` pixels down.
QColor edgeColour(QWidget* w, int row)
{
    // The row counts pixels of the grabbed image, 0 being the outermost. Sampling at half the
    // width keeps clear of the corners.
    const QImage shot = w->grab().toImage();
    return shot.pixelColor(shot.width() / 2, row);
}

// Allows a gap of 8 on each channel, so 34 matches 42 but not 43. Alpha is not compared.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

} // namespace

TEST_F(RefundSummaryStep, EachLinesPillNamesWhereItsGoodsGoInItsColour)
{
    const QString green = QStringLiteral("color:#22c55e");
    const QString red = QStringLiteral("color:#ef4444");
    const QString blue = QStringLiteral("color:#2563eb");
    struct Case {
        const char* name;
        const char* type;
        const char* burger; // the burger's disposition, all three taken back
        const char* tea;    // the tea's, both taken back
        std::vector<std::tuple<const char*, const char*, QString>> pills;
    };
    // The same disposition reads differently by type: waste is red on a refunded line but blue on
    // a replaced one, and a split shows as Waste when refunded but as Inventory when replaced.
    const Case cases[] = {
        {"refunded to stock, to waste and split", "partial", "inventory", "waste",
         {{"refundSummaryLine0Pill", "Inventory", green}, {"refundSummaryLine1Pill", "Waste", red}}},
        {"a split refund line reads as waste", "partial", "split", "inventory",
         {{"refundSummaryLine0Pill", "Waste", red}, {"refundSummaryLine1Pill", "Inventory", green}}},
        {"replaced lines: stock green, waste blue", "partial_with_replacement", "inventory", "waste",
         {{"refundSummaryReplacement0Pill", "Inventory", green}, {"refundSummaryReplacement1Pill", "Waste", blue}}},
        {"a split replaced line goes out as stock", "partial_with_replacement", "split", "waste",
         {{"refundSummaryReplacement0Pill", "Inventory", green}, {"refundSummaryReplacement1Pill", "Waste", blue}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // One wizard runs through all the cases, so each case sets the type, quantities and
        // dispositions again before its page is built.
        wizard->selectRefundType(QString::fromLatin1(k.type));
        // The string_view compares characters; a plain == on two const char pointers would compare
        // addresses.
        const bool replace = std::string_view(k.type) == "partial_with_replacement";
        // Only the burger and the tea are set up. The fries are left alone, so the pills checked
        // are numbered 0 and 1.
        for (int i = 0; i < 2; ++i) {
            if (replace)
                wizard->setLineAction(i, QStringLiteral("replace"));
            else
                wizard->toggleLine(i, true);
            // Three is the burger's whole quantity and one more than the two teas sold. The pill
            // texts carry no quantity, so this number is not checked here.
            wizard->setLineQty(i, Decimal::fromInt(3));
            wizard->setLineDisposition(i, QString::fromLatin1(i == 0 ? k.burger : k.tea));
        }
        show();
        for (const auto& [name, text, ink] : k.pills) {
            const auto [shown, style] = pill(QString::fromLatin1(name));
            EXPECT_EQ(shown, QString::fromLatin1(text)) << name;
            // The search is case-sensitive, so the style sheet has to spell the colour in
            // lower-case hex as above.
            EXPECT_TRUE(style.contains(ink)) << name << ": " << style.toStdString();
        }
        EXPECT_NE(find<QFrame>(QStringLiteral("refundSummaryDivider")), nullptr);
    }
    // The page of the last case is still up, so the picture shows the split and the wasted
    // replacement.
    screenshot(QStringLiteral("refund_summary_replacement_pills"));
}

TEST_F(RefundSummaryStep, TheItemsStepOffersEachPlaceForTheGoodsWithItsSign)
{
    wizard->selectRefundType(QStringLiteral("partial"));
    wizard->toggleLine(0, true);
    auto shared = wizard;
    showPage([shared] { return new RefundItemsS4View(shared); });
    settle();
    for (const char* place : {"inventory", "waste", "split"}) {
        auto* chip = find<QPushButton>(QStringLiteral("refundLine0Disposition_") + QString::fromLatin1(place));
        ASSERT_NE(chip, nullptr) << place;
        EXPECT_FALSE(chip->icon().isNull()) << place;
    }
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("refundLine1Disposition_inventory")), nullptr)
        << "a line not taken back offers none";
    auto* total = find<QLabel>(QStringLiteral("refundLine0Total"));
    ASSERT_NE(total, nullptr);
    // Ticking a line takes back one piece, not all three: 1 x 500 gives 500.00, where the full
    // line would give 1500.00.
    EXPECT_EQ(total->text(), QStringLiteral("Total: 500.00"));
    // The line taken back is outlined in primary, one and a half pixels; the others in the grey hairline.
    auto* taken = find<QFrame>(QStringLiteral("refundLine0Card"));
    auto* left = find<QFrame>(QStringLiteral("refundLine1Card"));
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(near(edgeColour(taken, 0), AppColors::primary()));
    // Half a pixel may be drawn as a blend, so the second row is only required to differ from the
    // card's surface, not to match primary.
    EXPECT_FALSE(near(edgeColour(taken, 1), AppColors::instance().cardSurface)) << "the line's second half pixel";
    EXPECT_TRUE(near(edgeColour(left, 0), AppColors::instance().borderSoft));
    EXPECT_TRUE(near(edgeColour(left, 1), AppColors::instance().cardSurface));
    screenshot(QStringLiteral("refund_items_step_places"));
}

// While the lines load the step shows only a spinner: no cards, no Continue; then the cards.
TEST_F(RefundSummaryStep, TheItemsStepSpinsWhileTheLinesLoadThenShowsTheCards)
{
    // The wizard already holds its three lines from SetUp(), so raising the flag by hand shows
    // that the flag alone keeps the cards away.
    wizard->isLoading.set(true);
    auto shared = wizard;
    showPage([shared] { return new RefundItemsS4View(shared); });
    settle();
    QWidget* waiting = window()->findChild<QWidget*>(QStringLiteral("refundItemsStepBusy"));
    ASSERT_NE(waiting, nullptr);
    auto* spinner = waiting->findChild<KitSpinner*>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    // In the middle of the page, not at the top of the list's place.
    const QPoint middle = spinner->mapTo(window(), spinner->rect().center());
    // With a window of 400 by 800 the spinner's centre must lie within 4 of x = 200, and within
    // 100 of y = 400, a looser range that leaves room for other parts of the page.
    EXPECT_NEAR(middle.x(), window()->width() / 2, 4);
    EXPECT_NEAR(middle.y(), window()->height() / 2, window()->height() / 8);
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("refundLine0Card")), nullptr);
    for (const char* bar : {"refundItemsContinue", "refundItemsAmount"}) {
        auto* part = window()->findChild<QWidget*>(QString::fromLatin1(bar));
        // These two parts may be absent or merely hidden while loading, unlike the cards, which
        // must not exist at all.
        EXPECT_TRUE(part == nullptr || !part->isVisible()) << bar;
    }
    screenshot(QStringLiteral("refund_items_step_loading"));

    // The page is not shown again, so it has to react to the flag by itself.
    wizard->isLoading.set(false);
    settle();
    // The busy widget is expected to stay in the tree and only be hidden. The result is
    // dereferenced unchecked, so a page that deleted it would crash the test.
    EXPECT_FALSE(window()->findChild<QWidget*>(QStringLiteral("refundItemsStepBusy"))->isVisible());
    EXPECT_NE(find<QFrame>(QStringLiteral("refundLine2Card")), nullptr);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("refundItemsContinue"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("refundItemsAmount"))->isVisible());
}

TEST_F(RefundSummaryStep, TheTypeStepMarksTheChosenCardAndItsTile)
{
    const char* types[] = {"full", "partial", "partial_with_replacement", "with_add_items"};
    // Every type is chosen in turn and all four cards are checked each time, so a pass proves both
    // the one marked card and the three plain ones.
    for (const char* chosen : types) {
        SCOPED_TRACE(chosen);
        wizard->selectRefundType(QString::fromLatin1(chosen));
        auto shared = wizard;
        showPage([shared] { return new RefundTypeS3View(shared); });
        settle();
        for (const char* type : types) {
            const QString code = QString::fromLatin1(type);
            auto* card = find<QPushButton>(QStringLiteral("refundTypeCard_") + code);
            auto* sign = find<QLabel>(QStringLiteral("refundTypeIcon_") + code);
            ASSERT_NE(card, nullptr) << type;
            ASSERT_NE(sign, nullptr) << type;
            const bool on = std::string_view(type) == chosen;
            EXPECT_EQ(card->isChecked(), on) << type;
            EXPECT_FALSE(sign->pixmap().isNull()) << type;
            // The colour is sought as #AARRGGBB, the form HexArgb gives, so the tile's style sheet
            // must spell it that way. Comparing with the flag also fails a tile that is primary
            // without being chosen.
            EXPECT_EQ(sign->styleSheet().contains(AppColors::primary().name(QColor::HexArgb)), on) << type;
            // The chosen card's primary border is two pixels deep; the others' grey line is one.
            EXPECT_EQ(near(edgeColour(card, 0), AppColors::primary()), on) << type;
            EXPECT_EQ(near(edgeColour(card, 1), AppColors::primary()), on) << type;
            if (!on) {
                EXPECT_TRUE(near(edgeColour(card, 0), AppColors::instance().borderSoft)) << type;
                EXPECT_TRUE(near(edgeColour(card, 1), AppColors::instance().cardSurface)) << type;
            }
            // The cast gives null both for a missing widget and for one of another class, and the
            // assertion below catches either.
            auto* description = dynamic_cast<CustomText*>(find(QStringLiteral("refundTypeDescription_") + code));
            ASSERT_NE(description, nullptr) << type;
            EXPECT_EQ(description->options().maxLines, 2) << type;
        }
    }
    // The notes show three lines and take no more than 400 characters.
    auto* edit = find<QPlainTextEdit>(QStringLiteral("refundNotesInput"));
    ASSERT_NE(edit, nullptr);
    // The document margin lies above and below the text, so it is taken off twice. The division
    // then drops any part line: with a spacing of 16 and a margin of 4, viewport heights from 56
    // to 71 all count as three lines.
    const qreal room = edit->viewport()->height() - 2 * edit->document()->documentMargin();
    EXPECT_EQ(int(room / edit->fontMetrics().lineSpacing()), 3);
    // The text is set by code and not typed, so the limit has to hold for that path too: of 450
    // characters 400 remain, read once the page has settled.
    edit->setPlainText(QString(450, QLatin1Char('a')));
    settle();
    EXPECT_EQ(edit->toPlainText().size(), 400);
    screenshot(QStringLiteral("refund_type_step_cards"));
}
