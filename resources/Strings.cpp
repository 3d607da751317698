/*
 * Looks up interface texts by id and language in a table fixed at compile time. Each entry holds
 * both languages side by side, so one search finds the id and the language only picks the column.
 * The returned views point at string literals and stay valid for the whole run.
 */
#include "resources/Strings.h"

#include <array>

namespace nubo {
namespace {

// One text in both languages. Where a text has placeholders, the two columns must keep the same
// ones in the same order, because the caller picks arguments by id alone: entry 104 takes %s and
// then %d in both.
struct Entry {
    int id;
    std::string_view english;
    std::string_view russian;
};

// There is no entry 106.
constexpr std::array kTable{
    Entry{str::kAboutMenu, "&About Nubo 1.5", "&About Nubo 1.5"},
    Entry{str::kUiFontFace, "Verdana", "Verdana"},
    Entry{str::kConnectSpeed, "100%% (%s bps / %s b)", "100%% (%s bps / %s b)"},
    Entry{str::kStatusConnectedSeconds, "Status: Connected to \"%s\" for %d sec.", "Подключен: к \"%s\" уже %d сек."},
    Entry{str::kAverage, "Average: %s b (%d %%)", "Средние: %s b (%d %%)"},
    Entry{str::kStatusTrying, "Status: Trying \"%s\"...", "Состояние: Пробуем \"%s\"..."},
    Entry{str::kStatusDisconnected, "Status: Disconnected", "Состояние: Отсоединен"},
    Entry{str::kReceivedTotal, "Receiving data: %s bytes", "Прием данных: %s байт"},
    Entry{str::kCurrentRate, "Current: %s b (%d %%)", "Сейчас: %s b (%d %%)"},
    Entry{str::kSentTotal, "Sending data: %s bytes", "Передача данных: %s байт"},
    Entry{str::kStatusConnectedFor, "Status: Connected to \"%s\" for %s", "Подключен: к \"%s\" уже %s сек."},
    Entry{str::kConnectSpeedReset, "100% (Disconnected)", "100% (Отключен)"},
    Entry{str::kReceivedTotalReset, "Receiving data: N/A", "Прием данных: Н/Д"},
    Entry{str::kSentTotalReset, "Sending data: N/A", "Передача данных: Н/Д"},
    Entry{str::kCurrentRateReset, "Current: N/A", "Сейчас: Н/Д"},
    Entry{str::kAverageReset, "Average: N/A", "В среднем: Н/Д"},
    Entry{str::kTipSuspended, ":: Suspended", ":: Приостановлен"},
    Entry{str::kTipOffline, ":: Off-line", ":: Отключен"},
    Entry{str::kTipConnecting, ":: Connecting :: ", ":: Соединяюсь :: "},
    Entry{str::kTipOnline, ":: On-line :: ", ":: Подключен :: "},
    Entry{str::kMenuDisconnect, "Disconnect", "Отсоединение"},
    Entry{str::kMenuSuspend, "Suspend Nubo", "Приостановить Nubo"},
    Entry{str::kMenuPreferences, "Preferences", "Настройка"},
    Entry{str::kMenuHelp, "Help", "Помощь"},
    Entry{str::kMenuAbout, "About Nubo", "О Nubo"},
    Entry{str::kMenuExit, "Exit", "Выход"},
    Entry{str::kSeconds, "%.1f sec", "%.1f sec"},
    Entry{str::kMenuQuickDial, "Quick dial", "Соединиться"},
};

}  // namespace

std::string_view LoadResourceString(int id, Language language) {
    // A linear search that relies on the ids and not on the order, so the gap at 106 needs no
    // filler entry. With a repeated id the first entry would win.
    for (const Entry& e : kTable) {
        if (e.id == id) return language == Language::Russian ? e.russian : e.english;
    }
    // An unknown id, such as 106, gives an empty view.
    return {};
}

}  // namespace nubo
