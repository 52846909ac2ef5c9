#pragma once

// An exact decimal for NUMERIC/DECIMAL parameters of the Firebird layer (its conversions live with
// the layer's other value conversions, in FbValues.cpp).

#include <QMetaType>
#include <QString>

namespace sicom::fb {

// value = scaled / 10^scale.
struct Numeric
{
    qint64 scaled = 0;
    int scale = 0;

    static Numeric FromString(const QString& text, int scale); // "1234.5", "1.234,5"; raises FbError
    QString ToString() const; // "1234.50" (C locale)
    double ToDouble() const;
    friend bool operator==(const Numeric&, const Numeric&) = default;
};

} // namespace sicom::fb

Q_DECLARE_METATYPE(sicom::fb::Numeric)
