#pragma once
// The company's people without a window: a worker file of the test's own, the
// workers and the crews made from it over a plain site (a block is 10 units
// wide and 30 high), and a budget that pays recurring payments while it has
// the money.
#include <memory>
#include <string>
#include <vector>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "IReceiver.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/CrewMember.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "TestFiles.h"
#include "ProjectsTestSupport.h"
#include "SiteFakes.h"

namespace WorkforceFixture {

// A worker of the file: his names, career, speciality and salary.
struct Man {
    Man(std::string f, std::string l, std::string c, std::string s, float pay = 100, std::string more = "")
        : first(std::move(f)), last(std::move(l)), career(std::move(c)), speciality(std::move(s)), salary(pay),
          details(std::move(more)) {}
    std::string first, last, career, speciality;
    float salary;
    std::string details;
};

inline std::string WorkerFile(const std::vector<Man>& men) {
    std::string text = "<WORKERS>";
    for (const Man& man : men)
        text += "<CAREER name=\"" + man.career + "\" text=\"_" + man.career + "\"/><SPECIALITY name=\"" +
                man.speciality + "\" text=\"\"/><RANK name=\"apprentice\" text=\"_rank\"/><MAN profile=\"Man\" " +
                "firstname=\"" + man.first + "\" lastname=\"" + man.last + "\"><SALARY minimum=\"" +
                std::to_string(man.salary) + "\" normal=\"200\" maximum=\"300\"/>" + man.details + "</MAN>";
    return text + "</WORKERS>";
}

// A project whose budget refuses what it cannot pay.
inline ProjectsTest::World::Files EnforcedBudget(int32_t money) {
    return {{"Projects/C01.xml", ProjectsTest::ProjectFile("Site", "<BUDGET amount=\"" + std::to_string(money) +
                                                                       "\" enforce=\"true\"/><TIME amount=\"10\"/>")}};
}

// Records the ids of the messages posted, and the crew messages.
struct Recorder : Tarnwick::IReceiver {
    std::vector<unsigned> ids;
    Recorder() { Tarnwick::Messenger::GetInstance().Subscribe(this); }
    ~Recorder() override { Tarnwick::Messenger::GetInstance().Unsubscribe(this); }
    void HandleMessage(const Tarnwick::Message& message) override { ids.push_back(message.GetId()); }
    size_t Count(unsigned id) const { return size_t(std::count(ids.begin(), ids.end(), id)); }
};

// A machine of a crew: its engine kind, free or not, with or without a driver.
struct Machine : Build::CrewMember {
    int32_t engine;
    bool available, driver;
    Machine(int32_t e, bool free, bool withDriver) : engine(e), available(free), driver(withDriver) {}
    bool IsAvailable() const override { return available; }
    void SetAvailable(bool a) override { available = a; }
    Tarnwick::Vector3D<float> GetPosition() const override { return {}; }
    int32_t GetEngineKind() const override { return engine; }
    bool HasDriver() const override { return driver; }
};

class Staff {
public:
    explicit Staff(const std::vector<Man>& men, int32_t money = 1000000) : world(EnforcedBudget(money)) {
        world.Projects().StartBudget();
        dir.Write("Worker.xml", WorkerFile(men));
        workers = std::make_unique<Build::HumanResource>(dir.File("Worker.xml"));
        crews = std::make_unique<Build::CrewManagement>(dir.File("CrewIcon.xml"));
        workers->SetCrewManagement(crews.get());
    }
    ~Staff() {
        crews.reset();
        workers.reset();
    }

    // Hired by message 4 (into crew 0 when it exists); null when refused.
    Build::Worker* Hire(const std::string& fullName) {
        Build::WorkerMessage hire(Build::MSG_HIRE_WORKER);
        hire.SetName(fullName);
        Tarnwick::Messenger::GetInstance().Post(hire);
        return hire.GetWorker();
    }

    ProjectsTest::World world;
    void Dismiss(const std::string& fullName) {
        Build::WorkerMessage dismiss(Build::MSG_DISMISS_WORKER);
        dismiss.SetName(fullName);
        Tarnwick::Messenger::GetInstance().Post(dismiss);
    }

    TestFiles::TempDir dir;
    SiteFakes::FakeSite site;
    std::unique_ptr<Build::HumanResource> workers;
    std::unique_ptr<Build::CrewManagement> crews;
};

} // namespace WorkforceFixture
