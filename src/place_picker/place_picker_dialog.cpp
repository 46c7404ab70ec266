/*
 * Runs the place picker as a coroutine that ends in at most one of two callbacks: one for a new
 * place, one for a saved address. It can fetch the device's position first, then sizes the dialog,
 * registers a controller with the route and waits for the dialog's outcome. The view holds two
 * stacked pages, the desktop address picker and the saved address list, and the controller's mode
 * decides which one shows. Clicks write to the controller; its subscriptions lead back to one
 * refresh that brings the widgets in line. A choice travels as a variant through the dialog
 * handle, so the callbacks run after the wait ends and not from inside a click.
 */
#include "place_picker/place_picker_dialog.h"

#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/location_service.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/dialogs/blocking_progress_dialog.h"
#include "app/core/session/session.h"
#include "place_picker/desktop_address_picker_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/window_size.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

// ---- geometry and controller ----

PlacePickerGeometry PlacePickerGeometry::forScreen(QSize screen, bool wideDesktopWindow)
{
    // Anything but a wide window gets the whole screen size and the full-screen flag. A wide one
    // of 1440 × 900 gets 864 × 576, from 1440 × 0.6 and 1440 × 0.4; its height plays no part.
    if (!wideDesktopWindow)
        return {screen, true};
    // Both factors apply to the screen's width: a wide window gets a wide, low dialog.
    return {QSize(int(std::lround(screen.width() * 0.6)), int(std::lround(screen.width() * 0.4))), false};
}

// The address list is shared and read-only here: the picker follows changes to it but cannot edit
// it.
PlacePickerController::PlacePickerController(GeoCoordinates initialPosition, bool signedInNow, bool showPrevious,
                                             std::shared_ptr<const fw::RxList<ShippingAddress>> saved)
    : initial(initialPosition),
      signedIn(signedInNow),
      showPreviousShippingAddress(showPrevious),
      m_addresses(std::move(saved))
{}

// Computed from live values on each call, so a caller has to ask again after the list or the mode
// changes; refresh() does that. An empty list hides the action, as there would be nothing to
// switch to.
bool PlacePickerController::showsPreviousAddressesAction() const
{
    return signedIn && !addresses().value().empty() && showPreviousShippingAddress && !listMode.value();
}

// ---- the view ----

namespace place_picker_detail {

// A saved address as a tile: a selection mark (or a location pin when the list is a single
// tile) and the address on at most 3 lines.
class AddressTileDelegate final : public fw::RowDelegate<ShippingAddress> {
public:
    AddressTileDelegate(const PlacePickerController* controller, QObject* parent)
        : fw::RowDelegate<ShippingAddress>(76, parent),
          m_controller(controller)
    {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const ShippingAddress& row) const override
    {
        const AppColors& colors = AppColors::instance();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The inset leaves 8 between neighbouring tiles and room for the 2-wide border, half of
        // which falls outside the path. A row 76 high gives a tile 68 high.
        const QRectF tile = QRectF(option.rect).adjusted(2, 4, -2, -4);
        p->setPen(QPen(colors.shade300, 2));
        p->setBrush(colors.pageBackground);
        p->drawRoundedRect(tile, 10, 10);
        const QRectF mark(tile.left() + 14, tile.center().y() - 10, 20, 20);
        // Tested before the chosen state, so a lone address keeps its pin even once it has been
        // tapped.
        const bool single = m_controller->addresses().value().size() == 1;
        // The choice is a copy of an address, so rows are matched to it by id; the mark stays
        // right when the list is replaced by new objects with the same ids.
        const auto& chosen = m_controller->chosen.value();
        if (single) {
            p->setPen(Qt::NoPen);
            p->setBrush(AppColors::primary());
            // The pin is a 12 × 12 circle at the top of the 20 × 20 mark, with a triangle from 8
            // below the top, as wide as the circle, down to the mark's bottom edge.
            p->drawEllipse(mark.adjusted(4, 0, -4, -8));
            p->drawPolygon(
                QPolygonF({QPointF(mark.center().x() - 6, mark.top() + 8), QPointF(mark.center().x() + 6, mark.top() + 8),
                           QPointF(mark.center().x(), mark.bottom())}));
        } else if (chosen && chosen->id == row.id) {
            p->setPen(Qt::NoPen);
            p->setBrush(AppColors::primary());
            p->drawEllipse(mark);
            p->setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p->drawPolyline(QPolygonF({QPointF(mark.left() + 5, mark.center().y()), QPointF(mark.left() + 9, mark.bottom() - 6),
                                       QPointF(mark.right() - 5, mark.top() + 6)}));
        } else {
            p->setPen(QPen(colors.shade400, 2));
            p->setBrush(Qt::NoBrush);
            // Drawn 1 inside the mark, so that the 2-wide outline fills the same 20 × 20 as the
            // filled circle of a chosen row.
            p->drawEllipse(mark.adjusted(1, 1, -1, -1));
        }
        p->setPen(option.palette.color(QPalette::Text));
        // The mark ends 34 from the tile's left edge (14 + 20), so text starting at 48 keeps a gap
        // of 14.
        const QRectF textRect = tile.adjusted(48, 8, -12, -8);
        const QFontMetrics fm(option.font);
        // At most 3 lines, the last cut with an ellipsis.
        QString shown = fm.elidedText(row.address, Qt::ElideRight, int(textRect.width()) * 3 - fm.averageCharWidth() * 4);
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shown);
        // Matches the save() above: the view paints its rows with one painter, so a leftover pen
        // or brush would reach the next row.
        p->restore();
    }

private:
    // Borrowed. The dialog view is the delegate's parent and holds the shared pointer to this
    // controller.
    const PlacePickerController* m_controller;
};

