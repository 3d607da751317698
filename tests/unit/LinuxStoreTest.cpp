// The per-user store file: its format, the query rules, a corrupt file, two writing copies, and the
// autostart entry behind the "Tarvelo" value.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "platform/linux/DesktopEntry.h"
#include "platform/linux/LinuxRegistry.h"
#include "platform/linux/RegFile.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/TempTree.h"

namespace nubo::linux_platform {
namespace {

constexpr std::string_view kSettingsKey = "Software\\Brindle\\Nubo";
constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The size counts the closing null, which is stored with the text; QueryText relies on it to find
// the end.
std::int32_t SetText(Registry& reg, RegKey key, std::string_view name, const std::string& text) {
    return reg.SetValue(key, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                        static_cast<std::uint32_t>(text.size() + 1));
}

std::int32_t SetNumber(Registry& reg, RegKey key, std::string_view name, std::uint32_t value) {
    // The packed bytes are a temporary that lives until the end of this full expression, so the
    // pointer holds for the whole call.
    return reg.SetValue(key, name, REG_DWORD, PackLe32(value).data(), 4);
}

// Every failure comes back as nullopt, so a value that is too long and one that is missing look
// alike here; a test that needs the difference calls QueryValue itself. The 0xAA fill makes a
// partial copy visible.
std::optional<std::string> QueryText(Registry& reg, RegKey key, std::string_view name, std::uint32_t capacity = 1000) {
    std::vector<std::uint8_t> buffer(capacity, 0xAA);
    std::uint32_t size = capacity;
    if (reg.QueryValue(key, name, nullptr, buffer.data(), size) != ERROR_SUCCESS) {
        // Nothing was copied on failure.
        for (const std::uint8_t b : buffer) EXPECT_EQ(b, 0xAA);
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(buffer.data()));
}

TEST(LinuxStore, FileKeepsPathsNamesAndTypes) {
    RegStore store;
    RegStoreKey& key = store.AddKey(kSettingsKey);
    // The data is little-endian: E8 03 00 00 is 1000, which the file writes as the number
    // 000003e8.
    RegStore::Put(key, RegValue{"timer_cl", REG_DWORD, {0xE8, 0x03, 0, 0}});
    RegStore::Put(key, RegValue{"log_file", REG_SZ, {'C', ':', '\\', 'a', ' ', '"', 'b', '"', 0}});
    // This value and the next four do not suit the plain text or dword form: a line break inside a
    // text, a text without its null, a dword of two bytes, sixty raw bytes, and an unnamed value
    // of type 7. Type and bytes must still come back exactly.
    RegStore::Put(key, RegValue{"odd text", REG_SZ, {'a', '\n', 'b', 0}});
    RegStore::Put(key, RegValue{"no null", REG_SZ, {'x', 'y'}});
    RegStore::Put(key, RegValue{"short", REG_DWORD, {1, 2}});
    RegStore::Put(key, RegValue{"blob", REG_BINARY, std::vector<std::uint8_t>(60, 0x5A)});
    RegStore::Put(key, RegValue{"", 7, {0, 1, 2}});
    // A key without values has to survive the round trip too.
    store.AddKey("Software\\Empty");

    const std::string text = FormatRegFile(store);
    EXPECT_TRUE(text.starts_with("REGEDIT4\n"));
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n"), std::string::npos);
    EXPECT_NE(text.find("\"timer_cl\"=dword:000003e8\n"), std::string::npos);
    // Backslashes and quotes are escaped, and the closing null is not written; the parser adds it
    // again, or the comparison with the original store would fail.
    EXPECT_NE(text.find("\"log_file\"=\"C:\\\\a \\\"b\\\"\"\n"), std::string::npos);
    std::string error;
    const auto back = ParseRegFile(text, error);
    ASSERT_TRUE(back) << error << "\n" << text;
    EXPECT_EQ(*back, store);
    // Names and paths compare without regard to case.
    ASSERT_NE(back->FindKey("software\\BRINDLE\\nubo"), nullptr);
    EXPECT_NE(RegStore::FindValue(*back->FindKey(kSettingsKey), "TIMER_CL"), nullptr);
}

TEST(LinuxStore, UnreadableFilesAreRejected) {
    // Each text breaks one rule: no header, a value before any key, a foreign root, an open
    // bracket, bad hex digits, an open quote, bytes of one digit, a name without quotes. One bad
    // line rejects the whole text, not just that line.
    for (const char* text :
         {"", "garbage\n", "REGEDIT4\n\"a\"=dword:1\n", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n",
          "REGEDIT4\n[HKEY_CURRENT_USER\\X\n", "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=dword:zz\n",
          "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=\"unclosed\n", "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex:1,2\n",
          "REGEDIT4\n[HKEY_CURRENT_USER\\X]\nx=1\n"}) {
        std::string error;
        EXPECT_FALSE(ParseRegFile(text, error)) << text;
    }
}

TEST(LinuxStore, LookupsFollowPutsRemovalsAndRepeatedNames) {
    // A key or value written twice (in any letter case) is one, in its first place, with the last data.
    std::string error;
    const auto store = ParseRegFile(
        "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:00000001\n\"y\"=dword:00000002\n"
        "[HKEY_CURRENT_USER\\B]\n\"z\"=\"b\"\n"
        "[HKEY_CURRENT_USER\\a]\n\"X\"=dword:00000003\n",
        error);
    ASSERT_TRUE(store) << error;
    // The third section reopens A as "a", so two keys remain. Its "X" overwrites "x" in place: the
    // data becomes 3, the first spelling stays, and y is still second.
    ASSERT_EQ(store->Keys().size(), 2u);
    EXPECT_EQ(store->Keys()[0].path, "A");
    ASSERT_EQ(store->Keys()[0].values.size(), 2u);
    EXPECT_EQ(store->Keys()[0].values[0].name, "x");
    EXPECT_EQ(store->Keys()[0].values[0].data, (std::vector<std::uint8_t>{3, 0, 0, 0}));

    RegStore edited;
    RegStoreKey& key = edited.AddKey("K");
    for (const char* name : {"one", "two", "three", "four"}) RegStore::Put(key, RegValue{name, REG_DWORD, {1}});
    struct Step {
        const char* remove;
        bool removed;
        std::vector<const char*> left;
    };
    // A removal closes the gap: without "two", "three" moves from index 2 to 1. Removing it again
    // reports false and leaves the list alone.
    for (const Step& step : {Step{"TWO", true, {"one", "three", "four"}}, Step{"two", false, {"one", "three", "four"}},
                             Step{"one", true, {"three", "four"}}, Step{"Four", true, {"three"}}}) {
        EXPECT_EQ(RegStore::Remove(key, step.remove), step.removed) << step.remove;
        ASSERT_EQ(key.values.size(), step.left.size());
        for (std::size_t i = 0; i < step.left.size(); ++i) {
            EXPECT_EQ(key.values[i].name, step.left[i]);
            // Comparing addresses proves that lookup by name follows the shifted positions; a
            // stale position would point at a neighbour or past the end.
            EXPECT_EQ(RegStore::FindValue(key, step.left[i]), &key.values[i]) << step.left[i];
        }
    }
    // A removed name can come back with another type. It goes behind "three", which keeps index 0.
    RegStore::Put(key, RegValue{"ONE", REG_SZ, {'a', 0}});
    ASSERT_NE(RegStore::FindValue(key, "one"), nullptr);
    EXPECT_EQ(RegStore::FindValue(key, "one")->type, REG_SZ);
    EXPECT_EQ(RegStore::FindValue(key, "three"), &key.values[0]);
    EXPECT_EQ(edited.FindKey("k"), &edited.Keys()[0]);
}

TEST(LinuxStore, HexValuesContinueOverLines) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> data;  // empty: not a store file
    };
    // A backslash at the line end joins the next line, with either kind of line break. In the last
    // case the backslash escapes the closing quote instead, which leaves the text unclosed.
    for (const Case& c : {
             Case{"\"v\"=hex:01,02,\\\n  03,\\\n  04\n", {1, 2, 3, 4}},
             Case{"\"v\"=hex(7):01,\\\r\n  02\r\n", {1, 2}},
             // Only a hex value continues; "=hex" must stand whole before the first break.
             Case{"\"v\"=he\\\nx:05,\\\n  06\n", {}},
             Case{"\"v\"=\"text\\\"\n", {}},
         }) {
        std::string error;
        const auto store = ParseRegFile(std::string("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n") + c.text, error);
        // Empty data stands for a text that must not parse, so there is no store to look into for
        // such a case.
        if (c.data.empty()) {
            EXPECT_FALSE(store) << c.text;
            continue;
        }
        ASSERT_TRUE(store) << c.text << ": " << error;
        ASSERT_EQ(store->Keys().size(), 1u);
        ASSERT_EQ(store->Keys()[0].values.size(), 1u);
        EXPECT_EQ(store->Keys()[0].values[0].data, c.data) << c.text;
    }
}

