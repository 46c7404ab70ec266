// The business form's Delivery tab (its zones, charges and delivery times) and Hours tab (the
// days and times it is open).
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets_parts.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace onboardingui {

// ---- Delivery -----------------------------------------------------------------------------------------

namespace {

// The delivery time editor of one row: the unit choice, the duration of that unit and Save.
QWidget* onbDeliveryTimeEditor(const std::shared_ptr<Controller>& c, int index, fw::DialogHandle handle)
{
    // The handlers and the region in the editor keep only this weak pointer, so they do not hold
    // the controller themselves and skip their work when it is gone.
    std::weak_ptr<Controller> weak = c;
    auto* panel = new kitcards::ThemedCard({.borderWidth = 0, .radius = customSizeScaler(12), .fill = kit::formSurface()});
    panel->setObjectName(QStringLiteral("deliveryTimeEditor"));
    panel->setMinimumWidth(onbPx(380));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(onbPx(20), onbPx(18), onbPx(20), onbPx(18));
    column->setSpacing(onbPx(14));
    auto* header = new QHBoxLayout;
    header->addWidget(onbText(TranslationKeys::textDeliveryTime(), 17, 700, kit::formInk()), 1);
    // The handle is copied into the callback, so it remains usable after this function returns.
    // Closing this way does not call saveDeliveryTime.
    auto* close = new CustomText(QStringLiteral("✕"), CustomTextOptions{.onTap = [handle] { handle.close(); }});
    close->setObjectName(QStringLiteral("deliveryTimeClose"));
    header->addWidget(close);
    column->addLayout(header);
    // The index must be valid at this point; onbOpenDeliveryTimeEditor checks it before opening
    // the dialog. The row is looked up once and kept for the region, which reads its unit and its
    // duration field.
    const AreaWidgetPtr row = c->deliveryAreas.at(size_t(index));
    auto* body = new fw::Region([weak, row, index](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->setSpacing(onbPx(12));
        // The codes and the labels of the radio group go by position and must stay in the same
        // order: "01" days, "02" hours, "03" minutes. A stored "02" is found at 1 and selects
        // hours; a pick of minutes arrives as 2 and is sent on as "03".
        const QStringList units{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
        const int selected = int(units.indexOf(row->deliveryTimeType.value()));
        layout->addWidget(
            onbRadioGroup(QStringLiteral("deliveryTimeUnit"),
                          {TranslationKeys::textDays(), TranslationKeys::textHours(), TranslationKeys::textMinutes()}, selected,
                          10, [weak, index, units](int pick) {
                              if (auto alive = weak.lock())
                                  alive->selectDeliveryTimeUnit(index, units.at(pick));
                          }));
        // An empty or unknown unit gives -1 from indexOf. No duration field is shown then, because
        // which field to show depends on the unit.
        if (selected >= 0)
            layout->addWidget(onbField(row->durationFieldOfUnit()));
    });
    // A change of the unit rebuilds this part alone, so the radio choice and the duration field
    // follow it while the header and the Save button stay.
    body->watch(row->deliveryTimeType);
    column->addWidget(body);
    CustomButtonOptions saveLook;
    saveLook.buttonHeight = onbPx(46);
    auto* save = new CustomButtonNew(
        TranslationKeys::textSaveButton(),
        [weak, index, handle] {
            // The dialog closes only when the controller reports that the save succeeded. On false
            // it stays open, with what was typed still in place.
            if (auto alive = weak.lock())
                if (alive->saveDeliveryTime(index))
                    handle.close();
        },
        saveLook);
    save->setObjectName(QStringLiteral("deliveryTimeSave"));
    column->addWidget(save);
    column->addStretch(1);
    return panel;
}

// Opens the editor in a dialog placed at the right. Without a root navigator, or with an index
// outside the current list, it does nothing; the editor relies on that check when it looks up the
// row.
void onbOpenDeliveryTimeEditor(const std::shared_ptr<Controller>& c, int index)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator || index < 0 || index >= int(c->deliveryAreas.size()))
        return;
    fw::PopupOptions options;
    options.placement = fw::Placement::Right;
    options.name = QStringLiteral("/business/onboarding/delivery-time");
    // The builder captures the controller strongly, so it is alive when the editor is made. The
    // editor also needs the dialog's handle from the context, as its close mark and Save button
    // end the dialog themselves.
    navigator->openDialog(
        [c, index](const fw::RouteContext& ctx) -> QWidget* { return onbDeliveryTimeEditor(c, index, ctx.dialog()); }, options);
}

// The card of one row of the list. Its index goes into the object names, the title and the
// callbacks, so a card is right only for the list it was built from; the region in deliveryTab
// makes new cards when the list changes. The title counts from one: index 0 reads "Area Range 1".
QWidget* onbDeliveryAreaCard(const std::shared_ptr<Controller>& c, int index, const AreaWidgetPtr& area, bool showTitle,
                             bool showDelete, bool standardMode)
{
    std::weak_ptr<Controller> weak = c;
    auto* card = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)});
    card->setObjectName(QStringLiteral("deliveryArea%1").arg(index));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(onbPx(14), onbPx(12), onbPx(14), onbPx(12));
    column->setSpacing(onbPx(10));
    if (showTitle || showDelete) {
        auto* header = new QHBoxLayout;
        if (showTitle)
            header->addWidget(onbText(QStringLiteral("Area Range ") + QString::number(index + 1), 14, 700, kit::formInk()));
        // The stretch is added with or without a title, so the delete mark keeps to the right end
        // in both cases.
        header->addStretch(1);
        if (showDelete) {
            auto* remove = new CustomText(QString(QChar(kIconDelete)), CustomTextOptions{.onTap = [weak, index] {
                                              if (auto alive = weak.lock())
                                                  fw::spawnHeld(alive, &Controller::deleteDeliveryArea,
                                                                QStringLiteral("delete area"), index);
                                          }});
            // The delete mark is a character of the icon font, so it needs this font to appear as
            // an icon.
            remove->setFont(materialicons::font(onbPx(20)));
            remove->setObjectName(QStringLiteral("deliveryAreaDelete%1").arg(index));
            header->addWidget(remove);
        }
        column->addLayout(header);
    }
    column->addWidget(onbField(area->deliveryChargesField));
    // With one flat fee there is no distance band to enter, so the area field is left out.
    if (!standardMode)
        column->addWidget(onbField(area->deliveryAreaField));
    auto* time = onbField(area->estimatedDeliveryTimeField);
    // The field's own parts still get the tap: it only opens the editor besides.
    QObject* tap = onbTapFilter(
        time,
        [weak, index] {
            if (auto alive = weak.lock())
                onbOpenDeliveryTimeEditor(alive, index);
        },
        TapEats::Nothing);
    // An event filter sees only the events of the objects it is installed on, and a press on an
    // inner part goes to that part first. The search is recursive, so nested parts are covered
    // too. It runs after the field is built, as parts added later would not be included.
    for (QWidget* child : time->findChildren<QWidget*>())
        child->installEventFilter(tap);
    column->addWidget(time);
    return card;
}

} // namespace

