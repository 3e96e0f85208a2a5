#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/engine/core/Log.h"
#include "platform/engine/backend/os/SystemUrlOpener.h"
#include "tests/support/TempDir.h"

namespace {

TEST(UrlOpener, OnlyWebAddressesAreOpenedWhateverTheCaseOfTheirScheme)
{
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.com/rate", true}, {"HTTP://EXAMPLE.COM", true},   {"hTtPs://x.org/a?b#c", true},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"httpx://x.org", false},
        {"https://", false},                {"http://@evil.org", false},    {"https://x.org/a b", false},
        {"https://x.org/\n", false},        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::isWebAddress(c.url), c.web) << c.url;
    }
}

// A stand-in xdg-open on the PATH notes its process id and ends at once.
TEST(UrlOpener, TheOpenerIsReapedOnceItEnds)
{
    testing_support::TempDir dir;
    const auto pidFile = dir.path() / "pid";
    dir.write("xdg-open", "#!/bin/sh\necho $$ > '" + pidFile.string() + ".part' && mv '" + pidFile.string() +
                              ".part' '" + pidFile.string() + "'\n");
    std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

    eng::LogCapture log;
    eng::SystemUrlOpener opener;
    EXPECT_TRUE(opener.open("HTTPS://example.com/more"));
    ::setenv("PATH", oldPath.c_str(), 1);

    // Waits for what another process does, not for a time: the deadline only
    // ends a test that would otherwise hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto waitFor = [&](auto done) {
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(pidFile); }));
    const std::string pid = std::to_string(std::stoi(dir.read("pid")));
    // A zombie keeps its /proc entry until its parent waits for it.
    EXPECT_TRUE(waitFor([&] { return !std::filesystem::exists("/proc/" + pid); })) << "process " << pid;
}

} // namespace
