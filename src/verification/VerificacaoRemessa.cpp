/*
 * Checks the text files of a generated remittance folder, and optionally its archive, and collects
 * every problem as a FalhaRemessa instead of stopping at the first. VerificarRemessa reads each
 * .TXT of the folder. When an archive is named, it reads the archive's entries through lerZip,
 * compares them with the folder and checks the archive's text entries in place of the folder's.
 * Each file checked goes through VerificarArquivoSicom with the width the caller's function gives
 * for its name. A read failure of the archive becomes a fault like any other.
 */
#include "verification/VerificacaoRemessa.h"

#include "core/base/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <stdexcept>

namespace sicom {

namespace {

// Byte values Windows-1252 leaves undefined.
bool indefinidoEm1252(unsigned char c)
{
    // This test runs only after the control-character tests, so only bytes of 0x80 and above reach
    // it.
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// A lead byte of a two-byte UTF-8 letter (Latin-1 range) followed by a continuation byte: the
// text was written as UTF-8, the court's reader would show "Ã§" for "ç".
bool pareceUtf8(const QByteArray& linha, qsizetype i)
{
    const auto c = static_cast<unsigned char>(linha.at(i));
    // A lone 0xC2 or 0xC3 as the last byte of a line is not flagged. For example, "ç" written as
    // UTF-8 is C3 A7, and it is flagged at the column of the C3.
    if ((c != 0xC2 && c != 0xC3) || i + 1 >= linha.size())
        return false;
    const auto d = static_cast<unsigned char>(linha.at(i + 1));
    return d >= 0x80 && d <= 0xBF;
}

QString hex(unsigned char c)
{
    // Only the digits are made upper case: 10 gives "0x0A", and 255 gives "0xFF".
    return QStringLiteral("0x") + QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
}

struct ZipLido
{
    QString erro;
    QVector<QPair<QString, QByteArray>> entradas; // in archive order
};

// Entries whose name ends in "/" are folders and get empty content without being read. If
// ListarZip or LerEntradaZip throws, reading stops: the entries read so far stay, and erro is set
// for the caller to report.
ZipLido lerZip(const QString& caminho)
{
    ZipLido lido;
    try {
        for (const EntradaZip& entrada : ListarZip(caminho))
            lido.entradas.append({ entrada.Nome,
                entrada.Nome.endsWith(u'/') ? QByteArray() : LerEntradaZip(caminho, entrada.Nome) });
    } catch (const std::runtime_error& erro) {
        lido.erro
            = QStringLiteral("o arquivo compactado não pôde ser lido: ") + QString::fromUtf8(erro.what());
    }
    return lido;
}

} // namespace

QString FalhaRemessa::Texto() const
{
    // Linha 0 means the whole file, so no line part is written.
    return Linha > 0 ? QStringLiteral("%1, linha %2: %3").arg(Arquivo).arg(Linha).arg(Descricao)
                     : QStringLiteral("%1: %2").arg(Arquivo, Descricao);
}

QVector<FalhaRemessa> VerificarArquivoSicom(
    const QString& nome, const QByteArray& conteudo, std::optional<int> largura)
{
    QVector<FalhaRemessa> falhas;
    auto falha = [&](int linha, const QString& descricao) { falhas.append({ nome, linha, descricao }); };
    // An empty file gets this one fault and no further checks.
    if (conteudo.isEmpty()) {
        falha(0, QStringLiteral("arquivo vazio"));
        return falhas;
    }
    if (!conteudo.endsWith("\r\n"))
        falha(0, QStringLiteral("a última linha não termina com CR LF"));

    // A final LF leaves an empty last element, which is removed so it is not counted as a line.
    // For example, "A\r\nB\r\n" splits into "A\r", "B\r" and "", which gives two lines.
    QList<QByteArray> linhas = conteudo.split('\n');
    if (linhas.last().isEmpty())
        linhas.removeLast();
    const int total = int(linhas.size());
    std::optional<qsizetype> larguraComum;
    for (int i = 0; i < total; ++i) {
        const int numero = i + 1;
        QByteArray linha = linhas.at(i);
        // A last line without CR is not reported here, because the check of the file's ending
        // above already covers it.
        if (linha.endsWith('\r'))
            linha.chop(1);
        else if (numero < total)
            falha(numero, QStringLiteral("quebra de linha sem CR (só LF)"));

        // Each byte gets at most one fault, from the first branch that applies; tab and CR are
        // tested before the general control-character range.
        for (qsizetype j = 0; j < linha.size(); ++j) {
            const auto c = static_cast<unsigned char>(linha.at(j));
            const int coluna = int(j + 1);
            if (c == '\t')
                falha(numero, QStringLiteral("tabulação na coluna %1").arg(coluna));
            else if (c == '\r')
                falha(numero, QStringLiteral("CR solto na coluna %1").arg(coluna));
            else if (c < 0x20 || c == 0x7F)
                falha(
                    numero, QStringLiteral("caractere de controle %1 na coluna %2").arg(hex(c)).arg(coluna));
            else if (indefinidoEm1252(c))
                falha(numero,
                    QStringLiteral("byte %1 na coluna %2 não existe em Windows-1252")
                        .arg(hex(c))
                        .arg(coluna));
            else if (pareceUtf8(linha, j))
                falha(
                    numero, QStringLiteral("texto em UTF-8, não em Windows-1252, na coluna %1").arg(coluna));
        }

        // With a known width every line must have it. Without one, the first line's width becomes
        // the reference for all the lines after it.
        if (largura) {
            if (linha.size() != *largura)
                falha(numero,
                    QStringLiteral("largura %1, o leiaute do arquivo pede %2")
                        .arg(linha.size())
                        .arg(*largura));
        } else if (!larguraComum) {
            larguraComum = linha.size();
        } else if (linha.size() != *larguraComum) {
            falha(numero,
                QStringLiteral("largura %1, diferente da primeira linha (%2)")
                    .arg(linha.size())
                    .arg(*larguraComum));
        }

        const QByteArray esperado = QByteArray::number(numero).rightJustified(6, '0');
        if (linha.size() < 6 || linha.right(6) != esperado)
            falha(numero,
                QStringLiteral("número sequencial \"%1\", esperado %2")
                    .arg(QString::fromLatin1(linha.right(6)), QString::fromLatin1(esperado)));

        if (!largura)
            continue;
        const bool trailer = linha.startsWith("99");
        if (numero < total && trailer)
            falha(numero, QStringLiteral("registro 99 (trailer) antes do fim do arquivo"));
        if (numero == total) {
            if (!trailer)
                falha(numero, QStringLiteral("a última linha não é o registro 99 (trailer)"));
            else if (linha.size() >= 8 && linha.mid(2, linha.size() - 8).count(' ') != linha.size() - 8)
                falha(numero, QStringLiteral("o registro 99 (trailer) traz algo além de brancos"));
        }
    }
    return falhas;
}

bool ArquivoDoPeriodo(const QString& nomeArquivo, const QString& periodo)
{
    // The base name is upper-cased, while periodo is compared as given: "rec0317.txt" becomes
    // "REC0317", which ends with "0317". An empty periodo matches every name.
    const QString base = QFileInfo(nomeArquivo).completeBaseName().toUpper();
    return base == QLatin1String("IDE") || base == QLatin1String("ORGAO") || base.endsWith(periodo);
}

QVector<FalhaRemessa> VerificarRemessa(const QString& pastaAnexo, const QString& arquivoZip,
    const LarguraPorArquivo& largura, const QString& periodo)
{
    // Without a period, or for a name that is not a text file, nothing counts as being of another
    // period.
    const auto ehTexto
        = [](const QString& nome) { return nome.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive); };
    const auto deOutroPeriodo = [&](const QString& nome) {
        return !periodo.isEmpty() && ehTexto(nome) && !ArquivoDoPeriodo(nome, periodo);
    };
    QVector<FalhaRemessa> falhas;
    const QDir pasta(pastaAnexo);
    QMap<QString, QByteArray> textos; // the text files still in the folder, by name
    // Files are listed in name order. An unreadable file is a fault and stays out of textos, so it
    // is neither checked nor expected in the archive.
    for (const QString& nome : pasta.entryList(QDir::Files, QDir::Name)) {
        if (!nome.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive))
            continue;
        QFile arquivo(pasta.filePath(nome));
        if (!arquivo.open(QIODevice::ReadOnly)) {
            falhas.append({ nome, 0, QStringLiteral("não pôde ser lido: ") + arquivo.errorString() });
            continue;
        }
        textos.insert(nome, arquivo.readAll());
    }

