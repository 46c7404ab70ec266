/*
 * Paints a tinted rounded square with an icon in its middle. The two factories look an asset path
 * or a menu entry's id up in a fixed table, then build a well from design sizes that are scaled
 * only when measured or painted. The fill and icon colours are worked out on each paint, so a
 * change of theme shows at the next repaint. The widget's outer size is instead fixed once, in the
 * constructor.
 */
#include "app/custom_widgets/visuals/app_icon_well.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

AppIconWell::AppIconWell(MaterialIcon icon, qreal size, qreal iconSize, bool accent, bool emphasised,
                         std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_size(size), m_iconSize(iconSize), m_accent(accent), m_emphasised(emphasised),
      m_color(std::move(color))
{
    // Relies on m_size being set in the initialiser list, since sizeHint reads it.
    setFixedSize(sizeHint());
}

AppIconWell::AssetRow AppIconWell::assetRow(const QString& assetPath)
{
    using I = MaterialIcon;
    struct Entry {
        const char* name;
        AssetRow row;
    };
    static const Entry rows[] = {
        {"ic_select_user", {I::personOutline, 44, false}},
        {"ic_selected_user", {I::person, 44, true}},
        {"ic_address", {I::homeWork, 44, false}},
        {"ic_location", {I::locationOn, 44, false, true}},
        // Screens use the inventory-item path for the delivery-location and instruction boxes.
        {"ic_inventory_item", {I::locationOn, 44, false, true}},
        {"ic_order", {I::receiptLong, 44, false}},
        {"ic_expense", {I::payments, 44, false}},
        {"ic_promo_code", {I::localOffer, 44, false}},
        {"ic_special_instruction", {I::notes, 44, false}},
        {"ic_reason", {I::infoOutline, 44, false}},
        {"ic_inventory_ingredients", {I::egg, 44, false, true}},
        {"ic_phone_number", {I::phone, 44, false}},
        {"ic_payment", {I::payment, 44, false}},
        {"ic_sale", {I::sell, 44, false}},
        {"ic_shift", {I::schedule, 44, false}},
        {"ic_role", {I::badge, 44, false}},
        {"ic_waste", {I::deleteOutline, 44, false}},
        {"ic_add_image", {I::addPhotoAlternate, 44, false}},
        {"ic_select_from_contact", {I::contacts, 44, false}},
        {"ic_clock", {I::accessTime, 24, false}},
        {"ic_delivery", {I::deliveryDining, 24, false}},
        {"ic_delivery_time_icon", {I::timer, 44, false}},
        {"ic_total_amount", {I::accountBalanceWallet, 44, false}},
        {"ic_message", {I::message, 44, false}},
        {"ic_whatsapp", {I::chat, 44, false}},
        {"ic_option", {I::tune, 44, false}},
        {"ic_credit_book_pendin", {I::hourglassEmpty, 44, false}},
        {"ic_credit_book_recieved", {I::checkCircleOutline, 44, false}},
        {"ic_sidebar_switch_profile", {I::swapHoriz, 44, false}},
        {"ic_sidebar_manage_business", {I::business, 44, false}},
        {"ic_sidebar_settings", {I::settings, 44, false}},
        {"ic_sidebar_logout", {I::logout, 44, false}},
        {"ic_sidebar_my_orders", {I::receiptLong, 44, false}},
    };
    static const QString prefix = QStringLiteral("assets/common/svgs/");
    static const QString suffix = QStringLiteral(".svg");
    for (const Entry& entry : rows) {
        // The whole path must match, case included: "assets/common/svgs/ic_clock.svg" gives the
        // accessTime icon at 24, while the same name in another folder falls through to the
        // default.
        if (assetPath == prefix + QLatin1String(entry.name) + suffix)
            return entry.row;
    }
    return {I::category, 44, false};
}

void AppIconWell::setOutlined(bool outlined)
{
    m_outlined = outlined;
    // The flag is read only while painting, so a repaint is enough and no layout changes.
    update();
}

qreal AppIconWell::defaultIconSize(qreal size)
{
    // NaN needs its own test because NaN > 30 is false and the product would be NaN as well. A
    // well of 44 gets a 22 icon, one of 24 gets 13.2, and one of exactly 30 still takes the
    // product, 16.5.
    return std::isnan(size) || size > 30 ? 22.0 : size * 0.55;
}

AppIconWell* AppIconWell::fromAsset(const QString& assetPath, std::optional<qreal> size, std::optional<qreal> iconSize,
                                    std::optional<QColor> color, QWidget* parent)
{
    const AssetRow row = assetRow(assetPath);
    // The caller's size wins over the row's, and the default icon size follows the winner: a 44
    // row asked for at 24 gets an icon of 13.2, not 22.
    const qreal wellSize = size.value_or(row.size);
    auto* well = new AppIconWell(row.icon, wellSize, iconSize.value_or(defaultIconSize(wellSize)), true, row.emphasised,
                                 std::move(color), parent);
    well->setOutlined(row.outlined);
    return well;
}

MaterialIcon AppIconWell::profileMenuIcon(const QString& entryId, const QString& iconAssetPath)
{
    using I = MaterialIcon;
    struct Entry {
        const char* suffix; // after "ID_BDSM_" or "ID_CDSM_"
        I icon;
        // Which prefix the entry answers to. LOGIN matches only after "ID_CDSM_" and
        // ORDERS_HISTORY only after "ID_BDSM_"; with the other prefix they go on to the asset
        // path.
        bool business, customer;
    };
    static const Entry rows[] = {
        {"CHANGE_PROFILE", I::swapHoriz, true, true},    {"MANAGE_BUSINESS", I::business, true, true},
        {"SETTINGS", I::settings, true, true},           {"LOGOUT", I::logout, true, true},
        {"LOGIN", I::login, false, true},                {"MY_ORDERS", I::receiptLong, true, true},
        {"ORDERS_HISTORY", I::history, true, false},     {"CREDIT_BOOK", I::menuBook, true, true},
        {"DELETE_ACCOUNT", I::personRemove, true, true}, {"TERM_CONDITIONS", I::description, true, true},
        {"QR_CODE", I::qrCode, true, true},
    };
    for (const Entry& entry : rows) {
        if ((entry.business && entryId == QLatin1String("ID_BDSM_") + QLatin1String(entry.suffix))
            || (entry.customer && entryId == QLatin1String("ID_CDSM_") + QLatin1String(entry.suffix)))
            return entry.icon;
    }
    // The path counts only when the id is unknown, and only its icon is taken; the row's size and
    // style are left behind. A path that is unknown too ends at the category icon.
    if (!iconAssetPath.isEmpty())
        return assetRow(iconAssetPath).icon;
    return I::category;
}

AppIconWell* AppIconWell::forProfileMenuItem(const QString& entryId, const QString& iconAssetPath, QWidget* parent)
{
    // The icon size is given outright, as defaultIconSize would make it 22 for a well of 36.
    // Accent without emphasis gives the 0.08 fill and, with no colour set, an icon in the primary
    // colour.
    return new AppIconWell(profileMenuIcon(entryId, iconAssetPath), 36, 18, true, false, std::nullopt, parent);
}

qreal AppIconWell::leadingRadius(qreal)
{
    // The size is ignored, so large and small wells share one corner radius.
    return customSizeScaler(6);
}

QColor AppIconWell::fill() const
{
    QColor color = AppColors::primary();
    // The pair is tested first; with m_accent alone in front, the 0.14 case could not be reached.
    color.setAlphaF(m_accent && m_emphasised ? 0.14 : m_accent ? 0.08 : m_emphasised ? 0.06 : 0.04);
    return color;
}

QColor AppIconWell::iconColor() const
{
    // A colour set by the caller beats the accent. The factories turn the accent on, so the greys
    // below are for wells constructed without accent or colour.
    if (m_color)
        return *m_color;
    if (m_accent)
        return AppColors::primary();
    return appThemeIsDarkMode().value() ? QColor(0xCBD5E1) : QColor(0x475569);
}

QSize AppIconWell::sizeHint() const
{
    const int side = qRound(customSizeScaler(m_size));
    return {side, side};
}

void AppIconWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const qreal radius = leadingRadius(m_size);
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, fill());
    const int iconSide = qRound(customSizeScaler(m_iconSize));
    const QPixmap glyph = m_outlined ? materialicons::outlinedPixmap(m_icon, iconSide, iconColor(), devicePixelRatioF())
                                     : materialicons::pixmap(m_icon, iconSide, iconColor(), devicePixelRatioF());
    QRect box(0, 0, iconSide, iconSide);
    // Works in whole pixels: a 22 icon in a 44 well starts at 11, and when the two sides differ by
    // an odd number the icon sits half a pixel off centre.
    box.moveCenter(rect().center());
    // Drawing into a box scales the pixmap to it, so the box sets the icon's size on screen
    // whatever the pixmap's own pixel count.
    painter.drawPixmap(box, glyph);
}
