// The business form's geography cascade (country, state, city) and its delivery areas.
#include "app/models/area_info.h"
#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"
#include "app/modules/business_onboarding/shared/controllers/geography_pick.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "data/remote/v1/geography/geography_api.h"
#include "framework/async.h"
#include "framework/form_field.h"

#include <QtCore/QSet>

#include <boost/json.hpp>

namespace {

// Builds a required drop-down field whose text can't be typed, so its value comes from select().
// The country, state and city fields of the cascade are all made here and differ just in name and
// label.
BusinessFieldPtr onboardingGeoField(const QString& name, const QString& label)
{
    auto field = std::make_shared<BusinessFormField>();
    field->options = {.name = name,
                      .label = label,
                      .keyboard = BusinessFieldKeyboard::none,
                      .readOnly = true,
                      .dropDown = true,
                      .dropDownType = QStringLiteral("02")};
    field->model().setRequired(true, QStringLiteral("This field is required"));
    return field;
}

// A failure may carry no error object; the text is then empty.
QString onboardingFailureText(const std::optional<remote::ApiError>& error)
{
    return error ? error->userMessage() : QString();
}

// Whether a geography list arrived; a failed reading tells the user why, an empty one says nothing.
template <typename Reply>
bool geographyArrived(const Reply& reply, BusinessFormEnvironment& env)
{
    // Both halves matter to callers: they dereference reply.data() right after a true result, so a
    // successful reply without data must also come back as false. That second case shows no
    // message.
    if (reply.isFailure())
        env.showError(onboardingFailureText(reply.error()));
    return !reply.isFailure() && reply.data();
}

// Takes a state or city list that arrived for the choice still current into `places` and the
// options of its field; a reply for an older choice is dropped without a word.
template <typename Reply, typename Place>
void takeGeography(const Reply& reply, bool current, BusinessFormEnvironment& env, std::vector<Place>& places,
                   BusinessFormField& field)
{
    // The current test comes first so that an outdated reply that failed raises no error:
    // geographyArrived would otherwise show a message about a choice the user has already left.
    if (!current || !geographyArrived(reply, env))
        return;
    // The stored list is replaced, but the options below are appended to. Callers therefore empty
    // field.options.items before they send the request; without that, the previous country's or
    // state's entries would stay in the drop-down.
    places.assign(reply.data()->begin(), reply.data()->end());
    for (const Place& place : places)
        field.options.items.emplace_back(place.code, place.name);
}

} // namespace

// ---- geography ------------------------------------------------------------------------------------

QCoro::Task<void> CreateUpdateBusinessBaseController::initGeographyFieldsForSystemAdminCreate()
{
    auto life = lifeToken();
    // Other forms return here with the three geography fields unmade, which is why
    // onGeographyCountrySelected tests businessCountryField before using it.
    if (!isSystemAdminManagedCreate())
        co_return;
    businessCountryField = onboardingGeoField(QStringLiteral("businessCountryField"), QStringLiteral("Country"));
    businessStateField = onboardingGeoField(QStringLiteral("businessStateField"), geoSubdivisionLabel.value());
    businessCityGeoField = onboardingGeoField(QStringLiteral("businessCityGeoField"), QStringLiteral("City"));
    // Waits for the country list and, when it holds a single country, for the follow-up load that
    // selecting it starts.
    co_await fw::guarded(life, loadCountries());
    // Set even when the list failed to load. Submitting applies the geography checks only once
    // this is true, and the required country field then holds the save back until a country is
    // picked.
    geographyReady.set(true);
}

// Fills the stored countries and the drop-down from one reply, with iso2 as the option id. The id
// is what onGeographyCountrySelected later uses to find the full GeoCountry again.
QCoro::Task<void> CreateUpdateBusinessBaseController::loadCountries()
{
    auto life = lifeToken();
    auto reading = GeographyApi::listCountries();
    auto reply = co_await fw::guarded(life, std::move(reading));
    if (!geographyArrived(reply, *m_env))
        co_return;
    geoCountries.assign(reply.data()->begin(), reply.data()->end());
    businessCountryField->options.items.clear();
    for (const GeoCountry& country : geoCountries)
        businessCountryField->options.items.emplace_back(country.iso2, country.name);
    // With a single country there is nothing to choose, so it is picked for the user through the
    // same handler as a manual choice. That way the address, the labels and the next list are set
    // up identically.
    if (geoCountries.size() == 1) {
        const DropDown only(geoCountries.front().iso2, geoCountries.front().name);
        businessCountryField->select(only);
        co_await fw::guarded(life, onGeographyCountrySelected(only));
    }
}

