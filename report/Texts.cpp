/*
 * Holds the report's words in two languages and builds the sentences for log problems. `TextsFor`
 * picks one of two constant tables, whose fields the rest of the report reads. `ProblemText` picks
 * a template by fault and language, then fills its marks: @R with the record's line, @E with the
 * expected text, @D with the difference in seconds. The tables view string literals, so their
 * texts stay valid for the whole run.
 */
#include "report/Texts.h"

#include <string>

namespace nubo::report {
namespace {

// The raw literal keeps line breaks and quotes as typed. It ends at the first `)"`, a pair the
// text must therefore not contain, and closes with a line break because `RunReport` prints it as
// it is. The four statuses at its end repeat the `kExit` constants of report/Report.h and must
// change with them. An example of the split it describes: a 4-minute connection with 1 minute
// before midnight gives the first day a quarter of its bytes.
constexpr std::string_view kHelpEnglish =
    R"(Usage: nubo-report [OPTION]... [LOGFILE]...
Reads Nubo's connection logs and adds up time online and traffic per period.
Without LOGFILE it reads the log file named in Nubo's settings (log_file in
~/.config/nubo/registry.reg, relative to the working directory; Nubo15.log
when none is set). "-" reads standard input.

What to show:
  --monthly            totals per month (the default)
  --daily              totals per day
  --by-entry           the totals of each period per connection name
  --sessions           one line per connection
  --billing-day N      months start on day N (1 to 31; a shorter month starts
                       on its last day)
  --since DATE         from this day on (YYYY-MM-DD, local time)
  --until DATE         up to and including this day
  --limit-time HOURS   time allowed per period: shows the time left
  --limit-data SIZE    data allowed per period (for example 500MB, 2GB,
                       1.5GiB): shows the data left
How to show it:
  --bytes              exact byte counts instead of kB, MB and GB
  --csv                comma-separated values with a heading line
  --json               JSON (the fields are listed in nubo-report(1))
  --chart FILE         also write a bar chart of the traffic per period,
                       received and sent stacked; FILE ends in .png or .svg
  --show               write the monthly table and chart as a page and open
                       it in the desktop's viewer
  --help               this text

A connection that spans midnight or the start of a period is split by time:
each part takes the share of the bytes that its seconds are of the whole.
Sizes use decimal units (1 kB = 1000 bytes).
A malformed or cut record is reported on standard error with its line and
skipped. Exit status: 0 done, 1 a log cannot be read, 2 a wrong option,
3 a period passed a limit.
)";

// Covers the same options as the English text, so a new option needs a line in both. Option names
// and size suffixes are typed literally and stay untranslated; the placeholders and descriptions
// are not. The columns line up by characters, not bytes, as a Cyrillic letter takes two bytes in
// UTF-8.
constexpr std::string_view kHelpRussian =
    R"(Использование: nubo-report [ПАРАМЕТР]... [ЖУРНАЛ]...
Читает журналы соединений Nubo и подсчитывает время в сети и трафик по периодам.
Без ЖУРНАЛА читает файл журнала из настроек Nubo (log_file в
~/.config/nubo/registry.reg, относительно рабочего каталога; Nubo15.log,
если он не задан). "-" читает стандартный ввод.

Что показать:
  --monthly            итоги по месяцам (по умолчанию)
  --daily              итоги по дням
  --by-entry           итоги каждого периода по именам соединений
  --sessions           по строке на соединение
  --billing-day N      месяц начинается в день N (от 1 до 31; более короткий
                       месяц начинается в свой последний день)
  --since ДАТА         начиная с этого дня (ГГГГ-ММ-ДД, местное время)
  --until ДАТА         по этот день включительно
  --limit-time ЧАСЫ    время, отпущенное на период: показывает остаток
  --limit-data ОБЪЁМ   данные, отпущенные на период (например 500MB, 2GB,
                       1.5GiB): показывает остаток
Как показать:
  --bytes              точное число байт вместо кБ, МБ и ГБ
  --csv                значения через запятую со строкой заголовков
  --json               JSON (поля описаны в nubo-report(1))
  --chart ФАЙЛ         ещё и столбчатая диаграмма трафика по периодам,
                       полученное и отправленное друг над другом; ФАЙЛ .png или .svg
  --show               записать месячную таблицу и диаграмму страницей и открыть
                       её в просмотрщике рабочего стола
  --help               этот текст

Соединение через полночь или начало периода делится по времени: каждая часть
получает долю байт, равную доле её секунд в целом.
Объёмы в десятичных единицах (1 кБ = 1000 байт).
Испорченная или оборванная запись сообщается в стандартный поток ошибок с
номером строки и пропускается. Код возврата: 0 готово, 1 журнал не читается,
2 неверный параметр, 3 период превысил лимит.
)";