TEST(LinuxStore, QueryCopiesOnlyWhatFitsThePresetSize) {
    StoreFixture f;
    // With its null this text takes exactly the 1000 bytes QueryText offers; the next one takes
    // 1001 and misses by one.
    const std::string text999(999, 'a');
    const std::string text1000(1000, 'b');
    f.tree.Write("config/nubo/registry.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n\"fits\"=\"" +
                                                 text999 + "\"\n\"long\"=\"" + text1000 +
                                                 "\"\n\"n\"=dword:0000002a\n\"bytes\"=hex:01,02,03,04,05\n");
    auto reg = f.Open();
    RegKey key;
    ASSERT_EQ(reg->CreateKey(HKEY_CURRENT_USER, kSettingsKey, key), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(*reg, key, "fits"), text999);
    EXPECT_EQ(QueryText(*reg, key, "long"), std::nullopt);
    EXPECT_EQ(QueryText(*reg, key, "missing"), std::nullopt);

    std::uint32_t size = 1000;
    std::uint8_t big[1000];
    EXPECT_EQ(reg->QueryValue(key, "long", nullptr, big, size), ERROR_MORE_DATA);
    // On ERROR_MORE_DATA the size reports what the value needs, 1000 letters and the null, so a
    // caller could retry with a larger buffer.
    EXPECT_EQ(size, 1001u);

    // No type check: a text may be read into a four-byte buffer when it fits, a number as text.
    std::uint32_t number = 0;
    size = 4;
    std::uint32_t type = 0;
    EXPECT_EQ(reg->QueryValue(key, "n", &type, reinterpret_cast<std::uint8_t*>(&number), size), ERROR_SUCCESS);
    EXPECT_EQ(number, 42u);
    EXPECT_EQ(type, REG_DWORD);
    // The size is both input and output, so it is set again before each call. Five bytes do not
    // fit four, and the 42 from the previous query must stay untouched.
    size = 4;
    EXPECT_NE(reg->QueryValue(key, "bytes", nullptr, reinterpret_cast<std::uint8_t*>(&number), size), ERROR_SUCCESS);
    EXPECT_EQ(number, 42u);
    reg->CloseKey(key);
    EXPECT_EQ(reg->OpenKeyCount(), 0u);
    EXPECT_TRUE(f.warnings.str().empty());
}

