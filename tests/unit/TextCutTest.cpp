// Texts bounded to a number of bytes end on a UTF-8 character boundary, in the core and in the
// link names the Linux services hand over.
#include <gtest/gtest.h>

#include <string>

#include "platform/TextCut.h"
#include "platform/linux/Links.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/TempTree.h"

namespace nubo {
namespace {

TEST(TextCut, EndsOnACharacterBoundary) {
    struct Case {
        std::string text;
        std::size_t bytes;
        std::string cut;
    };
    const std::string de = "\xD0\x94";            // Д, two bytes
    const std::string euro = "\xE2\x82\xAC";      // €, three bytes
    const std::string face = "\xF0\x9F\x98\x80";  // four bytes
    for (const Case& c : {
             Case{"abc", 5, "abc"},
             Case{"abc", 3, "abc"},
             Case{"abcd", 3, "abc"},
             Case{"ab" + de, 3, "ab"},
             Case{"ab" + de, 4, "ab" + de},
             Case{"a" + euro + "b", 2, "a"},
             Case{"a" + euro + "b", 3, "a"},
             Case{"a" + euro + "b", 4, "a" + euro},
             Case{face + "x", 3, ""},
             Case{face + "x", 4, face},
             Case{de, 0, ""},
             // Not UTF-8 at the cut: four continuation bytes in a row are cut where the bound says.
             Case{"a\x80\x80\x80\x80\x80", 4, "a\x80\x80\x80"},
         }) {
        EXPECT_EQ(CutAtCharBoundary(c.text, c.bytes), c.cut) << c.text << " at " << c.bytes;
    }
}

TEST(TextCut, LinkNamesFromPppdAreCutWhole) {
    const linux_platform::LinkFixture f;
    f.Add({"ppp0", 5, "0x1091", "unknown", 0, 0, nullptr, 512, nullptr});
    // A link name whose two-byte letter straddles byte 256, and a tty name likewise at 128.
    const std::string name = std::string(255, 'n') + "\xD0\x94" + "z";
    const std::string tty = "/dev/" + std::string(127, 't') + "\xD0\x96";
    f.Pppd(77, "pppd", "ppp0.pid", "77\n",
           std::string("pppd\0", 5) + tty + std::string("\0linkname\0", 10) + name + std::string("\0", 1));
    const linux_platform::LinkScanner scanner(f.Roots(), {});
    const auto links = scanner.Scan();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].entryName, std::string(255, 'n'));
    EXPECT_EQ(links[0].deviceName, std::string(127, 't'));
}

}  // namespace
}  // namespace nubo
