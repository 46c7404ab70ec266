// "Manage Businesses": the app bar with "Refresh", the search field, and below it the loading
// placeholder, one painted row per business (avatar, name and office pill, address, phone,
// "Inactive", a forward arrow dimmed where a tap does nothing; the current business framed in
// the brand colour, an inactive one greyed) or the empty view; and, for the system
// administrator once loaded, the "Add New Business" footer.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageBusinessController;
class QListView;
namespace business_list {
class Page;
}

class ManageBusinessView final : public fw::ControllerView<ManageBusinessController> {
public:
    explicit ManageBusinessView(std::shared_ptr<ManageBusinessController> controller, QWidget* parent = nullptr);
    ~ManageBusinessView() override;
    static QWidget* page(const fw::RouteContext& ctx);

    QListView* list() const;

private:
    business_list::Page* m_page = nullptr;
};
