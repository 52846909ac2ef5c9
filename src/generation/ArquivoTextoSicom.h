#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <stdexcept>

namespace sicom {

class CompressaoAntecipada;

// A file that the system refused (folder missing or read-only, disk full...). Like any other
// unexpected error it ends the run; the message is Portuguese and names the file.
class ErroArquivo : public std::runtime_error
{
public:
    explicit ErroArquivo(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// What the court's reader would make wrongly of a text once it is written: characters the code
// page lacks (written as "?"), or bytes that read as UTF-8 (a text stored in UTF-8 and read back
// as Windows-1252, which the court would show as "Ã§" for "ç").
enum class DefeitoTexto {
    Nenhum,
    ForaDoCodigo,
    Utf8,
};
DefeitoTexto DefeitoDoTexto(const QString& texto);
// The text a UTF-8 defect stands for: its Windows-1252 bytes read as UTF-8.
QString TextoPretendido(const QString& texto);

// One SICOM text file being written: Windows-1252, CR LF after every line, no byte-order mark.
// Lines go to a temporary file beside the final one (a name the zip masks do not take) through
// one large buffer, and only Fechar() puts the file under its real name, so a run that fails
// in the middle never leaves a file that looks complete.
class ArquivoTextoSicom
{
public:
    ArquivoTextoSicom();
    ~ArquivoTextoSicom(); // a file still open is discarded
    ArquivoTextoSicom(const ArquivoTextoSicom&) = delete;
    ArquivoTextoSicom& operator=(const ArquivoTextoSicom&) = delete;

    // Deletes an older copy of the file and opens the temporary file for writing. paraArquivar:
    // the file will be packed into the remittance's archive, so a large one is compressed on
    // another thread while it is written.
    void Abrir(const QString& caminhoFinal, bool paraArquivar = false);
    // Appends one line; a control character becomes a blank and a character Windows-1252 lacks
    // becomes "?", one for one. True when the line held a CR or LF (written as blanks).
    bool EscreverLinha(const QString& linha);
    // Writes what is buffered, closes and renames the file into place.
    void Fechar();
    // Closes and removes the temporary file (a failed run).
    void Descartar();

    bool Aberto() const { return m_arquivo.isOpen(); }
    // The lines written since Abrir (still known after Fechar): no need to read the file back.
    qint64 LinhasGravadas() const { return m_linhas; }
    QString CaminhoFinal() const { return m_caminhoFinal; }
    static QString CaminhoTemporario(const QString& caminhoFinal);
    // The end of the name of a process's partial files (".<process>.parcial").
    static QString SufixoTemporario(qint64 processo);

    // Encodes one line as it goes to disk, CR LF included (also for tests).
    static QByteArray Codificar(const QString& linha);

private:
    void Descarregar(bool ultimo = false);
    ErroArquivo ErroGravacao() const;

    QFile m_arquivo;
    QString m_caminhoFinal;
    QByteArray m_buffer;
    qint64 m_linhas = 0;
    bool m_paraArquivar = false;
    qint64 m_gravados = 0; // bytes in the file so far
    std::unique_ptr<CompressaoAntecipada> m_compressao;
};

} // namespace sicom
