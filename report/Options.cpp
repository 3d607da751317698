/*
 * Reads the argument list once from left to right into an Options that starts from its defaults. A
 * value may follow its option after "=" or as the next argument, and takeValue hides the
 * difference from the branches. The first mistake ends the parse with a message in `error` and no
 * result. A repeated option with a value replaces the earlier one, while log files add up. The
 * order of the two dates is checked after the loop, since they may be given in either order.
 */
#include "report/Options.h"

#include <string_view>

#include "report/Format.h"

namespace nubo::report {
namespace {

// Only endings wholly in small or wholly in capital letters pass; ".Png" is refused.
bool EndsWithChartType(const std::string& path) {
    return path.ends_with(".png") || path.ends_with(".svg") || path.ends_with(".PNG") || path.ends_with(".SVG");
}

std::optional<int> ParseDayOfMonth(std::string_view text) {
    // Two digits at most keep the value below 100. 0 and 32 to 99 still pass here, so the caller
    // checks the range.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool formatGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        // The split is at the first "=", so "--chart=a=b.png" keeps "a=b.png" as its value.
        // Arguments without the leading "--" are not split, so a log file may have "=" in its
        // name.
        if (arg.starts_with("--") && arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            hasValue = true;
        }
        // The next argument is taken whatever it looks like, even with a leading "-", and moving
        // `i` keeps the loop from reading it again. An empty value after "=" counts as given.
        const auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                error = arg + ": a value is needed";
                return false;
            }
            value = args[++i];
            return true;
        };
        // Returns nullopt so that a branch can set the message and leave ParseOptions in one
        // statement.
        const auto bad = [&](std::string_view what) {
            error = arg + " " + value + ": " + std::string(what);
            return std::nullopt;
        };
        // Giving the same format twice is accepted; only a change from one explicit choice to
        // another fails.
        const auto chooseFormat = [&](OutputFormat f) {
            if (formatGiven && o.format != f) return false;
            o.format = f;
            formatGiven = true;
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--sessions") {
            o.view = View::Sessions;
        } else if (arg == "--daily") {
            o.kind = PeriodKind::Day;
        } else if (arg == "--monthly") {
            o.kind = PeriodKind::Month;
        } else if (arg == "--by-entry") {
            o.byEntry = true;
        } else if (arg == "--bytes") {
            o.exactBytes = true;
        } else if (arg == "--show") {
            o.show = true;
        } else if (arg == "--csv" || arg == "--json") {
            if (!chooseFormat(arg == "--csv" ? OutputFormat::Csv : OutputFormat::Json)) {
                error = "--csv and --json exclude each other";
                return std::nullopt;
            }
        } else if (arg == "--billing-day") {
            if (!takeValue()) return std::nullopt;
            const auto n = ParseDayOfMonth(value);
            if (!n || *n < 1 || *n > 31) return bad("a day of the month from 1 to 31 is needed");
            o.billingDay = *n;
        } else if (arg == "--since" || arg == "--until") {
            if (!takeValue()) return std::nullopt;
            const auto date = ParseDate(value);
            if (!date) return bad("a date YYYY-MM-DD is needed");
            (arg == "--since" ? o.range.since : o.range.until) = *date;
        } else if (arg == "--limit-time") {
            if (!takeValue()) return std::nullopt;
            o.limitSeconds = ParseHours(value);
            if (!o.limitSeconds) return bad("a number of hours is needed");
        } else if (arg == "--limit-data") {
            if (!takeValue()) return std::nullopt;
            o.limitBytes = ParseSize(value);
            if (!o.limitBytes) return bad("a size such as 500MB or 2GB is needed");
        } else if (arg == "--chart") {
            if (!takeValue()) return std::nullopt;
            if (!EndsWithChartType(value)) return bad("the file name must end in .png or .svg");
            o.chartPath = value;
        } else if (arg == "--") {
            // Everything after "--" is a log file, even with a leading "-". This loop uses up `i`,
            // so the outer loop ends as well.
            for (++i; i < args.size(); ++i) o.logFiles.push_back(args[i]);
        } else if (arg.size() > 1 && arg.front() == '-') {
            error = arg + ": no such option (see --help)";
            return std::nullopt;
        } else {
            // A lone "-" or an empty argument also lands here, since the test above asks for more
            // than one character.
            o.logFiles.push_back(arg);
        }
        // The branch above has already set its field by now, but the whole Options is dropped with
        // this return.
        if (hasValue &&
            (arg == "--help" || arg == "--sessions" || arg == "--daily" || arg == "--monthly" || arg == "--by-entry" ||
             arg == "--bytes" || arg == "--show" || arg == "--csv" || arg == "--json")) {
            error = arg + ": takes no value";
            return std::nullopt;
        }
    }
    // Equal dates pass, which allows a range that starts and ends on the same day.
    if (o.range.since && o.range.until && *o.range.until < *o.range.since) {
        error = "--until is before --since";
        return std::nullopt;
    }
    return o;
}

}  // namespace nubo::report
