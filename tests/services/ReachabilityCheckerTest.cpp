// The reachability checker with the scripted verifier: the first status at once and every
// change after it, the end of polling once verified, the wrapper's two callbacks, and what
// happens without a verifier.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "services/network/InternetReachabilityChecker.h"
#include "ServicesWorld.h"

using engine::FakeReachability;
using Status = engine::ReachabilityStatus;

namespace {

// Holds one checker, a scripted verifier and the statuses that the callback from record() has
// received. That callback captures the fixture, so it may only run while the fixture is alive.
struct CheckerTest : ::testing::Test {
    services_test::World w;
    std::shared_ptr<FakeReachability> verifier = std::make_shared<FakeReachability>();
    InternetReachabilityChecker* checker = nullptr;
    std::vector<Status> heard;

    void SetUp() override {
        // No checker is made beforehand; Instance() has to supply one. The scripted verifier is
        // then put in before any test starts a poll.
        checker = InternetReachabilityChecker::Instance();
        checker->m_verifier = verifier;
    }
    InternetReachabilityChecker::StatusChangedDelegate record() {
        return [this](Status s) { heard.push_back(s); };
    }
};

}  // namespace

TEST_F(CheckerTest, TheCallbackHearsTheFirstStatusAndEveryChangeUntilVerified) {
    // The first read is reported whatever it is, and later ones only if they differ from the last.
    // Pending, pending, offline, verified takes four reads but gives three calls. NetVerified ends
    // the poll.
    struct Case {
        const char* name;
        std::vector<Status> reads;  // one per second
        std::vector<Status> heard;
    } cases[] = {
        {"verified at start", {Status::NetVerified}, {Status::NetVerified}},
        {"pending, pending, offline, verified",
         {Status::PendingVerification, Status::PendingVerification, Status::Offline, Status::NetVerified},
         {Status::PendingVerification, Status::Offline, Status::NetVerified}},
        // The first report always comes, also when it equals the starting value of error.
        {"error, then a mismatch", {Status::Error, Status::Error, Status::Mismatch, Status::NetVerified},
         {Status::Error, Status::Mismatch, Status::NetVerified}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One checker serves all the cases, so the list and the read counter start afresh;
        // otherwise the counts of one case would add to the next.
        heard.clear();
        verifier->script(c.reads);
        verifier->reads = 0;
        checker->StartCheckNetwork(record());
        // No time has passed since the start, so the first read and its callback must happen
        // inside StartCheckNetwork.
        ASSERT_FALSE(heard.empty()) << "the first status is heard at once";
        // Ten seconds is well beyond the longest script of four reads. A poll that didn't stop
        // would go on reading and push the counter past the script's length.
        w.h.advance(10.0);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(verifier->reads, static_cast<int>(c.reads.size())) << "polling ends once verified";
    }
}

TEST_F(CheckerTest, TheWrapperSendsVerifiedToOneCallbackAndTheRestToTheOther) {
    verifier->script({Status::PendingVerification, Status::Offline, Status::Offline, Status::NetVerified});
    int verified = 0;
    checker->StartCheckNetwork([&] { ++verified; }, record());
    w.h.advance(10.0);
    // Verified is missing from this list because it goes to the other callback alone; the repeated
    // Offline is dropped as with a single callback.
    EXPECT_EQ(heard, (std::vector<Status>{Status::PendingVerification, Status::Offline}));
    EXPECT_EQ(verified, 1);
    EXPECT_TRUE(w.h.logged("StartCheckNetwork eNetStatus : Offline"));
    EXPECT_TRUE(w.h.logged("StartCheckNetwork eNetStatus : NetVerified"));
    const int reads = verifier->reads;
    // The counter is compared with its own earlier value: five more seconds add no read, so the
    // poll behind the wrapper has ended too.
    w.h.advance(5.0);
    EXPECT_EQ(verifier->reads, reads);

    // Without an error callback the other statuses are only logged.
    verifier->script({Status::Offline, Status::NetVerified});
    // Offline comes first and would go to the null error callback. It must be passed over without
    // stopping the poll, or the verified callback wouldn't run a second time.
    checker->StartCheckNetwork([&] { ++verified; }, nullptr);
    w.h.advance(3.0);
    EXPECT_EQ(verified, 2);
}

TEST_F(CheckerTest, StopEndsEveryPollingTaskAndAForcedRecheckGoesBackToPending) {
    // Unlike a script, set() holds one status for the reads that follow, so the polls keep running
    // until something changes it.
    verifier->set(Status::Offline);
    std::vector<Status> second;
    checker->StartCheckNetwork(record());
    // A second start doesn't replace the first. Each poll remembers the last status it reported,
    // so both lists get Offline once and then PendingVerification once.
    checker->StartCheckNetwork([&](Status s) { second.push_back(s); });
    w.h.advance(2.0);
    checker->ForcedReCheck();
    // The status changes at once, but the callbacks hear it only at their next read, hence the two
    // seconds before the lists are checked.
    EXPECT_EQ(checker->GetStatus(), Status::PendingVerification);
    EXPECT_EQ(verifier->rechecks, 1);
    w.h.advance(2.0);
    EXPECT_EQ(heard, (std::vector<Status>{Status::Offline, Status::PendingVerification}));
    EXPECT_EQ(second, heard);

    checker->StopCheckNetwork();
    const int reads = verifier->reads;
    // The status changes only after the stop, so a poll still alive would both add a read and
    // report NetVerified.
    verifier->set(Status::NetVerified);
    w.h.advance(3.0);
    EXPECT_EQ(verifier->reads, reads);
    EXPECT_EQ(heard.back(), Status::PendingVerification);
}

TEST_F(CheckerTest, WithoutAVerifierTheStatusIsErrorAndPollingGoesOnUntilStopped) {
    checker->m_verifier.reset();
    EXPECT_EQ(checker->GetStatus(), Status::Error);
    checker->ForcedReCheck();
    EXPECT_TRUE(w.h.logged("m_verifier 가 null 이라서 ForcedReCheck 를 할 수 없습니다"));

    checker->StartCheckNetwork(record());
    // Error is an ordinary status to the poll: it is reported once, its repeats are dropped, and
    // unlike NetVerified it doesn't end the polling.
    w.h.advance(5.0);
    EXPECT_EQ(heard, (std::vector<Status>{Status::Error}));
    checker->m_verifier = verifier;  // the poll is still alive and now hears the verifier
    verifier->set(Status::NetVerified);
    // Polls are a second apart, so 1.5 s is sure to take in the next one.
    w.h.advance(1.5);
    EXPECT_EQ(heard, (std::vector<Status>{Status::Error, Status::NetVerified}));
}

TEST_F(CheckerTest, ANullCallbackIsRefused) {
    // An empty callback is refused at the start with a log line, before a status could be sent to
    // it.
    checker->StartCheckNetwork(InternetReachabilityChecker::StatusChangedDelegate{});
    EXPECT_TRUE(w.h.logged("coNetChecker 을 하려 했으나 fnStatus 가 null인 상태라 할수가 없다"));
}

TEST_F(CheckerTest, TheMulticastCallbackTakesAdditionsAndRemovalsFromAnyThread) {
    std::vector<Status> a, b;
    int tokenA = 0;
    std::thread adder([&] { tokenA = checker->OnstatusChangedDelegate.add([&](Status s) { a.push_back(s); }); });
    // The join ends the adding thread before the status goes out, so the callback is attached by
    // then and tokenA can be read without a lock.
    adder.join();
    checker->CallBack_StatusChangedDelegate(Status::Offline);  // nothing attached to b yet
    const int tokenB = checker->OnstatusChangedDelegate.add([&](Status s) { b.push_back(s); });
    std::thread remover([&] { checker->OnstatusChangedDelegate.remove(tokenA); });
    remover.join();
    // By now a is detached and b attached, so each list ends with exactly one status: Offline for
    // a, NetVerified for b.
    checker->CallBack_StatusChangedDelegate(Status::NetVerified);
    checker->OnstatusChangedDelegate.remove(tokenB);
    checker->CallBack_StatusChangedDelegate(Status::Error);  // none attached: nothing happens
    EXPECT_EQ(a, (std::vector<Status>{Status::Offline}));
    EXPECT_EQ(b, (std::vector<Status>{Status::NetVerified}));
}

TEST_F(CheckerTest, ASecondInstanceRemovesItself) {
    // SetUp has already created the checker, so make() finds its object gone and returns null. The
    // push alarm and free medal managers differ here: their copies stay and just aren't
    // registered.
    auto* copy = w.make<InternetReachabilityChecker>("InternetReachabilityChecker (copy)");
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(InternetReachabilityChecker::Instance(), checker);
}
