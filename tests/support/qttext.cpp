/*
 * Prints strings in quotes and colours with their alpha for GoogleTest.
 */
#include "tests/support/qttext.h"

void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

void PrintTo(const QColor& Color, std::ostream* Out)
{
    *Out << Color.name(QColor::HexArgb).toStdString();
}
