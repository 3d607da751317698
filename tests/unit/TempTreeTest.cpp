// The fixture folder of the tests: never the root of the file system.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempTree.h"

namespace nubo::test {
namespace {

TEST(TempTreeDeathTest, AFolderThatCannotBeMadeEndsTheRunInsteadOfRootingAtSlash) {
    // A missing temporary folder, and one where nobody may create anything.
    for (const char* tmp : {"/nonexistent-nubo-tmp", "/proc"}) {
        EXPECT_DEATH(
            {
                ::setenv("TMPDIR", tmp, 1);
                TempTree tree;
                tree.Write("stray", "x");
            },
            "no temporary folder")
            << tmp;
    }
}

TEST(TempTree, RootsItsFilesInAFolderOfItsOwnAndRemovesIt) {
    std::string root;
    {
        TempTree tree;
        root = tree.Root();
        ASSERT_NE(root, "");
        tree.Write("a/b.txt", "text");
        EXPECT_EQ(tree.Path("a/b.txt"), root + "/a/b.txt");
        EXPECT_EQ(tree.Read("a/b.txt"), "text");
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace nubo::test
