/*
 * Reads a skin's text in one forward pass and converts single records to pixel rectangles. A small
 * cursor over the text yields numbers and tells a text that ran out from one that is wrong, and
 * the parser turns that difference into the file's status. Records are stored only when whole, so
 * the count stays right however the parse ends.
 */
#include "ui/SkinFile.h"

#include <limits>

#include "resources/Dialogs.h"
#include "ui/RectMath.h"

namespace nubo {
namespace {

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

enum class Read { Number, End, Bad };

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Needs AtEnd() to be false: there is no bounds check here.
    char Peek() const { return text_[pos_]; }
    void Advance() { ++pos_; }

    // An optionally signed decimal number starting right here.
    Read Number(std::int32_t& value) {
        if (AtEnd()) return Read::End;
        bool negative = false;
        if (Peek() == '+' || Peek() == '-') {
            negative = Peek() == '-';
            Advance();
            // A sign that is the last character counts as a text cut short, not as a bad number.
            if (AtEnd()) return Read::End;
        }
        if (!IsDigit(Peek())) return Read::Bad;
        // The magnitude is bounded as the digits come, so a long run of digits cannot overflow.
        constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
        std::int64_t magnitude = 0;
        while (!AtEnd() && IsDigit(Peek())) {
            magnitude = magnitude * 10 + (Peek() - '0');
            // Checked after every digit, before the next multiplication, so the magnitude stays
            // far inside 64 bits.
            if (magnitude > kLimit) return Read::Bad;
            Advance();
        }
        // The limit is 2147483648, one more than the largest positive value: "-2147483648" passes,
        // "2147483648" does not.
        if (!negative && magnitude == kLimit) return Read::Bad;
        value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
        return Read::Number;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

SkinFile ParseSkinFile(std::string_view text) {
    // Skins come from a platform whose text-mode reading ends a file at a Ctrl-Z.
    text = text.substr(0, text.find('\x1a'));
    SkinFile file;
    Reader in(text);
    while (file.count < kSkinRecordCount) {
        in.SkipSpace();
        std::int32_t fields[4] = {};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                if (in.AtEnd()) return file;
                // No space is skipped before this test, so "1 ,2" is malformed while "1, 2" is
                // read.
                if (in.Peek() != ',') {
                    file.status = SkinStatus::Malformed;
                    return file;
                }
                in.Advance();
                in.SkipSpace();
            }
            const Read r = in.Number(fields[i]);
            // The status is still EndedEarly from its default, and the fields read so far for this
            // record are dropped.
            if (r == Read::End) return file;
            if (r == Read::Bad) {
                file.status = SkinStatus::Malformed;
                return file;
            }
        }
        // Records are apart by white space; whatever follows the last one is not read.
        if (file.count + 1 < kSkinRecordCount && !in.AtEnd() && !IsSpace(in.Peek())) {
            // Catches a record that runs on, such as a fifth number in "1,2,3,4,5". The records
            // before it stay in the result, so callers must look at the status and not at the
            // count alone.
            file.status = SkinStatus::Malformed;
            return file;
        }
        file.records[file.count++] = SkinRecord{fields[0], fields[1], fields[2], fields[3]};
    }
    file.status = SkinStatus::Complete;
    return file;
}

Rect SkinRecordToPixels(const SkinRecord& record) {
    // Position and size are converted separately and then added, so equal widths stay equal in
    // pixels wherever the control stands, unless the sum saturates.
    return RectAt(DluToPixelsX(record.x), DluToPixelsY(record.y), DluToPixelsX(record.width),
                  DluToPixelsY(record.height));
}

}  // namespace nubo
