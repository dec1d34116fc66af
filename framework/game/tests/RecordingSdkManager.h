#pragma once
// A platform-services container whose adapters record the achievement
// reports they receive, put in place of the application's for the life of
// the object.
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CThirdPartySdkManager.h"

#include <memory>
#include <vector>

class RecordingSdkManager : public QVGame::CThirdPartySdkManager {
public:
    struct Report {
        int platformId, code, value;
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

protected:
    std::unique_ptr<QVGame::CThirdPartySdkBase> CreateSdk(int platformId) override
    {
        return std::make_unique<Adapter>(platformId, reports);
    }

private:
    class Adapter : public QVGame::CThirdPartySdkBaseStub {
    public:
        Adapter(int platformId, std::vector<Report> &reports) : CThirdPartySdkBaseStub(platformId), m_reports(reports)
        {
        }
        void ReportAchievement(int code, int value, int) override { m_reports.push_back({platformId, code, value}); }

    private:
        std::vector<Report> &m_reports;
    };

    QVGame::CThirdPartySdkManager *m_previous;
};
