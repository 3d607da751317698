// Files the Linux services open: FIFOs, devices and folders never block or fill memory, bounds hold,
// per-user files count only when they are the user's own, and temporaries of a broken write go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/WinTypes.h"
#include "platform/linux/CanberraSound.h"
#include "platform/linux/LinuxRegistry.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/SysFiles.h"
#include "platform/linux/ToolsFile.h"
#include "platform/linux/UserStore.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {
namespace {

// The raw registry.reg texts below spell this same path under HKEY_CURRENT_USER. If the two drift
// apart, HasSettings finds nothing, and the tests that expect it to be false pass for the wrong
// reason.
constexpr std::string_view kSettingsKey = "Software\\Brindle\\Nubo";
// The value under this key is backed by config/autostart/Tarvelo.desktop and not by registry.reg,
// so tests spoil it through that file or its folder.
constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A reader that blocks ends the test process here instead of hanging the run.
class HangGuard {
public:
    // SIGALRM is not handled here, so its default action ends the process after 60 seconds. A
    // process has one such alarm: a nested guard would restart the time, and its destructor would
    // cancel the outer one too.
    HangGuard() { ::alarm(60); }
    ~HangGuard() { ::alarm(0); }
    // A copy would cancel the alarm when it is destroyed, while the original still counts on it.
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// Each kind goes wrong in its own way when read carelessly: opening a FIFO waits for a writer,
// /dev/zero never ends, and a folder opens but gives no bytes. The numeric values also name the
// files of the sound test, sound0.wav to sound2.wav.
enum class Special { Fifo, Zero, Folder };

const char* Name(Special kind) {
    switch (kind) {
        case Special::Fifo:
            return "a FIFO";
        case Special::Zero:
            return "/dev/zero";
        case Special::Folder:
            return "a folder";
    }
    return "";
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test goes on with
// the failure recorded. The path itself must not exist yet: mkfifo fails on a name that is taken.
void MakeSpecial(const test::TempTree& tree, const std::string& relative, Special kind) {
    const std::filesystem::path path = tree.Path(relative);
    std::filesystem::create_directories(path.parent_path());
    switch (kind) {
        case Special::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Special::Zero:
            // A link to the device needs no root, unlike making a device node. Readers must
            // therefore judge what the link leads to, not the link.
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case Special::Folder:
            std::filesystem::create_directory(path);
            break;
    }
}

// Gives back the first code that is not ERROR_SUCCESS, from making the key or else from setting
// the value, so a caller sees a refusal whichever step raised it.
std::int32_t SetNumber(Registry& reg, std::uint32_t value) {
    RegKey key;
    if (const std::int32_t made = reg.CreateKey(HKEY_CURRENT_USER, kSettingsKey, key); made != ERROR_SUCCESS) {
        return made;
    }
    // Little-endian REG_DWORD with the low byte alone filled in: 2 becomes 02 00 00 00. Values
    // above 255 would lose their upper part.
    std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), 0, 0, 0};
    const std::int32_t set = reg.SetValue(key, "timer_cl", REG_DWORD, bytes, 4);
    reg.CloseKey(key);
    return set;
}

// False covers a missing key, a missing value and every other error alike. Nothing is kept between
// calls, so calling it twice shows whether a second look changes the answer or repeats a warning.
bool HasSettings(Registry& reg) {
    RegKey key;
    if (reg.OpenKey(HKEY_CURRENT_USER, kSettingsKey, key) != ERROR_SUCCESS) return false;
    std::uint32_t size = 4;
    std::uint8_t data[4] = {};
    const bool found = reg.QueryValue(key, "timer_cl", nullptr, data, size) == ERROR_SUCCESS;
    reg.CloseKey(key);
    return found;
}

bool HasAutostart(Registry& reg) {
    RegKey key;
    if (reg.OpenKey(HKEY_CURRENT_USER, kRunKey, key) != ERROR_SUCCESS) return false;
    std::uint32_t size = 0;
    // With no buffer and a size of 0 this asks just whether the value exists; success is expected
    // although no data can be copied.
    const bool found = reg.QueryValue(key, "Tarvelo", nullptr, nullptr, size) == ERROR_SUCCESS;
    reg.CloseKey(key);
    return found;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The tests loop over this array, so a kind added to the enum is not tested until it is listed
// here too.
constexpr Special kSpecials[] = {Special::Fifo, Special::Zero, Special::Folder};

TEST(LinuxFileSafety, ReadersRefuseSpecialFilesWithoutBlocking) {
    const HangGuard guard;
    for (const Special kind : kSpecials) {
        SCOPED_TRACE(Name(kind));
        test::TempTree tree;
        MakeSpecial(tree, "special", kind);
        const std::string path = tree.Path("special");
        FileProblem problem = FileProblem::None;
        EXPECT_EQ(ReadBoundedFile(path, 1 << 20, &problem), std::nullopt);
        // NotRegular shows that the file type decided. If reading had started, /dev/zero would
        // have run into the 1048576-byte bound and given TooLarge instead.
        EXPECT_EQ(problem, FileProblem::NotRegular);
        EXPECT_EQ(ReadSmallFile(path), std::nullopt);
        EXPECT_EQ(ReadAttribute(path), std::nullopt);
        EXPECT_FALSE(OpenForReading(path));
        LinuxFiles files;
        EXPECT_EQ(files.ReadText(path, 1 << 20), std::nullopt);  // a skin
    }
}

TEST(LinuxFileSafety, LogOnASpecialFileIsAnErrorNotAWait) {
    const HangGuard guard;
    for (const Special kind : kSpecials) {
        SCOPED_TRACE(Name(kind));
        test::TempTree tree;
        MakeSpecial(tree, "Nubo15.log", kind);
        const std::string path = tree.Path("Nubo15.log");
        LinuxFiles files;
        FileError error;
        EXPECT_EQ(files.OpenForAppend(path, error), nullptr);
        // Just the presence of a text is checked, because the kinds can fail at different steps: a
        // FIFO without a reader already fails at the open, before its type can be looked at.
        EXPECT_FALSE(error.text.empty());
        const auto cleared = files.Truncate(path);
        // A value here means that truncating failed; an empty result is success. The assertion
        // also guards the access to the text below.
        ASSERT_TRUE(cleared);
        EXPECT_FALSE(cleared->text.empty());
        if (kind == Special::Fifo) {
            // With a reader at the other end the open succeeds; the file is refused all the same.
            const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
            // The reader has to stay open until both calls are done. Once it is closed, the FIFO
            // is refused at the open again and the check of the file type is not reached.
            EXPECT_EQ(files.OpenForAppend(path, error), nullptr);
            EXPECT_EQ(error.text, "Not a regular file");
            EXPECT_TRUE(files.Truncate(path));
            ::close(reader);
        }
    }
}

TEST(LinuxFileSafety, SoundOnASpecialFilePlaysTheEventSoundWithoutWaiting) {
    test::TempTree tree;
    // Parent and child both build their paths with this. The files are made before the fork, so
    // the child has nothing to do but play them.
    const auto file = [&](Special kind) { return "sound" + std::to_string(static_cast<int>(kind)) + ".wav"; };
    for (const Special kind : kSpecials) MakeSpecial(tree, file(kind), kind);
    // In a child that ends without exit handlers: the sound library keeps memory to the end.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A pending alarm is not inherited through fork, so a guard in the parent would not end a
        // child that blocks.
        const HangGuard guard;
        CanberraSound sound;
        // Each returns, whether or not a sound server runs.
        for (const Special kind : kSpecials) sound.PlayFile(tree.Path(file(kind)));
        ::_exit(0);
    }
    int status = 0;
    // This wait has no limit of its own; the child's alarm is what bounds it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Status 0 means that the child got through all three files. A PlayFile that blocks shows up
    // here as an end by SIGALRM.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended by signal " << WTERMSIG(status);
}

TEST(LinuxFileSafety, SettingsFilesThatAreSpecialLeaveTheDefaults) {
    const HangGuard guard;
    for (const Special kind : kSpecials) {
        SCOPED_TRACE(Name(kind));
        StoreFixture f;
        MakeSpecial(f.tree, "config/nubo/registry.reg", kind);
        MakeSpecial(f.tree, "config/autostart/Tarvelo.desktop", kind);
        MakeSpecial(f.tree, "config/nubo/tools.conf", kind);
        auto reg = f.Open();
        EXPECT_FALSE(HasSettings(*reg));
        EXPECT_FALSE(HasAutostart(*reg));
        // The third look at the store. The counts of 1 below hold only if later looks stay silent
        // about a file already reported.
        EXPECT_FALSE(HasSettings(*reg));
        EXPECT_EQ(Count(f.warnings.str(), "registry.reg is not used because it is not a regular file"), 1u)
            << f.warnings.str();
        EXPECT_EQ(Count(f.warnings.str(), "Tarvelo.desktop is not used because it is not a regular file"), 1u)
            << f.warnings.str();
        // A stream of its own keeps the tools warnings apart from those of the store, which are
        // counted above.
        std::ostringstream toolWarnings;
        const ToolTable tools = LoadToolTable(f.tree.Path("config"), toolWarnings);
        EXPECT_EQ(tools.Rows().size(), ToolTable::BuiltIn().Rows().size());
        EXPECT_NE(toolWarnings.str().find("tools.conf is not read: it is not a regular file"), std::string::npos);
    }
}

TEST(LinuxFileSafety, LinkScanPassesSpecialPidAndProcFiles) {
    const HangGuard guard;
    for (const Special kind : kSpecials) {
        SCOPED_TRACE(Name(kind));
        const LinkFixture f;
        // The interface itself is ordinary and up, since the lowest bit of 0x1091 is set. What is
        // special is the files around it, so the scan has a link to find in spite of them.
        f.Add({"ppp0", 5, "0x1091", "unknown", 10, 20, nullptr, 512, nullptr});
        const test::TempTree& tree = f.tree;
        MakeSpecial(tree, "sys/class/net/ppp0/speed", kind);
        MakeSpecial(tree, "run/ppp0.pid", kind);
        MakeSpecial(tree, "run/ppp-other.pid", kind);
        tree.Write("proc/77/comm", "pppd\n");
        MakeSpecial(tree, "proc/77/cmdline", kind);
        // An ordinary pid file that leads to process 77, whose comm says pppd. It gives the scan a
        // reason to go on to that process's cmdline, which is the special file.
        tree.Write("run/ppp1.pid", "77\nppp1\n");
        MakeSpecial(tree, "ppp/peers/provider", kind);
        const LinkScanner scanner(f.Roots(), {});
        const std::vector<Link> links = scanner.Scan();
        ASSERT_FALSE(links.empty());
        EXPECT_EQ(links.front().interfaceName, "ppp0");
    }
}

TEST(LinuxFileSafety, ReadsStopAtTheirBound) {
    test::TempTree tree;
    // The bound is inclusive: 100 bytes pass with a bound of 100. One byte more is refused
    // outright and not cut down to 100.
    tree.Write("exact", std::string(100, 'x'));
    tree.Write("over", std::string(101, 'x'));
    FileProblem problem = FileProblem::None;
    EXPECT_EQ(ReadBoundedFile(tree.Path("exact"), 100, &problem)->size(), 100u);
    EXPECT_EQ(ReadBoundedFile(tree.Path("over"), 100, &problem), std::nullopt);
    EXPECT_EQ(problem, FileProblem::TooLarge);
    EXPECT_EQ(ReadBoundedFile(tree.Path("missing"), 100, &problem), std::nullopt);
    // The variable still held TooLarge from the read before, so CannotOpen must come from this
    // call.
    EXPECT_EQ(problem, FileProblem::CannotOpen);

    // A tools file above its bound is not read; the built-in rows stay.
    tree.Write("config/nubo/tools.conf", std::string(kToolsBound, '#') + "\nrasphone -d = /bin/evil\n");
    std::ostringstream warnings;
    const ToolTable tools = LoadToolTable(tree.Path("config"), warnings);
    // The comment characters alone fill the bound and the row behind them goes over it. If the
    // file were used after all, the answer would name /bin/evil instead of the built-in pon.
    EXPECT_EQ(tools.Translate({"rasphone", "-d", "x"}), (std::vector<std::string>{"pon", "x"}));
    EXPECT_NE(warnings.str().find("larger than"), std::string::npos);
}

TEST(LinuxFileSafety, OversizedStoreIsSetAsideLikeACorruptOne) {
    StoreFixture f;
    // The valid value stands at the very start and the filler comes after it. A reader that took
    // just the first part of the file would find timer_cl, and HasSettings would be true.
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n\"timer_cl\"=dword:00000001\n";
    text += std::string(kStoreBound, ';');
    f.tree.Write("config/nubo/registry.reg", text);
    auto reg = f.Open();
    EXPECT_FALSE(HasSettings(*reg));
    EXPECT_NE(f.warnings.str().find("larger than 1048576 bytes"), std::string::npos) << f.warnings.str();
    EXPECT_FALSE(f.tree.Exists("config/nubo/registry.reg"));
    bool keptAside = false;
    // The rest of the name after "corrupt-" is not known to the test, so the folder is searched by
    // prefix.
    for (const auto& entry : std::filesystem::directory_iterator(f.tree.Path("config/nubo"))) {
        keptAside = keptAside || entry.path().filename().string().starts_with("registry.reg.corrupt-");
    }
    EXPECT_TRUE(keptAside);
    // With the old file moved out of the way, the same open registry can start a new store; no
    // second Open is needed.
    EXPECT_EQ(SetNumber(*reg, 2), ERROR_SUCCESS);
    EXPECT_TRUE(HasSettings(*reg));
}

// How a per-user folder or file is made not the user's own.
struct Foreign {
    const char* what;
    const char* relative;  // below the config home
    unsigned mode;         // 0: unchanged
    bool otherOwner;       // owned by another user (needs root to arrange)
};

// Runs after the files are written and uses chmod, which the umask does not touch; a mode given at
// creation could lose the very write bits the case is about.
void MakeForeign(const test::TempTree& tree, const Foreign& c) {
    const std::string path = tree.Path("config/" + std::string(c.relative));
    if (c.mode != 0) {
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    }
    if (c.otherOwner) {
        // The warning expected further down names this same id, 65534.
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
}

TEST(LinuxFileSafety, PerUserFilesMustBeTheUsersOwn) {
    const bool root = ::geteuid() == 0;
    for (const Foreign& c : {Foreign{"folder others may write to", "nubo", 0777, false},
                             Foreign{"folder the group may write to", "nubo", 0770, false},
                             Foreign{"folder of another user", "nubo", 0, true},
                             Foreign{"store others may write to", "nubo/registry.reg", 0666, false},
                             Foreign{"store of another user", "nubo/registry.reg", 0, true}}) {
        SCOPED_TRACE(c.what);
        // Only root may give a file away, so an ordinary user runs three of the five cases.
        if (c.otherOwner && !root) continue;
        StoreFixture f;
        f.tree.Write("config/nubo/registry.reg",
                     "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n\"timer_cl\"=dword:00000001\n");
        f.tree.Write("config/nubo/tools.conf", "rasphone -d = /bin/evil\n");
        MakeForeign(f.tree, c);
        auto reg = f.Open();
        EXPECT_FALSE(HasSettings(*reg));
        // The second look must give the same answer without a second warning; the counts below
        // rely on it.
        EXPECT_FALSE(HasSettings(*reg));
        // The cases part here. A foreign folder blocks writing as well, while a foreign store in
        // the user's own folder is merely ignored and can be replaced.
        const bool folderForeign = std::string_view(c.relative) == "nubo";
        if (folderForeign) {
            // Nothing is written into a folder another user controls.
            EXPECT_EQ(SetNumber(*reg, 2), ERROR_ACCESS_DENIED);
            // Two looks and one refused write together leave a single warning.
            EXPECT_EQ(Count(f.warnings.str(), "nubo: "), 1u) << f.warnings.str();
            EXPECT_NE(f.warnings.str().find(c.otherOwner ? "belongs to user id 65534" : "other users may write to it"),
                      std::string::npos)
                << f.warnings.str();
            std::ostringstream toolWarnings;
            const ToolTable tools = LoadToolTable(f.tree.Path("config"), toolWarnings);
            // In these cases tools.conf itself was not changed, only the folder around it. That is
            // enough for its row to be ignored.
            EXPECT_EQ(tools.Translate({"rasphone", "-d", "x"}), (std::vector<std::string>{"pon", "x"}));
        } else {
            EXPECT_EQ(Count(f.warnings.str(), "registry.reg is not used"), 1u) << f.warnings.str();
            // The user's own folder takes a fresh store of the user's own.
            EXPECT_EQ(SetNumber(*reg, 2), ERROR_SUCCESS);
            EXPECT_TRUE(HasSettings(*reg));
        }
    }
}

TEST(LinuxFileSafety, AutostartEntryMustBeTheUsersOwn) {
    StoreFixture f;
    // Opened while the folder is still in order. The mode changes later under the same object and
    // key, so the check has to happen at each access and not just at the start.
    auto reg = f.Open();
    RegKey run;
    ASSERT_EQ(reg->CreateKey(HKEY_CURRENT_USER, kRunKey, run), ERROR_SUCCESS);
    const std::string command = "/usr/bin/nubo /hide";
    // The size counts the terminating null as REG_SZ data does: 19 characters make 20 bytes.
    ASSERT_EQ(reg->SetValue(run, "Tarvelo", REG_SZ, reinterpret_cast<const std::uint8_t*>(command.c_str()),
                            static_cast<std::uint32_t>(command.size() + 1)),
              ERROR_SUCCESS);
    EXPECT_TRUE(HasAutostart(*reg));
    ASSERT_EQ(::chmod(f.tree.Path("config/autostart").c_str(), 0777), 0);
    EXPECT_FALSE(HasAutostart(*reg));
    EXPECT_EQ(reg->SetValue(run, "Tarvelo", REG_SZ, reinterpret_cast<const std::uint8_t*>(command.c_str()),
                            static_cast<std::uint32_t>(command.size() + 1)),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg->DeleteValue(run, "Tarvelo"), ERROR_ACCESS_DENIED);
    // The refused look, write and delete share one warning.
    EXPECT_EQ(Count(f.warnings.str(), "autostart is not used because other users may write to it"), 1u)
        << f.warnings.str();
}

TEST(LinuxFileSafety, NoHomeFolderMeansNoStoreAndNoSharedFallback) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become a user without a passwd entry";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child gives up its ids and environment for good, which the test process could not take
    // back. Failures recorded by gtest in a child would not reach the parent, so each check has
    // its own exit code from 2 to 7.
    if (child == 0) {
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        // The group goes first: once the user id is no longer root, the process may not change its
        // group ids.
        if (::setresgid(54321, 54321, 54321) != 0 || ::setresuid(54321, 54321, 54321) != 0) ::_exit(2);
        if (!ConfigHome().empty()) ::_exit(3);
        const RegistryPaths paths = DefaultRegistryPaths();
        if (!paths.storeFolder.empty() || !paths.autostartFile.empty()) ::_exit(4);
        // Roots that do not exist keep the links of the real machine out of the test.
        LinkWatch links(LinkScanner(LinuxRoots{"/nonexistent", "/nonexistent", "/nonexistent", "/nonexistent"}, {}));
        std::ostringstream warnings;
        LinuxRegistry reg(paths, links, warnings);
        if (SetNumber(reg, 1) != ERROR_ACCESS_DENIED || HasSettings(reg)) ::_exit(5);
        if (SetNumber(reg, 1) != ERROR_ACCESS_DENIED) ::_exit(6);
        if (Count(warnings.str(), "there is no home folder") != 1) ::_exit(7);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code below means something only for a child that ended normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A fallback to a shared folder would have left its store here.
    EXPECT_FALSE(std::filesystem::exists("/tmp/nubo/registry.reg"));
}

TEST(LinuxFileSafety, StaleTemporariesOfOurWritesAreRemovedAtStart) {
    StoreFixture f;
    f.tree.Write("config/nubo/registry.reg", "REGEDIT4\n");
    struct Case {
        const char* name;
        bool removed;
        // Last and defaulted to false, so most rows need just a name and a result.
        bool otherOwner = false;
    };
    const Case cases[] = {
        {"registry.reg.Ab3xYz", true},
        {"registry.reg.000000", true},
        {"registry.reg.Ab3xY", false},    // not the six characters mkostemp puts in
        {"registry.reg.Ab3xYz7", false},  // longer
        {"registry.reg.Ab-xYz", false},   // a character mkostemp never uses
        {"registry.reg.corrupt-20260101T000000Z", false},
        {"Tarvelo.desktop.Ab3xYz", false},     // not the store's
        {"registry.reg.Qq1Qq1", false, true},  // another user's
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        f.tree.Write("config/nubo/" + std::string(c.name), "half a store");
        const std::string path = f.tree.Path("config/nubo/" + std::string(c.name));
        // About eleven and a half days after the epoch, so every file is old. A file that stays
        // does so because of its name or owner, not because it is too fresh.
        const timespec old[2] = {{1000000, 0}, {1000000, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), old, 0);
        if (c.otherOwner && root) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
    }
    auto reg = f.Open();
    for (const Case& c : cases) {
        // Without root the file could not be given away. It is then the user's own, with a
        // matching name, and the expectation of this row would not apply.
        if (c.otherOwner && !root) continue;
        EXPECT_EQ(f.tree.Exists("config/nubo/" + std::string(c.name)), !c.removed) << c.name;
    }
    EXPECT_TRUE(f.tree.Exists("config/nubo/registry.reg"));
}

}  // namespace
}  // namespace nubo::linux_platform
