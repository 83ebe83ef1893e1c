// The HTTP client against a loopback server: GET, form POST, refused addresses, time-outs, size cap.
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/engine/platform/LoopbackServer.h"

namespace lf::platform {
namespace {

using lf::testing::CannedResponse;
using lf::testing::LoopbackServer;
using lf::testing::PollUntil;
using lf::testing::ReceivedRequest;

TEST(Http, GetReturnsBodyAndStatusWithoutBlockingTheCaller) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, R"({"timeshow":45})"}; });
    // Get returns a handle straight away. The transfer may already be running, but its result
    // reaches the handle only in Poll, so the check on the next line does not depend on timing.
    auto request = Http::Instance().Get(server.Url("/config"));
    EXPECT_FALSE(request->Finished());  // nothing happens until Poll
    ASSERT_TRUE(PollUntil([&] { return request->Finished(); }));
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), R"({"timeshow":45})");
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].method, "GET");
    EXPECT_EQ(server.Received()[0].path, "/config");
    // All tests share one client instance, so a finished request has to leave its count of running
    // transfers.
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
    // A space becomes %20, not a plus sign. The & and = inside the note are escaped too; left as
    // they are, they would end the value and begin another field.
    EXPECT_EQ(got[0].body, "gameid=1082&platid=1117&note=a%20b%26c%3Dd");
    EXPECT_NE(got[0].headers.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
}

TEST(Http, RefusesAddressesThatAreNotHttpWithoutSendingAnything) {
    // The list covers an empty address, other schemes, http and https without a host, a space in
    // the host, and a line break that would start a header line of its own.
    const char* bad[] = {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "http://", "https:///path",
                         "javascript:alert(1)", "http://a b/", "http://host/\nHost: evil", "gopher://127.0.0.1/"};
    for (const char* url : bad) {
        auto request = Http::Instance().Get(url);
        // A refused address is finished when Get returns, with no Poll needed. The reason is in
        // Error, so callers can treat it like any other failed request.
        EXPECT_TRUE(request->Finished()) << url;
        EXPECT_FALSE(request->Succeeded()) << url;
        EXPECT_FALSE(request->Error().empty()) << url;
    }
    EXPECT_EQ(Http::Instance().InFlight(), 0u);
    // The scheme is compared without regard to case.
    EXPECT_TRUE(IsHttpUrl("HTTPS://example.org/s/SwitchingState.aspx"));
}

// Succeeded is false for both kinds of failure. Status and Error tell them apart: a 404 has a
// status and an empty error, a refused connection has an error text.
TEST(Http, ErrorStatusAndRefusedConnectionAreFailures) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{404, "missing"}; });
    auto notFound = Http::Instance().Get(server.Url("/nothing"));
    ASSERT_TRUE(PollUntil([&] { return notFound->Finished(); }));
    EXPECT_FALSE(notFound->Succeeded());
    EXPECT_EQ(notFound->Status(), 404);
    EXPECT_TRUE(notFound->Error().empty());  // the transport worked; the answer was an error

    // The server lives only in the inner block. Its port is closed afterwards, which gives an
    // address on this machine where nothing listens.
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
    // The last value is the delay before the answer in milliseconds, ten times the time-out set
    // below.
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, "late", "text/plain", 2000}; });
    HttpOptions options;
    options.totalTimeoutMs = 200;
    auto request = Http::Instance().Get(server.Url("/slow"), options);
    // Waiting for at most 1.5 seconds is part of the test: the server answers after 2, so a
    // request that finishes in time can only have been ended by its time-out.
    ASSERT_TRUE(PollUntil([&] { return request->Finished(); }, 1.5));
    EXPECT_FALSE(request->Succeeded());
    // Leaving out the first letter matches both "Timeout" and "timeout".
    EXPECT_NE(request->Error().find("imeout"), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Body().empty());
}

TEST(Http, ResponseSizeCap) {
    struct Case {
        size_t bodyBytes;
        bool ok;
    };
    // The cap is inclusive: 65536 bytes pass, 65537 do not. The last case, 1048576 bytes, is far
    // beyond it.
    const Case cases[] = {{64 * 1024, true}, {64 * 1024 + 1, false}, {1 << 20, false}};
    for (const Case& c : cases) {
        LoopbackServer server([&](const ReceivedRequest&) { return CannedResponse{200, std::string(c.bodyBytes, 'x')}; });
        auto request = Http::Instance().Get(server.Url("/big"));
        ASSERT_TRUE(PollUntil([&] { return request->Finished(); }));
        EXPECT_EQ(request->Succeeded(), c.ok) << c.bodyBytes;
        // A body over the cap is dropped entirely, so the caller never sees a part of it as if it
        // were the answer.
        EXPECT_EQ(request->Body().size(), c.ok ? c.bodyBytes : 0u);
        if (!c.ok) {
            EXPECT_NE(request->Error().find("larger than 65536"), std::string::npos) << request->Error();
        }
    }
}

