/*
 * Gives the side panel its list of businesses and the actions on them, and registers the feature's
 * services. The source holds one controller, made on first need and replaced after each load that
 * succeeds; editing, creating and the busy flag go through the one held at that moment.
 */
#include "app/modules/manage_business/shared/bindings/manage_business_services.h"

#include "app/modules/base/business_side_profile.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "app/modules/manage_business/shared/controllers/manage_business_controller.h"
#include "app/modules/manage_business/shared/services/system_admin_business_create_flow.h"
#include "framework/registry.h"

#include <algorithm>

ManageBusinessSideSource::ManageBusinessSideSource(std::shared_ptr<BusinessCreateFlow> createFlow)
    : m_createFlow(std::move(createFlow))
{}

std::shared_ptr<ManageBusinessController> ManageBusinessSideSource::controller()
{
    if (!m_controller)
        m_controller = std::make_shared<ManageBusinessController>(m_createFlow);
    return m_controller;
}

QCoro::Task<std::vector<SidePanelProfile>> ManageBusinessSideSource::loadBusinesses()
{
    // Each load asks for the list afresh; a failed one (told by the controller's toast) keeps the
    // list and the controller the panel already shows.
    auto held = std::make_shared<ManageBusinessController>(m_createFlow);
    std::vector<SidePanelProfile> rows = co_await loadBusinessSideProfiles(held, &ManageBusinessController::visibleBusinesses);
    if (!held->lastLoadSucceeded())
        throw SidePanelLoadTold();
    m_controller = held;
    co_return rows;
}

bool ManageBusinessSideSource::isSystemAdmin() const
{
    return ManageBusinessController::isSystemAdmin();
}

QCoro::Task<void> ManageBusinessSideSource::openForEdit(SidePanelProfile business)
{
    // The local shared pointer keeps this controller alive across the await, even if a load
    // replaces `m_controller` meanwhile.
    const std::shared_ptr<ManageBusinessController> held = controller();
    const auto& all = held->allBusinesses.value();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Business& b) { return b.id == business.id; });
    // The panel's row carries only a profile, so the full record is looked up by id. An id no
    // longer in the list opens nothing.
    if (found == all.end())
        co_return;
    auto opening = held->openBusinessForEdit(*found);
    co_await std::move(opening);
}

QCoro::Task<void> ManageBusinessSideSource::startCreate()
{
    const std::shared_ptr<ManageBusinessController> held = controller();
    auto adding = held->addNewRecord();
    co_await std::move(adding);
}

std::shared_ptr<const fw::Rx<bool>> ManageBusinessSideSource::busy()
{
    const std::shared_ptr<ManageBusinessController> held = controller();
    // Points at the flag but shares ownership of the whole controller. A caller that keeps it goes
    // on watching that controller, even after a load has put another in its place.
    return {held, &held->isOpening};
}

void wireManageBusinessServices(fw::Registry* into)
{
    // Null means the application-wide registry. The factories below capture it by reference, so a
    // registry passed in must outlive them.
    fw::Registry& registry = into ? *into : fw::Registry::instance();
    const fw::Registry::PutOptions permanent{.permanent = true};
    registry.provide<BusinessCreateFlow>([] { return std::make_shared<SystemAdminBusinessCreateFlow>(); }, permanent);
    // The business form reopens the codes dialog through the same flow.
    registry.provide<OrgaLocaCodesDialogs>([&registry] { return registry.require<BusinessCreateFlow>(); }, permanent);
    registry.provide<ManageBusinessSource>(
        [&registry] { return std::make_shared<ManageBusinessSideSource>(registry.require<BusinessCreateFlow>()); }, permanent);
}
