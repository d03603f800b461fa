#include "core/materials/CoefText.h"

#include <QLocale>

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

TEST_F(CoefTextTest, TheLocaleSeparatorBothWays)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(coefToText(-0.0401f), QStringLiteral("-4,010e-02"));
    EXPECT_EQ(textToCoef(QStringLiteral("-4,010e-02")), -0.0401f);
    EXPECT_EQ(textToCoef(QStringLiteral("0,0123456")), 0.0123456f);
    EXPECT_FALSE(textToCoef(QStringLiteral("-4.010e-02")).has_value());
}

TEST_F(CoefTextTest, WhatIsNoNumber)
{
    QLocale::setDefault(QLocale::c());
    for (const char *text : {"", "abc", "1.2.3", "e5", "1e99"})
        EXPECT_FALSE(textToCoef(QString::fromLatin1(text)).has_value()) << text;
    EXPECT_EQ(textToCoef(QStringLiteral(" 2.5e-3 ")), 2.5e-3f);
}
