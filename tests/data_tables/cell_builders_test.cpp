// What each cell builder puts into its descriptor: column names, alignment, lines, tones, the
// active/inactive chip's reading of status texts, which image references may be shown, and that
// every destructive action carries a confirmation.
#include "app/core/constants/app_enums.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "framework/translations.h"
#include "l10n/english.h"

#include <gtest/gtest.h>

namespace cell_builders_test {

using grid::TableDesignUtil;

// One status text and the chip expected for it. The colours are plain 0xRRGGBB values with no
// alpha byte; QColor::fromRgb ignores alpha and makes them opaque, so they can be compared
// directly.
struct ChipRow {
    const char* name;
    const char* status;
    const char* label;
    QRgb foreground;
    QRgb dot;
};

// The labels are text keys: the English table is installed, as the program does at start.
class WithTexts {
protected:
    // The table is installed in the constructor, before the test body runs, and cleared in the
    // destructor, so the shared translations do not carry over into tests that do not ask for
    // them.
    WithTexts() { l10n::installTranslations(); }
    ~WithTexts() { fw::Translations::instance().clear(); }
};

// Takes WithTexts as a second base because the expected labels are the English words, not their
// keys.
class ActiveChip : public ::testing::TestWithParam<ChipRow>, public WithTexts {};

TEST_P(ActiveChip, ReadsTheStatusText)
{
    const ChipRow& row = GetParam();
    const grid::GridCell cell =
        TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("status"), QString::fromUtf8(row.status));
    ASSERT_EQ(cell.columnName, QStringLiteral("status"));
    // get_if gives null when the cell holds another kind of content; the check after it stops the
    // test before the pointer is used.
    const auto* chip = std::get_if<grid::StatusCell>(&cell.content);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->shape, grid::StatusCell::Shape::Chip);
    EXPECT_EQ(chip->label.toStdString(), row.label);
    EXPECT_EQ(chip->foreground, QColor::fromRgb(row.foreground)) << chip->foreground.name().toStdString();
    // A chip without a dot yields an invalid QColor here, which does not equal any of the expected
    // colours, so a missing dot fails.
    EXPECT_EQ(chip->dot.value_or(QColor()), QColor::fromRgb(row.dot));
    // The fill is the label colour at 10 %, the same in both modes.
    EXPECT_EQ(chip->background.rgb(), QColor::fromRgb(row.foreground).rgb());
    // The tolerance leaves room for alpha being stored in steps: in 8 bits, 10 % comes out as 25
    // or 26 of 255, about 0.098 or 0.102, and both pass.
    EXPECT_NEAR(chip->background.alphaF(), 0.10, 0.005);
}

// Colours go with the meaning and not with the word: Active and Paid share the green pair,
// Inactive and Pending the amber one. The dot is a different shade from the label.
constexpr QRgb kGreen = 0x15803D, kGreenDot = 0x22C55E, kAmber = 0xD97706, kAmberDot = 0xF59E0B;
// The pair for texts that are not recognised.
constexpr QRgb kSlate = 0x475569, kSlateDot = 0x94A3B8;

// The rows fix how strictly a text is matched. The word "active" is taken in any of the cases
// shown and with blanks around it, and " 06 " is trimmed too, but "pending" must match exactly:
// "Pending" or "pending " gets the slate chip with its text unchanged, blank included. An empty
// text gives a slate chip with an empty label. The names become part of the test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, ActiveChip,
                         ::testing::Values(ChipRow{"PaddedActiveWord", " Active ", "Active", kGreen, kGreenDot},
                                           ChipRow{"UpperActiveWord", "ACTIVE", "Active", kGreen, kGreenDot},
                                           ChipRow{"ActiveCode", "01", "Active", kGreen, kGreenDot},
                                           ChipRow{"InactiveCode02", "02", "Inactive", kAmber, kAmberDot},
                                           ChipRow{"InactiveCode03", "03", "Inactive", kAmber, kAmberDot},
                                           ChipRow{"InactiveCode06", " 06 ", "Inactive", kAmber, kAmberDot},
                                           ChipRow{"DisabledWord", "Disabled", "Inactive", kAmber, kAmberDot},
                                           ChipRow{"ExpiredCode", "04", "Expired", 0xDC2626, 0xEF4444},
                                           ChipRow{"PendingExact", "pending", "Pending", kAmber, kAmberDot},
                                           ChipRow{"PaidExact", "paid", "Paid", kGreen, kGreenDot},
                                           // Unknown texts are not called active: a neutral chip shows them as they came.
                                           ChipRow{"CapitalPendingIsUnknown", "Pending", "Pending", kSlate, kSlateDot},
                                           ChipRow{"PendingWithBlankIsUnknown", "pending ", "pending ", kSlate, kSlateDot},
                                           ChipRow{"Code05IsUnknown", "05", "05", kSlate, kSlateDot},
                                           ChipRow{"EmptyIsUnknown", "", "", kSlate, kSlateDot}),
                         [](const auto& info) { return std::string(info.param.name); });

