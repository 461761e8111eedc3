// The calculate command of the main window from arbitrary finite inputs: the
// emission and class tests of the window, then the model chain and the
// result format. Every run must end in exactly one of: a formatted finite
// number that reads back as the concentration to within the rounding of the
// format; the window's own message (Q not above 0, or no class selected); one
// of the three floating-point errors; std::invalid_argument, but only for a
// class text the window's list never passes.

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/assistant.h"
#include "fuzz/bytes.h"
#include "fuzz/check.h"
#include "model/extended.h"
#include "model/plume.h"

namespace {

bool ListedClass(const std::string& cls)
{
    return cls.size() == 1 && cls[0] >= 'A' && cls[0] <= 'F';
}

// The text must be the result format of value: fixed point with 7 decimals
// below 10^8, else the exponent form, and it must read back as value to
// within half a unit of the last digit it keeps.
void CheckFormatted(const QString& text, long double value, QChar separator)
{
    std::string s = text.toStdString();
    const bool negative = !s.empty() && s[0] == '-';
    const std::string body = s.substr(negative ? 1 : 0);
    const std::size_t mark = body.find(static_cast<char>(separator.unicode()));
    const std::size_t e = body.find('E');
    auto digitsOnly = [](const std::string& part) {
        return part.find_first_not_of("0123456789") == std::string::npos;
    };
    if (e == std::string::npos) {
        FUZZ_CHECK(mark != std::string::npos && mark >= 1 && mark <= 8);
        FUZZ_CHECK(body.size() == mark + 8);
        FUZZ_CHECK(digitsOnly(body.substr(0, mark)) && digitsOnly(body.substr(mark + 1)));
        FUZZ_CHECK(mark == 1 || body[0] != '0');
        FUZZ_CHECK(!negative || body.find_first_not_of("0,.") != std::string::npos);
    } else {
        FUZZ_CHECK(body[0] >= '1' && body[0] <= '9');
        const std::string rest = mark == std::string::npos ? "" : body.substr(mark + 1, e - mark - 1);
        FUZZ_CHECK(mark == std::string::npos || mark == 1);
        FUZZ_CHECK(mark != std::string::npos || e == 1);
        FUZZ_CHECK(digitsOnly(rest) && rest.size() <= 7);
        FUZZ_CHECK(mark == std::string::npos || (!rest.empty() && rest.back() != '0'));
        const std::string power = body.substr(e + 1);
        FUZZ_CHECK(!power.empty() && digitsOnly(power) && power[0] != '0');
        FUZZ_CHECK(std::stoi(power) >= 8);
    }
    for (char& c : s) {
        if (c == static_cast<char>(separator.unicode()))
            c = '.';
    }
    // The fuzz process never calls setlocale, so strtold reads ".".
    const long double shown = std::strtold(s.c_str(), nullptr);
    const long double bound = 0.5e-7L * std::fmax(std::fabs(value), 1.0L);
    FUZZ_CHECK(std::fabs(shown - value) <= bound * (1 + 1e-9L));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    PlumeInputs in;
    const std::uint8_t choice = bytes.Byte();
    const QChar separator = choice & 0x80 ? u',' : u'.';
    switch (choice % 8) {
    case 6:
        in.cls = "";
        break;
    case 7:
        // Any other text of up to three bytes: "d", "D ", "G", "AB", ...
        for (int n = bytes.Byte() % 4; n > 0; --n)
            in.cls += static_cast<char>(bytes.Byte());
        break;
    default:
        in.cls = std::string(1, static_cast<char>('A' + choice % 8));
        break;
    }
    in.urban = static_cast<std::int8_t>(bytes.Byte());
    for (double* field : {&in.q, &in.x, &in.y, &in.z, &in.hStack, &in.dStack, &in.vGas, &in.tGas,
                          &in.uRef, &in.zRef, &in.tAmb}) {
        if (!bytes.Double(*field))
            return -1;
    }

    // The window's own tests come before the model.
    if (!(in.q > 0) || in.cls.empty())
        return 0;
    try {
        const long double c = PlumeConcentration(in);
        FUZZ_CHECK(std::isfinite(c));
        CheckFormatted(FormatResult(c, separator), c, separator);
    } catch (const FloatingPointError& error) {
        const std::string message = error.what();
        FUZZ_CHECK(message == "Invalid floating point operation" ||
                   message == "Floating point division by zero" ||
                   message == "Floating point overflow");
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(!ListedClass(in.cls));
    }
    return 0;
}
