// Level links: every sample level there and back, the forms a link comes in, and what is refused.
#include <gtest/gtest.h>

#include <zlib.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/level_link.h"
#include "level/tile_codes.h"

namespace {

// Checks level links in both directions. Levels encoded by levelCode, levelLink and cellsLink must
// decode to the same bytes, while texts put together here must give the exact LinkError.
// rawDeflate and base64url are a second encoder, separate from the tested one, which can also make
// streams that are too short, too long, cut off or followed by junk. The last test runs the built
// program and feeds what it prints for --link back into the decoder. Each decode gets a new
// DecodedLink, so no result carries over.
std::vector<uint8_t> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

LinkError decode(const std::string& text, DecodedLink* out) { return decodeLevelLink(text.data(), text.size(), out); }

// A raw DEFLATE stream of these bytes, as any encoder may make it (stored blocks at level 0).
std::string rawDeflate(const std::string& bytes, int level) {
    z_stream z{};
    // Negative window bits ask zlib for a raw stream, without its header and checksum; 15 is the
    // full 32 KB window.
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings above, so it is asked for after deflateInit2. With that
    // much room, one deflate call with Z_FINISH completes the stream.
    std::string out(deflateBound(&z, uLong(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Three bytes become four characters, and a rest of one or two bytes becomes two or three, without
// padding. The single byte 0xFF gives w = 0xFF0000, whose top two groups are 63 and 48, so the
// result is "_w".
std::string base64url(const std::string& bytes) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Without the cast to uint8_t, a signed char above 0x7F would widen with its sign and
        // overwrite the bits of the other groups.
        uint32_t w = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) w |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) w |= uint8_t(bytes[i + 2]);
        out += a[w >> 18 & 63];
        out += a[w >> 12 & 63];
        if (i + 1 < bytes.size()) out += a[w >> 6 & 63];
        if (i + 2 < bytes.size()) out += a[w & 63];
    }
    return out;
}

// text with c put at index at, in place of the character there when replace is set.
std::string spliced(const std::string& text, size_t at, char c, bool replace) {
    // spliced("abc", 1, '-', false) gives "a-bc", and with replace set "a-c". An index at or past
    // the end is never reached and leaves the text as it was.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == at) out.push_back(c);
        if (i != at || !replace) out.push_back(text[i]);
    }
    return out;
}

TEST(LevelLinkTest, EverySampleLevelComesBackWholeAndShort) {
    int samples = 0;
    size_t longest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VORBELLINE_SOURCE_DIR "/levels")) {
        if (entry.path().extension() != ".lvl") continue;
        const std::vector<uint8_t> bytes = fileBytes(entry.path());
        // Must hold before encoding: levelCode and levelLink get only a pointer, with no length to
        // stop at.
        ASSERT_EQ(bytes.size(), size_t(kLevelFileSize)) << entry.path();
        const std::string code = levelCode(bytes.data());
        longest = std::max(longest, code.size());
        // The forms are the bare code, a link on a plain page, a link on an address that already
        // has a query, and a code with the stray blanks and line end that copying can add.
        for (const std::string& text :
             {code, levelLink(bytes.data(), "index.html"), levelLink(bytes.data(), "https://x.org/play/?classic"),
              std::string(code).insert(0, "  ").append("\r\n")}) {
            DecodedLink got;
            ASSERT_EQ(decode(text, &got), LinkError::None) << text;
            EXPECT_FALSE(got.hasCells);
            EXPECT_EQ(std::memcmp(got.bytes, bytes.data(), kLevelFileSize), 0) << text;
        }
        ++samples;
    }
    // Keeps the test from passing on an empty folder, where the loop would check nothing.
    EXPECT_GE(samples, 12);
    EXPECT_LT(longest, 200u);  // short enough for a chat message
}

TEST(LevelLinkTest, ACopyOfCellsKeepsThemInPlaceWithEmptyCellsAround) {
    uint8_t level[kLevelFileSize];
    // Neighbouring cells differ, and so do cells one row of 24 apart, so a copy shifted by a
    // column or a row would show.
    for (int i = 0; i < kLevelFileSize; ++i) level[i] = uint8_t(i % 100);
    // 22 + 2 = 24 columns and 3 + 17 = 20 rows, so the rectangle ends exactly on both edges and
    // must still be accepted.
    const CellRect rect{22, 3, 2, 17};  // to the right and bottom edges
    DecodedLink got;
    ASSERT_EQ(decode(cellsLink(level, rect, ""), &got), LinkError::None);
    ASSERT_TRUE(got.hasCells);
    EXPECT_EQ(got.rect.column, 22);
    EXPECT_EQ(got.rect.row, 3);
    EXPECT_EQ(got.rect.width, 2);
    EXPECT_EQ(got.rect.height, 17);
    for (int row = 0; row < kLevelRows; ++row)
        for (int column = 0; column < kLevelColumns; ++column) {
            const int i = row * kLevelColumns + column;
            // No upper limits are needed, because the rectangle runs to the right and bottom
            // edges.
            const bool inside = column >= 22 && row >= 3;
            EXPECT_EQ(got.bytes[i], inside ? level[i] : uint8_t(kEmptyCode)) << column << "," << row;
        }
    EXPECT_EQ(got.bytes[kLevelFileSize - 1], level[kLevelFileSize - 1]);  // the background travels too
}

