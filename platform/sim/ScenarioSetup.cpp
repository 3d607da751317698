// Scenario commands that set up the simulated system: command line, family, locale, registry,
// links, phone book, failures and the screen.
#include <cstdio>
#include <ctime>

#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"

namespace nubo::sim {
namespace {

constexpr const char* kSettingsPath = "HKCU\\Software\\Brindle\\Nubo";
constexpr const char* kRunPath = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Joins the words from index `from` with single spaces: {"args", "/a", "b"} from 1 gives "/a b".
// The result is empty when nothing follows.
std::string Rest(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

std::optional<std::uint32_t> ParseState(Scenario& s, const std::string& word) {
    if (word == "connected") return RASCS_Connected;
    if (word == "disconnected") return RASCS_Disconnected;
    if (word == "connecting") return 1u;       // port opened
    // Gives 0x1004, a value different from the plain "connecting" state.
    if (word == "redial") return 0x1000u + 4;  // a re-dial in progress
    // Number takes a word list and an index, so the single word is wrapped in a list; "state"
    // merely fills position 0.
    const long long n = s.Number({"state", word}, 1);
    if (s.Failed()) return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

// `reg`-style value words: dword N | sz TEXT | bin HEX.
std::optional<SimValue> ParseValue(Scenario& s, const std::vector<std::string>& words, std::size_t at) {
    // The kind sits at `at` and its arguments follow it. An empty result means nothing may be
    // written to the registry.
    const std::string& kind = s.Word(words, at);
    if (s.Failed()) return std::nullopt;
    if (kind == "dword") {
        const auto v = static_cast<std::uint32_t>(s.Number(words, at + 1));
        const std::array<std::uint8_t, 4> bytes = PackLe32(v);
        // The data is kept as the four bytes of a REG_DWORD, low byte first: "dword 258" becomes
        // 02 01 00 00.
        return SimValue{REG_DWORD, {bytes.begin(), bytes.end()}};
    }
    if (kind == "sz") {
        const std::string& text = s.Word(words, at + 1);
        std::vector<std::uint8_t> data(text.begin(), text.end());
        // The terminating zero is part of the stored data, so "sz ab" yields three bytes: 61 62
        // 00.
        data.push_back(0);
        return SimValue{REG_SZ, data};
    }
    if (kind == "sz-repeat") {  // sz-repeat CHAR COUNT: a long text without writing it out
        const std::string& ch = s.Word(words, at + 1);
        const long long count = s.Number(words, at + 2);
        // Must come before the allocation: a negative count cast to size_t would ask for an
        // enormous vector, and ch[0] needs at least one character. A count of 0 is allowed and
        // leaves just the terminator.
        if (s.Failed() || ch.empty() || count < 0) return std::nullopt;
        std::vector<std::uint8_t> data(static_cast<std::size_t>(count), static_cast<std::uint8_t>(ch[0]));
        data.push_back(0);
        return SimValue{REG_SZ, data};
    }
    if (kind == "bin") {
        const std::string& hex = s.Word(words, at + 1);
        std::vector<std::uint8_t> data;
        // Takes two digits at a time, so "0aff" gives 0A FF. With "0af" the loop stops after 0A,
        // and the length check below reports the odd digit.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            unsigned byte = 0;
            if (std::sscanf(hex.c_str() + i, "%2x", &byte) != 1) {
                s.Fail("bad hex '" + hex + "'");
                return std::nullopt;
            }
            data.push_back(static_cast<std::uint8_t>(byte));
        }
        if (hex.size() % 2 != 0) s.Fail("odd hex '" + hex + "'");
        return SimValue{REG_BINARY, data};
    }
    s.Fail("unknown value kind '" + kind + "'");
    return std::nullopt;
}

// `nameAt` is the index of the value's name, with the kind right after it. For "reg Volume dword
// 5" it is 1, so the kind is read at 2 and the number at 3; regkey passes 2 because its path takes
// up one more word.
void SetRegistry(Scenario& s, const std::string& path, const std::vector<std::string>& words, std::size_t nameAt) {
    const std::string& name = s.Word(words, nameAt);
    if (s.Failed()) return;
    // Checked before ParseValue, which knows no kind called "delete" and would fail the script.
    if (words.size() > nameAt + 1 && words[nameAt + 1] == "delete") {
        s.Sim().registry.Remove(path, name);
        return;
    }
    // ParseValue returns nothing when it cannot build a value, and the registry is then left as it
    // was.
    if (auto v = ParseValue(s, words, nameAt + 1)) s.Sim().registry.Put(path, name, std::move(*v));
}

}  // namespace

void RegisterSetupCommands(Scenario& scenario) {
    scenario.Register("args", [](Scenario& s, const auto& w) {
        // args and cmdline set this flag to opposite values, so whichever comes last in the script
        // decides the mode; the text stored by the other one is not cleared.
        s.Sim().system.raw = false;
        s.Sim().system.arguments = Rest(w, 1);
    });
    scenario.Register("cmdline", [](Scenario& s, const auto& w) {
        s.Sim().system.raw = true;
        s.Sim().system.rawCommandLine = s.Word(w, 1);
    });
    scenario.Register("exe", [](Scenario& s, const auto& w) { s.Sim().system.exePath = s.Word(w, 1); });
    scenario.Register("family", [](Scenario& s, const auto& w) {
        const std::string& f = s.Word(w, 1);
        if (f == "nt") {
            s.Sim().system.platformId = VER_PLATFORM_WIN32_NT;
        } else if (f == "consumer") {
            s.Sim().system.platformId = VER_PLATFORM_WIN32_WINDOWS;
        } else {
            s.Fail("family is nt or consumer");
        }
    });
    scenario.Register("locale", [](Scenario& s, const auto& w) {
        const std::string& l = s.Word(w, 1);
        if (l != "en" && l != "ru") return s.Fail("locale is en or ru");
        const Language language = l == "ru" ? Language::Russian : Language::English;
        // The language is held in two places. The dialog host picks its templates by its own copy,
        // while the performance-data loader reads the system's, so setting just one would mix
        // languages.
        s.Sim().system.language = language;
        s.Sim().dialogs.language = language;
    });
    scenario.Register("reg", [](Scenario& s, const auto& w) { SetRegistry(s, kSettingsPath, w, 1); });
    scenario.Register("regkey", [](Scenario& s, const auto& w) {
        const std::string& path = s.Word(w, 1);
        // The exact word count keeps "delete" and "create" usable as value names: "regkey PATH
        // delete dword 1" has five words and sets a value called "delete".
        if (w.size() == 3 && w[2] == "delete") return s.Sim().registry.RemoveKey(path);
        // The comma expression runs Put first and then removes the same unnamed value, so the path
        // is written to without leaving that value behind.
        if (w.size() == 3 && w[2] == "create")
            return s.Sim().registry.Put(path, "", SimValue{}), s.Sim().registry.Remove(path, "");
        SetRegistry(s, path, w, 2);
    });
    scenario.Register("autostart", [](Scenario& s, const auto& w) {
        if (w.size() == 2 && w[1] == "none") return s.Sim().registry.Remove(kRunPath, "Tarvelo");
        // Builds a word list laid out like that of the reg command, so SetRegistry can read the
        // fixed name at 1, the kind at 2 and the text at 3. The word "none" alone is taken by the
        // line above and cannot be stored as text.
        SetRegistry(s, kRunPath, {"autostart", "Tarvelo", "sz", s.Word(w, 1)}, 1);
    });
    scenario.Register("link", [](Scenario& s, const auto& w) {
        const std::string& op = s.Word(w, 1);
        const std::string& name = s.Word(w, 2);
        if (s.Failed()) return;
        if (op == "add") {
            const std::string& device = s.Word(w, 3);
            // Without a fourth argument the link starts in state 1, the same value that the word
            // "connecting" gives.
            std::uint32_t state = 1;
            if (w.size() > 4) {
                auto st = ParseState(s, w[4]);
                if (!st) return;
                state = *st;
            }
            s.Sim().ras.AddLink(name, device, state);
        } else if (op == "state") {
            const std::string& word = s.Word(w, 3);
            if (s.Failed()) return;
            // "gone" is no state that ParseState knows, so it is handled first; "link state NAME
            // gone" does the same as "link gone NAME".
            if (word == "gone") {
                if (!s.Sim().ras.Remove(name)) s.Fail("no link '" + name + "'");
                return;
            }
            auto st = ParseState(s, word);
            // When ParseState returns nothing it has already recorded the failure, so the
            // missing-link message is kept for a state that was read but could not be applied.
            if (st && !s.Sim().ras.SetState(name, *st)) s.Fail("no link '" + name + "'");
        } else if (op == "gone") {
            if (!s.Sim().ras.Remove(name)) s.Fail("no link '" + name + "'");
        } else {
            s.Fail("link add|state|gone");
        }
    });
    // Skips the command word and replaces the whole phone book; with no names given, the book
    // becomes empty.
    scenario.Register("phonebook",
                      [](Scenario& s, const auto& w) { s.Sim().ras.phoneBook.assign(w.begin() + 1, w.end()); });
    // With no argument the host's address is cleared.
    scenario.Register("address", [](Scenario& s, const auto& w) { s.Sim().host.address = w.size() > 1 ? w[1] : ""; });
    scenario.Register("fail", [](Scenario& s, const auto& w) {
        const std::string& what = s.Word(w, 1);
        // Only the exact word "off" lifts a failure. The name is not checked here; it has to match
        // the string that a simulated service passes to Failing, such as "pdh-open".
        const bool off = w.size() > 2 && w[2] == "off";
        s.Sim().world.SetFailing(what, !off);
    });
    scenario.Register("screen", [](Scenario& s, const auto& w) {
        s.Sim().world.desktop = Rect{0, 0, static_cast<int>(s.Number(w, 1)), static_cast<int>(s.Number(w, 2))};
    });
    scenario.Register("cursor", [](Scenario& s, const auto& w) {
        s.Sim().world.cursor = Point{static_cast<int>(s.Number(w, 1)), static_cast<int>(s.Number(w, 2))};
    });
    scenario.Register("clock", [](Scenario& s, const auto& w) {
        // Date and time arrive as two words and are joined so that one pattern can demand all six
        // fields.
        const std::string text = s.Word(w, 1) + " " + s.Word(w, 2);
        if (s.Failed()) return;
        std::tm t{};
        if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                        &t.tm_sec) != 6) {
            return s.Fail("clock YYYY-MM-DD HH:MM:SS");
        }
        // std::tm counts years from 1900 and months from 0, so 2001-02-03 becomes year 101, month
        // 1. timegm reads the fields as UTC, which keeps the result independent of the time zone
        // of the machine running the script. It also normalises fields out of range: 2001-02-30
        // becomes 2 March.
        t.tm_year -= 1900;
        t.tm_mon -= 1;
        s.Sim().world.SetWall(static_cast<std::int64_t>(timegm(&t)));
    });
    // Replaces the contents if the name is already there; without a third word the file is present
    // but empty.
    scenario.Register("file",
                      [](Scenario& s, const auto& w) { s.Sim().files.files[s.Word(w, 1)] = w.size() > 2 ? w[2] : ""; });
    scenario.Register("answer", [](Scenario& s, const auto& w) {
        const std::string& b = s.Word(w, 1);
        QueuedAnswer a;
        if (b == "ok") {
            a.button = IDOK;
        } else if (b == "yes") {
            a.button = IDYES;
        } else if (b == "no") {
            a.button = IDNO;
        } else if (b == "cancel") {
            a.button = IDCANCEL;
        } else {
            return s.Fail("answer ok|yes|no|cancel [after MS]");
        }
        // The delay needs all four words, as in "answer ok after 500"; otherwise holdMs keeps its
        // default. Answers are queued in script order.
        if (w.size() > 3 && w[2] == "after") a.holdMs = static_cast<std::uint64_t>(s.Number(w, 3));
        s.Sim().world.answers.push_back(a);
    });
    scenario.Register("choose", [](Scenario& s, const auto& w) {
        // With no argument an empty string is queued, so the command still adds one entry.
        s.Sim().world.dialogAnswers.push_back(w.size() > 1 ? w[1] : std::string());
    });
    scenario.Register("pick", [](Scenario& s, const auto& w) {
        s.Sim().world.menuPicks.push_back(static_cast<std::uint32_t>(s.Number(w, 1)));
    });
}

}  // namespace nubo::sim
