// The form's raw-materials section in raw-material mode: the business's raw materials with a
// search, paged, each with its price, unit and availability.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class CreateUpdateProductWebController;

class RawMaterialsManagementSectionWidget : public QWidget {
public:
    explicit RawMaterialsManagementSectionWidget(CreateUpdateProductWebController* controller, QWidget* parent = nullptr);
    ~RawMaterialsManagementSectionWidget() override;

    // Rows of page `page` (from 0) with `perPage` rows out of `count`: [first, end).
    static std::pair<int, int> pageRange(int page, int perPage, int count);
    static int pageCount(int perPage, int count) { return count == 0 ? 0 : (count - 1) / perPage + 1; }

private:
    void showPage();
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