// Runs the whole reset below a country: it stores the choice, wipes state and city from the
// fields, the lists and the address, then loads the next level. Everything up to the request
// happens without waiting, so no half-reset form is seen in between.
QCoro::Task<void> CreateUpdateBusinessBaseController::onGeographyCountrySelected(std::optional<DropDown> choice)
{
    auto life = lifeToken();
    if (!choice || !businessCountryField)
        co_return;
    // A newer choice of country makes every list still loading for an older one stale.
    auto ticket = m_subdivisionGuard.next();
    // Needed on its own because a country with subdivisions doesn't reach loadCities here. Without
    // it, a city list still loading for the previous country would count as current and fill the
    // emptied field.
    m_cityGuard.next();

    const GeoCountry country = geography_pick::pickedPlace(geoCountries, &GeoCountry::iso2, *choice);
    selectedGeoCountry = country;
    businessCountryField->select(*choice);
    // loadCities reads selectedGeoSubdivision, so it must be empty before the call below;
    // otherwise the new country's cities would be asked for with the old country's state code.
    selectedGeoSubdivision.reset();
    selectedGeoCity.reset();
    geoCities.clear();
    geoSubdivisions.clear();
    businessStateField->setText({});
    businessStateField->selected.reset();
    businessStateField->options.items.clear();
    businessCityGeoField->setText({});
    businessCityGeoField->selected.reset();
    businessCityGeoField->options.items.clear();

    // The record is cleared along with the fields because validateGeographyForSubmit checks the
    // address, not the fields. A leftover city code would pass that check under the wrong country.
    AddressInfo& address = business.addressInfo;
    address.countryCode = country.iso2;
    address.countryName = country.name;
    address.stateCode.clear();
    address.stateName.clear();
    address.cityCode.clear();
    address.cityName.clear();

    geoHasSubdivisions.set(country.hasSubdivisions);
    // A country with an empty label falls back to "Province / State". The same value names the
    // field and completes the submit message, as in "Please select Province / State."
    geoSubdivisionLabel.set(country.subdivisionLabel.isEmpty() ? QStringLiteral("Province / State") : country.subdivisionLabel);
    businessStateField->options.label = geoSubdivisionLabel.value();

    // Without subdivisions the cities hang directly off the country and load at once. With them,
    // the city list stays empty until onGeographyStateSelected runs.
    if (!country.hasSubdivisions) {
        co_await fw::guarded(life, loadCities());
        co_return;
    }
    auto reading = GeographyApi::listSubdivisions(country.iso2);
    auto reply = co_await fw::guarded(life, std::move(reading));
    // isCurrent() is read after the wait, so a country picked while this list was loading makes
    // the reply count as outdated.
    takeGeography(reply, ticket.isCurrent(), *m_env, geoSubdivisions, *businessStateField);
}

// Resets only the city level, leaving country and state list alone. The choice is stored before
// loadCities is called, since that is where the state code for the request comes from.
QCoro::Task<void> CreateUpdateBusinessBaseController::onGeographyStateSelected(std::optional<DropDown> choice)
{
    auto life = lifeToken();
    if (!choice || !selectedGeoCountry)
        co_return;
    const GeoSubdivision state = geography_pick::pickedPlace(geoSubdivisions, &GeoSubdivision::code, *choice);
    selectedGeoSubdivision = state;
    businessStateField->select(*choice);
    selectedGeoCity.reset();
    businessCityGeoField->setText({});
    businessCityGeoField->selected.reset();
    business.addressInfo.stateCode = state.code;
    business.addressInfo.stateName = state.name;
    business.addressInfo.cityCode.clear();
    business.addressInfo.cityName.clear();
    co_await fw::guarded(life, loadCities());
}