TEST(LinuxStore, WritesAreAtomicPrivateAndOpenOrCreate) {
    StoreFixture f;
    auto reg = f.Open();
    RegKey missing;
    // OpenKey does not create a missing key; CreateKey below does.
    EXPECT_EQ(reg->OpenKey(HKEY_CURRENT_USER, kSettingsKey, missing), ERROR_FILE_NOT_FOUND);
    RegKey key;
    ASSERT_EQ(reg->CreateKey(HKEY_CURRENT_USER, kSettingsKey, key), ERROR_SUCCESS);
    EXPECT_EQ(SetNumber(*reg, key, "timer_cl", 1000), ERROR_SUCCESS);
    EXPECT_EQ(SetText(*reg, key, "log_file", "Nubo15.log"), ERROR_SUCCESS);
    // The directory and the file are open to their owner alone.
    EXPECT_EQ(f.tree.Mode("config/nubo"), 0700u);
    EXPECT_EQ(f.tree.Mode("config/nubo/registry.reg"), 0600u);

    // A second copy sees the values with their types, in their order.
    auto other = f.Open();
    RegKey key2;
    ASSERT_EQ(other->OpenKey(HKEY_CURRENT_USER, kSettingsKey, key2), ERROR_SUCCESS);
    std::string name;
    ASSERT_EQ(other->EnumValue(key2, 0, 1000, name), ERROR_SUCCESS);
    EXPECT_EQ(name, "timer_cl");
    ASSERT_EQ(other->EnumValue(key2, 1, 1000, name), ERROR_SUCCESS);
    EXPECT_EQ(name, "log_file");
    // An index just past the last value ends an enumeration with its own code, distinct from a
    // failed lookup.
    EXPECT_EQ(other->EnumValue(key2, 2, 1000, name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(QueryText(*other, key2, "log_file"), "Nubo15.log");

    EXPECT_EQ(reg->DeleteValue(key, "log_file"), ERROR_SUCCESS);
    EXPECT_EQ(reg->DeleteValue(key, "log_file"), ERROR_FILE_NOT_FOUND);
    // The other copy opened its key before the deletion and still sees the value gone, so a query
    // follows the file rather than a snapshot taken at opening.
    EXPECT_EQ(QueryText(*other, key2, "log_file"), std::nullopt);
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(f.tree.Path("config/nubo"))) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);  // the store and its lock
}

