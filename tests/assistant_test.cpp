// Reading typed numbers and formatting the result, in both decimal
// separators.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "app/assistant.h"
#include "model/extended.h"

namespace {

struct ReadCase {
    const char* text;
    double value;
};

class ReadNumberAccepts : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberAccepts, BothSeparators)
{
    const ReadCase& c = GetParam();
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        const double read = ReadNumber(QString::fromUtf8(c.text), separator);
        EXPECT_EQ(read, c.value) << c.text << " with " << separator.toLatin1();
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadNumberAccepts,
    testing::Values(ReadCase{"", 0}, ReadCase{"0", 0}, ReadCase{"12", 12},
                    ReadCase{"  12  ", 12}, ReadCase{"+5", 5}, ReadCase{"-5", -5},
                    ReadCase{"1.5", 1.5}, ReadCase{"1,5", 1.5}, ReadCase{".5", 0.5},
                    ReadCase{"5.", 5}, ReadCase{".", 0}, ReadCase{",", 0}, ReadCase{"-.", -0.0},
                    ReadCase{"1e3", 1000}, ReadCase{"1E3", 1000}, ReadCase{"1e", 1},
                    ReadCase{"1e+", 1}, ReadCase{"2.5e-1", 0.25}, ReadCase{"1e-400", 0},
                    ReadCase{"-1e-400", -0.0}, ReadCase{"1e0000000003", 1000},
                    ReadCase{"0.1", 0.1}, ReadCase{"123456789012345678901234567890", 1.2345678901234568e29},
                    ReadCase{"4.9406564584124654e-324", 4.9406564584124654e-324},
                    ReadCase{"1.7976931348623157e308", DBL_MAX},
                    ReadCase{"0.000001e-317", 9.8813129168249309e-324},
                    ReadCase{"100000000000000000000000e-23", 1}));

struct RejectCase {
    const char* text;
    QChar separator;
    const char* message;
};

class ReadNumberRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(ReadNumberRejects, QuotesTheNormalisedText)
{
    const RejectCase& c = GetParam();
    try {
        ReadNumber(QString::fromUtf8(c.text), c.separator);
        ADD_FAILURE() << c.text << " was read";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadNumberRejects,
    testing::Values(
        RejectCase{"1.000,5", u',', "'1,000,5' is not a valid floating point value"},
        RejectCase{"1.000,5", u'.', "'1.000.5' is not a valid floating point value"},
        RejectCase{"   ", u',', "'   ' is not a valid floating point value"},
        RejectCase{"-", u',', "'-' is not a valid floating point value"},
        RejectCase{"+", u'.', "'+' is not a valid floating point value"},
        RejectCase{"e5", u'.', "'e5' is not a valid floating point value"},
        RejectCase{"0x10", u'.', "'0x10' is not a valid floating point value"},
        RejectCase{"1 000", u',', "'1 000' is not a valid floating point value"},
        RejectCase{"\t1", u',', "'\t1' is not a valid floating point value"},
        RejectCase{"1e5000", u',', "'1e5000' is not a valid floating point value"},
        RejectCase{"1e-5000", u',', "'1e-5000' is not a valid floating point value"},
        RejectCase{"1e+-5", u',', "'1e+-5' is not a valid floating point value"},
        RejectCase{"--1", u',', "'--1' is not a valid floating point value"},
        RejectCase{"inf", u',', "'inf' is not a valid floating point value"},
        RejectCase{"NaN", u',', "'NaN' is not a valid floating point value"},
        RejectCase{"1.5.", u',', "'1,5,' is not a valid floating point value"},
        RejectCase{"１", u',', "'１' is not a valid floating point value"},
        RejectCase{"абв", u',', "'абв' is not a valid floating point value"}));

TEST(ReadNumber, QuotesATextWithANulWhole)
{
    const QString text = QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2");
    try {
        ReadNumber(text, u',');
        ADD_FAILURE() << "read";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid floating point value");
    }
}

TEST(ReadNumber, ExponentReadsUpTo500)
{
    // The digit that takes the exponent to 500 is still read; the next is not.
    EXPECT_THROW(ReadNumber("1e500", u','), FloatingPointError);
    EXPECT_EQ(ReadNumber("1e-500", u','), 0);
    EXPECT_EQ(ReadNumber("1e-0499", u','), 0);
    EXPECT_THROW(ReadNumber("1e5001", u','), ConversionError);
}

TEST(ReadNumber, BeyondDoubleIsOverflow)
{
    for (const char* text : {"1e309", "-1e309", "1.8e308", "1e500"}) {
        try {
            ReadNumber(text, u'.');
            ADD_FAILURE() << text << " was read";
        } catch (const FloatingPointError& error) {
            EXPECT_EQ(error.fault(), FloatingPointFault::Overflow) << text;
            EXPECT_STREQ(error.what(), "Floating point overflow");
        }
    }
}

TEST(NormalizeDecimal, ReplacesEveryMarkAndNothingElse)
{
    EXPECT_EQ(NormalizeDecimal("", u','), "0");
    EXPECT_EQ(NormalizeDecimal("1.000,5", u','), "1,000,5");
    EXPECT_EQ(NormalizeDecimal("1.000,5", u'.'), "1.000.5");
    EXPECT_EQ(NormalizeDecimal(" 1 x", u','), " 1 x");
}

struct FormatCase {
    long double value;
    const char* text;
};

class FormatResultWrites : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultWrites, WithComma)
{
    EXPECT_EQ(FormatResult(GetParam().value, u',').toStdString(), GetParam().text)
        << static_cast<double>(GetParam().value);
}

