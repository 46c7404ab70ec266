// The customer-reach screen's one controller: which of its six pages shows, the business's
// customer groups, the group being edited with its members and the customer picker, the campaign
// being composed, the campaign just sent with its progress poll, the manual WhatsApp send wizard
// and the WhatsApp Business connection form. Every load needs the view right and every change the
// manage right of the default business; the back end checks both again.
#pragma once

#include "app/models/business.h"
#include "app/models/customer_info.h"
#include "app/models/customer_reach.h"
#include "app/modules/base/business_task_scope.h"
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;

enum class CustomerReachPage { groups, groupEdit, campaignCompose, sendWizard, progress, whatsappSettings };

// Asks the person for a send time: a day from today to a year ahead, then a time of day; none
// when either was cancelled.
class CustomerReachSchedulePicker {
public:
    virtual ~CustomerReachSchedulePicker() = default;
    virtual QCoro::Task<std::optional<QDateTime>> pickSchedule(QDate first, QDate last, QDate initial, QTime time) = 0;
};

// Asks the person for one picture on this computer; its path, or none when cancelled.
class CustomerReachImagePicker {
public:
    virtual ~CustomerReachImagePicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickImage() = 0;
};

// Opens a WhatsApp chat with a prefilled message; whether one could be opened.
class CustomerReachChatOpener {
public:
    virtual ~CustomerReachChatOpener() = default;
    virtual bool openChat(const QString& phone, const QString& message) = 0;
};

// Whose customers and which rights: the session's default business and its task rights, read
// at each use.
using CustomerReachScope = BusinessTaskScope;

class CustomerReachController : public fw::Controller {
public:
    static inline const QString kViewRefusal = QStringLiteral("You are not allowed to view customer reach.");
    static inline const QString kManageRefusal = QStringLiteral("You are not allowed to manage customer reach.");
    static constexpr int kPollPasses = 45;
    static constexpr std::chrono::milliseconds kPollPause{2000};

    // A group's line under its name: "1 members · No description", "3 members · Lunch regulars".
    static QString groupSummary(const CustomerReachGroup& group);

    CustomerReachController(std::shared_ptr<ControllerDialogs> dialogs, std::shared_ptr<CustomerReachSchedulePicker> schedule,
                            std::shared_ptr<CustomerReachChatOpener> chats, CustomerReachScope scope = CustomerReachScope::ofSession(),
                            std::shared_ptr<CustomerReachImagePicker> images = nullptr);
    ~CustomerReachController() override;

    fw::Rx<CustomerReachPage> currentPage{CustomerReachPage::groups};
    fw::Rx<std::vector<CustomerReachGroup>> groupList;
    fw::Rx<bool> isLoading{false};
    fw::FormField groupNameInput;
    fw::FormField groupDescriptionInput;
    fw::Rx<std::optional<CustomerReachGroup>> selectedGroup;
    fw::Rx<std::vector<CustomerReachMember>> groupMembers;
    fw::FormField campaignTitleInput;
    fw::FormField campaignMessageInput;
    fw::Rx<QString> campaignImageUrl;
    fw::Rx<QString> campaignImageKey;
    fw::Rx<QString> selectedChannel{QStringLiteral("sms")};
    fw::Rx<QString> sendMode{QStringLiteral("now")};
    fw::Rx<std::optional<QDateTime>> scheduledAt;
    fw::FormField templateNameInput;
    fw::FormField templateLanguageInput{QStringLiteral("en")};
    fw::Rx<std::optional<CustomerReachCampaign>> activeCampaign;
    fw::Rx<int> wizardIndex{0};
    fw::Rx<bool> wizardOpening{false};
    fw::Rx<bool> wizardActing{false}; // a "sent" or "skipped" step and what follows it run
    fw::Rx<bool> isSending{false};
    fw::Rx<bool> isSubmitting{false};
    fw::Rx<CustomerReachChannelCapabilities> capabilities;
    fw::Rx<WhatsAppBusinessStatus> whatsappStatus;
    fw::FormField waAccessTokenInput;
    fw::FormField waPhoneNumberIdInput;
    fw::FormField waWabaIdInput;
    fw::FormField waDisplayPhoneInput;
    fw::FormField waDisplayNameInput;
    fw::FormField waDefaultTemplateInput;
    fw::Rx<std::vector<CustomerInfo>> pickerCustomers;
    fw::Rx<bool> pickerLoading{false};