TEST(Http, AbortFinishesARunningTransfer) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, "late", "text/plain", 1000}; });
    auto request = Http::Instance().Get(server.Url("/slow"));
    // The answer is held back for a second, so the transfer is still running when it is aborted.
    Http::Instance().Poll();
    Http::Instance().Abort(request);
    // Abort finishes the request itself; no further Poll is needed to see the result or to bring
    // the count back to zero.
    EXPECT_TRUE(request->Finished());
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_EQ(Http::Instance().InFlight(), 0u);
}

// A redirect to another host is not followed, whatever its kind: the other host hears nothing
// (a 307 would have re-posted the form to it) and the request fails saying why.
TEST(Http, RedirectToAnotherHostIsRefused) {
    // This server outlives the loop, so one check at the end covers all five cases.
    LoopbackServer other([](const ReceivedRequest&) { return CannedResponse{200, R"({"status":1})"}; });
    struct Case {
        int status;
        bool post;
    };
    // 307 and 308 ask for the same method and body again, while 303 asks for a GET. 301 is tried
    // with a form and 302 with a plain GET.
    for (const Case c : {Case{307, true}, Case{308, true}, Case{302, false}, Case{301, true}, Case{303, true}}) {
        SCOPED_TRACE(c.status);
        // "localhost" names the same machine as 127.0.0.1, but it is another host.
        const std::string away = "http://localhost:" + std::to_string(other.port()) + "/s/SwitchingState.aspx";
        // The handler refers to the case and the address, both declared before this server, so
        // they are still there whenever it answers.
        LoopbackServer first([&](const ReceivedRequest&) {
            CannedResponse r{c.status, ""};
            r.location = away;
            return r;
        });
        auto request = c.post ? Http::Instance().PostForm(first.Url("/s"), {{"gameid", "1082"}})
                              : Http::Instance().Get(first.Url("/config"));
        ASSERT_TRUE(PollUntil([&] { return request->Finished(); }));
        EXPECT_FALSE(request->Succeeded());
        // The status stays that of the redirect, because its answer was the last one received.
        EXPECT_EQ(request->Status(), c.status);
        EXPECT_NE(request->Error().find("redirect to another address (localhost)"), std::string::npos)
            << request->Error();
        EXPECT_TRUE(request->Body().empty());
        // One request means the refused redirect was not tried again at the first host either.
        EXPECT_EQ(first.Received().size(), 1u);
    }
    EXPECT_TRUE(other.Received().empty());
}

// Within the same origin a redirect is followed: a 302 to a path, a 307 posting the same form
// again, a 303 turning the post into a get; a loop of redirects gives up after three.
TEST(Http, RedirectWithinTheOriginIsFollowed) {
    LoopbackServer server([](const ReceivedRequest& r) {
        // The body names the path that was served, so a test can tell from it where a redirect
        // ended.
        CannedResponse res{200, "{\"at\":\"" + r.path + "\"}"};
        // The fields are status, body, content type, delay and the Location to send. Here the
        // Location is a bare path, which stays on the same host and port.
        if (r.path == "/old") res = {302, "", "text/html", 0, "/new"};
        if (r.path == "/post-307") res = {307, "", "text/html", 0, "/new"};
        if (r.path == "/post-303") res = {303, "", "text/html", 0, "/new"};
        // This path points back to itself, so only the client's own limit can end the chain.
        if (r.path == "/loop") res = {302, "", "text/html", 0, "/loop"};
        return res;
    });
    auto moved = Http::Instance().Get(server.Url("/old"));
    auto reposted = Http::Instance().PostForm(server.Url("/post-307"), {{"a", "1"}});
    auto seeOther = Http::Instance().PostForm(server.Url("/post-303"), {{"b", "2"}});
    auto loop = Http::Instance().Get(server.Url("/loop"));
    // All four requests are in progress together, so the server may receive them in any order. The
    // checks below therefore count by path and method instead of relying on positions.
    ASSERT_TRUE(PollUntil([&] { return moved->Finished() && reposted->Finished() && seeOther->Finished() && loop->Finished(); }));
    EXPECT_TRUE(moved->Succeeded()) << moved->Error();
    EXPECT_EQ(moved->Body(), R"({"at":"/new"})");
    EXPECT_TRUE(reposted->Succeeded());
    EXPECT_TRUE(seeOther->Succeeded());
    EXPECT_FALSE(loop->Succeeded());
    EXPECT_EQ(loop->Error(), "too many redirects");
    int posts = 0, getsOfNew = 0;
    for (const ReceivedRequest& r : server.Received()) {
        // Only the 307 may produce a POST to the new path. A second one would mean that the 303
        // had kept its method.
        if (r.path == "/new" && r.method == "POST") {
            ++posts;
            EXPECT_EQ(r.body, "a=1") << "a 307 sends the same form";
        }
        if (r.path == "/new" && r.method == "GET") ++getsOfNew;
    }
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(getsOfNew, 2);  // the 302 and the 303
}