    // Without an archive, or when the named archive is missing, the folder's texts are the ones
    // checked. An existing archive replaces them with its own text entries.
    QMap<QString, QByteArray> verificar = textos;
    if (!arquivoZip.isEmpty()) {
        const QString nomeZip = QFileInfo(arquivoZip).fileName();
        if (!QFileInfo(arquivoZip).isFile()) {
            falhas.append({ nomeZip, 0, QStringLiteral("arquivo compactado ausente") });
        } else {
            const ZipLido zip = lerZip(arquivoZip);
            if (!zip.erro.isEmpty())
                falhas.append({ nomeZip, 0, zip.erro });
            QSet<QString> vistos;
            verificar.clear();
            for (const auto& [nome, bytes] : zip.entradas) {
                // An entry with a folder part is skipped before it is added to vistos. A folder
                // file with the same name is therefore also reported as missing from the archive.
                if (nome.contains(u'/') || nome.contains(u'\\')) {
                    falhas.append(
                        { nomeZip, 0, QStringLiteral("a entrada \"%1\" traz pasta no nome").arg(nome) });
                    continue;
                }
                // Duplicates are found regardless of case; only the first copy is compared and
                // checked.
                if (vistos.contains(nome.toUpper())) {
                    falhas.append(
                        { nomeZip, 0, QStringLiteral("a entrada \"%1\" aparece mais de uma vez").arg(nome) });
                    continue;
                }
                vistos.insert(nome.toUpper());
                // An entry of another period is only reported; it is still compared with the
                // folder and checked.
                if (deOutroPeriodo(nome))
                    falhas.append({ nomeZip, 0,
                        QStringLiteral("a entrada \"%1\" é de outro período (a remessa é de %2)")
                            .arg(nome, periodo) });
                // textos is looked up by the exact name, so an entry differing from a folder file
                // only in case is not compared byte for byte.
                const auto naPasta = textos.constFind(nome);
                if (naPasta != textos.cend() && *naPasta != bytes)
                    falhas.append({ nomeZip, 0,
                        QStringLiteral("a entrada \"%1\" difere do arquivo texto da pasta").arg(nome) });
                if (ehTexto(nome))
                    verificar.insert(nome, bytes);
            }
            // Folder files are matched against the archive regardless of case; files of another
            // period are not expected to be there.
            for (auto texto = textos.cbegin(); texto != textos.cend(); ++texto)
                if (!vistos.contains(texto.key().toUpper()) && !deOutroPeriodo(texto.key()))
                    falhas.append({ nomeZip, 0,
                        QStringLiteral("o arquivo \"%1\" da pasta não está no compactado")
                            .arg(texto.key()) });
        }
    }

    // Covers an empty folder, and an archive holding no text entry, which leaves verificar empty.
    if (verificar.isEmpty())
        falhas.append(
            { QDir::toNativeSeparators(pastaAnexo), 0, QStringLiteral("nenhum arquivo texto gerado") });
    // Files are checked in name order; with no width function every file is checked for a common
    // width only.
    for (auto arquivo = verificar.cbegin(); arquivo != verificar.cend(); ++arquivo)
        falhas += VerificarArquivoSicom(
            arquivo.key(), arquivo.value(), largura ? largura(arquivo.key()) : std::nullopt);
    return falhas;
}

} // namespace sicom
