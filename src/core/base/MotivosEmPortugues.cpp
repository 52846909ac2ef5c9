/*
 * Rewrites English failure phrases from the database engine, libzip, the C library and Qt into
 * Portuguese inside a larger text. Regras builds, on first use, one case-insensitive pattern per
 * phrase: first a pattern that carries the operation name across, then one literal pattern per
 * table row in table order. MotivosEmPortugues runs every pattern over the text in that order,
 * each on the result of the one before. Text that matches no pattern comes back unchanged.
 */
#include "core/base/MotivosEmPortugues.h"

#include <QRegularExpression>

#include <utility>

namespace sicom {

namespace {

// One table row: an English phrase, matched literally, and the Portuguese text that replaces each
// occurrence of it.
struct Motivo
{
    const char* ingles; // matched without regard to case
    const char* portugues;
};

// Longer phrases before the shorter ones they contain ("No such file or directory" before
// "No such file").
constexpr Motivo kMotivos[] = {
    // Firebird engine and client
    { "Error while trying to open file", "erro ao tentar abrir o arquivo" },
    { "Error while trying to write to file", "erro ao tentar gravar no arquivo" },
    { "Error while trying to read from file", "erro ao tentar ler o arquivo" },
    { "attempt to write to a read-only database",
        "tentativa de gravar em uma base de dados somente para leitura" },
    // A second program holding the same file through its own embedded engine (Linux), and the
    // same on Windows, where the engine names its shared memory instead.
    { "Database already opened with engine instance, incompatible with current",
        "a base de dados já está aberta por outro programa, com outra instância do banco de dados" },
    { "Shared memory area is probably already created by another engine instance in another Windows "
      "session",
        "a base de dados provavelmente já está aberta por outro programa, com outra instância do banco de "
        "dados" },
    { "lock time-out on wait transaction", "tempo de espera esgotado aguardando outra transação" },
    { "update conflicts with concurrent update", "a alteração conflita com outra alteração simultânea" },
    { "Failed to establish a connection.", "não foi possível estabelecer a conexão." },
    { "Unable to complete network request to host",
        "não foi possível completar a comunicação com o servidor" },
    { "connection lost to database", "conexão perdida com a base de dados" },
    { "file is not a valid database", "o arquivo não é uma base de dados válida" },
    { "database file appears corrupt", "o arquivo da base de dados parece danificado" },
    { "Your user name and password are not defined. Ask your database administrator to set up a Firebird "
      "login.",
        "o usuário e a senha não são aceitos pelo servidor: peça ao administrador do banco de dados que os "
        "cadastre." },
    // libzip
    { "Renaming temporary file failed", "falha ao renomear o arquivo temporário" },
    { "Closing zip archive failed", "falha ao fechar o arquivo zip" },
    { "Failure to create temporary file", "falha ao criar o arquivo temporário" },
    { "Containing zip archive was closed", "o arquivo zip foi fechado" },
    { "Compression method not supported", "método de compactação não suportado" },
    { "Zip archive inconsistent", "o arquivo zip está inconsistente" },
    { "Compressed data invalid", "dados compactados inválidos" },
    { "Premature end of file", "fim inesperado do arquivo" },
    { "Entry has been changed", "a entrada foi alterada" },
    { "Entry has been deleted", "a entrada foi apagada" },
    { "Not a zip archive", "não é um arquivo zip" },
    { "Read-only archive", "arquivo zip somente para leitura" },
    { "Can't remove file", "não foi possível apagar o arquivo" },
    { "Can't open file", "não foi possível abrir o arquivo" },
    { "Malloc failure", "memória insuficiente" },
    { "Seek error", "erro de posicionamento no arquivo" },
    { "Tell error", "erro ao obter a posição no arquivo" },
    { "Read error", "erro de leitura" },
    { "Write error", "erro de gravação" },
    { "Zlib error", "erro de compactação (zlib)" },
    { "CRC error", "erro de verificação (CRC)" },
    { "Internal error", "erro interno" },
    // the C library (strerror)
    { "No space left on device", "não há espaço livre no disco" },
    { "No such file or directory", "arquivo ou pasta inexistente" },
    { "Read-only file system", "o disco ou a pasta aceita somente leitura" },
    { "Permission denied", "permissão negada" },
    { "Operation not permitted", "operação não permitida" },
    { "Disk quota exceeded", "a cota de disco foi excedida" },
    { "Input/output error", "erro de entrada/saída no disco" },
    { "Too many open files", "arquivos abertos demais" },
    { "Device or resource busy", "dispositivo ou recurso ocupado" },
    { "File name too long", "nome de arquivo longo demais" },
    { "Not a directory", "não é uma pasta" },
    { "Is a directory", "é uma pasta" },
    { "File exists", "o arquivo já existe" },
    { "No such file", "arquivo inexistente" },
    { "File already exists", "o arquivo já existe" },
    // Qt's file engine
    { "file to open is a directory", "o arquivo a abrir é uma pasta" },
    { "Unknown error", "erro desconhecido" },
};

// The ordered rules, built once from kMotivos and shared by every later call.
const QList<std::pair<QRegularExpression, QString>>& Regras()
{
    // A function-local static is built on the first call only, and the language makes that first
    // construction thread-safe; later calls reuse the compiled patterns.
    static const QList<std::pair<QRegularExpression, QString>> regras = [] {
        QList<std::pair<QRegularExpression, QString>> lista;
        // The engine names the operation: I/O error during "open" operation for file "x.fdb".
        lista.append({ QRegularExpression(QStringLiteral("I/O error during \"([^\"]*)\" operation for file"),
                           QRegularExpression::CaseInsensitiveOption),
            QStringLiteral("erro de entrada/saída (operação \"\\1\") no arquivo") });
        // Escaping turns each phrase into a literal pattern, so the dot in "Failed to establish a
        // connection." or the slash in "Input/output error" matches only itself.
        for (const Motivo& motivo : kMotivos)
            lista.append({ QRegularExpression(QRegularExpression::escape(QString::fromUtf8(motivo.ingles)),
                               QRegularExpression::CaseInsensitiveOption),
                QString::fromUtf8(motivo.portugues) });
        return lista;
    }();
    return regras;
}

} // namespace

// Each rule replaces every occurrence, case-insensitively, so "permission denied" and "Permission
// denied" both become "permissão negada".
QString MotivosEmPortugues(const QString& texto)
{
    QString resultado = texto;
    // Order matters: the text one rule produces is what the next rule searches. Once "No such file
    // or directory" has become "arquivo ou pasta inexistente", the shorter "No such file" finds
    // nothing left to replace. The first rule copies its capture through \1, so 'I/O error during
    // "open" operation for file "x.fdb"' becomes 'erro de entrada/saída (operação "open") no
    // arquivo "x.fdb"'.
    for (const auto& [ingles, portugues] : Regras())
        resultado.replace(ingles, portugues);
    return resultado;
}

} // namespace sicom
