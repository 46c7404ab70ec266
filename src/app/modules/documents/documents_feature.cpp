/*
 * Describes the documents feature to the shell: its one route with access, shell and controller
 * bindings, the service it sets up and the port it names. The functions are only stored in the
 * returned Feature, so nothing is registered or built while this runs.
 */
#include "app/modules/documents/documents_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/documents/web/controllers/manage_documents_web_controller.h"
#include "app/modules/documents/web/views/manage_documents_web_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

Feature documentsFeature()
{
    // The arguments of putNew follow the controller's constructor: dialogs, file chooser,
    // previewer, scope, name prompt and copy function. A change to that order has to be made in
    // both places.
    auto routes = [] {
        // One controller per opening of the route, closed with it. The screen itself says
        // "Please select a business first." to someone signed in without one.
        return std::vector<PageRow>{AppPages::screenRow<ManageDocumentsWebView>(
            Routes::MANAGE_DOCUMENTS_WEB, QStringLiteral("Document Manager"),
            {.access = AppPages::Access::signedIn,
             .shell = WebShellKind::business,
             .bindings = {fw::putNew<ManageDocumentsWebController>(
                 fw::required<ControllerDialogs>(), fw::fresh(&ManageDocumentsWebView::fileDialog),
                 fw::fresh(&ManageDocumentsWebView::previewDialog), fw::fresh(&DocumentsScope::ofSession),
                 fw::fresh(&ManageDocumentsWebView::nameDialog), fw::fresh(&ManageDocumentsWebView::clipboard))}})};
    };
    // The services step provides the ControllerDialogs that the route's binding requires, and
    // ports names the same type.
    return {.name = QStringLiteral("documents"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
