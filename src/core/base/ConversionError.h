#pragma once

#include <QString>

#include <stdexcept>

namespace sicom {

// A text that should hold a number or a date and does not (or a date outside the calendar).
// The global handler shows these with its "Data ou Número Inválido." message; the text of
// the error is Portuguese and names the offending value.
class ConversionError : public std::runtime_error
{
public:
    enum class Kind { Integer, Float, Date };

    ConversionError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
};

} // namespace sicom
