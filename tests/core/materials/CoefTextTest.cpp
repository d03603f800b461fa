#include "core/materials/CoefText.h"

#include <QLocale>

#include <limits>

#include <gtest/gtest.h>

namespace {

class CoefTextTest : public ::testing::Test
{
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_F(CoefTextTest, FourSignificantDigitsAndASignedExponent)
{
    QLocale::setDefault(QLocale::c());
    const std::pair<float, const char *> cases[] = {
        {-0.0401f, "-4.010e-02"},  {0.0f, "0.000e+00"},    {9.71e-7f, "9.710e-07"},
        {0.0123456f, "1.235e-02"}, {-2.01f, "-2.010e+00"}, {1.5e20f, "1.500e+20"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(coefToText(value), QString::fromLatin1(text)) << value;
}

TEST_F(CoefTextTest, CommaAndPointAreDecimalMarksInEveryLocale)
{
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia)}) {
        QLocale::setDefault(locale);
        const std::pair<const char *, float> cases[] = {
            {"-4,010e-02", -0.0401f},  {"-4.010e-02", -0.0401f}, {"0,5", 0.5f}, {"0.5", 0.5f},
            {"0,0123456", 0.0123456f}, {" 2.5e-3 ", 2.5e-3f},
        };
        for (const auto &[text, value] : cases)
            EXPECT_EQ(textToCoef(QString::fromLatin1(text)), value)
                << text << " " << locale.name().toStdString();
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(coefToText(-0.0401f), QStringLiteral("-4,010e-02"));
}

TEST_F(CoefTextTest, WhatIsNoNumber)
{
    QLocale::setDefault(QLocale::c());
    for (const char *text : {"", "abc", "1.2.3", "1,000.5", "e5", "1e99", "-3.41e38", "nan", "inf", "0,5x"})
        EXPECT_FALSE(textToCoef(QString::fromLatin1(text)).has_value()) << text;
}

TEST_F(CoefTextTest, EveryValueShownReadsBack)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    constexpr float Largest = std::numeric_limits<float>::max();
    const float cases[] = {Largest, -Largest, std::numeric_limits<float>::denorm_min(), -0.0401f, 0.0f};
    for (const float value : cases) {
        const std::optional<float> back = textToCoef(coefToText(value));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_EQ(coefToText(*back), coefToText(value)) << value;
    }
}
