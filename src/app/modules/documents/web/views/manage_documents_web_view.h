// The desktop document manager: the business's folders by module with their years beside the
// documents of the chosen folder and year (breadcrumb, search, table, pager), the upload and
// refresh actions, the preview dialog a row opens, and the rename dialog and share link of its menu.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class DocumentFileChooser;
class DocumentNamePrompt;
class DocumentPreviewer;
class ManageDocumentsWebController;

class ManageDocumentsWebView : public fw::ControllerView<ManageDocumentsWebController> {
public:
    explicit ManageDocumentsWebView(std::shared_ptr<ManageDocumentsWebController> controller, QWidget* parent = nullptr);
    ~ManageDocumentsWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);
    // The real file dialog and preview dialog the route's controller works with.
    static std::shared_ptr<DocumentFileChooser> fileDialog();
    static std::shared_ptr<DocumentPreviewer> previewDialog();
    // The rename dialog and the system clipboard (plain text).
    static std::shared_ptr<DocumentNamePrompt> nameDialog();
    static std::function<void(const QString&)> clipboard();
};
