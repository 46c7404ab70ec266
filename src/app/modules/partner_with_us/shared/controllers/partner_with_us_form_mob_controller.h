// The form with which a restaurant owner asks to join the platform: their name and phone
// numbers, the restaurant's name and description, and its place picked on the map. The request
// goes to the platform's team as a lead; nobody needs to be signed in. One request is on its way
// at a time: a second tap while it is sent sends nothing.
#pragma once

#include "app/core/services/place_pick.h"
#include "app/models/partner_request.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

class PartnerWithUsFormMobController : public BaseController {
public:
    static constexpr int kMaxName = 100;
    static constexpr int kMaxText = 1000;

    // Where the request goes and where a place is picked; the program's own unless a test gives its own.
    using Send = std::function<QCoro::Task<remote::ApiResult<PartnerRequest>>(PartnerRequest)>;
    using PickPlace = std::function<QCoro::Task<std::optional<PickResult>>(QWidget* context)>;

    explicit PartnerWithUsFormMobController(Send send = {}, PickPlace pickPlace = {});

    fw::FormField userNameField;
    fw::FormField contactNumberField;
    fw::FormField alternativeNumberField;
    fw::FormField restaurantNameField;
    fw::FormField restaurantDescField;
    fw::FormField restaurantAddressField; // filled only by a pick on the map
    fw::FormGroup form;
    AddressInfo address = AddressInfo::defaultAddress();
    std::shared_ptr<fw::Rx<bool>> submitting = std::make_shared<fw::Rx<bool>>(false);
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

    // The picked place becomes the restaurant's address, its coordinates, city and country.
    void applyPickedPlace(const PickResult& place);
    QCoro::Task<void> selectLocationFromMap(QWidget* context);
    // The required fields, then the place; false shows why.
    bool validate();
    PartnerRequest buildRequest(const QString& contactNumber, const QString& alternativeNumber) const;
    // Checks and sends the request; true once the back end took it.
    QCoro::Task<bool> handleSubmit();

private:
    QCoro::Task<std::optional<PickResult>> pickOnMap(QWidget* context);

    Send m_send;
    PickPlace m_pickPlace;
};
