/*
 * Feeds encoded HTTP bodies to ContentDecoder and compares what reaches the sink with the known
 * document. Decode drives the usual order of calls: Feed for each piece until one fails, then
 * Finish, then Error. Damage inside the data shows up in Feed, whereas a stream that merely stops
 * early is noticed only by Finish. The last two tests call the decoder directly, for a body
 * without bytes and for a sink that refuses.
 */
#include "platform/net/ContentDecoder.h"
#include "support/NoiseBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/CompressedBodies.h"

namespace tramel {
namespace {

using testing::HasSubstr;

// Adding 16 to the window bits asks zlib for a gzip wrapper; plain MAX_WBITS gives a zlib stream
// and a negative value bare deflate data, as the cases below use.
std::string Gzip(const std::string& bytes) {
    return Compressed(bytes, 16 + MAX_WBITS);
}

// `fed` starts true so that an empty body, for which the loop never runs, still gets to Finish.
struct Decoded {
    bool fed = true;
    bool finished = false;
    std::string bytes;
    std::string error;
};

// Decodes `body` handed over in pieces of `piece` bytes, as a server's answer arrives.
Decoded Decode(const std::string& codings, const std::string& body, size_t piece) {
    ContentDecoder decoder(codings);
    Decoded out;
    auto sink = [&out](std::string_view bytes) {
        out.bytes += bytes;
        return true;
    };
    // `piece` must not be 0, or `at` would never advance. The last piece may be shorter, as substr
    // stops at the end of the body.
    for (size_t at = 0; at < body.size() && out.fed; at += piece)
        out.fed = decoder.Feed(std::string_view(body).substr(at, piece), sink);
    out.finished = out.fed && decoder.Finish();
    // Read after Finish, because a stream cut short gets its message only there.
    out.error = decoder.Error();
    return out;
}

TEST(ContentDecoder, UndoesEachCodingAndKnowsWhetherItsStreamEnded) {
    const std::string text = NoiseBytes(200000, 7);
    std::string brotliText;
    for (int i = 0; i < 20; ++i) brotliText += "Hello, compressed world! ";
    // The size is passed explicitly, as compressed bytes may include zeros.
    const std::string brotli(reinterpret_cast<const char*>(kBrotli), sizeof kBrotli);
    const std::string gzip = Gzip(text);
    struct Case {
        const char* name;
        std::string codings;
        std::string body;
        std::string decoded;  // the document: all of it, or (cut) what it begins with
        bool whole;
    } cases[] = {
        {"gzip", "gzip", gzip, text, true},
        {"x-gzip in capitals, among blanks", " X-GZIP ", gzip, text, true},
        {"gzip of two members", "gzip", Gzip(text.substr(0, 1000)) + Gzip(text.substr(1000)), text, true},
        {"deflate as a zlib stream", "deflate", Compressed(text, MAX_WBITS), text, true},
        {"deflate as bare data", "deflate", Compressed(text, -MAX_WBITS), text, true},
        {"br", "br", brotli, brotliText, true},
        {"deflate, then gzip", "deflate, gzip", Gzip(Compressed(text, MAX_WBITS)), text, true},
        {"identity alone", "identity", "plain", "plain", true},
        {"gzip cut inside its stream", "gzip", gzip.substr(0, gzip.size() / 2), text, false},
        {"gzip without its trailer", "gzip", gzip.substr(0, gzip.size() - 8), text, false},
        {"br cut inside its stream", "br", brotli.substr(0, brotli.size() - 3), brotliText, false},
    };
    for (const Case& c : cases) {
        // Single bytes split even the headers and trailers of a stream across calls, so the
        // decoder has to keep its state between them.
        for (size_t piece : {size_t{1}, size_t{4096}, c.body.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            Decoded out = Decode(c.codings, c.body, piece);
            EXPECT_TRUE(out.fed) << out.error;
            EXPECT_EQ(out.finished, c.whole);
            if (c.whole) {
                EXPECT_EQ(out.bytes, c.decoded);
            }
            if (!c.whole) {
                // Only a prefix is required, since how much comes out before the cut depends on
                // the coding. Without its 8-byte trailer a gzip body may even give the whole text
                // and still count as unfinished.
                EXPECT_TRUE(c.decoded.starts_with(out.bytes));
                EXPECT_THAT(out.error, HasSubstr("stream is cut short"));
            }
        }
    }
}

TEST(ContentDecoder, DataThatDoesNotDecodeIsAFailureWithItsReason) {
    struct Case {
        const char* name;
        std::string codings;
        std::string body;
        const char* reason;
    } cases[] = {
        {"gzip of no gzip", "gzip", std::string(100, 'g'), "(gzip)"},
        {"br of no br", "br", std::string(100, '\xff'), "(br)"},
        {"a coding nobody knows", "compress", "anything", "compress is not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded out = Decode(c.codings, c.body, c.body.size());
        EXPECT_FALSE(out.fed);
        EXPECT_THAT(out.error, HasSubstr("unencoding failed"));
        EXPECT_THAT(out.error, HasSubstr(c.reason));
    }
}

// Even with gzip announced, zero bytes count as a finished body and not as a stream cut short.
TEST(ContentDecoder, ABodyWithoutBytesHasNothingToDecode) {
    ContentDecoder decoder("gzip");
    EXPECT_TRUE(decoder.Finish());
}

// Feed returns false here as it does for damaged data; the empty Error is what tells the two
// apart.
TEST(ContentDecoder, ASinkThatRefusesStopsTheDecodingWithoutAnError) {
    ContentDecoder decoder("gzip");
    EXPECT_FALSE(decoder.Feed(Gzip(NoiseBytes(1000, 7)), [](std::string_view) { return false; }));
    EXPECT_TRUE(decoder.Error().empty());
}

}  // namespace
}  // namespace tramel
