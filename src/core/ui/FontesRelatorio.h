#pragma once

#include <QFont>
#include <QString>

namespace sicom {

// The families the reports and windows ask for ("Arial", "Times New Roman", "Courier New") are
// drawn with metric-compatible fonts the program loads from the files of Debian's
// fonts-liberation2 itself: a page then wraps and breaks the same on every workstation, whatever
// fontconfig would pick for those names.
inline constexpr const char* kPastaFontesRelatorio = "/usr/share/fonts/truetype/liberation2";

// Loads the font files once (needs a QGuiApplication; later calls return the first answer). True
// when every family loaded; otherwise the reason is logged and in MensagemFontesRelatorio().
bool CarregarFontesRelatorio();
// Why the fonts could not be loaded, in the user's words; empty when they were.
QString MensagemFontesRelatorio();

// The loaded family that stands in for the family asked for ("Arial" gives "Liberation Sans");
// any other family, or every family when the files are missing, comes back unchanged.
QString FamiliaFonteRelatorio(const QString& familia);
// A font of that family as the reports and windows draw it.
QFont FonteRelatorio(const QString& familia);

} // namespace sicom
