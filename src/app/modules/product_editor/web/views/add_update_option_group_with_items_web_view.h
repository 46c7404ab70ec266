// The option-group editor's screen: the group's fields and chips on the right, the catalogue to
// pick option items from on the left, the group's items in a table below the fields.
#pragma once

#include "app/models/business.h"
#include "app/models/option_group.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class AddUpdateOptionGroupWithItemsWebController;
class OptionGroupCatalogue;
class OptionItemPopupOpener;

namespace fw {
class Navigator;
class DialogHandle;
} // namespace fw

class AddUpdateOptionGroupWithItemsWebView : public QWidget {
public:
    AddUpdateOptionGroupWithItemsWebView(std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller,
                                         std::function<void(std::optional<OptionGroup>)> close, QWidget* parent = nullptr);
    ~AddUpdateOptionGroupWithItemsWebView() override;

    // The card asks for 80 % of the width and 90 % of the height of the pop-up layer it sits on.
    QSize sizeHint() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Opens the editor as a dialog over `navigator`, with the program's catalogue (or `catalogue`
// when given) and item pop-up; resolves to the saved group or none.
QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditorDialog(fw::Navigator& navigator, QString currentProductId,
                                                                    std::optional<OptionGroup> group, Business business,
                                                                    std::shared_ptr<OptionGroupCatalogue> catalogue = {});
