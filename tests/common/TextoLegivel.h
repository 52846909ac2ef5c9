#pragma once

#include <QString>

#include <ostream>

// Readable QString values in test failure messages. Google Test finds it by argument-dependent
// lookup, so it stays in the global namespace, defined once for every test source.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
