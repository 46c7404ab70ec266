// The option-group editor's screen: the catalogue to pick option items from, and the group's
// details and items in their section cards. The large-screen dialog shows both side by side; the
// narrow layouts show the details and the product list as two steps of one page.
#pragma once

#include "app/models/business.h"
#include "app/models/option_group.h"
#include "app/modules/product_editor/shared/controllers/option_group_place.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class AddUpdateOptionGroupWithItemsWebController;
class OptionGroupCatalogue;
class QLayout;

namespace fw {
class Navigator;
} // namespace fw

enum class OptionGroupEditorPanelMode { both, productsOnly, detailsOnly };

struct OptionGroupEditorLayout {
    bool isFullScreen = false; // a page's plain surface rather than the bordered dialog card
    OptionGroupEditorPanelMode panelMode = OptionGroupEditorPanelMode::both;
    std::function<void()> onOpenProducts;  // the details step's way to the product list
    std::function<void()> onCloseProducts; // the product list's way back to the details
};

class AddUpdateOptionGroupWithItemsWebView : public QWidget {
public:
    AddUpdateOptionGroupWithItemsWebView(std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller,
                                         std::function<void(std::optional<OptionGroup>)> close,
                                         OptionGroupEditorLayout layout = {}, QWidget* parent = nullptr);
    ~AddUpdateOptionGroupWithItemsWebView() override;

    // The card asks for 80 % of the width and 90 % of the height of the pop-up layer it sits on.
    QSize sizeHint() const override;

private:
    QWidget* buildMainHeader();
    // The body under the header: a spinner while the group's fields load, the failure with its
    // Retry when there are none, else the panels of the mode.
    QWidget* buildBody();
    void showBody();
    QWidget* buildProductsHeader();
    QWidget* buildProductsPanel();
    QWidget* buildDetailsPanel();
    QWidget* buildAddProductsBar();
    QLayout* buildFooter();
    void openProductsStep();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Opens the editor over `navigator`, as a dialog or, `narrow`, as a page of two steps, with the
// program's catalogue (or `catalogue` when given) and item pop-up; resolves to the saved group or
// none.
QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditorDialog(fw::Navigator& navigator, QString currentProductId,
                                                                    std::optional<OptionGroup> group, Business business,
                                                                    std::shared_ptr<OptionGroupCatalogue> catalogue = {},
                                                                    bool narrow = false, OptionGroupPlace place = {});