// The switch and the free-delivery field are built once, while the headings, the area cards and
// the add button sit in a region that is rebuilt. The field therefore keeps its widget, and its
// focus, when the mode or the list changes.
QWidget* deliveryTab(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* body = new QWidget;
    auto* column = onbColumn(body, 0);
    column->addWidget(onbSwitch(QStringLiteral("standardDeliverySwitch"), QStringLiteral("Standard delivery charges"),
                                QStringLiteral("One flat fee for all delivery orders — no map or distance bands."),
                                c->useStandardDeliveryCharges, [weak](bool value) {
                                    // The callback passes the new value to the controller and does
                                    // not touch the widgets. The page changes when
                                    // useStandardDeliveryCharges does, through the watch below.
                                    if (auto alive = weak.lock())
                                        fw::spawnHeld(alive, &Controller::onStandardDeliveryModeChanged,
                                                      QStringLiteral("delivery mode"), value);
                                }));
    column->addSpacing(onbPx(10));
    column->addWidget(onbField(c->freeDeliveryAboveField));
    column->addSpacing(onbPx(16));
    auto* areas = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        const bool standard = ctl->useStandardDeliveryCharges.value();
        layout->setSpacing(onbPx(12));
        layout->addWidget(
            onbText(standard ? QStringLiteral("Standard delivery charges") : TranslationKeys::textAddDeliveryChargesByKM(), 15,
                    700, kit::formInk()));
        layout->addWidget(onbText(standard ? QStringLiteral("One flat delivery fee and estimated time — no distance bands or map "
                                                            "coordinates on delivery orders.")
                                           : TranslationKeys::textDeliveryChargesByCity02(),
                                  12, 400, kit::formMutedInk()));
        const auto& rows = ctl->deliveryAreas.value();
        // Title and delete mark both need distance mode and more than one row. With three rows
        // each card has them; with a single row neither appears, so the last area cannot be
        // deleted from here.
        for (size_t i = 0; i < rows.size(); ++i)
            layout->addWidget(
                onbDeliveryAreaCard(ctl, int(i), rows[i], !standard && rows.size() > 1, !standard && rows.size() > 1, standard));
        // Adding areas makes sense only for distance bands, so the flat mode has no button.
        if (!standard) {
            CustomButtonOptions add;
            add.buttonColor = colourAtOpacity(AppColors::primary(), 0.08);
            add.borderColor = colourAtOpacity(AppColors::primary(), 0.22);
            add.textStyle = TextStyle{AppColors::primary(), 600, customSizeScaler(14)};
            add.borderRadius = customSizeScaler(12);
            add.buttonHeight = onbPx(44);
            add.icon = QIcon(materialicons::pixmap(static_cast<MaterialIcon>(kIconAdd), onbPx(18), AppColors::primary(), 2.0));
            add.iconSize = onbPx(18);
            auto* button = new CustomButtonNew(
                TranslationKeys::textAddNewArea(),
                [weak] {
                    if (auto alive = weak.lock())
                        alive->addAreaOption();
                },
                add);
            button->setObjectName(QStringLiteral("addDeliveryAreaButton"));
            layout->addWidget(button);
        }
    });
    // The builder depends on the mode and on the list, so both are watched. Adding or deleting an
    // area thus shows up as a change of the list, with cards numbered anew.
    areas->watch(c->useStandardDeliveryCharges);
    areas->watch(c->deliveryAreas);
    column->addWidget(areas);
    return onbTab(QStringLiteral("onboardingDelivery"),
                  {onbSection(QStringLiteral("deliveryCard"), kIconShipping, QStringLiteral("Delivery zones"),
                              QStringLiteral("Free delivery threshold + charges per distance band."), {onbPart(body)})});
}

