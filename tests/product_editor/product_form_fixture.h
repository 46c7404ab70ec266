// The product form against the fake back end: a recording environment (rights, field rules,
// dialogs whose answers the test gives) and helpers to read what was sent.
#pragma once

#include "app/core/session/app_config_store.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "framework/completer.h"
#include "remote/area_test_support.h"
#include "support/async.h"

#include <boost/json.hpp>

#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace producttest {

// A sub-category known by its name only, as the picker hands one over to the form.
inline SubCategory namedSubCategory(const QString& name)
{
    SubCategory s;
    s.name = name;
    return s;
}

struct RecordingEnvironment : ProductFormEnvironment {
    QSet<QString> rights{QStringLiteral("PRODUCTS_CREATE"), QStringLiteral("PRODUCTS_UPDATE"),
                         QStringLiteral("PRODUCTS_CREATE_UPDATE_RESERVATION")};
    bool admin = false;
    bool inventory = false;
    bool uploads = false;
    ProductFieldRules rules = AppProductFormEnvironment::readRules(AppConfigStore::current().formFieldsConfig.get());
    // The discard question waits for this answer; the test completes it (or never does).
    std::shared_ptr<fw::Completer<bool>> confirmAnswer = std::make_shared<fw::Completer<bool>>();
    int questions = 0;
    bool addMore = false;
    std::vector<std::any> closed;
    std::optional<OptionGroup> editorAnswer;
    std::optional<std::vector<Product>> fixedAnswer;
    std::optional<std::vector<CompositeProductInfo>> rawAnswer;
    struct RawAsk {
        std::vector<CompositeProductInfo> previous;
        int selectedIndex = 0;
        QString contextLabel;
    };
    std::vector<RawAsk> rawAsks;

    bool hasTaskPermission(const QString& task, const Business&) const override { return rights.contains(task); }
    std::optional<QString> taskErrorMessage(const QString&, const Business&) const override { return std::nullopt; }
    bool isSystemAdmin() const override { return admin; }
    bool inventoryCheckEnabled(const Business&) const override { return inventory; }
    bool hasPendingUploads() const override { return uploads; }
    ProductFieldRules productFormFields() const override { return rules; }
    // Each question as asked: title, message, yes and no.
    std::vector<QStringList> asked;
    QCoro::Task<bool> confirm(QString title, QString message, QString yes, QString no) override
    {
        ++questions;
        asked.push_back({title, message, yes, no});
        auto answer = confirmAnswer->completion();
        co_return co_await answer;
    }
    QCoro::Task<bool> success(QString, QString, QString, QString) override { co_return addMore; }
    std::vector<OptionGroupPlace> editorPlaces;
    QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditor(QString, std::optional<OptionGroup>, Business,
                                                                  OptionGroupPlace place) override
    {
        editorPlaces.push_back(place);
        co_return editorAnswer;
    }
    QCoro::Task<std::optional<std::vector<Product>>> openFixedItemsPicker(QString, std::vector<Product>, Business) override
    {
        co_return fixedAnswer;
    }
    QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
    openRawMaterialPicker(std::vector<CompositeProductInfo> previous, Business, int selectedIndex, QString contextLabel) override
    {
        rawAsks.push_back({std::move(previous), selectedIndex, std::move(contextLabel)});
        co_return rawAnswer;
    }
    // The link goes to the back end as the program sends it; the asks are kept.
    int linkAsks = 0;
    QCoro::Task<std::optional<Business>> linkSavedProductCategory(Business business, Product saved) override
    {
        ++linkAsks;
        return linkProductCategoryToBusiness(std::move(business), std::move(saved));
    }
    // What the category picker hands back (none: closed without a choice).
    std::optional<std::pair<Category, SubCategory>> categoryAnswer;
    QCoro::Task<std::optional<std::pair<Category, SubCategory>>> openSubCategoryPicker(Business) override
    {
        co_return categoryAnswer;
    }
    // Each category and sub-category picked for the product, as the link was asked for them.
    std::vector<std::pair<QString, QString>> pickedLinks;
    QCoro::Task<void> linkPickedCategory(Business business, Category category, SubCategory subCategory) override
    {
        pickedLinks.emplace_back(category.id, subCategory.id);
        return linkCategoryToBusiness(std::move(business), std::move(category), std::move(subCategory));
    }
    int imagePicks = 0; // times the image picker was opened
    QStringList imageFolders; // the folder each pick was asked to store under
    QCoro::Task<std::optional<QString>> pickAndUploadImage(QString folder) override
    {
        ++imagePicks;
        imageFolders << folder;
        co_return std::nullopt;
    }
    // Dropped files as the form hands them over, and the address each upload gives (none: refused).
    QStringList uploadedFiles;
    std::function<std::optional<QString>(const QString&)> uploadAnswer;
    QCoro::Task<std::optional<QString>> uploadImageFile(QString path, QString) override
    {
        uploadedFiles << path;
        co_return uploadAnswer ? uploadAnswer(path) : std::nullopt;
    }
    void closeForm(std::any result) override { closed.push_back(std::move(result)); }
};

