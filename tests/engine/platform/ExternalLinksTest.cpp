// Web links leave the game only as http(s) addresses: anything else never reaches
// the platform, and every request let through is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/ExternalLinks.h"

namespace {

using engine::ExternalLinks;

// The opener and the request list are static and outlive a test, so both are reset here to keep
// the tests independent of their order.
class ExternalLinksTest : public ::testing::Test {
protected:
    void SetUp() override { ExternalLinks::ClearRequests(); }
    void TearDown() override {
        ExternalLinks::SetOpener(nullptr);
        ExternalLinks::ClearRequests();
    }
};

TEST_F(ExternalLinksTest, OnlyWebAddressesAreHandedToThePlatform) {
    std::vector<std::string> opened;
    // The opener's return value becomes the result of Open. It writes to a local of this test, and
    // TearDown takes it out before another test runs.
    ExternalLinks::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool open;
    };
    // The refused cases cover other schemes, a missing host, and a space or line break anywhere in
    // the address. A leading space is refused, not trimmed.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.plankwalk.game", true},
        {"http://example.org/policy", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///no-host", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(ExternalLinks::Open(c.url), c.open) << c.url;
        // Only accepted addresses are expected, in call order, so a refused one must appear
        // neither at the opener nor in the record.
        if (c.open) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(ExternalLinks::Requests(), expected);
}

TEST_F(ExternalLinksTest, WithoutAPlatformOpenerARequestIsRecordedOnly) {
    ASSERT_FALSE(ExternalLinks::hasOpener());
    // With no opener set, an accepted address still counts as success.
    EXPECT_TRUE(ExternalLinks::Open("https://example.org/"));
    EXPECT_EQ(ExternalLinks::Requests(), std::vector<std::string>{"https://example.org/"});

    ExternalLinks::SetOpener([](const std::string&) { return false; });
    EXPECT_FALSE(ExternalLinks::Open("https://example.org/again")) << "the platform refused it";
}

}  // namespace