QCoro::Task<void> CreateUpdateBusinessBaseController::loadCities()
{
    auto life = lifeToken();
    if (!selectedGeoCountry)
        co_return;
    // Tagged with the country and state it was asked for: a reply for an older choice is dropped.
    auto ticket = m_cityGuard.next();
    // Emptied before the request, so while it runs, or if it fails, no cities of the earlier
    // choice can be picked.
    geoCities.clear();
    businessCityGeoField->options.items.clear();
    // An empty code stands for no state chosen, as for a country without subdivisions.
    const QString state = selectedGeoSubdivision ? selectedGeoSubdivision->code : QString();
    auto reading = GeographyApi::listCities(selectedGeoCountry->iso2, state);
    auto reply = co_await fw::guarded(life, std::move(reading));
    takeGeography(reply, ticket.isCurrent(), *m_env, geoCities, *businessCityGeoField);
}

// Last step of the cascade: besides the city itself it settles the time zone and, where no state
// was picked, the state. It loads nothing further, so it needs no ticket.
void CreateUpdateBusinessBaseController::onGeographyCitySelected(const std::optional<DropDown>& choice)
{
    if (!choice || !selectedGeoCountry)
        return;
    const GeoCity city = geography_pick::pickedPlace(geoCities, &GeoCity::code, *choice);
    selectedGeoCity = city;
    businessCityGeoField->select(*choice);
    business.addressInfo.cityCode = city.code;
    business.addressInfo.cityName = city.name;
    // The city's time zone wins, then the country's default; if both are empty the record keeps
    // the zone it had. For example, a city with none in a country defaulting to "Asia/Karachi"
    // sets "Asia/Karachi".
    if (!city.timezone.isEmpty())
        business.timezone = city.timezone;
    else if (!selectedGeoCountry->defaultTimezone.isEmpty())
        business.timezone = selectedGeoCountry->defaultTimezone;
    // A state the user picked is never overwritten by the city's. Otherwise the city's subdivision
    // code goes into the address, and the name follows only if that code is found in the loaded
    // subdivisions.
    if (!selectedGeoSubdivision && !city.subdivisionCode.isEmpty()) {
        business.addressInfo.stateCode = city.subdivisionCode;
        const auto state = std::find_if(geoSubdivisions.begin(), geoSubdivisions.end(),
                                        [&](const GeoSubdivision& s) { return s.code == city.subdivisionCode; });
        if (state != geoSubdivisions.end())
            business.addressInfo.stateName = state->name;
    }
}

// The state field is listed only when the country has subdivisions. It is a required field, so
// including it for a country without any would block the save with nothing to select.
std::vector<BusinessFieldPtr> CreateUpdateBusinessBaseController::geographyValidationFields() const
{
    std::vector<BusinessFieldPtr> fields{businessCountryField};
    if (geoHasSubdivisions.value())
        fields.push_back(businessStateField);
    fields.push_back(businessCityGeoField);
    return fields;
}

// Checks the codes held in the address, complementing the field validation that runs before it. It
// stops at the first gap, so one message is shown at a time, in the order country, state, city.
bool CreateUpdateBusinessBaseController::validateGeographyForSubmit()
{
    if (!isSystemAdminManagedCreate())
        return true;
    const AddressInfo& address = business.addressInfo;
    if (address.countryCode.trimmed().isEmpty()) {
        m_env->showError(QStringLiteral("Please select a country."));
        return false;
    }
    if (geoHasSubdivisions.value() && address.stateCode.trimmed().isEmpty()) {
        m_env->showError(QStringLiteral("Please select ") + geoSubdivisionLabel.value() + QStringLiteral("."));
        return false;
    }
    if (address.cityCode.trimmed().isEmpty() || address.cityName.trimmed().isEmpty()) {
        m_env->showError(QStringLiteral("Please select a city."));
        return false;
    }
    return true;
}

// ---- delivery areas -------------------------------------------------------------------------------

