#pragma once

// Windows-1252 text as the suite's Windows programs read and write it: every byte decodes to
// one character (the five bytes the code page leaves undefined to the control characters of
// the same number, as Windows does), so bytes read and written back are the same bytes.
// Faster than a general codec: most text is ASCII or Latin-1 and is converted in bulk.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace sicom {

QString DecodificarWindows1252(const char* dados, qsizetype tamanho);
inline QString DecodificarWindows1252(const QByteArray& dados)
{
    return DecodificarWindows1252(dados.constData(), dados.size());
}

// A character the code page lacks becomes '?', as the Windows conversion does.
QByteArray CodificarWindows1252(QStringView texto);

// True when every character of the text has a byte in Windows-1252.
bool RepresentavelEmWindows1252(QStringView texto);

// The first character of the text that Windows-1252 lacks (a surrogate pair kept whole), empty
// when there is none: what a refusal names.
QString ForaDeWindows1252(QStringView texto);

// The text in capitals (or small letters) one character for one, within the code page: a letter
// whose other case Windows-1252 lacks, or that would become two letters ("ß" to "SS"), or a
// sign that would become a letter of another alphabet ("µ" to a Greek "Μ"), stays as typed.
QString MaiusculasWindows1252(QStringView texto);
QString MinusculasWindows1252(QStringView texto);

} // namespace sicom
