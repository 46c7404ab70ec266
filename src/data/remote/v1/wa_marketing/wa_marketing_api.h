// The back end's "whatsapp-marketing" area, as far as the templates screen uses it: the
// business's message templates, a new draft, and a draft sent to Meta for review. Reads show no
// loader; writes show it. The template language of every write is "en".
#pragma once

#include "app/models/wa_marketing.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

class WhatsAppMarketingApi {
public:
    // The first 100 templates, every status.
    static QCoro::Task<remote::ApiResult<std::vector<WaTemplate>>> listTemplates(QString businessId);
    // A new draft, category "MARKETING".
    static QCoro::Task<remote::ApiResult<WaTemplate>> createTemplate(QString businessId, QString name, QString bodyText);
    static QCoro::Task<remote::ApiResult<WaTemplate>> submitTemplate(QString businessId, QString templateId);
};