// A request that expects JSON takes only an answer that says it is JSON.
TEST(Http, ExpectedJsonMustComeAsJson) {
    struct Case {
        const char* type;
        bool ok;
    };
    // Case and parameters such as charset do not matter, and a +json suffix counts as JSON.
    // text/json is refused, as are jsonp, which merely begins the same way, and an empty type.
    const Case cases[] = {{"application/json", true},
                          {"application/json; charset=utf-8", true},
                          {"Application/JSON", true},
                          {"application/problem+json", true},
                          {"text/html", false},
                          {"text/plain", false},
                          {"text/json", false},
                          {"application/jsonp", false},
                          {"", false}};
    HttpOptions json;
    json.expectJson = true;
    for (const Case& c : cases) {
        // The body is valid JSON in every case, so the content type alone decides.
        LoopbackServer server([&](const ReceivedRequest&) { return CannedResponse{200, R"({"timeshow":5})", c.type}; });
        auto request = Http::Instance().Get(server.Url("/ads.json"), json);
        ASSERT_TRUE(PollUntil([&] { return request->Finished(); }));
        EXPECT_EQ(request->Succeeded(), c.ok) << c.type << ": " << request->Error();
        // A refused answer leaves the body empty, so text of the wrong type never reaches a
        // parser.
        EXPECT_EQ(request->Body().empty(), !c.ok) << c.type;
        if (!c.ok) {
            EXPECT_NE(request->Error().find("not JSON"), std::string::npos) << request->Error();
        }
        ASSERT_EQ(server.Received().size(), 1u);
        // The option also adds an Accept header to the request, whatever type comes back.
        EXPECT_NE(server.Received()[0].headers.find("Accept: application/json"), std::string::npos);
    }
}

// The transfer happens away from the caller: the server is asked and answers while the caller
// never polls, and Poll only hands the result over.
TEST(Http, TransfersRunWithoutTheCallerWaitingOrPolling) {
    LoopbackServer server([](const ReceivedRequest&) { return CannedResponse{200, "{}"}; });
    auto request = Http::Instance().Get(server.Url("/config"));
    // The deadline keeps the test from hanging if the request is never sent.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The loop watches the server and only sleeps. Calling PollUntil here would poll the client
    // and defeat the purpose.
    while (server.Received().empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(server.Received().size(), 1u) << "asked without a single Poll";
    // The server has been asked by now, but without a Poll the handle must still look unfinished.
    // Callers can rely on a request not changing between two polls.
    EXPECT_FALSE(request->Finished()) << "results are handed over by Poll only";
    ASSERT_TRUE(PollUntil([&] { return request->Finished(); }));
    EXPECT_TRUE(request->Succeeded());
}

TEST(Http, HostNamesAreBareHostsWithAnOptionalPort) {
    // Accepted forms include a trailing dot, a port, IPv6 addresses in brackets with or without a
    // port, and names in xn-- form.
    for (const char* good : {"switch.example.org", "localhost", "127.0.0.1", "a-b.c9.example", "example.org.",
                             "example.org:8443", "[::1]", "[2001:db8::1]:443", "xn--bcher-kva.example"})
        EXPECT_TRUE(IsHostName(good)) << good;
    // Anything that belongs to a full address is refused: scheme, user, path, query and fragment.
    // Ports must lie between 1 and 65535, labels may not be empty or begin or end with a hyphen,
    // and a bracket must be closed and hold a valid address.
    for (const char* bad : {"", "example.org/evil", "example.org?x=1", "example.org#f", "user@example.org",
                            "https://example.org", "exa mple.org", "example.org:", "example.org:0", "example.org:65536",
                            "example.org:80:80", "-bad.example", "bad-.example", "a..b", ".a", "[::1", "[::1]x",
                            "[zz::1]", "example.org%2Fx", "example.org\\x", "host\n"})
        EXPECT_FALSE(IsHostName(bad)) << bad;
    // DNS allows 63 characters in a label, and this one has 64. The whole name has just 72, so its
    // total length is not the reason for refusing it.
    EXPECT_FALSE(IsHostName(std::string(64, 'a') + ".example"));
}

}  // namespace
}  // namespace lf::platform
