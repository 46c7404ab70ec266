/*
 * Loads the built-in questions into m_all once the screen is ready, and publishes the ones that
 * match the search through faqInfoList.
 */
#include "app/modules/support/faqs/faqs_controller.h"

#include "app/base/json/json_read.h"
#include "app/models/config/default_config_data.h"

#include <boost/json.hpp>

FaqsController::FaqsController() = default;

void FaqsController::onReady()
{
    BaseController::onReady();
    // Emptied first, so a second run would not list each question twice.
    m_all.clear();
    const DefaultConfigData builtIn;
    for (const boost::json::value& entry : builtIn.faqs.get()) {
        if (!entry.is_object())
            continue;
        jsonio::ReadStatus status;
        m_all.push_back(FaqInfo::fromMap(entry.as_object(), status));
    }
    // Filters by the text already in the box instead of assuming it is empty.
    filterList(searchText.text.value());
}

void FaqsController::filterList(const QString& query)
{
    const QString needle = query.toLower();
    std::vector<FaqInfo> shown;
    for (const FaqInfo& faq : m_all)
        if (faq.question.toLower().contains(needle))
            shown.push_back(faq);
    faqInfoList.set(std::move(shown));
}
