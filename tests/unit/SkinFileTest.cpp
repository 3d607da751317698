/*
 * Checks how a skin file's text becomes window rectangles. ParseSkinFile reads 21 records of four
 * numbers and reports whether the file was complete, ended early or was malformed;
 * SkinRecordToPixels then scales a record to pixels. Most parser inputs are built from generated
 * records whose numbers follow from their index. The example skin, where its directory is known,
 * goes through both steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ui/SkinFile.h"

namespace nubo {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Position and size as expected in pixels, compared with the Rect through its left, top, Width()
// and Height().
struct Pixels {
    std::int32_t x, y, width, height;
};

struct ConversionCase {
    SkinRecord record;
    Pixels expected;
};

// The results follow from a factor of 1.5 for x and width and 1.63 for y and height: 20 * 1.63 =
// 32.6 gives 32. Negative values are cut toward zero too, so -3 * 1.63 = -4.89 gives -4 and not
// -5.
TEST(SkinConversion, ScalesByFixedFactorsAndTruncatesTowardZero) {
    const ConversionCase cases[] = {
        {{10, 20, 100, 50}, {15, 32, 150, 81}},
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
        {{3, 3, 3, 3}, {4, 4, 4, 4}},
        {{-10, -20, -3, -3}, {-15, -32, -4, -4}},
        {{-1, -1, 1, 1}, {-1, -1, 1, 1}},
        {{100, 100, 0, 0}, {150, 163, 0, 0}},
        // Products beyond the 32-bit range stop at its ends.
        {{kMax, kMin, 0, 0}, {kMax, kMin, 0, 0}},
        {{1431655765, 1317473105, 0, 0}, {2147483647, 2147481161, 0, 0}},
    };
    for (const ConversionCase& c : cases) {
        const Rect r = SkinRecordToPixels(c.record);
        EXPECT_EQ(r.left, c.expected.x) << c.record.x;
        EXPECT_EQ(r.top, c.expected.y) << c.record.y;
        EXPECT_EQ(r.Width(), c.expected.width) << c.record.width;
        EXPECT_EQ(r.Height(), c.expected.height) << c.record.height;
    }
}

// Left and width can each fit 32 bits while their sum does not, so the right and bottom edges are
// held at the range ends as well.
TEST(SkinConversion, CornerPlusSizeStaysInsideTheRange) {
    const Rect far = SkinRecordToPixels({kMax, kMax, kMax, kMax});
    EXPECT_EQ(far.right, kMax);
    EXPECT_EQ(far.bottom, kMax);
    const Rect below = SkinRecordToPixels({kMin, kMin, kMin, kMin});
    EXPECT_EQ(below.right, kMin);
    EXPECT_EQ(below.bottom, kMin);
    // The width is limited to kMax before the corner is added, hence kMax - 1500. Adding the
    // unlimited width, about 3.2 billion, would end at kMax instead.
    const Rect wide = SkinRecordToPixels({-1000, 0, kMax, 10});
    EXPECT_EQ(wide.left, -1500);
    EXPECT_EQ(wide.right, kMax - 1500);
}

// Record i (from 0) of the generated files is i, -i, 2i, 3i.
SkinRecord Generated(int i) {
    // The four numbers differ from each other for every i above 0, so swapped fields or skipped
    // records are noticed.
    return SkinRecord{i, -i, 2 * i, 3 * i};
}

// The separator also follows the last record: Records(2) is "0,0,0,0\n1,-1,2,3\n".
std::string Records(int count, const std::string& separator = "\n") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const SkinRecord r = Generated(i);
        text += std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                std::to_string(r.height) + separator;
    }
    return text;
}

// The text is a std::string because one case contains a NUL byte. The count is not compared for
// malformed files.
struct ParseCase {
    const char* name;
    std::string text;
    SkinStatus status;
    std::size_t count;
};

// Reading stops after record 21, so whatever follows it is ignored, even letters touching the last
// digit. Before that, running out of text gives EndedEarly with the number of whole records, and
// any wrong character gives Malformed. Ctrl-Z counts as the end of the text.
TEST(SkinReader, RecognisesCompleteShortAndMalformedFiles) {
    // Blanks may follow a comma but not precede one, and a sign must touch its digits. The NUL
    // case passes a length of 7, since the constructor would otherwise stop at the NUL and lose
    // it.
    const ParseCase cases[] = {
        {"one a line", Records(21), SkinStatus::Complete, 21},
        {"no final line break", Records(20) + "20,-20,40,60", SkinStatus::Complete, 21},
        {"all on one line", Records(21, " "), SkinStatus::Complete, 21},
        {"tabs and CR LF between", Records(21, "\t\r\n"), SkinStatus::Complete, 21},
        {"leading blank lines", "\n\n  " + Records(21), SkinStatus::Complete, 21},
        {"text after the last record", Records(21) + "a note, not read", SkinStatus::Complete, 21},
        {"bad record after the last", Records(21) + "1,,2", SkinStatus::Complete, 21},
        {"letters straight after the last", Records(20) + "20,-20,40,60xyz", SkinStatus::Complete, 21},
        {"twenty records", Records(20), SkinStatus::EndedEarly, 20},
        {"empty", "", SkinStatus::EndedEarly, 0},
        {"blanks only", " \n\t ", SkinStatus::EndedEarly, 0},
        {"ends after a comma", Records(3) + "3,-3,", SkinStatus::EndedEarly, 3},
        {"ends after blanks past a comma", Records(3) + "3,-3,6, \n", SkinStatus::EndedEarly, 3},
        {"ends after a sign", Records(3) + "3,-", SkinStatus::EndedEarly, 3},
        {"ends inside a record", Records(5) + "5", SkinStatus::EndedEarly, 5},
        {"Ctrl-Z ends the text", Records(7) + "\x1a" + Records(21), SkinStatus::EndedEarly, 7},
        {"Ctrl-Z after the last record", Records(21) + "\x1a", SkinStatus::Complete, 21},
        {"a letter", Records(4) + "4,a,8,12\n" + Records(16), SkinStatus::Malformed, 4},
        {"a missing comma", Records(4) + "4 -4,8,12\n" + Records(16), SkinStatus::Malformed, 4},
        {"a blank before a comma", Records(4) + "4 ,-4,8,12\n" + Records(16), SkinStatus::Malformed, 4},
        {"two commas", Records(1) + "1,,-1,2,3\n", SkinStatus::Malformed, 1},
        {"five numbers", Records(1) + "1,-1,2,3,4\n", SkinStatus::Malformed, 1},
        {"records not apart", "0,0,0,0" + Records(20), SkinStatus::Malformed, 0},
        {"a sign and a blank", "- 1,0,0,0\n", SkinStatus::Malformed, 0},
        {"two signs", "--1,0,0,0\n", SkinStatus::Malformed, 0},
        {"a decimal point", "1.5,0,0,0\n", SkinStatus::Malformed, 0},
        {"above the range", "2147483648,0,0,0\n", SkinStatus::Malformed, 0},
        {"below the range", "0,-2147483649,0,0\n", SkinStatus::Malformed, 0},
        {"far above the range", "0,0,99999999999999999999999,0\n", SkinStatus::Malformed, 0},
        {"a NUL byte", std::string("0,0,0,\0", 7) + "0\n", SkinStatus::Malformed, 0},
    };
    for (const ParseCase& c : cases) {
        const SkinFile file = ParseSkinFile(c.text);
        EXPECT_EQ(file.status, c.status) << c.name;
        // A malformed file promises nothing about its count or records.
        if (c.status == SkinStatus::Malformed) continue;
        // Must hold before the loop, which uses file.count as its limit.
        ASSERT_EQ(file.count, c.count) << c.name;
        for (std::size_t i = 0; i < file.count; ++i)
            EXPECT_EQ(file.records[i], Generated(static_cast<int>(i))) << c.name;
    }
}

TEST(SkinReader, ReadsSignsBlanksAfterCommasAndTheRangeEnds) {
    // Line breaks and tabs after a comma are skipped like blanks, so this one record spans several
    // lines. A plus sign and leading zeros are allowed, and kMin must be read without overflowing.
    const std::string first = "+7,\n  -8,\t+0009,\r\n\r\n-2147483648 ";
    const std::string second = "2147483647,-0,  000000000000000000000012,+2147483647\n";
    const SkinFile file = ParseSkinFile(first + second + Records(19));
    ASSERT_EQ(file.status, SkinStatus::Complete);
    EXPECT_EQ(file.records[0], (SkinRecord{7, -8, 9, kMin}));
    EXPECT_EQ(file.records[1], (SkinRecord{kMax, 0, 12, kMax}));
    // Two handwritten records come before the 19 generated ones, which shifts the index by two.
    EXPECT_EQ(file.records[20], Generated(18));
}

#ifdef NUBO_SOURCE_DIR
// The example skin is read in full and lays every control inside the window without overlaps.
TEST(SkinReader, ExampleSkinIsCompleteAndTidy) {
    // Binary mode hands the parser the bytes as stored, line ends included. The path is joined by
    // literal concatenation, so NUBO_SOURCE_DIR has to be a quoted string.
    std::ifstream in(NUBO_SOURCE_DIR "/examples/compact.skn", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    const SkinFile file = ParseSkinFile(text.str());
    ASSERT_EQ(file.status, SkinStatus::Complete);
    // The last record describes the window, the 20 before it the controls. Control positions are
    // relative to the window, so they are compared with its width and height, not its right and
    // bottom edges.
    const Rect window = SkinRecordToPixels(file.records[20]);
    std::vector<Rect> placed;
    for (std::size_t i = 0; i < 20; ++i) {
        const Rect r = SkinRecordToPixels(file.records[i]);
        EXPECT_GT(r.Width(), 0) << "record " << i + 1;
        EXPECT_GT(r.Height(), 0) << "record " << i + 1;
        EXPECT_GE(r.left, 0) << "record " << i + 1;
        EXPECT_GE(r.top, 0) << "record " << i + 1;
        EXPECT_LE(r.right, window.Width()) << "record " << i + 1;
        EXPECT_LE(r.bottom, window.Height()) << "record " << i + 1;
        // Comparing with the earlier rectangles only covers each pair once.
        for (std::size_t j = 0; j < placed.size(); ++j) {
            const Rect& o = placed[j];
            // Two rectangles are apart if one ends before the other begins on either axis. Edges
            // are exclusive, so a right edge of 10 beside a left edge of 10 is no overlap.
            const bool apart = r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top;
            EXPECT_TRUE(apart) << "records " << j + 1 << " and " << i + 1 << " overlap";
        }
        placed.push_back(r);
    }
}
#endif

}  // namespace
}  // namespace nubo
