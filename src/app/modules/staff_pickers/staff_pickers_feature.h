// The staff pickers: the preparing, packaging, delivery and order-taking staff of the business,
// one of whom an order is given to. Opened by the till's checkout and by the order detail.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/user.h"
#include "framework/controller.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct Feature;
struct UserAssignmentStatus;
enum class BadgeTone;
class QWidget;
namespace fw {
class Navigator;
class RouteContext;
}

Feature staffPickersFeature();

namespace StaffPickers {
// The role code a picker lists ("selectPreparingPerson" -> "ORDER_PREPARATION"); empty for none.
QString roleOfPicker(const QString& picker);
// The picker's title ("Select Preparing Person").
QString titleOfPicker(const QString& picker);
// The staff of `role` among `users` whose name holds every word of `query` (blanks ignored).
std::vector<User> matching(const std::vector<User>& users, const QString& role, const QString& query);
// Whether a picker's search finds `name`: the rider's and the order taker's hold the query as
// typed (case aside, blanks counted); the kitchen's and the packers' hold every word of it
// wherever the name's blanks fall, and a query of blanks alone finds everyone.
bool nameMatches(const QString& picker, const QString& name, const QString& query);
// Whether a picker's rows carry the login and check-in pills (the delivery person's and the order
// taker's).
bool showsAssignmentPills(const QString& picker);
// A row's two pills, login then check-in: "—" each for a member without a status, else "Logged in"
// or "Not logged in", and "Check-in: " with the time or "Not checked in".
QStringList assignmentPills(const UserAssignmentStatus* status);
// Their tones: neutral without a status, else green for a yes and red for a no.
std::vector<BadgeTone> assignmentPillTones(const UserAssignmentStatus* status);
// The pills' colours: green for yes and red for no, the same in both themes; none without a status.
std::vector<QColor> assignmentPillColours(const UserAssignmentStatus* status);
// Why a chosen member may not be given the order: the rider and the order taker must be signed
// in and checked in. Empty when they may: any other picker, no status asked yet, or both yes.
QString refusalOf(const QString& picker, const UserAssignmentStatus* status);
// The entry that adds a member of the picker's role ("Add New Delivery Person").
QString addNewTextOf(const QString& picker);
// Whether the newest member, listed first once a new one was added, becomes the choice: at once
// in the kitchen's and the packers' pickers; a rider or an order taker only when signed in and
// checked in (a status not asked yet does not count).
bool choosesNewcomer(const QString& picker, const UserAssignmentStatus* status);
// The picker's page ("/orders/select-delivery-person"); empty for none.
QString routeOfPicker(const QString& picker);
// The picker over the business's staff of its role, as a pop-up or as a page.
kit::Pick<User> setup(QString picker, QString businessId);
// Lists the business's staff of the picker's role and answers the one chosen; nothing on Cancel.
QCoro::Task<std::optional<User>> pick(fw::Navigator* navigator, QString picker, QString businessId);
// The same on the picker's own page (the phone layout).
QCoro::Task<std::optional<User>> pickOnPage(fw::Navigator* navigator, QString picker, QString businessId);
} // namespace StaffPickers

// A staff picker opened as a page: which picker and for which business. The page closes with
// {"user": the chosen member}, or an empty map when the person goes back.
class StaffPickerPageController : public fw::Controller {
public:
    static inline const QString kUserKey = QStringLiteral("user");
    // The route's optional argument: the business whose staff are listed (the signed-in user's
    // default business when not given).
    static inline const QString kBusinessIdKey = QStringLiteral("businessId");

    StaffPickerPageController(QString picker, QString businessId);

    const QString picker;
    const QString businessId;

    static QWidget* page(const fw::RouteContext& ctx, std::shared_ptr<StaffPickerPageController> controller);
    // The screen's name ("SelectDeliveryPersonView").
    QString pageName() const;
};

// One picker's controller by its name: the route table tells the four apart by their types.
template <typename Picker>
class StaffPickerPageControllerOf final : public StaffPickerPageController {
public:
    explicit StaffPickerPageControllerOf(QString businessId)
        : StaffPickerPageController(QString::fromLatin1(Picker::name), std::move(businessId))
    {}
};
namespace staff_picker_names {
struct Preparing { static constexpr const char* name = "selectPreparingPerson"; };
struct Packaging { static constexpr const char* name = "selectPackagingPerson"; };
struct Delivery { static constexpr const char* name = "selectDeliveryPerson"; };
struct OrderTaker { static constexpr const char* name = "selectOrderTakerPerson"; };
} // namespace staff_picker_names
using SelectPreparingPersonController = StaffPickerPageControllerOf<staff_picker_names::Preparing>;
using SelectPackagingPersonController = StaffPickerPageControllerOf<staff_picker_names::Packaging>;
using SelectDeliveryPersonController = StaffPickerPageControllerOf<staff_picker_names::Delivery>;
using SelectOrderTakerPersonController = StaffPickerPageControllerOf<staff_picker_names::OrderTaker>;
