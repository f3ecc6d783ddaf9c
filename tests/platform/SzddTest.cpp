/*
 * Checks SZDD packing and unpacking from three sides: round trips in memory, exchange with the
 * external mscompress and msexpand, and whole files through ExpandFile. Inputs come from seeded or
 * computed generators, so a failure repeats on the next run. Most expansions go through Expand,
 * which turns a refused header into a test failure; tests that expect a refusal call SzddExpand
 * themselves. Damaged streams are made by cutting or patching the output of SzddCompress at fixed
 * header offsets.
 */
#include "platform/Szdd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "support/TempDir.h"

namespace tramel {
namespace {

// Takes two digits per byte, so "6162" gives "ab"; a single digit left at the end is dropped, and
// a pair that does not begin with a hex digit makes std::stoi throw.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// The same seed gives the same bytes on every platform, as the standard fixes the output of
// mt19937. Tests rely on this: calling it twice with seed 2 makes an exact repeat of data that is
// otherwise hard to compress.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Text that repeats at distances near and beyond the window's 4096 bytes, with runs and blanks.
std::string RepetitiveText(size_t size) {
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += "line " + std::to_string(line % 97) + std::string(line % 23, ' ') +
                std::string(line % 7, 'x') + "\r\n";
    // The loop ends on a whole line and may overshoot, so the cut makes the size exact, possibly
    // in the middle of a line.
    return text.substr(0, size);
}

// A refusal is recorded without ending the test, and the empty result returned then keeps the
// caller from reading an optional without a value.
SzddExpanded Expand(std::string_view file) {
    std::optional<SzddExpanded> expanded = SzddExpand(file, kExpandMaxBytes);
    if (!expanded) ADD_FAILURE() << "the header was refused";
    return expanded.value_or(SzddExpanded{});
}

// Files written by the Debian program mscompress.
TEST(SzddExpand, ReadsWhatMscompressWrote) {
    const struct {
        const char* hex;
        std::string plain;
    } cases[] = {
        {"535a444488f027334100000000000100", ""},
        {"535a444488f027334100180000"
         "00bf68656c6c6f20f0f9771f6f726c640a",
         "hello hello hello world\n"},
        {"535a444488f02733410027000000f920f0fdf4f07477656e74ff7920626c616e6b733f206669727374",
         std::string(20, ' ') + "twenty blanks first"},
        {"535a444488f027334100640000000161f0fd000d100d200d300d400d5000", std::string(100, 'a')},
        {"535a444488f02733410030000000c7616263f0fd000d0d075859015a",
         "abcabcabcabcabcabcabcabcabcabcabcabcabcabcabcXYZ"},
    };
    for (const auto& c : cases) {
        const SzddExpanded expanded = Expand(FromHex(c.hex));
        EXPECT_EQ(expanded.bytes, c.plain) << c.hex;
        EXPECT_TRUE(expanded.complete) << c.hex;
    }
}

TEST(SzddCompress, WritesTheHeaderWithNameCharacterAndLength) {
    const std::string file = SzddCompress(std::string(300, 'q'), 'p');
    // Fatal on purpose: the checks below index into the header.
    ASSERT_GE(file.size(), kSzddHeaderSize);
    EXPECT_EQ(file.substr(0, 8), kSzddMagic);
    EXPECT_EQ(file[8], 'A');
    EXPECT_EQ(file[9], 'p');
    // 300 is 0x012C, stored low byte first as 2c 01 00 00. The explicit size 4 is needed because
    // the literal contains zero bytes, at which a plain conversion would stop.
    EXPECT_EQ(file.substr(10, 4), std::string("\x2c\x01\x00\x00", 4));
}

TEST(SzddCompress, ExpandsToTheOriginalAndShrinksRepetitiveData) {
    // The sizes cross the interesting borders: nothing at all, a single byte, a run longer than
    // the 4096-byte window, more than 65535 bytes, data with hardly a repeat, and repeats exactly
    // 3000 bytes apart.
    const std::string inputs[] = {"",
                                  "x",
                                  std::string(5000, ' '),
                                  std::string(70000, '\0'),
                                  RepetitiveText(50000),
                                  RandomBytes(9000, 1),
                                  RandomBytes(3000, 2) + RandomBytes(3000, 2) + RandomBytes(3000, 2)};
    for (const std::string& input : inputs) {
        const std::string file = SzddCompress(input);
        const SzddExpanded expanded = Expand(file);
        EXPECT_EQ(expanded.bytes, input) << input.size();
        EXPECT_TRUE(expanded.complete);
    }
    // A match takes two bytes and yields at most 18, with one flag byte for eight items. 70000
    // zeros thus need about 3889 matches, 7778 bytes, plus some 487 flag bytes: roughly 8300,
    // below the 10000 allowed here.
    EXPECT_LT(SzddCompress(std::string(70000, '\0')).size(), 70000u / 7);
    EXPECT_LT(SzddCompress(RepetitiveText(50000)).size(), 50000u / 3);
    // A repeat 3000 bytes back lies inside the window and is found.
    EXPECT_LT(SzddCompress(std::string(3, 'r') + RandomBytes(3000, 2) + RandomBytes(3000, 2)).size(),
              3500u + 500u);
}

// Exchanges files with the external programs. A fatal failure in SetUp makes GoogleTest skip the
// test body, so no test runs its commands when a program is absent.
class SzddPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v msexpand >/dev/null && command -v mscompress >/dev/null") != 0)
            FAIL() << "msexpand and mscompress (Debian package mscompress, scripts/install-deps) are needed";
    }
    // The command has to leave its result in "out" inside `dir`, which is read back afterwards. A
    // failing command is recorded but does not end the test.
    std::string Run(const std::string& command) {
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return dir.Read("out");
    }
    test::TempDir dir;
};

