#pragma once
// A per-user store on a fixture tree: the settings folder and autostart entry under the tree, and
// a link watch for the dynamic statistics branch.
#include <memory>
#include <sstream>

#include "platform/linux/Links.h"
#include "platform/linux/LinuxRegistry.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {

struct StoreFixture {
    test::TempTree tree;
    LinkWatch links{
        LinkScanner(LinuxRoots{tree.Path("sys"), tree.Path("proc"), tree.Path("run"), tree.Path("ppp")}, {})};
    std::ostringstream warnings;
    RegistryPaths paths{tree.Path("config/nubo"), tree.Path("config/autostart/Tarvelo.desktop")};

    std::unique_ptr<LinuxRegistry> Open() { return std::make_unique<LinuxRegistry>(paths, links, warnings); }
};

}  // namespace nubo::linux_platform
