#include "app/shell/location/location_popup_menu.h"

#include "app/shell/location/address_bar.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"
#include "app/custom_widgets/menus/popup_menu_geometry.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/clock.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <cmath>
#include <utility>

using popup_menus::designUnit;

namespace location_menu_detail {
int px(qreal design)
{
    return static_cast<int>(std::lround(design * designUnit()));
}
constexpr auto kMyLocationGlyph = static_cast<MaterialIcon>(0xe55c);

struct ChipColors {
    QColor fill, border, text;
};
// Light slate on dark slate in both themes; the border in the theme's secondary text colour.
ChipColors chipColors()
{
    const QColor border = appThemeIsDarkMode().value() ? QColor(0xE2, 0xE8, 0xF0) : QColor(0x33, 0x41, 0x55);
    return {QColor(0x1E, 0x29, 0x3B), border, QColor(0xCB, 0xD5, 0xE1)};
}
} // namespace location_menu_detail

LocationPopupMenu::LocationPopupMenu(const std::optional<QString>& locationText,
                                     std::function<void(const AddressResult&)> onLocationSelected, QWidget* parent)
    : QWidget(parent),
      m_text(locationText.value_or(QString())),
      m_onSelected(std::move(onLocationSelected)),
      m_field(m_text)
{
    setObjectName(QStringLiteral("locationChip"));
    setCursor(Qt::PointingHandCursor);
    setFont(dialog_parts::dialogFont(16, 500));
    setMaximumWidth(location_menu_detail::px(700));
}

LocationPopupMenu::~LocationPopupMenu()
{
    *m_alive = false;
    closeMenu();
}

QString LocationPopupMenu::shownText() const
{
    return m_text;
}

QSize LocationPopupMenu::sizeHint() const
{
    using location_menu_detail::px;
    // The text's exact advance rounded up: a whole-pixel advance can fall a fraction short of the
    // width the text is drawn in, which cuts the last letters although the chip had room for them.
    const int text = qCeil(QFontMetricsF(font()).horizontalAdvance(shownText()));
    return {px(14) + px(20) + px(15) + text + px(14), px(44)};
}

void LocationPopupMenu::paintEvent(QPaintEvent*)
{
    using namespace location_menu_detail;
    const ChipColors colors = chipColors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors.border, 1));
    p.setBrush(colors.fill);
    const qreal radius = 10 * designUnit();
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const int icon = px(20);
    const int x = px(14);
    p.drawPixmap(x, (height() - icon) / 2, materialicons::pixmap(kMyLocationGlyph, icon, colors.text, devicePixelRatioF()));
    const int textLeft = x + icon + px(15);
    const QRect textRect(textLeft, 0, std::max(0, width() - textLeft - px(14)), height());
    p.setPen(colors.text);
    p.setFont(font());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(shownText(), Qt::ElideRight, textRect.width()));
}

void LocationPopupMenu::mousePressEvent(QMouseEvent* event)
{
    m_pressedHere = event->button() == Qt::LeftButton;
}

void LocationPopupMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // While the card is open a press on the chip is caught as an outside tap and closes it; its
    // release must not open it again.
    const bool pressed = std::exchange(m_pressedHere, false);
    if (!pressed || !rect().contains(event->position().toPoint()))
        return;
    if (isOpen())
        closeMenu();
    else
        showMenu();
}

void LocationPopupMenu::showMenu()
{
    QWidget* host = window();
    if (!host || !isVisible() || width() <= 0)
        return; // not laid out yet
    const qreal unit = designUnit();
    const QRectF chip(mapTo(host, QPoint(0, 0)), QSizeF(size()));
    const QRectF cardRect = popup_menus::locationCardRect(chip, QSizeF(host->size()), unit);
    const QRectF arrowRect(popup_menus::arrowTopLeft(chip, cardRect.top(), unit), QSizeF(16 * unit, 8 * unit));
    const int halo = static_cast<int>(std::ceil(20 * unit));
    const QRect box = cardRect.united(arrowRect).toAlignedRect().adjusted(-halo, -halo, halo, halo + std::lround(10 * unit));

    auto* entry = new popup_menus::FloatingEntry(host);
    entry->setObjectName(QStringLiteral("locationCardEntry"));
    entry->setGeometry(box);
    auto* card = new popup_menus::PopupCard(20 * unit, entry);
    card->setObjectName(QStringLiteral("locationCard"));
    card->setGeometry(cardRect.toAlignedRect().translated(-box.topLeft()));
    auto* arrow = new popup_menus::PopupArrow(entry);
    arrow->move(arrowRect.topLeft().toPoint() - box.topLeft());

    kit::AddressBarOptions options;
    options.width = static_cast<int>(std::lround(cardRect.width() / unit));
    options.height = 100;
    options.padding = QMargins(15, 0, 15, 0);
    options.currentAddress = m_chosen;
    options.showLocateMe = true;
    options.submitOnSelection = false;
    const std::weak_ptr<bool> alive = m_alive;
    options.callbacks.onSelected = [this, alive](const AddressResult& address) {
        if (!alive.expired())
            m_chosen = address;
    };
    options.callbacks.onSubmit = [this, alive](const AddressResult& address) {
        if (!alive.expired())
            handleLocationSelected(address);
    };
    auto* bar = new kit::AutoCompleteAddressBar(m_field, std::move(options), card);
    bar->setGeometry(0, 0, card->width(), card->height());

    new popup_menus::OutsideTapCatcher(
        host,
        [entry, bar](QWidget* w) {
            // The bar's floating suggestion list counts as part of the card; while its address
            // sheet is up, taps belong to the sheet, which closes on a tap outside itself.
            return bar->sheetOpen() || (w != entry && popup_menus::isWithin(w, entry)) ||
                popup_menus::isWithin(w, bar->floatingList());
        },
        [this] { closeMenu(); }, entry, popup_menus::OutsideTapCatcher::Escape::Ignored);
    m_entry = entry;
    entry->insert();
}

void LocationPopupMenu::closeMenu()
{
    QPointer<QWidget> entry = m_entry;
    m_entry.clear();
    WebOverlayPopupCoordinator::safeRemove(entry);
}

void LocationPopupMenu::handleLocationSelected(const AddressResult& address)
{
    closeMenu();
    const std::weak_ptr<bool> alive = m_alive;
    auto report = [](std::weak_ptr<bool> alive, LocationPopupMenu* self, AddressResult address) -> QCoro::Task<void> {
        co_await fw::sleepFor(fw::Millis(100));
        if (alive.expired())
            co_return;
        if (self->m_onSelected)
            self->m_onSelected(address);
    };
    fw::spawn(report(alive, this, address), QStringLiteral("locationSelected"));
}

void LocationPopupMenu::setLocationText(const QString& text)
{
    if (text == m_text)
        return;
    // The address field holds the location text the chip shows, as it did when the chip was
    // made; what the customer typed there instead is kept.
    if (m_field.text.value() == m_text)
        m_field.text.set(text);
    m_text = text;
    updateGeometry();
    update();
}
