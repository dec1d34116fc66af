#pragma once
// A platform-services container whose adapters record the achievement
// reports and the method calls they receive, put in place of the
// application's for the life of the object.
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CThirdPartySdkManager.h"

#include <memory>
#include <vector>

class RecordingSdkManager : public QVGame::CThirdPartySdkManager {
public:
    struct Report {
        int platformId, code, value;
    };
    // A method call as its adapter got it; the texts and the first two
    // arguments are left out, as no caller sets them.
    struct Call {
        int platformId, methodId, third, fourth;
        bool operator==(const Call &) const = default;
    };

    RecordingSdkManager() : m_previous(QVGame::ReplaceThirdPartySdkManager(this)) { Initialize(); }
    ~RecordingSdkManager() override { QVGame::ReplaceThirdPartySdkManager(m_previous); }

    // The codes reported to one platform's adapter, in order.
    std::vector<int> CodesAt(int platformId) const
    {
        std::vector<int> codes;
        for (const Report &report : reports)
            if (report.platformId == platformId)
                codes.push_back(report.code);
        return codes;
    }
    size_t CountOf(int platformId, int code) const
    {
        size_t count = 0;
        for (const Report &report : reports)
            count += report.platformId == platformId && report.code == code;
        return count;
    }

    std::vector<Report> reports;
    std::vector<Call> calls;

protected:
    std::unique_ptr<QVGame::CThirdPartySdkBase> CreateSdk(int platformId) override
    {
        return std::make_unique<Adapter>(platformId, *this);
    }

private:
    class Adapter : public QVGame::CThirdPartySdkBaseStub {
    public:
        Adapter(int platformId, RecordingSdkManager &record) : CThirdPartySdkBaseStub(platformId), m_record(record) {}
        void ReportAchievement(int code, int value, int) override
        {
            m_record.reports.push_back({platformId, code, value});
        }
        void CallMethod(int methodId, int, int, const std::wstring &, int third, int fourth) override
        {
            m_record.calls.push_back({platformId, methodId, third, fourth});
        }

    private:
        RecordingSdkManager &m_record;
    };

    QVGame::CThirdPartySdkManager *m_previous;
};