// Built once, on the first call, and shared by both tests; the reference stays valid until the
// program ends. The index is not checked and must be below kProgramInputCount.
const std::string& ProgramInputs(size_t i) {
    // mscompress itself loses files of a few bytes (msexpand then gives zeros): the shortest here is 48.
    static const std::string inputs[] = {
        std::string("the quick brown fox jumps over the lazy dog 0123"), RepetitiveText(100000),
        RandomBytes(20000, 3), std::string(10000, ' ') + RepetitiveText(9000) + std::string(8000, 'b')};
    return inputs[i];
}
// Has to equal the number of entries in ProgramInputs, since both loops run up to it.
constexpr size_t kProgramInputCount = 4;

TEST_F(SzddPrograms, MsexpandReadsOurFiles) {
    for (size_t i = 0; i < kProgramInputCount; ++i) {
        const auto file = dir.Write("ours", SzddCompress(ProgramInputs(i)));
        EXPECT_EQ(Run("msexpand < '" + file.string() + "' > '" + (dir.path() / "out").string() + "'"),
                  ProgramInputs(i))
            << i;
    }
}

TEST_F(SzddPrograms, WeReadMscompressFiles) {
    for (size_t i = 0; i < kProgramInputCount; ++i) {
        const auto plain = dir.Write("theirs", ProgramInputs(i));
        // mscompress puts its result beside the input with "_" appended, so "theirs" becomes
        // "theirs_"; moving it to "out" puts it where Run reads.
        Run("mscompress '" + plain.string() + "' && mv '" + plain.string() + "_' '" +
            (dir.path() / "out").string() + "'");
        const SzddExpanded expanded = Expand(dir.Read("out"));
        EXPECT_EQ(expanded.bytes, ProgramInputs(i)) << i;
        EXPECT_TRUE(expanded.complete);
    }
}

TEST(SzddExpand, RefusesHeadersThatAreCutWrongOrTooBig) {
    const std::string good = SzddCompress("some content");
    std::string otherMode = good;
    // Byte 8 is the mode, directly after the eight magic bytes.
    otherMode[8] = 'B';
    std::string otherMagic = good;
    otherMagic[3] = 'E';
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"magic only", std::string(kSzddMagic)},
        {"header cut in its length", good.substr(0, 12)},
        {"other magic", otherMagic},
        {"other mode", otherMode},
    };
    for (const auto& [what, file] : cases) EXPECT_FALSE(SzddExpand(file, 1000)) << what;
    // "some content" has 12 characters, so a limit of 11 refuses it and 12 is just enough: the
    // limit is inclusive.
    EXPECT_FALSE(SzddExpand(good, 11)) << "announces more than allowed";
    EXPECT_TRUE(SzddExpand(good, 12));
    EXPECT_FALSE(IsSzdd(otherMagic));
    // IsSzdd needs only the magic, while SzddExpand refuses the same eight bytes because the rest
    // of the header is absent.
    EXPECT_TRUE(IsSzdd(good.substr(0, 8)));
}

