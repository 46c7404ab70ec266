// The desktop document manager: the business's folders by module with their years beside the
// documents of the chosen folder and year (breadcrumb, search, table, pager), the upload and
// refresh actions, and the preview dialog a row opens.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class DocumentFileChooser;
class DocumentPreviewer;
class ManageDocumentsWebController;

namespace fw {
class RouteContext;
}

class ManageDocumentsWebView : public QWidget {
public:
    explicit ManageDocumentsWebView(std::shared_ptr<ManageDocumentsWebController> controller, QWidget* parent = nullptr);
    ~ManageDocumentsWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);
    // The real file dialog and preview dialog the route's controller works with.
    static std::shared_ptr<DocumentFileChooser> fileDialog();
    static std::shared_ptr<DocumentPreviewer> previewDialog();

private:
    std::shared_ptr<ManageDocumentsWebController> m_controller;
};