// Holds the cell a builder returned beside the descriptor written out by hand. The builders run
// while the parameter list is made, not inside the test body, so their results cannot depend on
// anything a fixture sets up.
struct BuilderRow {
    const char* name;
    grid::GridCell built;
    grid::GridCell expected;
};

// Does not take WithTexts: the texts in these rows are passed in by the caller and come back as
// they are.
class Builder : public ::testing::TestWithParam<BuilderRow> {};

TEST_P(Builder, FillsTheDescriptor)
{
    // Compares the whole descriptor at once, column name and content together, so a wrong kind of
    // cell fails as surely as a wrong field.
    EXPECT_EQ(GetParam().built, GetParam().expected);
}

const QString kCol = QStringLiteral("col");
// The ampersand must reach the descriptor as it is, neither escaped nor dropped.
const QString kText = QStringLiteral("Chicken & Rice");

// Some rows pin down what is easy to lose. Extra inset counts for left-aligned text but is dropped
// when centred: 8 stays 8 in the one and becomes 0 in the other. The money amount is 2^53 + 1,
// which a double cannot hold and would turn into ...992, so it has to stay an integer all the way.
// A pill made without a dot keeps it unset, while one made from a StatusConfig carries the
// configured dot, red here. The markup in the last row is passed on unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, Builder,
    ::testing::Values(
        BuilderRow{"NormalDefaultsLeftTwoLines",
                   TableDesignUtil::normalDataGridCell(kCol, kText),
                   {kCol, grid::TextCell{kText, grid::CellAlign::Left, grid::TextTone::Body, 2, 0}}},
        BuilderRow{"NormalLeftTakesExtraInsetAndOneLine",
                   TableDesignUtil::normalDataGridCell(kCol, kText, {.horizontalPadding = 8, .showInSingleLine = true}),
                   {kCol, grid::TextCell{kText, grid::CellAlign::Left, grid::TextTone::Body, 1, 8}}},
        BuilderRow{"NormalCentredIgnoresExtraInset",
                   TableDesignUtil::normalDataGridCell(kCol, kText, {.alignLeft = false, .horizontalPadding = 8}),
                   {kCol, grid::TextCell{kText, grid::CellAlign::Centre, grid::TextTone::Body, 2, 0}}},
        BuilderRow{"StartIsOneLineLeft",
                   TableDesignUtil::normalDataGridCellStart(kCol, kText),
                   {kCol, grid::TextCell{kText, grid::CellAlign::Left, grid::TextTone::Body, 1, 0}}},
        BuilderRow{"DateTimeMediumOneLine",
                   TableDesignUtil::dateTimeListingDataGridCell(kCol, kText),
                   {kCol, grid::TextCell{kText, grid::CellAlign::Left, grid::TextTone::Medium, 1, 0}}},
        BuilderRow{"OrderNumberUnreadCentred",
                   TableDesignUtil::orderNumberListingDataGridCell(QStringLiteral("000042"), false, true),
                   {QStringLiteral("orderNo"),
                    grid::TextCell{QStringLiteral("000042"), grid::CellAlign::Centre, grid::TextTone::Unread, 1, 0}}},
        BuilderRow{"MoneyKeepsTheInteger",
                   TableDesignUtil::moneyDataGridCell(kCol, 9'007'199'254'740'993LL, QStringLiteral("Rs. ")),
                   {kCol, grid::MoneyCell{9'007'199'254'740'993LL, QStringLiteral("Rs. "), grid::CellAlign::Left}}},
        BuilderRow{"PillWithoutDotLeavesItToThePainter",
                   TableDesignUtil::statusPillDataGridCell(kCol, QStringLiteral("Ready"), Qt::yellow, Qt::black),
                   {kCol,
                    grid::StatusCell{QStringLiteral("Ready"), Qt::yellow, Qt::black, std::nullopt, grid::StatusCell::Shape::Pill,
                                     grid::CellAlign::Left}}},
        BuilderRow{"PillFromConfigTakesItsDot",
                   TableDesignUtil::statusPillDataGridCellFromConfig(
                       kCol, StatusConfig{Qt::yellow, Qt::red, Qt::black, QStringLiteral("Cooking")}),
                   {kCol,
                    grid::StatusCell{QStringLiteral("Cooking"), Qt::yellow, Qt::black, QColor(Qt::red),
                                     grid::StatusCell::Shape::Pill, grid::CellAlign::Left}}},
        BuilderRow{"AvatarTakesNoImage",
                   TableDesignUtil::imageDataGridCell(),
                   {QStringLiteral("image"), grid::ImageCell{{}, grid::ImageCell::Fallback::PersonAvatar, {}}}},
        BuilderRow{"Contact",
                   TableDesignUtil::customerSubtitleDataGridCell(QStringLiteral("Ana"), QStringLiteral("0300")),
                   {QStringLiteral("contact"), grid::ContactCell{QStringLiteral("Ana"), QStringLiteral("0300")}}},
        BuilderRow{
            "InputDefaultsToWholeNumbers",
            TableDesignUtil::inputDataGridCell(kCol, QStringLiteral("5"), QStringLiteral("Qty")),
            {kCol,
             grid::InputCell{
                 QStringLiteral("5"), QStringLiteral("Qty"), true, {grid::InputRule::Kind::WholeNumber, 112233445555}, {}, {}}}},
        BuilderRow{"ReadonlyClickable",
                   TableDesignUtil::readonlyClickableDataGridCell(QStringLiteral(" "), QStringLiteral("Set alert"),
                                                                  QStringLiteral("open"), QStringLiteral("<b>x</b>")),
                   {QStringLiteral("lowInventoryAlert"),
                    grid::InputCell{QStringLiteral(" "),
                                    QStringLiteral("Set alert"),
                                    false,
                                    {},
                                    QStringLiteral("open"),
                                    QStringLiteral("<b>x</b>")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs the texts installed because a delete action built without a question of its own must still
// come with a readable one.
class ActionCells : public ::testing::Test, public WithTexts {};

// An image address and whether it should survive into the cell; a refused one leaves the source
// empty.
struct ImageRow {
    const char* name;
    const char* address;
    bool kept;
};

class ImageSourceRule : public ::testing::TestWithParam<ImageRow> {};

TEST_P(ImageSourceRule, KeepsOnlyAddressesTheTableMayLoad)
{
    // The tap action is given for all the rows, including those whose address is refused.
    const ImageRow& row = GetParam();
    const grid::GridCell cell =
        TableDesignUtil::networkImageDataGridCell(kCol, QString::fromUtf8(row.address), QStringLiteral("zoom"), true);
    const auto* image = std::get_if<grid::ImageCell>(&cell.content);
    ASSERT_NE(image, nullptr);
    // A kept address is stored trimmed, so the blanks around the Https row's address are gone. For
    // a refused one the source must be empty, not the original text.
    EXPECT_EQ(image->source, row.kept ? QString::fromUtf8(row.address).trimmed() : QString());
    // The placeholder and the tap action do not depend on the address: a cell whose image was
    // refused still has something to show and still reacts to a tap.
    EXPECT_EQ(image->fallback, grid::ImageCell::Fallback::ProductPlaceholder);
    EXPECT_EQ(image->tapActionId, QStringLiteral("zoom"));
}

// Web addresses over https or http, inline PNG data and the program's own ":/" resources are kept.
// What points at the machine's files or at a network share is dropped, whether written as an
// absolute path, a file URL or a \\server\share path.
INSTANTIATE_TEST_SUITE_P(
    Rows, ImageSourceRule,
    ::testing::Values(
        ImageRow{"Https", " https://cdn.example.com/a.png ", true},
        ImageRow{
            "InlinePng",
            "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC",
            true},
        ImageRow{"OwnResource", ":/assets/images/logo.png", true},
        ImageRow{"PlainHttpElsewhere", "http://cdn.example.com/a.png", true}, ImageRow{"AbsolutePath", "/etc/passwd", false},
        ImageRow{"FileUrl", "file:///home/user/a.png", false}, ImageRow{"NetworkShare", "\\\\server\\share\\a.png", false},
        ImageRow{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionCells, EveryDestructiveActionCarriesAConfirmation)
{
    // The first cell passes no question and so tests the builder's default; the second passes its
    // own. The last two have no delete action and must not produce a destructive one.
    const std::vector<grid::GridCell> cells{
        TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("remove")),
        TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("remove"),
                                                         QStringLiteral("Delete this vendor?")),
        TableDesignUtil::viewActionsDataGridCell(QStringLiteral("view")),
        TableDesignUtil::updateViewActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("view"))};
    // Counted so that the loop cannot pass without having met a destructive action.
    int destructive = 0;
    for (const grid::GridCell& cell : cells) {
        EXPECT_EQ(cell.columnName, QStringLiteral("action"));
        const auto* actions = std::get_if<grid::ActionsCell>(&cell.content);
        ASSERT_NE(actions, nullptr);
        for (const grid::CellAction& action : actions->actions) {
            // Checked in both directions: a delete icon must be marked destructive, and no other
            // icon may be.
            EXPECT_EQ(action.destructive, action.icon == grid::ActionIcon::Delete) << action.id.toStdString();
            if (action.destructive) {
                ++destructive;
                // Trimmed first, since a question made of blanks would tell the user nothing.
                EXPECT_FALSE(action.confirmText.trimmed().isEmpty()) << action.id.toStdString();
            }
        }
    }
    // One from each of the two update-and-delete cells.
    EXPECT_EQ(destructive, 2);
    // The delete action comes second, after edit. std::get would throw on another kind of content,
    // but the loop above has already established that these are action cells.
    const auto& given = std::get<grid::ActionsCell>(cells[1].content).actions[1];
    EXPECT_EQ(given.confirmText, QStringLiteral("Delete this vendor?"));
    EXPECT_EQ(given.id, QStringLiteral("remove"));
}

} // namespace cell_builders_test