    QString businessId() const;
    bool canManage() const;

    // Start-up loads.
    QCoro::Task<void> loadBootstrap();
    QCoro::Task<void> loadWhatsappStatus();
    QCoro::Task<void> loadChannelCapabilities();
    QCoro::Task<void> loadGroups();

    // Groups and their members.
    CustomerReachPage openGroups();
    void startCreateGroup();
    QCoro::Task<void> openEditGroup(CustomerReachGroup group);
    QCoro::Task<void> saveGroup();
    // Asks first; a "No" sends nothing.
    QCoro::Task<void> deleteGroup(CustomerReachGroup group);
    QCoro::Task<void> removeMember(CustomerReachMember member);
    // The picker's rows for a search; none (with the failure in `error`) when they could not be
    // loaded.
    QCoro::Task<std::optional<std::vector<CustomerInfo>>> loadCustomersForPicker(QString search, QString* error = nullptr);
    // The customers ticked in the picker join the group: at once on screen, and at the back end
    // for a saved group, whose members are then read back.
    QCoro::Task<void> confirmCustomerPicker(QStringList pickedIds);

    // Composition.
    void openCampaignCompose(CustomerReachGroup group);
    // Selecting a channel whose chip is disabled does nothing.
    void selectChannel(const QString& channel);
    bool channelEnabled(const QString& channel) const;
    void setSendMode(const QString& mode);
    QCoro::Task<void> pickSchedule();
    // A campaign's picture, stored through the back end; a failed upload keeps the previous one.
    bool canPickImage() const { return m_images != nullptr; }
    QCoro::Task<void> pickCampaignImage();
    QString htmlFromEditor() const;
    QString plainFromEditor() const;
    static QString channelDescription(const QString& channel);
    static QString channelLabel(const QString& channel);
    static QString bannerText(const CustomerReachChannelCapabilities& capabilities);

    // Submission and progress.
    QCoro::Task<void> submitCampaign();
    QCoro::Task<void> refreshProgress();

    // The manual WhatsApp send wizard.
    QCoro::Task<void> enterSendWizard();
    QCoro::Task<void> openWhatsAppForCurrent();
    QCoro::Task<void> markWizardSent();
    QCoro::Task<void> skipWizardCurrent();
    std::optional<CustomerReachDelivery> currentWizardDelivery() const;
    int64_t wizardTotal() const;
    int64_t wizardDone() const;

    // The WhatsApp Business connection.
    CustomerReachPage openWhatsappSettings();
    QCoro::Task<void> connectWhatsapp();
    QCoro::Task<void> disconnectWhatsapp();

protected:
    void onInit() override;
    void onClose() override;

private:
    bool mayView() const;
    bool mayManage();
    QCoro::Task<void> loadCampaign(QString id, QString view);
    void mergeCampaignStatus(const CustomerReachCampaign& incoming);
    void upsertDelivery(const CustomerReachDelivery& delivery);
    QCoro::Task<void> pollProgress();
    QCoro::Task<void> wizardStep(QString action);
    QCoro::Task<void> advanceWizardAfterAction();
    // The business's channels as the back end reports them; a composition opened before they
    // came takes its first channel from them, unless the user has chosen one since.
    void takeCapabilities(const CustomerReachChannelCapabilities& caps);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<CustomerReachSchedulePicker> m_schedule;
    std::shared_ptr<CustomerReachImagePicker> m_images;
    std::shared_ptr<CustomerReachChatOpener> m_chats;
    CustomerReachScope m_scope;
    bool m_channelChosen = false; // the user picked the composition's channel
};