TEST_P(FormatResultWrites, WithPoint)
{
    std::string expected = GetParam().text;
    for (char& c : expected) {
        if (c == ',')
            c = '.';
    }
    EXPECT_EQ(FormatResult(GetParam().value, u'.').toStdString(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FormatResultWrites,
    testing::Values(
        FormatCase{0, "0,0000000"}, FormatCase{-0.0L, "0,0000000"},
        FormatCase{12.5L, "12,5000000"}, FormatCase{0.0123L, "0,0123000"},
        FormatCase{0.00000006L, "0,0000001"}, FormatCase{0.00000004L, "0,0000000"},
        FormatCase{-0.00000004L, "0,0000000"}, FormatCase{-0.00000006L, "-0,0000001"},
        FormatCase{0.000000051L, "0,0000001"}, FormatCase{0.000000049L, "0,0000000"},
        FormatCase{1e-300L, "0,0000000"},
        // Eight significant digits, the rest of the decimals zeros.
        FormatCase{288.98765432L, "288,9876500"}, FormatCase{3.14159265358979L, "3,1415927"},
        FormatCase{-3.14159265358979L, "-3,1415927"}, FormatCase{0.123456789L, "0,1234568"},
        FormatCase{1234567.891L, "1234567,9000000"}, FormatCase{12345678.49L, "12345678,0000000"},
        // Half away from zero, on exactly representable halves.
        FormatCase{12345678.5L, "12345679,0000000"}, FormatCase{-12345678.5L, "-12345679,0000000"},
        FormatCase{2.5L, "2,5000000"}, FormatCase{0.5L, "0,5000000"},
        FormatCase{9.999999951L, "10,0000000"}, FormatCase{99999999.4L, "99999999,0000000"},
        // From 10^8 on, the exponent form.
        FormatCase{99999999.5L, "1E8"}, FormatCase{1e8L, "1E8"}, FormatCase{1.23e8L, "1,23E8"},
        FormatCase{123456785.0L, "1,2345679E8"}, FormatCase{-123456784.0L, "-1,2345678E8"},
        FormatCase{123456789012.0L, "1,2345679E11"}, FormatCase{1e20L, "1E20"},
        FormatCase{static_cast<long double>(DBL_MAX), "1,7976931E308"}));

} // namespace