void CreateUpdateBusinessBaseController::loadDeliveryAreas()
{
    deliveryAreas.clear();
    useStandardDeliveryCharges.set(business.useStandardDeliveryCharges);
    // Rows are gathered locally and published with a single set() once complete.
    std::vector<AreaWidgetPtr> rows;
    for (const jsonio::JsonMap& stored : business.areaInfoList) {
        jsonio::ReadStatus status;
        const AreaInfo area = AreaInfo::fromMap(stored.get(), status);
        AreaWidgetPtr row = businessfields::getMainAreaFields(deliveryAreaRanges);
        row->deliveryAreaField->select(DropDown(area.id, area.name));
        row->deliveryChargesField->setText(QString::number(area.deliveryCharges));
        row->estimatedDeliveryTimeField->setText(businessfields::estimatedDeliveryTimeText(area));
        // The stored time goes into all three duration fields because the row keeps one per unit
        // and durationFieldOfUnit() later picks among them. The unit itself is restored separately
        // through deliveryTimeType.
        row->estimatedDurationDaysField->setText(area.estimatedDeliveryTime);
        row->estimatedDurationHoursField->setText(area.estimatedDeliveryTime);
        row->estimatedDurationMinutesField->setText(area.estimatedDeliveryTime);
        row->deliveryTimeType.set(area.deliveryTimeType);
        rows.push_back(row);
        // Standard charges use a single row, so stored areas after the first are not turned into
        // rows.
        if (business.useStandardDeliveryCharges)
            break;
    }
    deliveryAreas.set(std::move(rows));
    // The rows are published first because addAreaOption looks at deliveryAreas, and in standard
    // mode it adds a row only to an empty list.
    if (business.useStandardDeliveryCharges && deliveryAreas.empty())
        addAreaOption();
}

void CreateUpdateBusinessBaseController::addAreaOption()
{
    // Keeps standard mode to one row; outside it, rows can be added without limit here.
    if (useStandardDeliveryCharges.value() && !deliveryAreas.empty())
        return;
    std::vector<AreaWidgetPtr> rows = deliveryAreas.value();
    rows.push_back(businessfields::getMainAreaFields(deliveryAreaRanges));
    deliveryAreas.set(std::move(rows));
}

QCoro::Task<void> CreateUpdateBusinessBaseController::deleteDeliveryArea(int index)
{
    auto life = lifeToken();
    // The standard row can't be deleted, since saving in that mode requires one. The index is
    // tested before it is cast to size_t, where -1 would become a huge number.
    if (useStandardDeliveryCharges.value() || index < 0 || index >= int(deliveryAreas.size()))
        co_return;
    // Holds the row itself, not its position. With rows A, B, C and a question about index 1,
    // removing A meanwhile would put C at index 1, while the search below still finds B.
    const AreaWidgetPtr row = deliveryAreas.at(size_t(index));
    auto asking = m_env->confirm(TranslationKeys::textConfirmation(), TranslationKeys::textDeleteMainAreaConfirmation(),
                                 TranslationKeys::textYesDelete());
    const bool confirmed = co_await fw::guarded(life, std::move(asking));
    if (!confirmed)
        co_return;
    // The list may have changed while the question was open: remove the row that was asked about.
    std::vector<AreaWidgetPtr> rows = deliveryAreas.value();
    const auto it = std::find(rows.begin(), rows.end(), row);
    if (it == rows.end())
        co_return;
    rows.erase(it);
    deliveryAreas.set(std::move(rows));
}

// Switching standard charges on keeps the first row with what was typed in it and drops the rest;
// an empty list gets a fresh row. Switching them off leaves the rows untouched.
QCoro::Task<void> CreateUpdateBusinessBaseController::onStandardDeliveryModeChanged(bool value)
{
    useStandardDeliveryCharges.set(value);
    if (!value)
        co_return;
    std::vector<AreaWidgetPtr> rows = deliveryAreas.value();
    if (rows.size() > 1)
        rows.resize(1);
    // Must come before the empty check, which reads the published list and not the local copy.
    deliveryAreas.set(std::move(rows));
    if (deliveryAreas.empty())
        addAreaOption();
}

// Changes the unit alone. The delivery time text shown in the row is refreshed only when
// saveDeliveryTime runs.
void CreateUpdateBusinessBaseController::selectDeliveryTimeUnit(int index, const QString& unitType)
{
    if (index < 0 || index >= int(deliveryAreas.size()))
        return;
    deliveryAreas.at(size_t(index))->deliveryTimeType.set(unitType);
}

