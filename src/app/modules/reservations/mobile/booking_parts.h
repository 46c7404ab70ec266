// The parts the customer's reservation screens are made of: the page frame (a bar with the back
// arrow and the title over its subtitle, the scrolling body, the footer), a titled card and a
// row of a label and its value.
#pragma once

#include <QtCore/QString>

#include "app/theme/material_icon.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct Reservation;
class QColor;
class CustomButtonNew;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace fw {
template <typename T>
class Rx;
class SubscriptionBag;
} // namespace fw

namespace booking_parts {

struct Frame {
    QWidget* page = nullptr;
    QVBoxLayout* body = nullptr;
    QHBoxLayout* bar = nullptr; // the top bar: an action added here stands right of the title
    QVBoxLayout* footer = nullptr;
};

// The frame fills `view` edge to edge.
Frame frame(const QString& objectName, const QString& title, const QString& subtitle, std::function<void()> onBack,
            QWidget* view);
// The same frame with a picture header in place of the bar: the header spans the page edge to
// edge and stays, the body under it scrolls.
Frame pictureFrame(const QString& objectName, QWidget* header, QWidget* view);
// A label on the left and its value on the right ("—" for an empty value).
// `subtitle`, when given, stands in small type under the label.
QHBoxLayout* infoRow(const QString& label, const QString& value, QWidget* parent, const QString& name = {},
                     const QString& subtitle = {});
// A bordered card with its title (none when empty); `body` receives the card's column. With
// `icon`, the title stands beside that icon in a square tinted with the primary colour. `head`,
// when given, receives the title's row (for a control at its end; null without a title).
// `subtle`: filled with the subtle shade rather than the card surface.
QFrame* infoCard(const QString& title, QWidget* parent, QVBoxLayout** body, const QString& name,
                 std::optional<MaterialIcon> icon = std::nullopt, QHBoxLayout** head = nullptr, bool subtle = false);
// A notice card: its title (beside `icon` when given) over its text. `tint` valid: the card is
// tinted with that colour (a notice that booking opens later, or that few places are left);
// else the plain card in neutral greys. `body` receives the card's column.
QFrame* noticeCard(const QString& title, std::optional<MaterialIcon> icon, const QColor& tint, QWidget* parent,
                   QVBoxLayout** body, const QString& name);
// A caption over its value, side by side in columns of equal width ("OPENING" over 11:00 beside
// "CLOSING" over 23:00); a value's label is named as given.
struct CaptionedValue {
    QString caption;
    QString value;
    QString name;
};
QHBoxLayout* captionColumns(const std::vector<CaptionedValue>& columns, QWidget* parent);
// The booking's date, time and number of guests in a card `prefix` + "Booking", its rows
// `prefix` + "Date", "Time" and "Guests"; `body` receives the card's column for rows of its own.
QFrame* bookingDetailsCard(const Reservation& r, QWidget* parent, QVBoxLayout** body, const QString& prefix);
// How the guest and price cards word their titles and groups: the phone's sentence case
// ("Guest breakdown", "Adults (18+)") or the board pane's title case with short group names
// ("Guest Breakdown", "Adults", "Children (<10)", "Total Amount").
enum class Wording { phone, boardPane };
// The guests of each age group the booking counts, in a card `prefix` + "GuestBreakdown";
// nullptr when it counts none.
QFrame* guestBreakdownCard(const Reservation& r, QWidget* parent, const QString& prefix, Wording wording = Wording::phone);
// Which guest groups the price card itemises before its total.
enum class PriceRows { every, booked, none };
// The price of the booking in a card `prefix` + "Price": a row per group `rows` names (its count
// at its unit price), then the total, named `prefix` + "Total".
QFrame* priceBreakdownCard(const Reservation& r, QWidget* parent, const QString& prefix, PriceRows rows,
                           Wording wording = Wording::phone);
QString money(int64_t amount);
// The green button that calls a number, as wide as its text, named `name`; `icon` in white
// before the text when given.
CustomButtonNew* callButton(const QString& text, std::function<void()> onCall, const QString& name, QWidget* parent,
                            std::optional<MaterialIcon> icon = std::nullopt);
// A phone icon and `number` (selectable, named `numberName` when given) with the call button,
// its call icon before its words, beside them.
QHBoxLayout* phoneCallRow(const QString& number, const QString& numberName, const QString& callText, const QString& callName,
                          std::function<void()> onCall, QWidget* parent);
// A button's own copy of `source`: it starts at `initial` and follows each change of `source`
// while `bindings` holds the subscription.
std::shared_ptr<fw::Rx<bool>> following(const fw::Rx<bool>& source, bool initial, fw::SubscriptionBag& bindings);
QString orDash(const QString& text);
// `text` after the kit's icon in the muted icon colour, `size` across, in one row.
QHBoxLayout* iconLine(MaterialIcon icon, QLabel* text, QWidget* parent, int size = 16);

} // namespace booking_parts
