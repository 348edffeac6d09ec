#pragma once

// Texts in window tests: the lesson's Russian written as it reads, and Qt's
// values printed readably when a comparison fails.

#include <QColor>
#include <QString>

#include <ostream>

// GoogleTest finds these by the argument's namespace: Qt's types live in none.
void PrintTo(const QString& Text, std::ostream* Out);
void PrintTo(const QColor& Color, std::ostream* Out);

namespace support {

inline QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}

}  // namespace support
