// HTTPS against a loopback server whose certificate comes from a CA made for the test: the
// client trusts it only through the CA file, and raw form bodies go out as they stand.

#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackHttps.h"

namespace {

TEST(NetHttps, VerifiesThePeerThroughTheExtraCaFileOnly) {
    lexitest::LoopbackHttps server;
    server.setRoutes(R"({"/hello": {"body": "hi"}})");

    engine::HttpRequest request;
    request.url = server.base() + "/hello";
    const engine::HttpResponse untrusted = engine::HttpClient::get(request);
    EXPECT_FALSE(untrusted.ok());
    EXPECT_FALSE(untrusted.error.empty());

    request.caFile = server.caFile();
    const engine::HttpResponse trusted = engine::HttpClient::get(request);
    ASSERT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(trusted.body, "hi");

    request.url = "https://localhost:" + std::to_string(server.port()) + "/hello";
    EXPECT_TRUE(engine::HttpClient::get(request).ok()) << "the name in the certificate matches too";
}

TEST(NetHttps, RawBodyIsPostedAsItStands) {
    lexitest::LoopbackHttps server;
    server.setRoutes(R"({"/form": {"body": "ok"}})");
    engine::HttpRequest request;
    request.url = server.base() + "/form";
    request.caFile = server.caFile();
    request.body = "speaker=clara&speed=0&text=ice+cream";
    const engine::HttpResponse response = engine::HttpClient::post(request);
    ASSERT_TRUE(response.ok()) << response.error;
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(R"("body": "speaker=clara&speed=0&text=ice+cream")"), std::string::npos) << seen[0];
    EXPECT_NE(seen[0].find(R"("content-type": "application/x-www-form-urlencoded")"), std::string::npos) << seen[0];
}

}  // namespace