QPushButton* action(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The icon is drawn at the button's pixel ratio to stay sharp on dense screens. Its colour is read
// once, here, so a later change of colours does not reach a button already made.
void withIcon(QPushButton* button, MaterialIcon icon)
{
    const int side = 18;
    button->setIcon(QIcon(materialicons::pixmap(icon, side, AppColors::instance().black, button->devicePixelRatioF())));
    button->setIconSize(QSize(side, side));
}

// The colours are written into the string at the call; a button styled with it keeps them until it
// is given a new style sheet.
QString primaryButtonStyle()
{
    return QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;padding:8px 18px;}"
                          "QPushButton:disabled{background:%2;}")
        .arg(AppColors::primary().name(), AppColors::instance().shade400.name());
}

// The dialog's content. It shares ownership of the controller, and its slots change controller
// state instead of touching widgets; refresh() is the one place that turns state into visibility,
// page and enabled flags.
class PlacePickerDialogView final : public QWidget {
public:
    PlacePickerDialogView(const fw::RouteContext& ctx, std::shared_ptr<PlacePickerController> controller, QSize size,
                          qreal dialogCorner)
        : m_dialogCorner(dialogCorner),
          m_controller(std::move(controller)),
          m_model([](const ShippingAddress& a) { return QVariant(a.address); })
    {
        setObjectName(QStringLiteral("placePickerDialog"));
        setFixedSize(size);
        // The box draws its own rounded page-coloured card (paintEvent).
        setAttribute(Qt::WA_TranslucentBackground);
        // The slots below each capture a copy of this handle. Closing with a choice gives the
        // waiting coroutine a value; closing without one gives it none.
        const fw::DialogHandle handle = ctx.dialog();
        // A plain pointer for the lambdas. They are connected with this view as context, and the
        // view's m_controller keeps the object alive for as long as they can run.
        auto* c = m_controller.get();

        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(10, 10, 10, 10);
        root->setSpacing(10);

        // Header: the standard bar without a back button; its actions are the switch between the
        // saved addresses and the map, and the close button.
        m_previous = action(QStringLiteral("Previous Addresses"), QStringLiteral("previousAddressesButton"), this);
        m_fromMap = action(QStringLiteral("Pick from Map"), QStringLiteral("pickFromMapButton"), this);
        withIcon(m_previous, MaterialIcon::history);
        withIcon(m_fromMap, MaterialIcon::map);
        auto* close = action(QStringLiteral("\u2715"), QStringLiteral("placePickerCloseButton"), this);
        close->setFlat(true);
        close->setFixedSize(36, 36);
        CustomAppBarOptions bar;
        bar.showBackButton = false;
        bar.description = QStringLiteral("Providing your location enables more accurate search and delivery ETA, seamless "
                                         "order tracking and personalised recommendations.");
        bar.actions = {m_previous, m_fromMap, close};
        auto* header = new CustomAppBarCustom({}, QStringLiteral("What's your exact location?"), std::move(bar), this);
        header->setObjectName(QStringLiteral("placePickerHeader"));
        root->addWidget(header);
        // Sets the mode and nothing else; the subscription to listMode made below then swaps the
        // page and the header buttons.
        connect(m_previous, &QPushButton::clicked, this, [c] { c->listMode.set(true); });
        connect(m_fromMap, &QPushButton::clicked, this, [c] { c->listMode.set(false); });
        // Closes without a value, so neither callback of showPlacePickerDialog runs.
        connect(close, &QPushButton::clicked, this, [handle] { handle.close(); });

        m_body = new QStackedWidget(this);
        root->addWidget(m_body, 1);

        // A new place: the desktop address picker at the initial position; its Confirm answers
        // the dialog with the place (it refuses until one has been searched and resolved).
        auto picker = std::make_shared<DesktopAddressPickerState>(
            c->initial, [handle](PickResult pick) { handle.close(PlacePickerChoice(std::move(pick))); });
        // Added first, so it is page 0, and the saved list added further down is page 1. refresh()
        // picks pages by these numbers, so the order of the two addWidget calls matters.
        m_body->addWidget(new DesktopAddressPickerView(std::move(picker), m_body));

        // The saved addresses.
        auto* list = new QWidget(m_body);
        auto* listLayout = new QVBoxLayout(list);
        listLayout->setContentsMargins(0, 0, 0, 0);
        listLayout->setSpacing(15);
        m_listView = new QListView(list);
        m_listView->setObjectName(QStringLiteral("savedAddressList"));
        m_listView->setFrameShape(QFrame::NoFrame);
        QPalette listPalette = m_listView->palette();
        listPalette.setColor(QPalette::Base, AppColors::instance().pageBackground);
        listPalette.setColor(QPalette::Highlight, AppColors::instance().pageBackground); // the tile's mark shows the choice
        m_listView->setPalette(listPalette);
        m_delegate = new AddressTileDelegate(c, this);
        fw::setUpRowView(m_listView, &m_model, m_delegate);
        listLayout->addWidget(m_listView, 1);
        m_select = action(QStringLiteral("Select Address"), QStringLiteral("selectAddressButton"), list);
        m_select->setStyleSheet(primaryButtonStyle());
        m_select->setMinimumHeight(40);
        listLayout->addWidget(m_select);
        m_body->addWidget(list);
        connect(m_listView, &QListView::clicked, this, [this, c, handle](const QModelIndex& index) {
            const ShippingAddress* row = m_model.rowAt(index.row());
            if (!row)
                return;
            const ShippingAddress tapped = *row; // the model may change under the pointer
            // With several addresses a tap only marks the tile, and the button below confirms it.
            // With one address the button is hidden, so the tap itself has to answer.
            c->chosen.set(tapped);
            if (c->addresses().value().size() == 1)
                handle.close(PlacePickerChoice(tapped)); // a single tile answers at once
        });
        connect(m_select, &QPushButton::clicked, this, [c, handle] {
            if (c->chosen.value())
                handle.close(PlacePickerChoice(*c->chosen.value()));
        });

        // Three sources can change what is shown: the mode, the choice and the address list. The
        // last also refills the model before refreshing.
        m_bindings.push_back(c->listMode.subscribe([this](const bool&) { refresh(); }));
        m_bindings.push_back(c->chosen.subscribe([this](const auto&) { refresh(); }));
        m_bindings.push_back(c->addresses().subscribe([this](const auto& rows) {
            m_model.assign(rows);
            refresh();
        }));
        // Fills the view from the state as it stands now, without counting on the subscriptions to
        // deliver a first value. It comes last because refresh() uses the buttons, the stack and
        // the list view, which must all exist by then.
        m_model.assign(c->addresses().value());
        refresh();
        c->attachView(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The box's own corners are rounded 10 inside the dialog's, which are rounded 20.
        QPainterPath dialog;
        // With a corner of 20 the clip cuts deeper than the card's own 10, so 20 is what shows.
        // With 0 the clip is the plain rectangle and the card's 10 remains.
        dialog.addRoundedRect(QRectF(rect()), m_dialogCorner, m_dialogCorner);
        p.setClipPath(dialog);
        p.setBrush(AppColors::instance().pageBackground);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }

private:
    // Derives everything from the current state and keeps none of its own, so it can be called
    // after any change and in any order.
    void refresh()
    {
        const PlacePickerController* c = m_controller.get();
        m_previous->setVisible(c->showsPreviousAddressesAction());
        m_fromMap->setVisible(c->showsPickFromMapAction());
        // Both are needed: when previous addresses are not offered, the picker page stays up
        // whatever the mode says.
        const bool list = c->listMode.value() && c->showPreviousShippingAddress;
        m_body->setCurrentIndex(list ? 1 : 0);
        // Hidden for exactly one address, where a tap answers at once. An empty list still shows
        // the button, and the next line disables it while nothing is chosen.
        m_select->setVisible(c->addresses().value().size() != 1);
        m_select->setEnabled(c->chosen.value().has_value());
        // The marks depend on the controller's choice, which the model does not hold, so a new
        // choice raises no model signal and the rows must be repainted by hand.
        m_listView->viewport()->update();
    }

    qreal m_dialogCorner;
    std::shared_ptr<PlacePickerController> m_controller;
    fw::ListModel<ShippingAddress> m_model;
    AddressTileDelegate* m_delegate = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_fromMap = nullptr;
    QStackedWidget* m_body = nullptr;
    QListView* m_listView = nullptr;
    QPushButton* m_select = nullptr;
    // Declared last, so destroyed first: the subscriptions go before the model and the controller
    // their callbacks use.
    std::vector<fw::Subscription> m_bindings;
};

GeoCoordinates inRange(GeoCoordinates p)
{
    return MapsIntegrationClient::normalized(p.latitude, p.longitude);
}

} // namespace place_picker_detail

