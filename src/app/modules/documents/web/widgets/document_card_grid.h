// The documents of a folder in its card form: one page painted by a delegate over a small model
// (no widget per document). Columns: the width over 220 (scaled), from 1 to 6; cards 0.72 as wide
// as high. A card shows the picture of an image document (only from an address the program may
// load) or the extension's badge ("FILE" without one), the creation time, the name on up to two
// lines, the uploader (else the source module, else "System") and "Ready" with the menu button
// at the far end. A tap on the menu button reports `onMenu`, anywhere else `onOpen`. Object name
// "documentCardGrid".
#pragma once

#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/models/business_document.h"
#include "framework/subscription.h"

#include <functional>
#include <memory>
#include <vector>

class DocumentCardModel;
class RowImagePainter;

class DocumentCardGridView final : public kit::CardGridView {
public:
    explicit DocumentCardGridView(QWidget* parent = nullptr);
    ~DocumentCardGridView() override;

    static int columnsForWidth(int width);
    void setDocuments(std::vector<BusinessDocument> documents);
    // The menu button's box inside a card of `cell` (view coordinates).
    static QRect menuBox(const QRect& cell);

    std::function<void(int row)> onOpen;
    // The row and where on screen its menu should drop from.
    std::function<void(int row, QPoint globalAt)> onMenu;
    // What the owner of the grid watches for it, ended with the grid.
    fw::SubscriptionBag bindings;

private:
    class Delegate;
    DocumentCardModel* m_model = nullptr;
    std::unique_ptr<RowImagePainter> m_images;
};