class ProductFormTest : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        env = std::make_shared<RecordingEnvironment>();
        backend.on("POST", "/api/v1/products", testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"new-1"})")));
    }

    std::shared_ptr<CreateUpdateProductWebController> form(bool isCreate, Product product)
    {
        auto c = std::make_shared<CreateUpdateProductWebController>(
            env, CreateUpdateProductWebController::Args{isCreate, std::move(product), business});
        c->setValues();
        return c;
    }

    // A new general product with a name, a category and a price.
    std::shared_ptr<CreateUpdateProductWebController> filledForm()
    {
        auto c = form(true, Product::empty());
        c->productNameField.text.set(QStringLiteral("Masala Tea"));
        c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Drinks")));
        c->productPriceField.text.set(QStringLiteral("120"));
        return c;
    }

    void save(CreateUpdateProductWebController& c) { testsupport::await(c.handleNextClickLeftPanel()); }

    std::vector<testsupport::RecordedRequest> writes() const
    {
        auto all = backend.requestsTo("POST", "/api/v1/products");
        for (auto& r : backend.requests())
            if (r.method == "PUT")
                all.push_back(r);
        return all;
    }

    static boost::json::object bodyOf(const testsupport::RecordedRequest& r) { return boost::json::parse(r.body).as_object(); }

    QStringList errorToasts() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                out << t.message;
        return out;
    }

    Business business;
    std::shared_ptr<RecordingEnvironment> env;
};

inline OptionItem option(const char* id, const char* name, int64_t price)
{
    OptionItem o;
    o.id = QString::fromLatin1(id);
    o.name = o.displayName = QString::fromLatin1(name);
    o.price = price;
    o.productId = o.id;
    return o;
}

inline OptionGroup group(const char* id, const char* title, std::vector<OptionItem> options)
{
    OptionGroup g;
    g.id = QString::fromLatin1(id);
    g.title = QString::fromLatin1(title);
    g.description = QStringLiteral("Choose");
    g.options = std::move(options);
    return g;
}

inline std::string productJson(const char* id, const char* name, const char* type, int64_t price, int minute,
                               boost::json::object extra = {})
{
    boost::json::object p{
        {"id", id},
        {"productName", name},
        {"productType", type},
        {"sellingPrice", price},
        {"unitCode", std::string(type) == "RM" ? "g" : ""},
        {"createdDate", "2026-01-01T00:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + ":00.000Z"},
        {"subCategory",
         {{"id", std::string(type) == "RM" ? "s-raw" : "s-main"}, {"name", std::string(type) == "RM" ? "Pantry" : "Mains"}}}};
    for (auto& kv : extra)
        p[kv.key()] = kv.value();
    return boost::json::serialize(p);
}

// A drinks group the burger's buyer must choose from.
inline boost::json::object drinksGroup()
{
    auto option = [](const char* id, const char* name, int64_t price) {
        return boost::json::object{{"id", id},       {"name", name},        {"displayName", name},
                                   {"price", price}, {"isAvailable", true}, {"quantity", 1},
                                   {"productId", id}};
    };
    return {{"optionGroups",
             boost::json::array{boost::json::object{
                 {"id", "g-drink"},
                 {"title", "Drink"},
                 {"isRequired", true},
                 {"selectionType", "single"},
                 {"options", boost::json::array{option("o-cola", "Cola", 0), option("o-lemon", "Lemonade", 60)}}}}}};
}

// The catalogue of the pickers: `rawMaterials` for a request of raw materials only, else `all`,
// without the unavailable ones when only available products are asked for; one page.
inline void serveCatalogue(testsupport::FakeBackend& backend, std::vector<std::string> all, std::vector<std::string> rawMaterials)
{
    backend.onRequest("GET", "/api/v1/products", [all, rawMaterials](const testsupport::RecordedRequest& r) {
        const QUrlQuery query(QUrl(QString::fromStdString("http://x" + r.target)).query());
        const bool raw = query.queryItemValue(QStringLiteral("productType")) == QLatin1String("RM");
        const bool availableOnly = query.queryItemValue(QStringLiteral("isCurrentlyAvailable")) == QLatin1String("true");
        std::string list;
        for (const auto& i : raw ? rawMaterials : all)
            if (!availableOnly || i.find(R"("isCurrentlyAvailable":false)") == std::string::npos)
                list += (list.empty() ? "" : ",") + i;
        return testsupport::ScriptedReply::json(
            200, areatest::envelope("[" + list + "]", R"({"pagination":{"page":1,"hasNext":false}})"));
    });
}

} // namespace producttest
