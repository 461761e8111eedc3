// ReadNumber and NormalizeDecimal on arbitrary text (the input as UTF-8), with
// "," and with "." as the locale separator. Every text must either read as the
// double that strtod gives for the same number spelled in the C locale, or
// fail with the conversion error quoting the normalised text, or, beyond the
// range of a double, fail with the overflow error; "," and "." read alike.
// The grammar is checked by a parser of its own here, written from the
// grammar rather than from ReadNumber.

#include <QString>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/assistant.h"
#include "fuzz/check.h"
#include "model/extended.h"

namespace {

constexpr std::string_view kDigits = "0123456789";

// The number as a C-locale text for strtod, or nothing when text (already
// normalised to separator) is no number.
std::optional<std::string> Respell(const QString& normalised, char separator)
{
    std::string text;
    for (QChar c : normalised) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        text += static_cast<char>(c.unicode());
    }
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const std::string_view core =
        std::string_view(text).substr(begin, text.find_last_not_of(' ') - begin + 1);

    std::size_t at = 0;
    auto digitRun = [&] {
        const std::size_t end = std::min(core.find_first_not_of(kDigits, at), core.size());
        const std::string_view run = core.substr(at, end - at);
        at = end;
        return std::string(run);
    };
    std::string sign;
    if (at < core.size() && (core[at] == '+' || core[at] == '-'))
        sign = core[at++];
    const std::string whole = digitRun();
    bool point = false;
    std::string fraction;
    if (at < core.size() && core[at] == separator) {
        point = true;
        ++at;
        fraction = digitRun();
    }
    if (whole.empty() && !point)
        return std::nullopt;
    std::string exponentSign;
    std::string exponent;
    if (at < core.size() && (core[at] == 'e' || core[at] == 'E')) {
        ++at;
        if (at < core.size() && (core[at] == '+' || core[at] == '-'))
            exponentSign = core[at++];
        exponent = digitRun();
        // A digit is refused once the exponent read so far is 500 or more, so
        // all but the last digit must stay below 500.
        if (exponent.size() > 1) {
            std::string_view head = std::string_view(exponent).substr(0, exponent.size() - 1);
            head.remove_prefix(std::min(head.find_first_not_of('0'), head.size()));
            if (head.size() > 3 || (!head.empty() && std::stoi(std::string(head)) >= 500))
                return std::nullopt;
        }
    }
    if (at != core.size())
        return std::nullopt;
    return (sign == "-" ? "-" : "") + (whole.empty() ? "0" : whole) + "." +
           (fraction.empty() ? "0" : fraction) + "e" + exponentSign +
           (exponent.empty() ? "0" : exponent);
}

void CheckNormalize(const QString& text, QChar separator)
{
    const QString n = NormalizeDecimal(text, separator);
    if (text.isEmpty()) {
        FUZZ_CHECK(n == QStringLiteral("0"));
        return;
    }
    FUZZ_CHECK(n.size() == text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool mark = text[i] == u',' || text[i] == u'.';
        FUZZ_CHECK(n[i] == (mark ? separator : text[i]));
    }
}

// The outcome of ReadNumber: the value's bits, or which error it raised.
struct Outcome {
    enum Kind { Number, Conversion, Overflow } kind;
    std::uint64_t bits = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome CheckRead(const QString& text, char separator)
{
    const QString n = NormalizeDecimal(text, QChar(separator));
    const std::optional<std::string> spelled = Respell(n, separator);
    try {
        const double value = ReadNumber(text, QChar(separator));
        FUZZ_CHECK(spelled.has_value());
        // The fuzz process never calls setlocale, so strtod reads ".".
        const double expected = std::strtod(spelled->c_str(), nullptr);
        FUZZ_CHECK(std::isfinite(expected));
        FUZZ_CHECK(std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(expected));
        return {Outcome::Number, std::bit_cast<std::uint64_t>(value)};
    } catch (const ConversionError& error) {
        FUZZ_CHECK(!spelled.has_value());
        // what() is a C string: a NUL typed into the field cuts the message.
        const std::string message = "'" + n.toStdString() + "' is not a valid floating point value";
        FUZZ_CHECK(error.what() == message.substr(0, message.find('\0')));
        return {Outcome::Conversion};
    } catch (const FloatingPointError& error) {
        FUZZ_CHECK(error.fault() == FloatingPointFault::Overflow);
        FUZZ_CHECK(spelled.has_value());
        FUZZ_CHECK(std::isinf(std::strtod(spelled->c_str(), nullptr)));
        return {Outcome::Overflow};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    CheckNormalize(text, u',');
    CheckNormalize(text, u'.');
    FUZZ_CHECK(CheckRead(text, ',') == CheckRead(text, '.'));
    return 0;
}
