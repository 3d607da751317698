#include "resources/Strings.h"

#include <array>

namespace nubo {
namespace {

struct Entry {
    int id;
    std::string_view english;
    std::string_view russian;
};

// There is no entry 106.
constexpr std::array kTable{
    Entry{101, "&About Nubo 1.5", "&About Nubo 1.5"},
    Entry{102, "Verdana", "Verdana"},
    Entry{103, "100%% (%s bps / %s b)", "100%% (%s bps / %s b)"},
    Entry{104, "Status: Connected to \"%s\" for %d sec.", "Подключен: к \"%s\" уже %d сек."},
    Entry{105, "Average: %s b (%d %%)", "Средние: %s b (%d %%)"},
    Entry{107, "Status: Trying \"%s\"...", "Состояние: Пробуем \"%s\"..."},
    Entry{108, "Status: Disconnected", "Состояние: Отсоединен"},
    Entry{109, "Receiving data: %s bytes", "Прием данных: %s байт"},
    Entry{110, "Current: %s b (%d %%)", "Сейчас: %s b (%d %%)"},
    Entry{111, "Sending data: %s bytes", "Передача данных: %s байт"},
    Entry{112, "Status: Connected to \"%s\" for %s", "Подключен: к \"%s\" уже %s сек."},
    Entry{113, "100% (Disconnected)", "100% (Отключен)"},
    Entry{114, "Receiving data: N/A", "Прием данных: Н/Д"},
    Entry{115, "Sending data: N/A", "Передача данных: Н/Д"},
    Entry{116, "Current: N/A", "Сейчас: Н/Д"},
    Entry{117, "Average: N/A", "В среднем: Н/Д"},
    Entry{118, ":: Suspended", ":: Приостановлен"},
    Entry{119, ":: Off-line", ":: Отключен"},
    Entry{120, ":: Connecting :: ", ":: Соединяюсь :: "},
    Entry{121, ":: On-line :: ", ":: Подключен :: "},
    Entry{122, "Disconnect", "Отсоединение"},
    Entry{123, "Suspend Nubo", "Приостановить Nubo"},
    Entry{124, "Preferences", "Настройка"},
    Entry{125, "Help", "Помощь"},
    Entry{126, "About Nubo", "О Nubo"},
    Entry{127, "Exit", "Выход"},
    Entry{128, "%.1f sec", "%.1f sec"},
    Entry{129, "Quick dial", "Соединиться"},
};

}  // namespace

std::string_view LoadResourceString(int id, Language language) {
    for (const Entry& e : kTable) {
        if (e.id == id) return language == Language::Russian ? e.russian : e.english;
    }
    return {};
}

}  // namespace nubo