// ---- Hours ------------------------------------------------------------------------------------------

namespace {

// A cell of the opening-hours table on the table's surface: the header and the odd rows in the
// header's colour, the even rows in the even rows' colour, read at each paint so the cells follow
// the mode.
class TimingCell : public kitcards::ThemedCard {
public:
    explicit TimingCell(bool shaded) : m_shaded(shaded) {}

protected:
    // The base card's painting is replaced and not called, so the cell is a plain filled rectangle
    // without border or rounded corners. The lines between cells come from the frame behind them.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_shaded ? TableSurfaceColors::headerBackground() : TableSurfaceColors::rowEvenBackground());
    }

private:
    bool m_shaded;
};

// The opening-hours table's region: it builds again when its width crosses into or out of the
// compact form, which a narrow phone gets below 420 wide.
class TimingTableRegion : public fw::Region {
public:
    static constexpr int kCompactBelow = 420;
    // The flag is shared with the build function: this class writes it on a resize, and the
    // function reads it when it lays out the table. Both must be given the same pointer.
    TimingTableRegion(std::shared_ptr<bool> compact, Build build) : fw::Region(std::move(build)), m_compact(std::move(compact)) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        fw::Region::resizeEvent(event);
        const bool compact = width() < kCompactBelow;
        // Only a crossing of the limit rebuilds. Going from 430 to 410 sets the flag and asks for
        // a rebuild, while 410 to 400 changes nothing; a width of exactly 420 still counts as
        // wide. The flag is written before the rebuild is asked for, so the builder finds the new
        // form.
        if (compact != *m_compact) {
            *m_compact = compact;
            rebuildSoon();
        }
    }

private:
    std::shared_ptr<bool> m_compact;
};

// The switch of the design is 52 by 32, drawn at 0.7 of that (0.62 in the compact table); the
// kit's switch is 40 wide.
constexpr qreal kDesignSwitchWidth = 52, kKitSwitchWidth = 40;

} // namespace