TEST(LevelLinkTest, WhatIsNotOneLevelIsRefusedAndLeavesTheResultAlone) {
    const std::string level(kLevelFileSize, '\x22');
    const std::string good = base64url(rawDeflate(level, 9));
    const std::string stored = base64url(rawDeflate(level, 0));  // another encoder's stream is read too
    // The sizes 480 and 482 lie on either side of the right one. The megabyte of one letter packs
    // about a thousandfold, so its text stays under the length limit and only inflating shows its
    // size. Five characters leave one over a group of four, whose six bits make no byte. The 0xFF
    // bytes begin with a block type that DEFLATE reserves. In "23,0,2,1", 23 + 2 = 25 passes the
    // 24 columns.
    struct Case {
        const char* what;
        std::string text;
        LinkError error;
    } cases[] = {
        {"stored blocks", stored, LinkError::None},
        {"nothing", "", LinkError::Empty},
        {"only spaces", " \n\t", LinkError::Empty},
        {"a link without a code", "index.html#l=", LinkError::NotBase64},
        {"padding", good + "=", LinkError::NotBase64},
        {"standard base64's plus", spliced(good, 0, '+', true), LinkError::NotBase64},
        {"a space inside", spliced(good, 5, ' ', false), LinkError::NotBase64},
        {"a length no encoder makes", "AAAAA", LinkError::NotBase64},
        {"not deflate", base64url("\xff\xff\xff\xff\xff\xff"), LinkError::NotDeflate},
        {"cut short", base64url(rawDeflate(level, 9).substr(0, 4)), LinkError::NotDeflate},
        {"480 bytes", base64url(rawDeflate(level.substr(1), 9)), LinkError::WrongSize},
        {"482 bytes", base64url(rawDeflate(level + "x", 9)), LinkError::WrongSize},
        {"a whole megabyte", base64url(rawDeflate(std::string(1 << 20, 'a'), 9)), LinkError::WrongSize},
        {"bytes after the stream", base64url(rawDeflate(level, 9) + "junk"), LinkError::TrailingData},
        {"over 4 KB", std::string(kLevelLinkMaxChars + 1, 'A'), LinkError::TooLong},
        {"cells past the right edge", good + "&c=23,0,2,1", LinkError::BadCells},
        {"no cells", good + "&c=0,0,0,1", LinkError::BadCells},
        {"cells cut short", good + "&c=1,2,3", LinkError::BadCells},
        {"cells with a sign", good + "&c=-1,0,1,1", LinkError::BadCells},
        {"something else after the code", good + "&x=1", LinkError::BadCells},
    };
    for (const Case& c : cases) {
        DecodedLink got;
        // A marker different from the level's 0x22 bytes: a refusal must leave it, while a
        // successful decode overwrites it and so is not checked.
        got.bytes[0] = 7;
        EXPECT_EQ(decode(c.text, &got), c.error) << c.what;
        if (c.error != LinkError::None) {
            EXPECT_EQ(got.bytes[0], 7) << c.what;
        }
        EXPECT_NE(std::strlen(linkErrorText(c.error)), 0u);
    }
}

// The program's --link prints the link of a level file and nothing else; what is no level file
// is refused with exit 2 and the reason.
TEST(LevelLinkTest, TheProgramPrintsALevelsLinkAndRefusesWhatIsNoLevel) {
    // The arguments go to the shell unquoted so that it splits the option from its value; a path
    // given here must therefore hold no spaces.
    const auto run = [](const std::string& args, std::string* out) {
        FILE* p = popen((std::string(VORBELLINE_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
        char buffer[512];
        out->clear();
        while (p && std::fgets(buffer, sizeof buffer, p)) *out += buffer;
        const int status = p ? pclose(p) : -1;
        // A program ended by a signal has no exit code and gives -1, which matches neither 0 nor
        // 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string sample = VORBELLINE_SOURCE_DIR "/levels/level_001.lvl";
    std::string out;
    ASSERT_EQ(run("--link " + sample, &out), 0) << out;
    EXPECT_EQ(out.rfind("index.html#l=", 0), 0u) << out;
    DecodedLink got;
    // The whole output is decoded as it came. Blanks and line ends around the link are dropped,
    // but any other text after it would be an error, which shows that nothing else was printed.
    ASSERT_EQ(decode(out, &got), LinkError::None) << out;
    EXPECT_EQ(std::memcmp(got.bytes, fileBytes(sample).data(), kLevelFileSize), 0);
    EXPECT_EQ(run("--link=" + sample, &out), 0) << out;

    const std::string folder = testing::TempDir() + "/link_refusals";
    // Succeeds as well when an earlier run left the folder there.
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/short.lvl") << "too short";
    // A file of nine bytes, a name that nothing creates, and the folder itself in place of a file.
    for (const std::string& bad : {folder + "/short.lvl", folder + "/missing.lvl", folder}) {
        EXPECT_EQ(run("--link " + bad, &out), 2) << bad;
        EXPECT_NE(out.find("cannot read the level"), std::string::npos) << out;
    }
    // The option without a value is refused with the same exit code.
    EXPECT_EQ(run("--link", &out), 2) << out;
}

}  // namespace
