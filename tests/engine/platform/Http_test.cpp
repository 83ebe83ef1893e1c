// The HTTP client against a loopback server: GET, form POST, refused addresses, time-outs, size cap.
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/LoopbackServer.h"

namespace lf::platform {
namespace {

using lf::testing::CannedResponse;
using lf::testing::LoopbackServer;
using lf::testing::PollUntil;
using lf::testing::ReceivedRequest;

TEST(Http, GetReturnsBodyAndStatusWithoutBlockingTheCaller) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, R"({"timeshow":45})"}; });
    auto request = Http::Instance().Get(server.Url("/config"));
    EXPECT_FALSE(request->Finished());  // nothing happens until Poll
    ASSERT_TRUE(PollUntil([&] { return request->Finished(); }));
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), R"({"timeshow":45})");
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].method, "GET");
    EXPECT_EQ(server.Received()[0].path, "/config");
    EXPECT_EQ(Http::Instance().InFlight(), 0u);
}

TEST(Http, FormPostEncodesFieldsInOrder) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, "ok"}; });
    auto request = Http::Instance().PostForm(server.Url("/s/SwitchingState.aspx"),
                                             {{"gameid", "1082"}, {"platid", "1117"}, {"note", "a b&c=d"}});
    ASSERT_TRUE(PollUntil([&] { return request->Finished(); }));
    EXPECT_TRUE(request->Succeeded());
    const auto got = server.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, "gameid=1082&platid=1117&note=a%20b%26c%3Dd");
    EXPECT_NE(got[0].headers.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
}

TEST(Http, RefusesAddressesThatAreNotHttpWithoutSendingAnything) {
    const char* bad[] = {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "http://", "https:///path",
                         "javascript:alert(1)", "http://a b/", "http://host/\nHost: evil", "gopher://127.0.0.1/"};
    for (const char* url : bad) {
        auto request = Http::Instance().Get(url);
        EXPECT_TRUE(request->Finished()) << url;
        EXPECT_FALSE(request->Succeeded()) << url;
        EXPECT_FALSE(request->Error().empty()) << url;
    }
    EXPECT_EQ(Http::Instance().InFlight(), 0u);
    EXPECT_TRUE(IsHttpUrl("HTTPS://example.org/s/SwitchingState.aspx"));
}

TEST(Http, ErrorStatusAndRefusedConnectionAreFailures) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{404, "missing"}; });
    auto notFound = Http::Instance().Get(server.Url("/nothing"));
    ASSERT_TRUE(PollUntil([&] { return notFound->Finished(); }));
    EXPECT_FALSE(notFound->Succeeded());
    EXPECT_EQ(notFound->Status(), 404);
    EXPECT_TRUE(notFound->Error().empty());  // the transport worked; the answer was an error

    std::string closedUrl;
    {
        LoopbackServer gone([](const ReceivedRequest&) { return CannedResponse{}; });
        closedUrl = gone.Url("/");
    }
    auto refused = Http::Instance().Get(closedUrl);
    ASSERT_TRUE(PollUntil([&] { return refused->Finished(); }));
    EXPECT_FALSE(refused->Succeeded());
    EXPECT_FALSE(refused->Error().empty());
}

TEST(Http, SlowServerHitsTheTotalTimeout) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, "late", "text/plain", 2000}; });
    HttpOptions options;
    options.totalTimeoutMs = 200;
    auto request = Http::Instance().Get(server.Url("/slow"), options);
    ASSERT_TRUE(PollUntil([&] { return request->Finished(); }, 1.5));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("imeout"), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Body().empty());
}

TEST(Http, ResponseSizeCap) {
    struct Case {
        size_t bodyBytes;
        bool ok;
    };
    const Case cases[] = {{64 * 1024, true}, {64 * 1024 + 1, false}, {1 << 20, false}};
    for (const Case& c : cases) {
        LoopbackServer server([&](const ReceivedRequest&) { return CannedResponse{200, std::string(c.bodyBytes, 'x')}; });
        auto request = Http::Instance().Get(server.Url("/big"));
        ASSERT_TRUE(PollUntil([&] { return request->Finished(); }));
        EXPECT_EQ(request->Succeeded(), c.ok) << c.bodyBytes;
        EXPECT_EQ(request->Body().size(), c.ok ? c.bodyBytes : 0u);
        if (!c.ok) {
            EXPECT_NE(request->Error().find("larger than 65536"), std::string::npos) << request->Error();
        }
    }
}

TEST(Http, AbortFinishesARunningTransfer) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, "late", "text/plain", 1000}; });
    auto request = Http::Instance().Get(server.Url("/slow"));
    Http::Instance().Poll();
    Http::Instance().Abort(request);
    EXPECT_TRUE(request->Finished());
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_EQ(Http::Instance().InFlight(), 0u);
}

}  // namespace
}  // namespace lf::platform