TEST(LinuxStore, CorruptFileIsSetAsideAndDefaultsApply) {
    StoreFixture f;
    // The text stops inside the word dword, as a write cut short would leave it.
    f.tree.Write("config/nubo/registry.reg", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Brindle\\Nubo]\n\"x\"=dwor");
    auto reg = f.Open();
    RegKey key;
    // To the caller a corrupt store looks like an empty one: the key is not found, and the trouble
    // shows only in the warnings.
    EXPECT_EQ(reg->OpenKey(HKEY_CURRENT_USER, kSettingsKey, key), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(f.warnings.str().find("registry.reg"), std::string::npos);
    EXPECT_NE(f.warnings.str().find(".corrupt-"), std::string::npos);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(f.tree.Path("config/nubo"))) {
        // The end of the name is not fixed, so the copy is found by its prefix; its first eight
        // bytes show that the old content was kept.
        if (entry.path().filename().string().starts_with("registry.reg.corrupt-")) {
            keptAside = true;
            const std::string aside = "config/nubo/" + entry.path().filename().string();
            EXPECT_EQ(f.tree.Read(aside).substr(0, 8), "REGEDIT4");
        }
    }
    EXPECT_TRUE(keptAside);
    // The damaged file must be out of the way before the next write, which then builds a new store
    // that parses.
    EXPECT_FALSE(f.tree.Exists("config/nubo/registry.reg"));
    // The program goes on and can store again.
    ASSERT_EQ(reg->CreateKey(HKEY_CURRENT_USER, kSettingsKey, key), ERROR_SUCCESS);
    EXPECT_EQ(SetNumber(*reg, key, "auto_open", 1), ERROR_SUCCESS);
    std::string error;
    EXPECT_TRUE(ParseRegFile(f.tree.Read("config/nubo/registry.reg"), error)) << error;
}

