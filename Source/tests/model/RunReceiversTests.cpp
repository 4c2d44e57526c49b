#include <gtest/gtest.h>
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/RunReceivers.h"
#include "LogReader.h"
#include "Messenger.h"

using namespace Build;

namespace {
// Stands for a receiver of a run; `gone` marks one whose owner was torn down.
struct RunReceiver : Tarnwick::IReceiver {
    int received = 0;
    bool gone = false;
    int receivedWhileGone = 0;
    bool IsInterestedIn(unsigned id) const override { return id == MSG_LEVEL_STARTED; }
    void HandleMessage(const Tarnwick::Message&) override { ++(gone ? receivedWhileGone : received); }
};
} // namespace

// Two level runs in a row on the one messenger: a receiver that the first run
// forgot to unsubscribe is dropped at its end and never reached by the second.
TEST(RunReceiversTest, NothingOfARunSurvivesIntoTheNext) {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    RunReceiver tidy, forgotten, second;
    EmptyMessage started(MSG_LEVEL_STARTED);

    messenger.Subscribe(&tidy);
    messenger.Subscribe(&forgotten);
    messenger.Post(started);
    messenger.Unsubscribe(&tidy);
    forgotten.gone = true;
    EXPECT_EQ(RunReceivers::Release(messenger, "level"), 1u);
    EXPECT_NE(ReadLog().find("A receiver subscribed during the level outlived it"), std::string::npos);
    EXPECT_TRUE(messenger.GetSubscribers().empty());

    messenger.Subscribe(&second);
    messenger.Post(started);
    messenger.Unsubscribe(&second);
    EXPECT_EQ(RunReceivers::Release(messenger, "level"), 0u);
    EXPECT_EQ(tidy.received, 1);
    EXPECT_EQ(forgotten.received, 1);
    EXPECT_EQ(forgotten.receivedWhileGone, 0);
    EXPECT_EQ(second.received, 1);
}
