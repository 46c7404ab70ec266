// The FAQ screen's controller: the built-in questions and the ones whose question holds the
// search text. Nothing is fetched: the questions ship with the program.
#pragma once

#include "app/models/faq_info.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <vector>

class FaqsController : public BaseController {
public:
    FaqsController();

    fw::FormField searchText;
    // What the screen lists: every question until a search narrows it.
    fw::Rx<std::vector<FaqInfo>> faqInfoList;

    void onReady() override;
    // The questions, in their order, whose text contains `query` (letter case ignored); the
    // answers are not searched. An empty query lists them all.
    void filterList(const QString& query);

private:
    std::vector<FaqInfo> m_all;
};