// Filled by position, in the field order of `ReportTexts`. As the fields are all
// `std::string_view`, two swapped lines would still compile and show wrong headings, and a line
// left out would shift the later ones and leave `noRecords` empty. A new field needs its line at
// the same place in both tables.
constexpr ReportTexts kEnglish{
    ".",
    "B",
    "kB",
    "MB",
    "GB",
    "/s",
    "bps",
    "Period",
    "Entry",
    "Connections",
    "Time online",
    "Sent",
    "Received",
    "Total",
    "Time left",
    "Data left",
    "Device",
    "Connected",
    "Disconnected",
    "Duration",
    "Peak sent",
    "Peak received",
    "Speed",
    "All",
    "Daily traffic",
    "Monthly traffic",
    kHelpEnglish,
    "Nubo usage report",
    "No connections in the log for this range.",
};

// Same order as `kEnglish`, line for line; the decimal separator is a comma here.
constexpr ReportTexts kRussian{
    ",",
    "Б",
    "кБ",
    "МБ",
    "ГБ",
    "/с",
    "бит/с",
    "Период",
    "Соединение",
    "Соединений",
    "Время в сети",
    "Отправлено",
    "Получено",
    "Всего",
    "Осталось времени",
    "Осталось данных",
    "Устройство",
    "Начало",
    "Конец",
    "Длительность",
    "Пик отправки",
    "Пик приёма",
    "Скорость",
    "Итого",
    "Трафик по дням",
    "Трафик по месяцам",
    kHelpRussian,
    "Отчёт Nubo об использовании",
    "В журнале нет соединений за этот срок.",
};

// Replaces the first occurrence only, so a template can hold each mark once; a text without the
// mark comes back unchanged.
std::string Replace(std::string text, std::string_view mark, std::string_view value) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

const ReportTexts& TextsFor(Language language) {
    // Any language but Russian gets English. The reference is to a constant with static storage,
    // so callers may keep it.
    return language == Language::Russian ? kRussian : kEnglish;
}

std::string ProblemText(Language language, const logread::Problem& p) {
    const bool ru = language == Language::Russian;
    std::string text;
    // There is no `default`: a fault without a case would leave the text empty.
    switch (p.fault) {
        case logread::Fault::EndsInsideRecord:
            text = ru ? "журнал кончается внутри записи из строки @R (запись оборвана); она пропущена"
                      : "the log ends inside the record of line @R (a cut write); it is skipped";
            break;
        case logread::Fault::NewRecordInside:
            text = ru ? "новая запись начинается внутри записи из строки @R; оборванная запись пропущена"
                      : "a new record begins inside the record of line @R; the cut record is skipped";
            break;
        case logread::Fault::MissingLine:
            text = ru ? "ожидалась строка \"@E\": в записи из строки @R нет строки; она пропущена"
                      : "\"@E\" expected: the record of line @R misses a line; it is skipped";
            break;
        case logread::Fault::MissingValue:
            text = ru ? "нет значения после \"@E\" в записи из строки @R; она пропущена"
                      : "no value after \"@E\" in the record of line @R; it is skipped";
            break;
        case logread::Fault::BadNumber:
            text = ru ? "число не читается в записи из строки @R; она пропущена"
                      : "a number that does not parse in the record of line @R; it is skipped";
            break;
        case logread::Fault::BadTime:
            text = ru ? "строка времени не читается в записи из строки @R; она пропущена"
                      : "a time line that does not parse in the record of line @R; it is skipped";
            break;
        case logread::Fault::DurationContradicts:
            text = ru ? "длительность не равна разнице времён (@D с) в записи из строки @R; она пропущена"
                      : "the duration contradicts the times (@D seconds apart) in the record of line @R; it is skipped";
            break;
        case logread::Fault::LineTooLong:
            // 4096 is written into the text, not taken from `p`, so it has to match the limit the
            // reader applies.
            text = ru ? "строка длиннее 4096 байт в записи из строки @R; она пропущена"
                      : "a line longer than 4096 bytes in the record of line @R; it is skipped";
            break;
        case logread::Fault::TextOutsideRecord:
            // No marks here, so the replacements below leave this sentence as it is.
            text = ru ? "текст вне записи; пропущен до следующей записи"
                      : "text outside a record; skipped up to the next record";
            break;
    }
    text = Replace(std::move(text), "@R", std::to_string(p.recordLine));
    text = Replace(std::move(text), "@E", p.expected);
    return Replace(std::move(text), "@D", std::to_string(p.difference));
}

}  // namespace nubo::report
