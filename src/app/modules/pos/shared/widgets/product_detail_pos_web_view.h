// The product pop-up of the desktop point of sale, over ProductDetailPosMobController: a header
// with the product's name and the close control, the picture gallery beside a scrolling details
// column (name, description, price, stock, time deal, bundle, variations, option groups and the
// unit price with options) and a footer with the quantity stepper, the line total and the add
// (or update) button. The view keeps no state of its own: it shows the controller's values and
// hands every tap and key to it.
//
// PosProductDetailPopupShell shows a loading placeholder until the controller's content is set
// up after the pop-up's first frame; openProductDetailPopup opens the pop-up over the root
// navigator with a controller that lives as long as the pop-up.
#pragma once
#include "app/custom_widgets/visuals/shimmer_canvas.h"

#include "app/modules/pos/shared/controllers/product_detail_pos_mob_controller.h"
#include "framework/controller_view.h"
#include "framework/navigator.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <vector>

class PosPopupChoiceTile;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class ProductDetailPosWebView : public fw::ControllerView<ProductDetailPosMobController> {
public:
    // `phonePage`: the phone's full-screen page, whose app bar names the product: no header of
    // its own, the pictures above the details in the scrolling column, as high as the page is
    // wide less 50.
    explicit ProductDetailPosWebView(std::shared_ptr<ProductDetailPosMobController> controller, QWidget* parent = nullptr,
                                     bool phonePage = false);
    ~ProductDetailPosWebView() override;

    // The card of the option group at that index (null when there is none), for the scroll.
    QWidget* groupCard(int index) const;
    QScrollArea* detailsArea() const { return m_scroll; }
    void focusFirstChoice();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct GroupCard;
    QWidget* buildHeader();
    QWidget* buildProductMeta();
    QWidget* buildBundleSection();
    QWidget* buildVariationSection();
    // Waste: the product alone, or with the options thrown away with it.
    QWidget* buildWasteChoice();
    QWidget* buildFooter();
    void rebuildOptionGroups();
    void rebuildHiddenOptions(GroupCard& card);
    PosPopupChoiceTile* optionTile(const OptionGroup& group, const OptionItem& option, QWidget* parent);
    void refreshSelection();
    void refreshPrices();
    void scrollToGroup(int index);

    QScrollArea* m_scroll = nullptr;
    QWidget* m_gallery = nullptr;
    bool m_phonePage = false;
    QLabel* m_priceBadge = nullptr;
    QLabel* m_description = nullptr;
    std::vector<PosPopupChoiceTile*> m_variationTiles;
    std::vector<PosPopupChoiceTile*> m_wasteChoiceTiles;
    QWidget* m_groupsSection = nullptr;
    QVBoxLayout* m_groupsColumn = nullptr;
    std::vector<std::unique_ptr<GroupCard>> m_cards;
    QLabel* m_totalPrice = nullptr;
    QToolButton* m_minus = nullptr;
    QToolButton* m_plus = nullptr;
    QLabel* m_quantity = nullptr;
    QWidget* m_lineTotalBox = nullptr;
    QLabel* m_lineTotal = nullptr;
    QPushButton* m_add = nullptr;
};

// What the desk's pop-up and the phone's page both stand on: the product's controller, closing
// through `handle` (with true) once the controller asks for it, and the content shown once the
// controller has set it up.
class PosProductDetailFrame : public fw::ControllerView<ProductDetailPosMobController> {
public:
    ProductDetailPosWebView* view() const { return m_view; }

protected:
    PosProductDetailFrame(std::shared_ptr<ProductDetailPosMobController> controller, const fw::DialogHandle& handle,
                          const QString& objectName, QWidget* parent);
    // Shows the content at once when it is set up, else once it is, set up now or (`afterFrame`)
    // once the frame has drawn what stands in for it.
    void showWhenReady(bool afterFrame);
    virtual void showContent() = 0;

    ProductDetailPosWebView* m_view = nullptr;
};

// Opens a product's page (the route "/pos/product-detail") over the root navigator, as `popup`
// places it: the products' controller in the route's own scope, its content set up once the page
// made by `makeFrame` is shown.
using MakeProductDetailFrame = PosProductDetailFrame* (*)(std::shared_ptr<ProductDetailPosMobController> controller,
                                                          fw::DialogHandle handle);
fw::DialogHandle openProductDetailFrame(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                        std::vector<Product> products, std::optional<Product> editItem,
                                        ProductDetailPosMobController::Options options, fw::PopupOptions popup,
                                        MakeProductDetailFrame makeFrame);

// The pop-up's loading skeleton: a short bar where the header goes; a picture panel as wide as the
// real one (a large block over a row of three square thumbnails) with its right border; five bars
// where the details go; and a bar across the foot.
class PosProductDetailShimmer final : public ShimmerCanvas {
public:
    explicit PosProductDetailShimmer(QWidget* parent = nullptr);

    // The blocks for a skeleton of `size`, in the order above.
    static std::vector<SkeletonBlock> blocks(const QSizeF& size);
    // The picture panel's width; its border runs down its right edge.
    static qreal panelWidth();

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};

class PosProductDetailPopupShell : public PosProductDetailFrame {
public:
    PosProductDetailPopupShell(std::shared_ptr<ProductDetailPosMobController> controller, fw::DialogHandle handle,
                               QWidget* parent = nullptr);
    ~PosProductDetailPopupShell() override;

    // The frame is 68 % of the window wide and 82 % of its height (the dialog allows up to 86 %);
    // the shell is that and the room its shadow takes on every side.
    QSize sizeHint() const override;
    // The rounded frame that holds the placeholder, then the content; its shadow is drawn by the
    // shell around it, so it shows on a display without a compositor too.
    QWidget* frame() const { return m_frame; }
    // The room kept around the frame for its shadow, in pixels.
    static int shadowRoom();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContent() override;

    QWidget* m_frame = nullptr;
    QWidget* m_edge = nullptr; // the frame's border, drawn over its content
    QWidget* m_placeholder = nullptr;
};

// Opens the pop-up for the products of a catalogue row (or the line to edit) over the root
// navigator. The pop-up closes on its own after an add, or by its close control, Escape or the
// barrier; the handle's outcome is true then.
fw::DialogHandle openProductDetailPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                        std::vector<Product> products, std::optional<Product> editItem = std::nullopt,
                                        ProductDetailPosMobController::Options options = {});
