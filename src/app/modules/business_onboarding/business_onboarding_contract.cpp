// The onboarding routes' argument map and result, and the system administrator's create prefill.
#include "app/base/json/json_read.h"
#include "app/models/business.h"
#include "app/core/session/app_config_store.h"
#include "app/modules/business_onboarding/business_onboarding_contract.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

namespace {

// The text under `key` of a text-keyed map, trimmed; empty for a missing or non-text value.
QString onboardingArgText(const fw::ArgMap& map, const QString& key)
{
    const auto it = map.find(key);
    if (it == map.end())
        return {};
    // The pointer form of any_cast gives null for another type instead of throwing, and the type
    // must match exactly: a QString " branch " comes back as "branch", while a number or a plain
    // char string counts as empty.
    if (const auto* text = std::any_cast<QString>(&it->second))
        return text->trimmed();
    return {};
}

} // namespace

std::any BusinessOnboardingArgs::forEdit(const Business& business, bool fromSystemAdminBusinessList)
{
    // The map holds its own copy of the record. The listing flag is added when true and otherwise
    // left out, which fromSystemAdminBusinessListOf reads as false.
    fw::ArgMap map{{kIsCreate, false}, {kBusiness, business}};
    if (fromSystemAdminBusinessList)
        map[kFromSystemAdminBusinessList] = true;
    return map;
}

std::optional<Business> BusinessOnboardingArgs::businessOf(const std::any& arguments)
{
    const auto* map = std::any_cast<fw::ArgMap>(&arguments);
    if (!map)
        return std::nullopt;
    const auto it = map->find(kBusiness);
    if (it == map->end())
        return std::nullopt;
    // Two shapes are accepted: a typed record is copied out as it is, and a JSON object is
    // converted with the defaults the config store gives at the time of the call.
    if (const auto* record = std::any_cast<Business>(&it->second))
        return *record;
    if (const auto* object = std::any_cast<jsonio::Object>(&it->second)) {
        jsonio::ReadStatus status;
        return Business::fromMap(*object, status, AppConfigStore::businessDefaults());
    }
    return std::nullopt;
}

bool BusinessOnboardingArgs::isCreateOf(const std::any& arguments, bool fallback)
{
    // A stored false is still a value, so a map from forEdit gives false even with the fallback at
    // true.
    return fw::argValue<bool>(arguments, kIsCreate).value_or(fallback);
}

bool BusinessOnboardingArgs::fromSystemAdminBusinessListOf(const std::any& arguments)
{
    return fw::argValue<bool>(arguments, kFromSystemAdminBusinessList).value_or(false);
}

std::any BusinessOnboardingResult::savedResult()
{
    return fw::ArgMap{{QStringLiteral("result"), true}};
}

std::any BusinessOnboardingResult::nothingSaved()
{
    return fw::ArgMap{};
}

bool BusinessOnboardingResult::saved(const std::any& result)
{
    if (fw::argValue<bool>(result, QStringLiteral("result")).value_or(false))
        return true;
    // The result may also arrive as a JSON object. if_contains gives null for a missing key, and
    // get_bool needs the is_bool test before it: {"result": 1} ends as false.
    if (const auto* object = std::any_cast<jsonio::Object>(&result)) {
        const auto* value = object->if_contains("result");
        return value && value->is_bool() && value->get_bool();
    }
    return false;
}

BusinessCreatePrefill::BusinessCreatePrefill(QString mode, QString orgaCode, QString locaCode, QString parentBusinessId)
    : m_mode(std::move(mode)),
      m_orgaCode(std::move(orgaCode)),
      m_locaCode(std::move(locaCode)),
      m_parentBusinessId(std::move(parentBusinessId))
{}

std::optional<BusinessCreatePrefill> BusinessCreatePrefill::fromArguments(const std::any& arguments)
{
    const auto* map = std::any_cast<fw::ArgMap>(&arguments);
    if (!map)
        return std::nullopt;
    // The mode decides whether there is a prefill at all: a map from forEdit has none and gives
    // nullopt. Its text is not checked against kNewBusiness or kBranch.
    QString mode = onboardingArgText(*map, BusinessOnboardingArgs::kCreateMode);
    if (mode.isEmpty())
        return std::nullopt;
    return BusinessCreatePrefill(std::move(mode), onboardingArgText(*map, BusinessOnboardingArgs::kCreateOrgaCode),
                                 onboardingArgText(*map, BusinessOnboardingArgs::kCreateLocaCode),
                                 onboardingArgText(*map, BusinessOnboardingArgs::kCreateParentBusinessId));
}

std::any BusinessCreatePrefill::toRouteArguments(const Business& business, bool fromSystemAdminBusinessList) const
{
    // fromArguments reads these same keys, so the two must change together. The record goes in as
    // given: applyTo is not called here, so a caller that wants the codes on the record applies
    // them first.
    fw::ArgMap map{{BusinessOnboardingArgs::kIsCreate, true},
                   {BusinessOnboardingArgs::kBusiness, business},
                   {BusinessOnboardingArgs::kCreateMode, m_mode},
                   {BusinessOnboardingArgs::kCreateOrgaCode, m_orgaCode},
                   {BusinessOnboardingArgs::kCreateLocaCode, m_locaCode}};
    if (!m_parentBusinessId.isEmpty())
        map[BusinessOnboardingArgs::kCreateParentBusinessId] = m_parentBusinessId;
    if (fromSystemAdminBusinessList)
        map[BusinessOnboardingArgs::kFromSystemAdminBusinessList] = true;
    return map;
}

void BusinessCreatePrefill::applyTo(Business& business) const
{
    // Both codes are overwritten, even with empty text; the mode and the parent id are not written
    // to the record.
    business.orgaCode = m_orgaCode;
    business.locaCode = m_locaCode;
}

BusinessCreatePrefill BusinessCreatePrefill::copyWith(QString orgaCode, QString locaCode) const
{
    // Both codes are replaced together, so a caller changing one must pass the current value of
    // the other.
    return BusinessCreatePrefill(m_mode, std::move(orgaCode), std::move(locaCode), m_parentBusinessId);
}
