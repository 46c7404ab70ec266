#include "app/modules/manage_business/shared/controllers/business_create_flow_forms.h"

#include "data/remote/v1/business/business_api.h"
#include "framework/feedback.h"

namespace create_flow_forms {

const QString kRequired = QStringLiteral("This field is required");

} // namespace create_flow_forms

OrgaLocaCodesForm::OrgaLocaCodesForm(QString mode, QString initialOrga, QString initialLoca, bool orgaReadOnly)
    : orga(initialOrga),
      loca(initialLoca),
      m_mode(std::move(mode)),
      m_initialOrga(initialOrga.trimmed()),
      m_initialLoca(initialLoca.trimmed()),
      m_orgaReadOnly(orgaReadOnly)
{
    orga.setRequired(!orgaReadOnly, create_flow_forms::kRequired);
    orga.enabled.set(!orgaReadOnly);
    loca.setRequired(true, create_flow_forms::kRequired);
}

OrgaLocaCodesForm::~OrgaLocaCodesForm()
{
    *m_alive = false;
}

QString OrgaLocaCodesForm::title() const
{
    return isBranch() ? QStringLiteral("Branch codes") : QStringLiteral("Organization & location codes");
}

QString OrgaLocaCodesForm::subtitle() const
{
    return isBranch()
        ? QStringLiteral("Organization code comes from the head office. Enter a unique location code for this branch.")
        : QStringLiteral("Enter unique organization and location codes. For a head office, they are often the same.");
}

QString OrgaLocaCodesForm::locaHint() const
{
    return isBranch() ? QStringLiteral("Must be unique") : QStringLiteral("e.g. fastFood-00000");
}

QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> OrgaLocaCodesForm::submit()
{
    if (checking.value())
        co_return std::nullopt;
    // Only the editable fields are judged: a read-only organization code is the head office's.
    const bool orgaOk = m_orgaReadOnly || orga.validate();
    const bool locaOk = loca.validate();
    if (!orgaOk || !locaOk)
        co_return std::nullopt;
    OrgaLocaCodesDialogResult codes{orga.text.value().trimmed(), loca.text.value().trimmed()};
    if (codes.orgaCode == m_initialOrga && codes.locaCode == m_initialLoca)
        co_return codes;
    if (isBranch() && codes.locaCode == codes.orgaCode) {
        fw::toastError(kSameCodes);
        co_return std::nullopt;
    }
    checking.set(true);
    const fw::LifeToken life{std::weak_ptr<const bool>(m_alive)};
    // A head office's organization code must be free as well; a branch shares its head office's.
    auto asking = BusinessApi::checkCodes(codes.locaCode, isBranch() ? QString() : codes.orgaCode);
    remote::ApiResult<BusinessCodeAvailability> reply = co_await std::move(asking);
    if (!life.alive())
        co_return std::nullopt;
    checking.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return std::nullopt;
    }
    const BusinessCodeAvailability availability = reply.data().value_or(BusinessCodeAvailability{});
    if (!isBranch() && !availability.orgaCodeAvailable) {
        fw::toastError(kOrgaTaken);
        co_return std::nullopt;
    }
    if (!availability.locaCodeAvailable) {
        fw::toastError(kLocaTaken);
        co_return std::nullopt;
    }
    co_return codes;
}

BranchParentSearch::BranchParentSearch() = default;

BranchParentSearch::~BranchParentSearch()
{
    close();
}

void BranchParentSearch::close()
{
    m_closed = true;
    m_debounce.cancel();
    m_guard.dispose();
}

void BranchParentSearch::scheduleSearch()
{
    if (m_closed)
        return;
    m_debounce.run([this] { fw::spawn(search(), QStringLiteral("createFlow.headOfficeSearch")); });
}

QCoro::Task<void> BranchParentSearch::search()
{
    if (m_closed)
        co_return;
    const QString phone = ownerPhone.text.value().trimmed();
    const QString businessName = name.text.value().trimmed();
    const QString code = orgaCode.text.value().trimmed();
    auto ticket = m_guard.next();
    if (phone.isEmpty() && businessName.isEmpty() && code.isEmpty()) {
        // Nothing to search by: an older search still in flight must not fill the list either.
        results.set({});
        selected.set(std::nullopt);
        searching.set(false);
        co_return;
    }
    searching.set(true);
    auto finding = BusinessApi::searchHeadOffices(businessName, code, phone);
    remote::ApiResult<std::vector<Business>> reply = co_await std::move(finding);
    if (!ticket.isCurrent())
        co_return;
    searching.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    std::vector<Business> found = reply.data().value_or(std::vector<Business>{});
    const std::optional<Business> current = selected.value();
    const bool keep = current && std::any_of(found.begin(), found.end(), [&](const Business& b) { return b.id == current->id; });
    results.set(std::move(found));
    if (!keep)
        selected.set(std::nullopt);
}

void BranchParentSearch::select(const Business& business)
{
    selected.set(business);
}

bool BranchParentSearch::isSelected(const Business& business) const
{
    const auto& current = selected.value();
    return current && current->id == business.id;
}
