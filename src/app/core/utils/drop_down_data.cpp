/*
 * Turns lists of JSON entries from the app configuration into drop-down choices, and waste reason
 * codes into display text. The list getters go through listFromConfig, which picks one
 * configuration list by member pointer and hands it to choicesFrom. Waste reasons differ by use:
 * recording drops the from-refund entry, while history makes sure it is present. No list is cached
 * here, so a caller owns the vector it receives.
 */
#include "app/core/utils/drop_down_data.h"

#include "app/models/config/app_config.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session_view.h"
#include "framework/log.h"
#include "l10n/app_translation.h"

#include <boost/json.hpp>

namespace {

const QString kFromRefund = QStringLiteral("FROM_REFUND");

// Absent or null gives empty text; text gives itself; anything else is an error.
std::optional<QString> textField(const boost::json::object& entry, const char* key)
{
    const auto* value = entry.if_contains(key);
    if (!value || value->is_null())
        return QString();
    if (const auto* s = value->if_string())
        return QString::fromUtf8(s->data(), qsizetype(s->size()));
    return std::nullopt;
}

// An absent id or label passes as empty text. A transId that is not text does not reject the
// entry: it counts as empty, so the label is the one left to show.
std::optional<DropDown> choiceFrom(const boost::json::object& entry)
{
    const auto id = textField(entry, "id");
    const auto label = textField(entry, "label");
    const auto transId = textField(entry, "transId");
    if (!id || !label) {
        qCWarning(lcConfig) << "DropDownData: configuration entry with a non-text id or label left out";
        return std::nullopt;
    }
    // The choice carries a copy of its whole entry, so it stays valid after the configuration is
    // replaced.
    return DropDown(*id, l10n::translatedLabel(transId.value_or(QString()), *label), QString(),
                    std::make_shared<const boost::json::value>(entry));
}

// Read at each call, so a configuration synced later shows at the next call.
std::vector<DropDown> listFromConfig(jsonio::JsonList AppConfig::*list)
{
    const AppConfig* config = session_view::appConfig();
    // Without a configuration the list is empty, not an error.
    return config ? DropDownData::choicesFrom((config->*list).get()) : std::vector<DropDown>{};
}

} // namespace

std::vector<DropDown> DropDownData::choicesFrom(const jsonio::Array& entries)
{
    std::vector<DropDown> out;
    // Items that are not JSON objects are passed over without a log line.
    for (const auto& item : entries)
        if (const auto* entry = item.if_object())
            if (auto choice = choiceFrom(*entry))
                out.push_back(std::move(*choice));
    return out;
}

std::vector<DropDown> DropDownData::getExpenseCategoriesDropDown()
{
    return listFromConfig(&AppConfig::expenseCategories);
}

std::vector<DropDown> DropDownData::getOrderRejectionReasons()
{
    return listFromConfig(&AppConfig::orderRejectionReasons);
}

std::vector<DropDown> DropDownData::getRefundReasons()
{
    return listFromConfig(&AppConfig::orderRefundReasons);
}

std::vector<DropDown> DropDownData::getProductWasteReasons()
{
    std::vector<DropDown> out;
    for (auto& choice : listFromConfig(&AppConfig::productWasteReasons))
        if (choice.id != kFromRefund)
            out.push_back(std::move(choice));
    return out;
}

std::vector<DropDown> DropDownData::getProductWasteReasonsForHistory()
{
    std::vector<DropDown> out = listFromConfig(&AppConfig::productWasteReasons);
    // Looks for the reason first so that it is not offered twice.
    for (const auto& choice : out)
        if (choice.id == kFromRefund)
            return out;
    out.push_back(fromRefundWasteReason());
    return out;
}

DropDown DropDownData::fromRefundWasteReason()
{
    // Shaped like a configuration entry, for readers of the choice's data. showOrder plays no part
    // in the order here: the choice is simply appended last.
    boost::json::object data{
        {"id", "FROM_REFUND"}, {"label", "From Refund"}, {"transId", "textWasteReasonFromRefund"}, {"showOrder", 6}};
    return DropDown(kFromRefund, TranslationKeys::textWasteReasonFromRefund(), QString(),
                    std::make_shared<const boost::json::value>(std::move(data)));
}

QString DropDownData::wasteReasonLabel(const QString& reasonCode)
{
    const QString code = reasonCode.trimmed();
    if (code.isEmpty())
        return QStringLiteral("\u2014");
    // Both refund codes are settled before the list is searched, so a label configured for them is
    // not used here. The match is case-sensitive: "refund" goes on to the search and, with no such
    // entry, comes back as it is.
    if (code == QLatin1String("REFUND") || code == kFromRefund)
        return TranslationKeys::textWasteReasonFromRefund();
    for (const auto& choice : getProductWasteReasonsForHistory())
        if (choice.id == code)
            return choice.label;
    return code;
}
