/*
 * Pins down, without any network, how a download record and a configuration are turned into a
 * request. PlanHttpRequest gets both, plus the byte span a HEAD may have found, and its result is
 * checked from three sides: the request as one text, the date condition and the transfer limits.
 * Because Described puts the whole request into one text, a case also notices a part that changed
 * without being meant to. Records and configurations are built anew for each case, so the cases
 * need no order.
 */
#include "engine/HttpRequestPlan.h"

#include <gtest/gtest.h>

#include <functional>

#include "config/Configuration.h"
#include "engine/NetLimits.h"
#include "platform/Clock.h"

namespace tramel {
namespace {

// The parts of a request a plan decides, in one comparable text.
std::string Described(const HttpRequest& r) {
    // An open end prints as -1, so a range without an end cannot be mistaken for no range at all,
    // which leaves the text empty.
    std::string range =
        r.range ? std::to_string(r.range->begin) + "-" + std::to_string(r.range->end.value_or(-1)) : "";
    return std::string(r.method == HttpMethod::Post  ? "POST "
                       : r.method == HttpMethod::Get ? "GET "
                                                     : "HEAD ") +
           r.url + " body=" + r.postData + " login=" + r.user + ":" + r.password + " referer=" + r.referer +
           " proxy=" + r.proxyHost + ":" + std::to_string(r.proxyPort) + " range=" + range;
}

TEST(HttpRequestPlan, AddressLoginFormDataRefererProxyAndRange) {
    struct Case {
        const char* name;
        std::string address;
        // Runs after the address is set; nullptr leaves record and configuration as the loop
        // prepared them.
        std::function<void(TDownload&, TConfiguration&)> change;
        std::optional<ByteSpan> fromEnd;
        std::string expected;
    } cases[] = {
        {"plain", "http://h/a.htm", nullptr, {}, "GET http://h/a.htm body= login=: referer= proxy=:0 range="},
        {"login prefix",
         "ann:pw|http://h/a.htm",
         nullptr,
         {},
         "GET http://h/a.htm body= login=ann:pw referer= proxy=:0 range="},
        {"login prefix without password",
         "ann|http://h/a.htm",
         nullptr,
         {},
         "GET http://h/a.htm body= login=ann: referer= proxy=:0 range="},
        {"password with a colon",
         "ann:p:w|http://h/a.htm",
         nullptr,
         {},
         "GET http://h/a.htm body= login=ann:p:w referer= proxy=:0 range="},
        {"the record's own login",
         "http://h/a.htm",
         [](TDownload& d, TConfiguration&) {
             d.user = "bob";
             d.password = "secret";
         },
         {},
         "GET http://h/a.htm body= login=bob:secret referer= proxy=:0 range="},
        {"a bar after the scheme is no login",
         "http://h/a|b.htm",
         nullptr,
         {},
         "GET http://h/a|b.htm body= login=: referer= proxy=:0 range="},
        {"form data posted",
         "http://h/find??q=x&n=1",
         nullptr,
         {},
         "POST http://h/find body=q=x&n=1 login=: referer= proxy=:0 range="},
        {"login and form data",
         "ann:pw|http://h/find??q=x",
         nullptr,
         {},
         "POST http://h/find body=q=x login=ann:pw referer= proxy=:0 range="},
        {"referer only with AdressAsReferer",
         "http://h/a.htm",
         [](TDownload& d, TConfiguration& c) {
             // This case and the next differ in the flag alone; the record carries the same
             // referer in both.
             d.referer = "http://h/";
             c.AdressAsReferer = true;
         },
         {},
         "GET http://h/a.htm body= login=: referer=http://h/ proxy=:0 range="},
        {"referer kept back without it",
         "http://h/a.htm",
         [](TDownload& d, TConfiguration& c) {
             d.referer = "http://h/";
             c.AdressAsReferer = false;
         },
         {},
         "GET http://h/a.htm body= login=: referer= proxy=:0 range="},
        {"proxy on",
         "http://h/a.htm",
         [](TDownload&, TConfiguration& c) {
             c.Proxies = true;
             c.HTTPProxy = "proxy.lan";
             // The port is text in the configuration and a number in the request; with the proxy
             // off, 0 is expected although a port is configured.
             c.HTTPProxyPort = "8080";
         },
         {},
         "GET http://h/a.htm body= login=: referer= proxy=proxy.lan:8080 range="},
        {"proxy off",
         "http://h/a.htm",
         [](TDownload&, TConfiguration& c) {
             c.Proxies = false;
             c.HTTPProxy = "proxy.lan";
             c.HTTPProxyPort = "8080";
         },
         {},
         "GET http://h/a.htm body= login=: referer= proxy=:0 range="},
        {"range from the start",
         "http://h/f.zip",
         [](TDownload& d, TConfiguration&) { d.remaining = 500; },
         {},
         "GET http://h/f.zip body= login=: referer= proxy=:0 range=0-499"},
        {"the rest of a resumed file",
         "http://h/f.zip",
         [](TDownload& d, TConfiguration&) {
             // Both ends of a range are inclusive: it starts after the 1000 bytes already there
             // and ends at 1000 + 2000 - 1 = 2999.
             d.saved = 1000;
             d.remaining = 2000;
         },
         {},
         "GET http://h/f.zip body= login=: referer= proxy=:0 range=1000-2999"},
        {"range from the end, as the HEAD found it", "http://h/f.log",
         [](TDownload& d, TConfiguration&) {
             // The record knows just the count of 500; the start, 2500, comes from the span handed
             // in, which makes 2500 + 500 - 1 = 2999 the last byte.
             d.fromEnd = true;
             d.remaining = 500;
         },
         ByteSpan{2500, 500}, "GET http://h/f.log body= login=: referer= proxy=:0 range=2500-2999"},
    };
    for (const Case& c : cases) {
        TDownload record;
        TConfiguration config;
        // Cleared before the case's own change runs, so that a referer or proxy appears in the
        // text only where a case asks for it.
        config.AdressAsReferer = false;
        config.Proxies = false;
        record.requestURL = c.address;
        if (c.change) c.change(record, config);
        EXPECT_EQ(Described(PlanHttpRequest(record, config, c.fromEnd)), c.expected) << c.name;
    }
}

TEST(HttpRequestPlan, TheDateConditionComesFromADatedFreshness) {
    // The integer division drops the seconds (1000000 becomes 999960), so the time can come back
    // unchanged from a text of whole minutes.
    const std::time_t when = std::time(nullptr) / 60 * 60;
    const std::string dated = ShortDateText(when) + " " + ShortTimeText(when);
    struct Case {
        std::string freshness;
        // Empty for the undated texts "", "0", "1" and "-1"; the dated text must give back the
        // very time it was made from.
        std::optional<std::time_t> condition;
    } cases[] = {
        {"", std::nullopt}, {"0", std::nullopt}, {"1", std::nullopt}, {"-1", std::nullopt}, {dated, when}};
    for (const Case& c : cases) {
        TDownload record;
        record.requestURL = "http://h/a.htm";
        record.freshness = Freshness(c.freshness);
        EXPECT_EQ(PlanHttpRequest(record, TConfiguration{}).ifModifiedSince, c.condition) << c.freshness;
    }
}

TEST(HttpRequestPlan, TheLimitsAreTheDocumentLimitsOfTheConfiguration) {
    TConfiguration config;
    config.MaxDocumentKB = 7;
    config.ConnectTimeout = 9;
    TDownload record;
    record.requestURL = "http://h/a.htm";
    const TransferLimits limits = PlanHttpRequest(record, config).limits;
    // This check ties the plan to DocumentLimits, the next to a worked number, 7 * 1024 = 7168
    // bytes, so a wrong conversion shared by both would still be noticed.
    EXPECT_EQ(limits.maxBytes, DocumentLimits(config).maxBytes);
    EXPECT_EQ(limits.maxBytes, 7u * 1024);
    EXPECT_EQ(limits.connectTimeout, std::chrono::seconds(9));
}

}  // namespace
}  // namespace tramel
