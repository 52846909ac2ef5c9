/*
 * Loads the report font files once per process and maps each family the reports ask for to the
 * family actually loaded. Preparado is the single entry point: under a mutex, on its first call
 * made while a QGuiApplication exists, it runs Carregar. Carregar records in the shared Estado the
 * loaded families, whether every file loaded, and the message to show otherwise. The public
 * functions only read that state: the success flag, the message, and the family lookup that
 * FonteRelatorio turns into a QFont. Calls made before the GUI application exists load nothing,
 * and a later call may still load.
 */
#include "core/ui/FontesRelatorio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace sicom {

namespace {

struct FamiliaCarregada
{
    const char* pedida; // the family the reports and windows name
    const char* arquivo; // the files' prefix in the package's folder
};

// Each entry is tried with all four styles of kEstilos, giving file names of the form
// prefix-Style.ttf in kPastaFontesRelatorio.
constexpr FamiliaCarregada kFamilias[] = {
    { "Arial", "LiberationSans" },
    { "Times New Roman", "LiberationSerif" },
    { "Courier New", "LiberationMono" },
};

constexpr const char* kEstilos[] = { "Regular", "Bold", "Italic", "BoldItalic" };

struct Estado
{
    // True only when all twelve files (three families times four styles) registered; a family is
    // still mapped when only some of its styles did.
    bool carregado = false;
    // Set before the attempt, so loading is never repeated, not even after a failure.
    bool tentado = false;
    QHash<QString, QString> familias; // asked for (lower case, as fonts match) -> loaded
    // Stays empty when every file loaded and when nothing was tried yet.
    QString mensagem;
};

// Function-local statics are built on first use, so the mutex and the state exist before any call
// reaches them.
QMutex& trava()
{
    static QMutex mutex;
    return mutex;
}

Estado& estado()
{
    static Estado e;
    return e;
}

void Carregar(Estado& e)
{
    const QDir pasta(QString::fromLatin1(kPastaFontesRelatorio));
    QStringList ausentes;
    for (const FamiliaCarregada& familia : kFamilias) {
        QString carregada;
        for (const char* estilo : kEstilos) {
            const QString arquivo = pasta.filePath(
                QStringLiteral("%1-%2.ttf").arg(QLatin1String(familia.arquivo), QLatin1String(estilo)));
            // A missing file never reaches the font database; a file that exists but registers no
            // family is counted as missing as well.
            const int id = QFileInfo::exists(arquivo) ? QFontDatabase::addApplicationFont(arquivo) : -1;
            const QStringList nomes = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
            if (nomes.isEmpty()) {
                ausentes << QFileInfo(arquivo).fileName();
                continue;
            }
            // Each style that registers overwrites this, so the family name of the last style
            // loaded is kept.
            carregada = nomes.first();
        }
        if (!carregada.isEmpty()) {
            // The key is lower-cased, so FamiliaFonteRelatorio finds the family whatever case the
            // caller writes.
            e.familias.insert(QString::fromLatin1(familia.pedida).toLower(), carregada);
            // A font built elsewhere by name alone (a style sheet) finds it too when the
            // machine lacks the original.
            QFont::insertSubstitution(QString::fromLatin1(familia.pedida), carregada);
        }
    }
    // One missing style is enough to report failure, while the families that did load stay mapped
    // and substituted.
    e.carregado = ausentes.isEmpty();
    if (!e.carregado) {
        e.mensagem
            = QStringLiteral("As fontes dos relatórios não foram encontradas em %1 (faltam: %2). "
                             "Instale o pacote fonts-liberation2 (scripts/install-deps.sh): sem "
                             "elas os relatórios usam as fontes da máquina e podem quebrar as "
                             "linhas e as páginas de outra forma.")
                  .arg(QString::fromLatin1(kPastaFontesRelatorio), ausentes.join(QStringLiteral(", ")));
        qWarning("%s", qUtf8Printable(e.mensagem));
    }
}

// Loads on the first call made with a QGuiApplication running.
const Estado& Preparado()
{
    QMutexLocker locker(&trava());
    Estado& e = estado();
    // qobject_cast gives null with no application or with a plain QCoreApplication, so nothing is
    // tried and tentado stays false for a later call.
    if (!e.tentado && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        e.tentado = true;
        Carregar(e);
    }
    return e;
}

} // namespace

bool CarregarFontesRelatorio()
{
    return Preparado().carregado;
}

QString MensagemFontesRelatorio()
{
    const Estado& e = Preparado();
    // Without this branch an untried load would return the empty message, which reads as success.
    if (!e.tentado)
        return QStringLiteral(
            "As fontes dos relatórios só podem ser carregadas com a aplicação gráfica iniciada.");
    return e.mensagem;
}

QString FamiliaFonteRelatorio(const QString& familia)
{
    // The name given is the default, so unknown families and families whose files did not load
    // pass through unchanged.
    return Preparado().familias.value(familia.toLower(), familia);
}

QFont FonteRelatorio(const QString& familia)
{
    return QFont(FamiliaFonteRelatorio(familia));
}

} // namespace sicom