TEST(LinuxStore, TwoCopiesWritingAtOnceKeepBothValues) {
    StoreFixture f;
    constexpr int kRounds = 40;
    // Each process builds its own registry, so the two share nothing but the files on disk. Their
    // names differ by prefix, so 80 values must result; a copy that wrote back an outdated store
    // would lose some of the other's.
    const auto writer = [&](const char* prefix) {
        LinuxRegistry reg(f.paths, f.links, f.warnings);
        for (int i = 0; i < kRounds; ++i) {
            RegKey key;
            if (reg.CreateKey(HKEY_CURRENT_USER, kSettingsKey, key) != ERROR_SUCCESS) return 1;
            if (SetNumber(reg, key, std::string(prefix) + std::to_string(i), static_cast<std::uint32_t>(i)) !=
                ERROR_SUCCESS) {
                return 1;
            }
            reg.CloseKey(key);
        }
        return 0;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // With _exit the child runs neither the rest of the test nor the destructor of the fixture,
    // whose directory the parent still uses.
    if (child == 0) ::_exit(writer("child_"));
    const int mine = writer("parent_");
    int status = 0;
    // The child must have finished before the store is checked, and its exit code has meaning only
    // after WIFEXITED.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(mine, 0);

    auto reg = f.Open();
    RegKey key;
    ASSERT_EQ(reg->OpenKey(HKEY_CURRENT_USER, kSettingsKey, key), ERROR_SUCCESS);
    for (const char* prefix : {"child_", "parent_"}) {
        for (int i = 0; i < kRounds; ++i) {
            // The start value lies outside the 0 to 39 written, so a query that copied nothing
            // cannot pass for a stored number.
            std::uint32_t value = 0xFFFFFFFF;
            std::uint32_t size = 4;
            const std::string name = std::string(prefix) + std::to_string(i);
            ASSERT_EQ(reg->QueryValue(key, name, nullptr, reinterpret_cast<std::uint8_t*>(&value), size), ERROR_SUCCESS)
                << name;
            EXPECT_EQ(value, static_cast<std::uint32_t>(i));
        }
    }
}

TEST(LinuxAutostart, ExecQuotingOfPathsWithBlanksAndQuotes) {
    struct Case {
        std::vector<std::string> argv;
        const char* exec;
    };
    // Blanks, quotes, apostrophes, $, backticks and backslashes put the argument in double quotes;
    // inside them all but blanks and apostrophes also get a backslash. A percent sign starts a
    // field code in Exec lines, so it is doubled, which needs no quotes. Splitting must undo all
    // of it.
    for (const Case& c :
         {Case{{"/usr/bin/nubo", "/hide"}, "/usr/bin/nubo /hide"},
          Case{{"/opt/my apps/nubo", "/hide"}, "\"/opt/my apps/nubo\" /hide"},
          Case{{"/opt/say \"hi\"/nubo"}, "\"/opt/say \\\"hi\\\"/nubo\""},
          Case{{"/opt/$HOME`x`\\y"}, "\"/opt/\\$HOME\\`x\\`\\\\y\""}, Case{{"/opt/100%/nubo"}, "/opt/100%%/nubo"},
          Case{{"/opt/it's/nubo"}, "\"/opt/it's/nubo\""}}) {
        EXPECT_EQ(BuildExecLine(c.argv), c.exec);
        EXPECT_EQ(SplitExecLine(c.exec), c.argv) << c.exec;
    }
    EXPECT_FALSE(SplitExecLine("\"/unclosed /hide"));
    // In the file, the string-level escaping doubles every backslash of the quoting.
    const std::string entry = BuildAutostartEntry("/opt/say \"hi\" now/nubo /hide", "Nubo");
    EXPECT_NE(entry.find("Exec=\"/opt/say \\\\\"hi\\\\\" now/nubo\" /hide\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Type=Application\n"), std::string::npos);
    EXPECT_NE(entry.find("Name=Nubo\n"), std::string::npos);
    EXPECT_EQ(ReadAutostartEntry(entry), "/opt/say \"hi\" now/nubo /hide");
}

TEST(LinuxAutostart, TheRunValueIsTheAutostartEntry) {
    StoreFixture f;
    auto reg = f.Open();
    RegKey run;
    ASSERT_EQ(reg->CreateKey(HKEY_CURRENT_USER, kRunKey, run), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(*reg, run, "Tarvelo"), std::nullopt);
    const std::string value = "/home/u/my progs/nubo /hide";
    ASSERT_EQ(SetText(*reg, run, "Tarvelo", value), ERROR_SUCCESS);
    // The file takes its name from the value, and it must exist before its content can be checked.
    ASSERT_TRUE(f.tree.Exists("config/autostart/Tarvelo.desktop"));
    EXPECT_NE(f.tree.Read("config/autostart/Tarvelo.desktop").find("Exec=\"/home/u/my progs/nubo\" /hide"),
              std::string::npos);
    EXPECT_EQ(QueryText(*reg, run, "Tarvelo"), value);
    std::string name;
    // Enumeration lists the autostart entry like any stored value, although it lives in a file of
    // its own.
    EXPECT_EQ(reg->EnumValue(run, 0, 1000, name), ERROR_SUCCESS);
    EXPECT_EQ(name, "Tarvelo");
    // The value is not also kept in the store file.
    EXPECT_EQ(f.tree.Read("config/nubo/registry.reg").find("Tarvelo"), std::string::npos);

    // Deleting the value removes the entry file, and a second deletion gets the same code as for a
    // value of the store file.
    EXPECT_EQ(reg->DeleteValue(run, "Tarvelo"), ERROR_SUCCESS);
    EXPECT_FALSE(f.tree.Exists("config/autostart/Tarvelo.desktop"));
    EXPECT_EQ(QueryText(*reg, run, "Tarvelo"), std::nullopt);
    EXPECT_EQ(reg->DeleteValue(run, "Tarvelo"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace nubo::linux_platform
