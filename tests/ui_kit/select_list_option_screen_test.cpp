// The option-list screen the drop-down sheets open ("01" as a page or a pop-up, "03", "04"),
// reached from a drop-down field of the kit that opens its own sheet: the screen shows, searches,
// marks and answers, and the field takes the choice.
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/pickers/drop_down_bottom_sheet.h"
#include "app/modules/options/options_feature.h"
#include "app/routes/app_pages.h"
#include "app/shell/feature.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/overlay_host_probe.h"
#include "support/screen_class_scope.h"
#include "app/theme/custom_font_style.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <optional>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace select_list_option_screen_test {

std::vector<DropDown> paymentOptions()
{
    return {DropDown("cash", "Cash"), DropDown("card", "Card", "Visa or Mastercard"), DropDown("credit", "Credit book")};
}

class OptionListScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        l10n::installTranslations();
        AppPages::install(navigator().routes(), {optionsFeature()});
    }

    // A page with one drop-down field of that sheet type over the payment options.
    kit::TextInputField* showField(const QString& type, bool inPopup)
    {
        kit::TextInputField* field = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            kit::TextInputOptions options;
            options.name = QStringLiteral("payment");
            options.labelText = QStringLiteral("Payment");
            options.isDropDown = true;
            options.items = paymentOptions();
            options.dropDownType = type;
            options.showListItemsInPopUp = inPopup;
            options.onItemSelected = [this](const DropDown& choice) { selected << choice.id; };
            field = new kit::TextInputField(payment, std::move(options), page);
            column->addWidget(field);
            column->addStretch(1);
            return page;
        });
        return field;
    }
    QStringList rowsShown()
    {
        QStringList ids;
        for (QWidget* row : window()->findChildren<QWidget*>())
            if (row->objectName().startsWith(QLatin1String("selectOptionRow_")) && row->isVisible())
                ids << row->objectName().mid(int(QStringLiteral("selectOptionRow_").size()));
        return ids;
    }

    fw::FormField payment;
    QStringList selected;
};

TEST_F(OptionListScreenTest, ADropDownFieldOpensTheOptionListItselfAndTakesTheChoice)
{
    struct Row {
        const char* type;
        bool inPopup;
        const char* search; // typed into the screen's search first; empty: none
    };
    for (const Row& row : {Row{"01", false, ""}, Row{"01", true, ""}}) {
        SCOPED_TRACE(std::string(row.type) + (row.inPopup ? " in a pop-up" : ""));
        selected.clear();
        payment.text.set({});
        kit::TextInputField* field = showField(QString::fromLatin1(row.type), row.inPopup);
        const size_t depth = navigator().stack().size();
        click(QStringLiteral("paymentInput"));
        settle();
        settle(std::chrono::milliseconds(400));
        ASSERT_EQ(navigator().stack().size(), depth + 1);
        EXPECT_EQ(navigator().top()->name, kit::kSelectListOptionRoute) << "the option list, not the not-found page";
        EXPECT_EQ(navigator().top()->isPopup(), row.inPopup);
        ASSERT_NE(find<QWidget>(QStringLiteral("selectListOptionView")), nullptr);
        EXPECT_EQ(rowsShown(), (QStringList{"cash", "card", "credit"}));
        if (*row.search) {
            // Every word must occur in the label: "vis" does not, so nothing is left; then "card" alone.
            type(QStringLiteral("selectOptionSearchInput"), QString::fromLatin1(row.search));
            EXPECT_TRUE(rowsShown().isEmpty());
            EXPECT_TRUE(find<QWidget>(QStringLiteral("selectOptionEmpty"))->isVisible());
            find<QLineEdit>(QStringLiteral("selectOptionSearchInput"))->clear();
            type(QStringLiteral("selectOptionSearchInput"), QStringLiteral("car"));
            EXPECT_EQ(rowsShown(), (QStringList{"card"}));
        }
        click(QStringLiteral("selectOptionRow_card"));
        if (row.inPopup)
            screenshot(QStringLiteral("select_list_option_popup"));
        else if (!*row.search)
            screenshot(QStringLiteral("select_list_option_page"));
        click(QStringLiteral("selectOptionButton"));
        settle();
        settle(std::chrono::milliseconds(400));
        EXPECT_EQ(navigator().stack().size(), depth) << "the screen closed with the choice";
        EXPECT_EQ(selected, QStringList{"card"});
        EXPECT_EQ(payment.text.value(), QStringLiteral("Card"));
        ASSERT_NE(field->instance().selectedOption(), nullptr);
        EXPECT_EQ(field->instance().selectedOption()->id, QStringLiteral("card"));
    }
}

