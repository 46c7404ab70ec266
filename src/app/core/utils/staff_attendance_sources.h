// The back end's answers behind the staff status: who is signed in (each person's session
// document, read with a time limit) and who is on shift (the attendance list). The staff pickers
// and the order detail's rider check read them through the registry.
#pragma once

#include "app/core/utils/staff_attendance_status.h"

#include <functional>

namespace fw {
class Registry;
}

class AttendanceApiListSource final : public AttendanceListSource {
public:
    QCoro::Task<std::optional<std::vector<Attendance>>> listAttendance(AttendanceQuery query) override;
};

class SessionDocumentSignedInLookup final : public SignedInLookup {
public:
    // A look-up that has not answered by then reads as not signed in.
    static constexpr int kLimitMs = 45000;
    using Ask = std::function<QCoro::Task<bool>(QString userId)>;
    // `ask` reads the person's session document; the back end's by default.
    explicit SessionDocumentSignedInLookup(Ask ask = {});
    QCoro::Task<bool> isSignedIn(QString userId) override;

private:
    Ask m_ask;
};

// Registers both, permanently, unless something provides them already.
void provideStaffAttendanceSources(fw::Registry& registry);