// Turns the chosen unit and its duration into the row's delivery time text, the field that
// buildDeliveryAreasForSave validates. It returns false and leaves that text unchanged on a bad
// index, a missing unit or an invalid duration.
bool CreateUpdateBusinessBaseController::saveDeliveryTime(int index)
{
    if (index < 0 || index >= int(deliveryAreas.size()))
        return false;
    const AreaWidgetPtr& row = deliveryAreas.at(size_t(index));
    const QString unit = row->deliveryTimeType.value();
    // Checked first because the unit decides which duration field is validated next.
    if (unit.isEmpty()) {
        m_env->showError(TranslationKeys::textSelectOptionAndProceed());
        return false;
    }
    const BusinessFieldPtr duration = row->durationFieldOfUnit();
    if (!duration->validate()) {
        m_env->showError(kInputAndProceed);
        return false;
    }
    row->estimatedDeliveryTimeField->setText(businessfields::deliveryTimeEditorText(duration->text(), unit));
    return true;
}

// Validates the rows and converts them into the record's stored form. The result is collected in a
// local list and moved into business only at the end, so a failed check leaves areaInfoList as it
// was.
bool CreateUpdateBusinessBaseController::buildDeliveryAreasForSave()
{
    std::vector<jsonio::JsonMap> built;
    // Takes the city code from the address, so the geography must be settled before this runs.
    // Charges are converted without an error check, as toLongLong() gives 0 for text it can't
    // read; both branches validate that field first.
    const auto areaOf = [this](const AreaWidgetPtr& row) {
        AreaInfo area;
        area.cityCode = business.addressInfo.cityCode;
        area.deliveryCharges = row->deliveryChargesField->text().trimmed().toLongLong();
        const QString unit = row->deliveryTimeType.value();
        if (unit == QLatin1String("01") || unit == QLatin1String("02") || unit == QLatin1String("03")) {
            area.estimatedDeliveryTime = row->durationFieldOfUnit()->text();
            area.deliveryTimeType = unit;
        }
        return area;
    };
    if (useStandardDeliveryCharges.value()) {
        if (deliveryAreas.empty()) {
            focusValidationTab(deliveryTab);
            m_env->showError(kInputAndProceed);
            return false;
        }
        const AreaWidgetPtr& row = deliveryAreas.at(0);
        // Both results are taken before they are combined, so the second field is validated even
        // when the first fails.
        const bool charges = row->deliveryChargesField->validate();
        const bool time = row->estimatedDeliveryTimeField->validate();
        if (!charges || !time) {
            focusValidationTab(deliveryTab);
            return false;
        }
        AreaInfo area = areaOf(row);
        // With no unit chosen, the minutes field and unit "03" are used: "45" there is stored as
        // time "45" with type "03".
        if (row->deliveryTimeType.value().isEmpty()) {
            area.estimatedDeliveryTime = row->estimatedDurationMinutesField->text();
            area.deliveryTimeType = QStringLiteral("03");
        }
        // The standard row needs no chosen area, so deliveryAreaField is not validated in this
        // branch and a fixed id and name are written.
        area.id = QStringLiteral("000");
        area.name = QStringLiteral("Standard delivery");
        built.emplace_back(area.toMap());
    } else {
        bool valid = true;
        for (const AreaWidgetPtr& row : deliveryAreas.value()) {
            const bool charges = row->deliveryChargesField->validate();
            const bool range = row->deliveryAreaField->validate();
            const bool time = row->estimatedDeliveryTimeField->validate();
            // The validate() calls sit outside this expression on purpose: inside it,
            // short-circuiting would skip the fields of later rows after the first failure. An
            // empty list stays valid and stores no areas.
            valid = valid && charges && range && time;
        }
        if (!valid) {
            focusValidationTab(deliveryTab);
            return false;
        }
        for (const AreaWidgetPtr& row : deliveryAreas.value()) {
            AreaInfo area = areaOf(row);
            if (row->deliveryAreaField->selected) {
                area.id = row->deliveryAreaField->selected->id;
                area.name = row->deliveryAreaField->selected->label;
            }
            built.emplace_back(area.toMap());
        }
    }
    business.areaInfoList = std::move(built);
    return true;
}