// The callbacks are taken by value, so they live in the coroutine's frame until the dialog has
// closed. Either may be empty; its choice is then dropped.
QCoro::Task<void> showPlacePickerDialog(QWidget* context, GeoCoordinates initialPosition,
                                        std::function<void(PickResult)> onPlacePicked,
                                        std::function<void(ShippingAddress)> onAddressPicked, bool fetchCurrentLocationBefore,
                                        bool showPreviousShippingAddress)
{
    // A guarded pointer, because the navigator may be destroyed while the coroutine waits for the
    // position. It is tested again after that wait, before the progress dialog is closed or the
    // picker opened.
    QPointer<fw::Navigator> navigator(fw::Navigator::root());
    if (!navigator)
        co_return;
    if (fetchCurrentLocationBefore) {
        const fw::DialogHandle progress = kit::openBlockingProgress(*navigator);
        // A local of the coroutine, so it stays alive across the wait for its answer.
        LocationService location;
        const std::optional<GeoCoordinates> here = co_await location.getCurrentLocation(context);
        if (!navigator)
            co_return;
        progress.close();
        // Replaces the position the caller passed in; when no position was found, the default one
        // is used, not the caller's.
        initialPosition = place_picker_detail::inRange(here.value_or(kDefaultPickerPosition));
    }
    // Despite its name this is usually a window's size: the caller's window if there is one, else
    // the primary screen, else these fixed numbers.
    QSize screen(1280, 800);
    if (QWidget* window = context ? context->window() : nullptr)
        screen = window->size();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->size();
    const bool wide = fw::widthClassOf(screen.width()) == fw::WidthClass::From1080;
    const PlacePickerGeometry geometry = PlacePickerGeometry::forScreen(screen, wide);

    // Read once, as the dialog opens, and handed to the controller as a plain value.
    const bool signedIn = Session::userLoginInState().value();
    fw::PopupOptions options;
    options.barrierDismissible = false; // only the close button leaves without a result
    options.name = QStringLiteral("/placePicker");
    options.bindings.push_back([initialPosition, signedIn, showPreviousShippingAddress](const fw::RouteContext& ctx) {
        // The customer's saved addresses as the storefront holds them (read from the box, and
        // from the back end at sign-in); the storefront's controller is kept alive with the list.
        const auto storefront = CustomBaseController::instance()->shippingAddressController();
        // An aliasing pointer: it points at the list inside the storefront controller but counts
        // as an owner of that controller. The dialog view's builder looks up the controller
        // registered next, so this binding has to run before it.
        std::shared_ptr<const fw::RxList<ShippingAddress>> saved(storefront, &storefront->shippingAddresses);
        ctx.registry().put(std::make_shared<PlacePickerController>(initialPosition, signedIn, showPreviousShippingAddress,
                                                                   std::move(saved)));
    });
    auto opened = navigator->openDialog<PlacePickerChoice>(
        [geometry](const fw::RouteContext& ctx) -> QWidget* {
            // The sheet holds the dialog 40 in from its edges with corners rounded 20; in full-screen
            // mode the dialog fills it with square corners.
            auto* sheet = new QWidget;
            sheet->setObjectName(QStringLiteral("placePickerSheet"));
            sheet->setAttribute(Qt::WA_TranslucentBackground);
            auto* layout = new QVBoxLayout(sheet);
            // The sheet grows by the margin on each side: a dialog of 864 × 576 with 40 all round
            // needs 944 × 656.
            const int margin = geometry.fullScreen ? 0 : 40;
            layout->setContentsMargins(margin, margin, margin, margin);
            layout->addWidget(new place_picker_detail::PlacePickerDialogView(ctx, ctx.find<PlacePickerController>(), geometry.size,
                                                                             geometry.fullScreen ? 0 : 20));
            return sheet;
        },
        std::move(options));
    const fw::RouteOutcome<PlacePickerChoice> outcome = co_await opened;
    if (!outcome.hasValue())
        co_return;
    // The outcome holds one of two types, and the type alone tells which page answered: a
    // PickResult comes from the address picker, a ShippingAddress from the saved list.
    if (const auto* place = std::get_if<PickResult>(&*outcome.value)) {
        if (onPlacePicked)
            onPlacePicked(*place);
    } else if (const auto* address = std::get_if<ShippingAddress>(&*outcome.value)) {
        if (onAddressPicked)
            onAddressPicked(*address);
    }
}
