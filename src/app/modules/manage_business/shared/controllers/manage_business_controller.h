// The businesses the signed-in user manages: every business of the platform for the system
// administrator, the user's own otherwise, newest first, filtered by name. A tap opens the
// business in the business form (always with its full record); the system administrator also
// adds businesses through the create flow. The same controller serves the large-screen business
// side panel, and the shell reloads it through Refreshable.
//
// Loads: one at a time. A load asked for while one runs (a refresh, the shell, the side panel, a
// save) returns at once and sends nothing. A reply is applied only while it is the latest load
// and the signed-in user and role are those it was asked for. A load shows the whole list again,
// even while the search field still holds text; the next change of the search filters it.
// Adds and opens: one at a time; while the create flow or the form is open from here, further
// ones are ignored and the rows do not react.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <memory>

class BusinessCreateFlow;

class ManageBusinessController : public BaseController, public Refreshable {
public:
    static inline const QString kNavigateToBusinessCreation = QStringLiteral("NAVIGATE_TO_BUSINESS_CREATION");
    static inline const QString kCreateRefused = QStringLiteral("Business creation is managed by system admin.");

    ManageBusinessController(std::shared_ptr<BusinessCreateFlow> createFlow, std::any routeArguments = {});

    fw::RxList<Business> allBusinesses;     // the last list loaded, newest first
    fw::RxList<Business> visibleBusinesses; // what the search lets through
    fw::FormField searchController;
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isOpening{false};

    QCoro::Task<void> fetchDataFromServer();
    // Whether the last load ended with a list (a failure has already been told in a toast).
    bool lastLoadSucceeded() const { return m_lastLoadSucceeded; }
    // Lower-cased "contains" on the name only; not trimmed; empty shows all.
    void filterList(const QString& text);
    QCoro::Task<void> addNewRecord();
    // A row's tap: the inactive message for a blocked business, else openBusinessForEdit.
    QCoro::Task<void> updateRecord(Business business);
    QCoro::Task<void> openBusinessForEdit(Business business);
    // An inactive business, for anyone but the system administrator.
    bool blocksInactiveBusinessEdit(const Business& business) const;
    bool canTap(const Business& business) const { return !isOpening.value() && !blocksInactiveBusinessEdit(business); }
    // The signed-in user's current business (the stored default business profile).
    static bool isCurrentBusiness(const Business& business);
    static bool isSystemAdmin();

    QCoro::Task<void> refreshScreen() override { return fetchDataFromServer(); }

protected:
    void onReady() override;

private:
    // One load; true when it was applied.
    QCoro::Task<bool> loadOnce();

    std::shared_ptr<BusinessCreateFlow> m_createFlow;
    std::any m_arguments;
    bool m_fetchRunning = false;
    bool m_lastLoadSucceeded = false;
    bool m_openCreateFlowAfterLoad = false;
    fw::RequestGuard m_guard{this};
};