QWidget* hoursTab(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    // The first build assumes the wide form, as no width is known yet. A resize below the limit
    // then corrects it.
    auto compactFlag = std::make_shared<bool>(false);
    auto* table = new TimingTableRegion(compactFlag, [weak, compactFlag](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        const bool compact = *compactFlag;
        layout->addWidget(onbText(TranslationKeys::textBusinessTimingDetails(), 15, 700, kit::formInk()));
        layout->addSpacing(onbPx(10));
        auto* frame = new kitcards::ThemedCard(
            {.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12), .fill = kit::formBorder()});
        frame->setObjectName(QStringLiteral("timingTable"));
        frame->setProperty("compact", compact);
        auto* grid = new QGridLayout(frame);
        // The margin of 1 lets the frame's fill show around the outside as well, matching the
        // inner lines.
        grid->setContentsMargins(1, 1, 1, 1);
        // The inner grid lines: the frame's border colour shows between the cells.
        grid->setSpacing(1);
        const QStringList heads{TranslationKeys::textDayName(), TranslationKeys::textOpeningTime(),
                                TranslationKeys::textClosingTime(), TranslationKeys::textOpenClose()};
        // Relative column widths, the first set for the wide table and the second for the compact
        // one. In the compact set the switch column gets 75 of 410, about 18% instead of 25%, and
        // the room goes to the day and the two times.
        const int weights[2][4] = {{100, 100, 100, 100}, {105, 115, 115, 75}};
        // Wraps a content widget in a cell of fixed height. Its layout is always a QHBoxLayout,
        // which the cast further down relies on when it adds the edit icon.
        const auto cell = [](QWidget* content, bool shaded) {
            auto* box = new TimingCell(shaded);
            box->setFixedHeight(onbPx(50));
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(onbPx(8), 0, onbPx(8), 0);
            row->setSpacing(onbPx(4));
            row->addWidget(content, 1, Qt::AlignVCenter);
            return box;
        };
        for (int col = 0; col < heads.size(); ++col) {
            grid->addWidget(cell(new CardText(heads[col], compact ? 11 : 14, 700, kit::formInk(), CardText::Lines::OneLineElided),
                                 true),
                            0, col);
            grid->setColumnStretch(col, weights[compact ? 1 : 0][col]);
        }
        const auto& days = ctl->businessTimings.value();
        for (size_t i = 0; i < days.size(); ++i) {
            // Grid row 0 holds the headings, so day 0 goes to row 1.
            const int r = int(i) + 1;
            const bool shaded = (i % 2) == 1;
            grid->addWidget(
                cell(new CardText(days[i].dayName, compact ? 12 : 14, 500, kit::formInk(), CardText::Lines::OneLineElided), shaded),
                r, 0);
            // One pass for each time: 0 is the opening time in column 1, and 1 the closing time in
            // column 2. The same flag picks the text, the names and the argument to selectTime.
            for (int which = 0; which < 2; ++which) {
                const bool opening = which == 0;
                auto* time = new CardText(opening ? days[i].openingTime : days[i].closingTime, compact ? 12 : 14, 500,
                                          kit::formInk(), CardText::Lines::OneLineElided);
                time->setObjectName(
                    QStringLiteral("%1Time%2").arg(opening ? QStringLiteral("opening") : QStringLiteral("closing")).arg(i));
                QWidget* box = cell(time, shaded);
                // The compact table drops the edit icon to leave the narrow cell to the time. The
                // cell still takes the tap.
                if (!compact)
                    static_cast<QHBoxLayout*>(box->layout())->addWidget(onbIcon(kIconEdit, 18, kit::formMutedInk()));
                box->setObjectName(
                    QStringLiteral("%1Cell%2").arg(opening ? QStringLiteral("opening") : QStringLiteral("closing")).arg(i));
                box->setCursor(Qt::PointingHandCursor);
                // The whole cell takes the tap, the time and its icon too.
                QObject* tap = onbTapFilter(box, [weak, opening, i] {
                    if (auto alive = weak.lock())
                        fw::spawnHeld(alive, &Controller::selectTime, QStringLiteral("business time"), opening, int(i));
                });
                box->installEventFilter(tap);
                // Children that are transparent to the mouse let the press fall through to the
                // cell, where the filter is. This must come after the icon is added, or a tap on
                // the icon would miss the cell.
                for (QWidget* child : box->findChildren<QWidget*>())
                    child->setAttribute(Qt::WA_TransparentForMouseEvents);
                grid->addWidget(box, r, 1 + which);
            }
            auto* open = new SwitchTile(QString(), QString(), days[i].isOpen, [weak, i](bool value) {
                if (auto alive = weak.lock())
                    alive->updateBusinessTimingOpenStatus(int(i), value);
            });
            open->setObjectName(QStringLiteral("openSwitch%1").arg(i));
            open->setCompact(true);
            // Turns the design's width into a scale of the kit's switch. Wide: 0.7 × 52 / 40 =
            // 0.91, which draws the 40 as 36.4; compact: 0.62 × 52 / 40 = 0.806, or about 32.2.
            open->setSwitchScale((compact ? 0.62 : 0.7) * kDesignSwitchWidth / kKitSwitchWidth);
            grid->addWidget(cell(open, shaded), r, 3);
        }
        layout->addWidget(frame);
    });
    // New times or a changed open state rebuild the table through this watch. Changes of width
    // come by the other way, the region's own resize handling.
    table->watch(c->businessTimings);
    return onbTab(QStringLiteral("onboardingHours"),
                  {onbSection(QStringLiteral("hoursCard"), kIconSchedule, QStringLiteral("Opening hours"),
                              onPhone(*c) ? QStringLiteral("When customers can order or visit \u2014 tap times to edit.")
                                          : QStringLiteral("When customers can order or visit - tap times to edit."),
                              {onbPart(table)})});
}

} // namespace onboardingui
