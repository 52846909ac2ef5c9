#pragma once

class QTranslator;

namespace sicom {

// Qt's own texts (file, folder and print dialogs, standard buttons, context menus, preview
// tool tips) in Brazilian Portuguese, and the Brazilian locale as the default for Qt's own
// formats (spin boxes, date editors, calendars). The SICOM files and the reports never take
// the default locale: they write numbers and dates through their own formatters, whatever
// the workstation or this default says.
// Returns the translator, installed on the running application and owned by it, or nullptr
// when Qt's Portuguese translations are not installed (the locale is set all the same).
QTranslator* InstalarTraducaoQt();

} // namespace sicom
