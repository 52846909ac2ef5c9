// sicom_demo_db: builds the demo municipality for the README's run command and the benchmarks.
//
//   sicom_demo_db --output <folder> --ini <path of GORV.INI> [--tool <path of zorni8.exe>] [--scale N]
//   [--force] [--faulty] [--inconsistencias]

#include "core/base/FileVersion.h"
#include "core/data/FbClient.h"
#include "core/data/FbError.h"
#include "db/tools/DemoDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

#ifndef SICOM_DB_DIR
// With no folder given by the build, the first candidate path becomes "/schema.sql" at the root.
#define SICOM_DB_DIR ""
#endif

namespace {

// Lists candidate schema paths: first the build-time folder, then spots relative to the
// executable's folder up to two levels above it. DemoDatabase::FindSchemaScript picks among them.
QString SchemaScript()
{
    const QString here = QCoreApplication::applicationDirPath();
    return sicom::DemoDatabase::FindSchemaScript({
        QStringLiteral(SICOM_DB_DIR "/schema.sql"),
        here + QStringLiteral("/schema.sql"),
        here + QStringLiteral("/db/schema.sql"),
        here + QStringLiteral("/../db/schema.sql"),
        here + QStringLiteral("/../../db/schema.sql"),
    });
}

// Returns 2 for bad arguments, 1 when the tool file cannot be written and 0 otherwise. Exceptions
// from Generate are not caught here and reach main.
int Run(const QCommandLineParser& parser)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    sicom::DemoDatabaseOptions options;
    options.outputFolder = parser.value(QStringLiteral("output"));
    options.iniPath = parser.value(QStringLiteral("ini"));
    options.force = parser.isSet(QStringLiteral("force"));
    options.faulty = parser.isSet(QStringLiteral("faulty"));
    options.inconsistencies = parser.isSet(QStringLiteral("inconsistencias"));
    bool ok = true;
    // Without --scale the volume is 1. For "--scale abc", toInt gives 0 and clears ok. "--scale 0"
    // parses but fails the lower bound, so both exit with 2.
    options.scale
        = parser.isSet(QStringLiteral("scale")) ? parser.value(QStringLiteral("scale")).toInt(&ok) : 1;
    if (!ok || options.scale < 1) {
        err << "A escala deve ser um número inteiro maior que zero.\n";
        return 2;
    }
    // Checked after the scale, so a bad scale is reported even when --output or --ini is missing.
    if (options.outputFolder.isEmpty() || options.iniPath.isEmpty()) {
        err << "Informe --output e --ini.\n";
        return 2;
    }
    // The schema is looked up only once the arguments are known to be valid.
    options.schemaPath = SchemaScript();

    // The timer covers only Generate, and its time is printed only when a base was created.
    QElapsedTimer timer;
    timer.start();
    const sicom::DemoDatabaseResult result = sicom::DemoDatabase::Generate(options);
    // created false means an existing base was found and left as it was.
    if (result.created)
        out << "Base criada: " << QDir::toNativeSeparators(result.databasePath) << "\n"
            << "  entidades: " << result.entities << ", empenhos: " << result.commitments
            << ", liquidações: " << result.liquidations << ", ordens de pagamento: " << result.paymentOrders
            << ", receitas: " << result.receipts << " (" << timer.elapsed() << " ms)\n";
    else
        out << "Base existente mantida (use --force para recriar): "
            << QDir::toNativeSeparators(result.databasePath) << "\n";
    // The program checks the suite's auxiliary tool beside itself; the demo brings a stand-in
    // carrying the lowest version it accepts.
    if (parser.isSet(QStringLiteral("tool"))) {
        const QString tool = parser.value(QStringLiteral("tool"));
        QString error;
        // A file already at that path is kept whatever it holds; only a missing one is written.
        if (!QFileInfo::exists(tool) && !sicom::WriteVersionedExecutable(tool, { 8, 0, 0, 212 }, &error)) {
            // Returns 1 even though the base above has already been generated.
            err << "Não foi possível criar " << QDir::toNativeSeparators(tool) << ": " << error << "\n";
            return 1;
        }
    }
    out << "Arquivos do TCE: " << QDir::toNativeSeparators(result.referenceFolder) << "\n"
        << "GORV.INI: " << QDir::toNativeSeparators(options.iniPath) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sicom_demo_db"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria a base de demonstração do SICOM (exercício 2017, MS)."));
    parser.addHelpOption();
    parser.addOptions({
        { QStringLiteral("output"), QStringLiteral("Pasta base (recebe ARQ2017 e VELMOR)."),
            QStringLiteral("pasta") },
        { QStringLiteral("ini"), QStringLiteral("Arquivo GORV.INI a gravar."), QStringLiteral("arquivo") },
        { QStringLiteral("scale"), QStringLiteral("Multiplica o volume de movimentos."),
            QStringLiteral("N") },
        { QStringLiteral("force"), QStringLiteral("Recria a base quando ela já existe.") },
        { QStringLiteral("faulty"),
            QStringLiteral("Inclui dados com defeitos que a geração deve apontar no log de erros.") },
        { QStringLiteral("inconsistencias"),
            QStringLiteral("Inclui dados que a análise de inconsistências do mês deve apontar.") },
        { QStringLiteral("tool"),
            QStringLiteral("Cria o utilitário zorni8.exe de demonstração neste caminho."),
            QStringLiteral("arquivo") },
    });
    // Handles --help and unknown options itself, ending the program before Run is reached.
    parser.process(app);

    // Stays 1 when Run throws, so each caught error below ends with exit code 1.
    int code = 1;
    try {
        code = Run(parser);
    } catch (const sicom::fb::FbError& error) {
        QTextStream(stderr) << "Erro na base de dados: " << error.Message() << "\n";
        // The statement is printed only when the error carries one.
        if (!error.Sql().isEmpty())
            QTextStream(stderr) << error.Sql() << "\n";
    } catch (const std::exception& error) {
        QTextStream(stderr) << "Erro: " << QString::fromUtf8(error.what()) << "\n";
    }
    // Runs on every path, including after a caught exception, before the exit code is returned.
    sicom::fb::ShutdownClientLibraries();
    return code;
}