// On the desktop the option list in a pop-up is the side panel every screen in a pop-up is: 30 %
// of the window wide, 10 from the right edge, centred in height, on the #F8FAFC card with the page
// inset 10 at its sides.
TEST_F(OptionListScreenTest, TheOptionListInAPopUpIsTheSidePanelFromTheRight)
{
    showField(QStringLiteral("01"), true);
    click(QStringLiteral("paymentInput"));
    settle();
    QWidget* card = find<QWidget>(QStringLiteral("screenPopupCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isAncestorOf(find<QWidget>(QStringLiteral("selectListOptionView"))));
    const QRect window = this->window()->rect();
    const int margin = qRound(customSizeScaler(10));
    settle(std::chrono::milliseconds(300));
    const QRect placed = QRect(card->mapTo(this->window(), QPoint(0, 0)), card->size());
    EXPECT_NEAR(placed.width(), window.width() * 0.3, 1);
    EXPECT_NEAR(placed.right() + 1, window.width() - margin, 1);
    EXPECT_NEAR(placed.center().y(), window.center().y(), 1);
    const QImage drawn = this->window()->grab().toImage();
    EXPECT_EQ(QColor(drawn.pixel(placed.left() + margin / 2, placed.center().y())).rgb(), QColor(0xF8FAFC).rgb())
        << "the card's fill in the page's side inset";
    screenshot(QStringLiteral("select_list_option_side_panel"));
    navigator().back();
    settle();
    settle(std::chrono::milliseconds(400));
}

// The compact sheet of a field follows the screen class: on the desktop its card is 30 % of the
// window wide in the bottom right corner; in the phone layout it is the whole width less 10 at
// each side, at the bottom centre.
TEST_F(OptionListScreenTest, TheCompactSheetsCardFollowsTheScreenClass)
{
    const struct {
        const char* name;
        std::optional<ScreenClass> screen; // none: the desktop build's
        qreal share;
        bool bottomRight;
    } rows[] = {
        {"desktop", std::nullopt, 0.3, true},
        {"phone layout", testsupport::kPhoneLayoutScreen, 1.0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<testsupport::ScreenClassScope> scope;
        if (row.screen)
            scope.emplace(*row.screen);
        showField(QStringLiteral("02"), false);
        click(QStringLiteral("paymentInput"));
        settle();
        settle(std::chrono::milliseconds(400));
        auto* sheet = dynamic_cast<kit::OptionSheetPanel*>(find<QWidget>(QStringLiteral("optionSheet")));
        ASSERT_NE(sheet, nullptr);
        const QRect window = this->window()->rect();
        const QRect card = QRect(sheet->card()->mapTo(this->window(), QPoint(0, 0)), sheet->card()->size());
        const int margin = qRound(customSizeScaler(10));
        EXPECT_NEAR(card.width(), window.width() * row.share - (row.share < 1 ? 0 : 2 * margin), 1);
        EXPECT_NEAR(card.bottom() + 1, window.height() - qRound(customSizeScaler(30)), 1);
        if (row.bottomRight) {
            EXPECT_NEAR(card.right() + 1, window.width() - margin, 1);
        } else {
            EXPECT_NEAR(card.center().x(), window.center().x(), 1);
        }
        click(QStringLiteral("optionSheetClose"));
        settle();
        settle(std::chrono::milliseconds(400));
    }
}

// The searching presentation hands the screen its (empty) search action and no options: the
// screen offers nothing, and leaving it chooses nothing.
TEST_F(OptionListScreenTest, TheSearchingListIsHandedNoOptions)
{
    showField(QStringLiteral("03"), false);
    const size_t depth = navigator().stack().size();
    click(QStringLiteral("paymentInput"));
    settle();
    settle(std::chrono::milliseconds(400));
    ASSERT_EQ(navigator().stack().size(), depth + 1);
    EXPECT_EQ(navigator().top()->name, kit::kSelectListOptionRoute);
    EXPECT_TRUE(rowsShown().isEmpty());
    navigator().back();
    settle();
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(navigator().stack().size(), depth);
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(payment.text.value().isEmpty());
}

TEST_F(OptionListScreenTest, NothingMarkedStaysAndBackAnswersNothing)
{
    showField(QStringLiteral("01"), false);
    const size_t depth = navigator().stack().size();
    click(QStringLiteral("paymentInput"));
    settle();
    ASSERT_EQ(navigator().stack().size(), depth + 1);
    click(QStringLiteral("selectOptionButton"));
    settle();
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host())) << "select an option first";
    EXPECT_EQ(navigator().stack().size(), depth + 1) << "the screen stays";
    host().hideToast();
    navigator().back();
    settle();
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(navigator().stack().size(), depth);
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(payment.text.value().isEmpty());
}

TEST_F(OptionListScreenTest, MultipleChoiceStartsFromTheChosenOnesAndAnswersThemAll)
{
    showPage([] { return new QWidget; });
    std::vector<QString> answered;
    kit::DropDownSheetRequest request;
    request.options = paymentOptions();
    request.type = QStringLiteral("04");
    request.alreadySelectedOptions = {DropDown("credit", "Credit book")};
    request.onMultipleSelection = [&answered](const std::vector<DropDown>& chosen) {
        for (const DropDown& d : chosen)
            answered.push_back(d.id);
    };
    bool ended = false;
    auto showing = kit::CustomDropDownBottomSheet::showBottomSheet(std::move(request));
    fw::spawn(
        [&ended, showing = std::move(showing)]() mutable -> QCoro::Task<void> {
            co_await std::move(showing);
            ended = true;
        },
        QStringLiteral("test.multipleChoice"));
    settle();
    ASSERT_EQ(navigator().top()->name, kit::kSelectListOptionRoute);
    click(QStringLiteral("selectOptionRow_cash"));
    click(QStringLiteral("selectOptionRow_card"));
    click(QStringLiteral("selectOptionRow_card")); // a second tap takes the mark away again
    click(QStringLiteral("selectOptionButton"));
    settle();
    EXPECT_TRUE(ended) << "the opener hears back";
    EXPECT_EQ(answered, (std::vector<QString>{"cash", "credit"})) << "in the options' order";
}

// The saved delivery area picker: the same screen at its own path, for a signed-in user, over the
// areas its opener hands in. Its search is the typed text as a substring of the label, case aside.
class SavedAreaPickerTest : public OptionListScreenTest {
protected:
    void SetUp() override
    {
        OptionListScreenTest::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
        User customer;
        customer.id = QStringLiteral("usr-areas-1");
        Session::storeLoggedInUser(customer);
        showPage([] { return new QWidget; });
    }
    void TearDown() override { Session::storeLoggedInUser(User{}); }

    static std::vector<DropDown> areas()
    {
        return {DropDown("a1", "Block 5 Gulshan"), DropDown("a2", "Block5 Clifton"), DropDown("a3", "DHA Phase 6"),
                DropDown("a4", "Saddar")};
    }

    QTemporaryDir dir;
    InMemorySecureStore keys;
};

TEST_F(SavedAreaPickerTest, SearchesByTheTypedTextAndAnswersTheChosenArea)
{
    const size_t depth = navigator().stack().size();
    fw::ArgMap arguments;
    arguments[kit::kDropDownOptionsArg] = areas();
    auto result = navigator().toNamed<fw::ArgMap>(Routes::PATH_DELIVERY_AREAS_SELECT_SAVED, std::any(arguments));
    settle();
    ASSERT_EQ(navigator().stack().size(), depth + 1);
    EXPECT_EQ(navigator().currentRoute(), Routes::PATH_DELIVERY_AREAS_SELECT_SAVED) << "signed in, no business needed";
    EXPECT_EQ(rowsShown(), (QStringList{"a1", "a2", "a3", "a4"}));

    struct Row {
        const char* query;
        QStringList shown;
    };
    // Unlike the list option search, the text is neither trimmed nor split into words.
    for (const Row& row : {Row{"block 5", {"a1"}}, Row{"BLOCK", {"a1", "a2"}}, Row{" ", {"a1", "a2", "a3"}},
                           Row{"gulshan block", {}}, Row{"phase6", {}}, Row{"", {"a1", "a2", "a3", "a4"}}}) {
        SCOPED_TRACE(row.query);
        find<QLineEdit>(QStringLiteral("selectOptionSearchInput"))->clear();
        if (*row.query) {
            type(QStringLiteral("selectOptionSearchInput"), QString::fromLatin1(row.query));
        } else { // emptied by the user's own key press, as clear() does not count as an edit
            type(QStringLiteral("selectOptionSearchInput"), QStringLiteral("x"));
            press(Qt::Key_Backspace, QStringLiteral("selectOptionSearchInput"));
        }
        settle();
        EXPECT_EQ(rowsShown(), row.shown);
        EXPECT_EQ(find<QWidget>(QStringLiteral("selectOptionEmpty"))->isVisible(), row.shown.isEmpty());
    }

    // The marked area stays chosen while a search hides its row.
    click(QStringLiteral("selectOptionRow_a3"));
    type(QStringLiteral("selectOptionSearchInput"), QStringLiteral("saddar"));
    settle();
    EXPECT_EQ(rowsShown(), QStringList{"a4"});
    click(QStringLiteral("selectOptionButton"));
    settle();
    ASSERT_TRUE(result.isReady());
    const fw::RouteOutcome<fw::ArgMap> outcome = result.outcome();
    ASSERT_TRUE(outcome.hasValue());
    ASSERT_EQ(outcome.value->count(kit::kSelectedOptionKey), 1u);
    EXPECT_EQ(std::any_cast<DropDown>(outcome.value->at(kit::kSelectedOptionKey)).id, QStringLiteral("a3"));
    EXPECT_EQ(navigator().stack().size(), depth);
}

TEST_F(SavedAreaPickerTest, NoAreasShowsTheEmptyViewAndBackAnswersAnEmptyMap)
{
    // No arguments at all: no areas; Select only warns; back closes with an empty map.
    auto result = navigator().toNamed<fw::ArgMap>(Routes::PATH_DELIVERY_AREAS_SELECT_SAVED);
    settle();
    ASSERT_EQ(navigator().currentRoute(), Routes::PATH_DELIVERY_AREAS_SELECT_SAVED);
    EXPECT_TRUE(rowsShown().isEmpty());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("selectOptionEmpty"))->isVisible());
    click(QStringLiteral("selectOptionButton"));
    settle();
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
    EXPECT_FALSE(result.isReady()) << "the picker stays open";
    host().hideToast();
    click(QStringLiteral("appBarBack"));
    settle();
    ASSERT_TRUE(result.isReady());
    const fw::RouteOutcome<fw::ArgMap> outcome = result.outcome();
    ASSERT_TRUE(outcome.hasValue());
    EXPECT_TRUE(outcome.value->empty());
}

TEST_F(SavedAreaPickerTest, KeepsToOneChoiceEvenWhenAskedForMany)
{
    fw::ArgMap arguments;
    arguments[kit::kDropDownOptionsArg] = areas();
    arguments[kit::kMultipleSelectionArg] = true;
    auto result = navigator().toNamed<fw::ArgMap>(Routes::PATH_DELIVERY_AREAS_SELECT_SAVED, std::any(arguments));
    settle();
    click(QStringLiteral("selectOptionRow_a1"));
    click(QStringLiteral("selectOptionRow_a2"));
    click(QStringLiteral("selectOptionRow_a2")); // a second tap keeps the mark
    click(QStringLiteral("selectOptionButton"));
    settle();
    ASSERT_TRUE(result.isReady());
    const fw::RouteOutcome<fw::ArgMap> outcome = result.outcome();
    ASSERT_TRUE(outcome.hasValue());
    EXPECT_EQ(outcome.value->count(kit::kSelectedOptionsKey), 0u);
    EXPECT_EQ(std::any_cast<DropDown>(outcome.value->at(kit::kSelectedOptionKey)).id, QStringLiteral("a2"));
}

} // namespace select_list_option_screen_test
