// The business form's controller against the fake back end, with a recording environment whose
// answers the test sets (role, confirmations, inactive reason, codes dialog, picked images).
#pragma once

#include "app/base/json/json_read.h"
#include <QtWidgets/QLabel>
#include "app/core/session/app_config_store.h"
#include "app/custom_widgets/controls/button_tabs.h"
#include "framework/form_field.h"
#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"
#include "remote/area_test_support.h"
#include "support/async.h"
#include "support/test_box.h"

#include "framework/registry.h"
#include "framework/translations.h"
#include "l10n/english.h"

#include <boost/json.hpp>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace onboardingtest {

struct RecordingFormEnvironment : BusinessFormEnvironment {
    QString role = QStringLiteral("SYSTEM_ADMIN");
    QStringList errors;
    bool confirmAnswer = true;
    int questions = 0;
    int successes = 0;
    std::optional<QString> inactiveReason = QStringLiteral("Closed for renovation works");
    int reasonsAsked = 0;
    std::optional<OrgaLocaCodesDialogResult> codesAnswer;
    std::optional<QString> imageAnswer;
    QStringList imagePaths; // where each upload was asked to store its picture
    std::optional<QTime> timeAnswer;
    bool closable = true;
    std::vector<std::any> closed;
    QStringList replaced;
    int dashboards = 0;
    struct Completed {
        Business business;
        bool created = false;
        QString route;
    };
    std::vector<Completed> completed;

    QString signedInRole() const override { return role; }
    QString phoneCountry() const override { return QStringLiteral("PK"); }
    void showError(const QString& message) override { errors << message; }
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++questions;
        co_return confirmAnswer;
    }
    QCoro::Task<void> success(QString, QString) override
    {
        ++successes;
        co_return;
    }
    QCoro::Task<std::optional<QString>> promptInactiveReason() override
    {
        ++reasonsAsked;
        auto answer = inactiveReason; // co_return would move the member out
        co_return answer;
    }
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> editOrgaLocaCodes(QString, QString, QString, bool) override
    {
        auto answer = codesAnswer; // co_return would move the member out
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> pickAndUploadImage(QString path) override
    {
        imagePaths << path;
        auto answer = imageAnswer; // co_return would move the member out
        co_return answer;
    }
    QCoro::Task<std::optional<QTime>> pickTime(QTime) override
    {
        auto answer = timeAnswer; // co_return would move the member out
        co_return answer;
    }
    bool canClose() const override { return closable; }
    void closeForm(std::any result) override { closed.push_back(std::move(result)); }
    void replaceForm(QString route) override { replaced << route; }
    QCoro::Task<void> moveToDashboard() override
    {
        ++dashboards;
        co_return;
    }
    QCoro::Task<void> refreshDashboardIfPresent() override { co_return; }
    QCoro::Task<void> completeAfterSave(Business business, bool created, QString route) override
    {
        completed.push_back({std::move(business), created, std::move(route)});
        co_return;
    }
};

class BusinessFormTest : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        // The shared business holder keeps its record in the box.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        fw::Translations::instance().clear();
        l10n::installTranslations();
        env = std::make_shared<RecordingFormEnvironment>();
        backend.on("POST", "/api/v1/users/auth/check-phone",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Users":[],"Businesses":[]})")));
    }
    void TearDown() override
    {
        fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);
        fw::Translations::instance().clear();
        AreaTest::TearDown();
    }

    // A stored business as the back end sends it.
    static Business stored(const char* json)
    {
        jsonio::ReadStatus status;
        return Business::fromMap(boost::json::parse(json).as_object(), status, AppConfigStore::businessDefaults());
    }

    // The form opened with these arguments, its fields built and its record loaded.
    std::shared_ptr<CreateUpdateBusinessBaseController> open(std::any arguments,
                                                             BusinessFormKind kind = BusinessFormKind::largeScreen)
    {
        auto c = std::make_shared<CreateUpdateBusinessBaseController>(kind, env, std::move(arguments));
        fw::Registry::instance().put<CreateUpdateBusinessBaseController>(c);
        EXPECT_TRUE(testsupport::await(c->loadForm()));
        return c;
    }

    void save(CreateUpdateBusinessBaseController& c) { EXPECT_TRUE(testsupport::await(c.validateAndSubmitSingleScreen())); }

    // Fills what a new business needs: name, description, address, coordinates, a category, one
    // delivery area with its time, and the tax rates.
    static void fillNewBusiness(CreateUpdateBusinessBaseController& c)
    {
        c.businessNameField->setText(QStringLiteral("Blue Fork"));
        c.businessDescField->setText(QStringLiteral("Grill and tea"));
        c.businessPhoneField->setText(QStringLiteral("3001234567"));
        c.businessAddressField->setText(QStringLiteral(" 12 Mall Road "));
        c.businessLatitudeField->setText(QStringLiteral("31.5204"));
        c.businessLongitudeField->setText(QStringLiteral("74.3587"));
        c.toggleSelectedItem(QStringLiteral("cat-1"));
        c.addAreaOption();
        const AreaWidgetPtr& area = c.deliveryAreas.at(0);
        area->deliveryAreaField->select(c.deliveryAreaRanges.at(1));
        area->deliveryChargesField->setText(QStringLiteral("150"));
        c.selectDeliveryTimeUnit(0, QStringLiteral("03"));
        area->estimatedDurationMinutesField->setText(QStringLiteral("45"));
        EXPECT_TRUE(c.saveDeliveryTime(0));
        c.taxOnCashField->setText(QStringLiteral("16"));
        c.taxOnBankField->setText(QStringLiteral("5"));
    }

    std::vector<testsupport::RecordedRequest> writes() const
    {
        std::vector<testsupport::RecordedRequest> out;
        for (auto& r : backend.requests())
            if (r.method == "POST" && r.path == "/api/v1/businesses")
                out.push_back(r);
            else if (r.method == "PUT")
                out.push_back(r);
        return out;
    }

    std::shared_ptr<RecordingFormEnvironment> env;
};

// The colour `surface` shows at `at`, a point of `part` (a widget on it), as drawn on screen.
inline QColor paintedAt(QWidget* surface, const QWidget* part, QPointF at)
{
    const QImage image = surface->grab().toImage();
    const QPoint p = part->mapTo(surface, at.toPoint());
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
}

// A colour laid over another at its own opacity.
inline QColor over(const QColor& top, const QColor& ground)
{
    const qreal a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + ground.redF() * (1 - a)), float(top.greenF() * a + ground.greenF() * (1 - a)),
                            float(top.blueF() * a + ground.blueF() * (1 - a)));
}

// Within a step of 3 in each channel: antialiasing and the blend round apart.
inline bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

// A point in the left padding of a chip tab, inside its rounded box, clear of its border.
inline QPointF chipPaddingPoint(const QWidget* chip)
{
    return {ModernTabStyles::chipPadding().left() / 2, chip->height() / 2.0};
}

// Every text label a part shows, in the order they were made.
inline QStringList labelsUnder(const QWidget* part)
{
    QStringList texts;
    for (const QLabel* label : part->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace onboardingtest