TEST(SzddExpand, StopsAtTheEndOfATruncatedStream) {
    const std::string plain = RepetitiveText(20000);
    const std::string file = SzddCompress(plain);
    // Starting at the full header keeps Expand from seeing a refusal, and stopping before the
    // file's size means at least one byte is always gone.
    for (size_t cut = kSzddHeaderSize; cut < file.size(); cut += 97) {
        const SzddExpanded expanded = Expand(file.substr(0, cut));
        EXPECT_FALSE(expanded.complete) << cut;
        EXPECT_LT(expanded.bytes.size(), plain.size());
        EXPECT_EQ(expanded.bytes, plain.substr(0, expanded.bytes.size())) << cut;
    }
}

TEST(SzddExpand, HonoursTheAnnouncedLengthWhenItLies) {
    const std::string plain = "abcdefabcdefabcdef-literal";
    const std::string file = SzddCompress(plain);
    // Overwrites bytes 10 to 13, low byte first, and leaves the stream as it was. The length must
    // stay within kExpandMaxBytes, or the header itself would be refused.
    auto withLength = [&](uint32_t length) {
        std::string lying = file;
        for (int i = 0; i < 4; ++i) lying[10 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        return lying;
    };
    // Six literals, then only two bytes of the match that follows. Reaching the announced length
    // counts as complete although the stream holds more.
    const SzddExpanded shorter = Expand(withLength(8));  // stops inside a match
    EXPECT_EQ(shorter.bytes, "abcdefab");
    EXPECT_TRUE(shorter.complete);
    const SzddExpanded longer = Expand(withLength(4000000));
    EXPECT_EQ(longer.bytes, plain);
    EXPECT_FALSE(longer.complete);
}

TEST(SzddExpand, ArbitraryStreamsNeverGiveMoreThanAnnounced) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        // Ten bytes keep the magic, mode and name character; the four after them announce 0x2710,
        // which is 10000. The random part has a different size for each seed, from 0 to 299 bytes.
        const std::string file = SzddCompress("").substr(0, 10) + std::string("\x10\x27\x00\x00", 4) +
                                 RandomBytes(seed * 7 % 300, seed);
        const SzddExpanded expanded = Expand(file);
        EXPECT_LE(expanded.bytes.size(), 10000u);
    }
    // Only matches: each gives 18 blanks from the untouched window.
    const SzddExpanded blanks = Expand(SzddCompress("").substr(0, 10) + std::string("\x40\x00\x00\x00"
                                                                                    "\x00\x00\x0f\x00\x0f",
                                                                                    9));
    // Two matches of 18 make 36 blanks, short of the 64 (0x40) announced, hence incomplete.
    EXPECT_EQ(blanks.bytes, std::string(36, ' '));
    EXPECT_FALSE(blanks.complete);
}

TEST(ExpandFile, WritesTheContentOfSzddFilesAndCopiesOthers) {
    test::TempDir dir;
    const std::string plain = RepetitiveText(6000);
    const auto packed = dir.Write("skin.bm_", SzddCompress(plain, 'p'));
    EXPECT_EQ(ExpandFile(packed, dir.path() / "skin.bmp"), 6000);
    EXPECT_EQ(dir.Read("skin.bmp"), plain);

    // The content decides, not the name: despite its "_" ending this file lacks the magic, so its
    // 18 bytes are copied unchanged and counted in the result.
    const auto program = dir.Write("Tramel.ex_", "SZD not compressed");
    EXPECT_EQ(ExpandFile(program, dir.path() / "Tramel.exe"), 18);
    EXPECT_EQ(dir.Read("Tramel.exe"), "SZD not compressed");
}

TEST(ExpandFile, ReportsFilesItCannotOpenOrMakeAndDamagedHeaders) {
    test::TempDir dir;
    const auto packed = dir.Write("a.bm_", SzddCompress("abc"));
    EXPECT_EQ(ExpandFile(dir.path() / "missing", dir.path() / "out"), kExpandCannotOpen);
    EXPECT_EQ(ExpandFile(packed, dir.path() / "no such folder" / "out"), kExpandCannotOpen);
    // Eleven bytes keep the magic whole but cut the length field, so the file is taken for a
    // damaged SZDD file instead of being copied.
    const auto damaged = dir.Write("b.bm_", SzddCompress("abc").substr(0, 11));
    EXPECT_EQ(ExpandFile(damaged, dir.path() / "out"), kExpandDamaged);
    // Also covers the first call, which named the same target for a source that does not exist.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
}

}  // namespace
}  // namespace tramel
