// D-Bus addresses: "transport:key=value,key=value" separated by ';', values escaped as %XX.
#include "platform/linux/SystemBusAddress.h"

#include <sys/stat.h>

#include <cstdlib>

namespace nubo::linux_platform {
namespace {

constexpr std::string_view kDefaultSystemBus = "unix:path=/run/dbus/system_bus_socket";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes %XX in either letter case: "%2Frun" becomes "/run". A sign without two hex digits after
// it fails the whole value.
std::optional<std::string> Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // Both digits must lie inside the value: for "%2F" the last index is 2 and the size 3,
        // which passes, while "%2" fails.
        if (i + 2 >= value.size()) return std::nullopt;
        const int high = HexDigit(value[i + 1]);
        const int low = HexDigit(value[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The socket file of one address; nothing when it has none.
std::optional<std::string> SocketFile(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || address.substr(0, colon) != "unix") return std::nullopt;
    std::string_view rest = address.substr(colon + 1);
    std::optional<std::string> path;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        // Without a further comma this was the last pair, and the empty rest ends the loop.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view key = pair.substr(0, equals);
        // Any other way to name the socket (abstract, dir, tmpdir, runtime) has no fixed file.
        if (key == "abstract" || key == "dir" || key == "tmpdir" || key == "runtime") return std::nullopt;
        // Other keys, such as guid, are passed over. If `path` occurs twice the later one counts,
        // and a bad escape leaves it without a value.
        if (key == "path") path = Unescape(pair.substr(equals + 1));
    }
    if (!path || path->empty()) return std::nullopt;
    return path;
}

}  // namespace

// Splits the list at semicolons and skips empty entries: "unix:path=/a;unix:path=/b" gives /a and
// /b.
std::optional<std::vector<std::string>> BusSocketFiles(std::string_view addresses) {
    if (addresses.empty()) addresses = kDefaultSystemBus;
    std::vector<std::string> files;
    while (!addresses.empty()) {
        const std::size_t semicolon = addresses.find(';');
        const std::string_view address = addresses.substr(0, semicolon);
        addresses = semicolon == std::string_view::npos ? std::string_view{} : addresses.substr(semicolon + 1);
        if (address.empty()) continue;
        std::optional<std::string> file = SocketFile(address);
        // One address without a file makes the whole answer unknown, because the bus might be
        // reached through that one even if the other files are missing.
        if (!file) return std::nullopt;
        files.push_back(std::move(*file));
    }
    // A list of nothing but semicolons names no address, which is reported as unknown and not as
    // an empty list.
    if (files.empty()) return std::nullopt;
    return files;
}

bool SystemBusMayBeThere() {
    const char* env = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    // An unset variable and an empty one are treated alike: both lead to the default address.
    const std::optional<std::vector<std::string>> files = BusSocketFiles(env == nullptr ? "" : env);
    // Without files to look for, absence cannot be shown, so the answer leans towards trying to
    // connect.
    if (!files) return true;
    struct stat st {};
    for (const std::string& file : *files) {
        // One existing file is enough; whether anything listens on it is left to the connection
        // attempt.
        if (::stat(file.c_str(), &st) == 0) return true;
    }
    return false;
}

}  // namespace nubo::linux_platform
