// The enterprise tools console: one raw snapshot per list of the back end's enterprise services
// (queue, e-mails, documents, recurring schedules, scheduler, payments, DOCX templates, audit
// log), and single actions against those services, each outcome kept as a card that can be
// copied. Reading needs the console task "SA_ENTERPRISE_TOOLS_VIEW", every action
// "SA_ENTERPRISE_TOOLS_RUN".
#pragma once

#include "app/base/decimal.h"
#include "data/remote/v1/enterprise/enterprise_features_api.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <vector>

// One card: its title and its outcome, {"ok": true, "data": …} or {"ok": false, "error": "…"}.
struct EnterpriseSnapshot {
    QString title;
    boost::json::object outcome;
    bool ok() const;
    bool operator==(const EnterpriseSnapshot&) const = default;
};

class EnterpriseToolsController : public fw::Controller {
public:
    static inline const QString kViewTask = QStringLiteral("SA_ENTERPRISE_TOOLS_VIEW");
    static inline const QString kRunTask = QStringLiteral("SA_ENTERPRISE_TOOLS_RUN");
    // The longest preview of a card, in characters, before "..." is added.
    static constexpr int kPreviewLimit = 600;

    EnterpriseToolsController();

    fw::Rx<bool> isLoading{false};
    // The name of the action in progress; empty when none runs.
    fw::Rx<QString> busyAction;
    // The outcome line of the last action.
    fw::Rx<QString> lastMessage;
    // The cards in the order they are shown; a title written again keeps its place.
    fw::Rx<std::vector<EnterpriseSnapshot>> snapshots;

    fw::FormField businessIdField;
    fw::FormField quotationIdField;
    fw::FormField orderIdField;
    fw::FormField customerIdField;
    fw::FormField recurringScheduleIdField;
    fw::FormField docxTemplateIdField;
    fw::FormField stripeAmountField; // starts with "1000"
    fw::FormField testEmailField;

    // The Business ID field trimmed, else the default business's id.
    QString businessId() const;

    QCoro::Task<void> refreshOverview();

    // The ten actions, in the order of their buttons.
    QCoro::Task<void> runCreditReminders();
    QCoro::Task<void> runRecurringNow();
    QCoro::Task<void> pauseRecurringSchedule();
    QCoro::Task<void> resumeRecurringSchedule();
    QCoro::Task<void> generateQuotationPdf();
    QCoro::Task<void> generateInvoicePdf();
    QCoro::Task<void> generateCreditStatementPdf();
    QCoro::Task<void> generateDocx();
    QCoro::Task<void> createStripeCheckout();
    QCoro::Task<void> sendTestEmail();

    // Puts the card's outcome as indented JSON on the clipboard; a title without a card does nothing.
    void copySnapshot(const QString& title);

    // The outcome of a card, when there is one.
    const boost::json::object* snapshotOf(const QString& title) const;
    // The outcome as JSON indented by two spaces.
    static QString indentedJson(const boost::json::object& outcome);
    // What a card shows: the indented JSON, cut after kPreviewLimit characters with "...".
    static QString previewOf(const boost::json::object& outcome);
    // The Stripe Amount text as an amount: a number above 0 with at most two decimals, else none.
    static std::optional<Decimal> stripeAmountOf(const QString& text);
    // The business's calendar month of `now` from its first moment to its last, in UTC with "Z".
    static std::pair<QString, QString> creditStatementPeriod(const QDateTime& now);

protected:
    void onReady() override;
    void onClose() override;

private:
    using Call = std::function<EnterpriseFeaturesApi::MapResult()>;
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> capture(QString title, Call call);
    QCoro::Task<void> runAction(QString name, Call call, bool rereadSchedules);
    // An action on what is typed in `field` (an id, an address): run with the trimmed text, or
    // the missing-input message `missing` and nothing when the field is empty.
    QCoro::Task<void> idAction(const fw::FormField& field, QString missing, QString name,
                               std::function<EnterpriseFeaturesApi::MapResult(QString)> call, bool rereadSchedules);
    // The schedule actions: on the typed schedule id, the schedules read again after.
    QCoro::Task<void> scheduleAction(QString name, std::function<EnterpriseFeaturesApi::MapResult(QString)> call);
    void store(const QString& title, boost::json::object outcome);
};
