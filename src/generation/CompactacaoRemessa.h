#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDir;

namespace sicom {

// Whose remittance an archive is: this run's, written as the archive's comment, and read back from
// an archive an earlier run left under the same name.
struct OrigemRemessa
{
    int Entidade = 0;
    QString Ano;
    QString Mes; // two digits; empty for the yearly annex
    // This run's month is registered as sent to the court on this day ("Controle de Envios"); null
    // when it is not (never read from an archive).
    QDate Enviado;
    // The entity of each court type (TIPO_TCE) in this database, to tell from its IDE.TXT whose an
    // archive without our comment is; a type two entities share maps to 0 (cannot be told).
    QHash<int, int> EntidadePorTipo;
    // When this program made the archive, by its own clock, as its comment says; null when the
    // archive does not say (no comment of ours, or one written before the comment carried it).
    QDateTime Gerado;

    QString Comentario() const;
    // Entidade 0 when the comment is not one of ours (an archive made before, or elsewhere).
    static OrigemRemessa DoComentario(const QString& comentario);
    // From the identification file of an archive (its first line): the monthly one names the
    // entity's court type and the year, the planning one (city hall only) the year. Entidade 0
    // when that does not tell an entity of entidadePorTipo.
    static OrigemRemessa DaIdentificacao(const QByteArray& ide, const QHash<int, int>& entidadePorTipo);
};

// The archive of one annex folder over a run: the archive an earlier run left there, moved aside
// while the run lasts and put back or dropped at its end; the zip of what the run wrote whole
// and the documents it attached; the text files of the folder left out of it. No widget and no
// run state: the run gives the folder, the files it wrote and what to call while it packs.
class CompactacaoRemessa
{
public:
    // aoEscolherArquivo: told the folder of the archive once its name is settled (the window
    // shows it in its title).
    explicit CompactacaoRemessa(std::function<void(const QString& pasta)> aoEscolherArquivo = {});

    // A run starts: nothing moved aside yet, no archive of this run.
    void NovaExecucao();
    // The remittance this run makes: its archive says so, and an earlier archive of another
    // entity, or one that may be the month sent, is never dropped for it.
    void DefinirRemessa(const OrigemRemessa& remessa) { m_remessa = remessa; }
    // The run's files start: no document attached, no archive, nothing left out.
    void NovaEscrita();

    // --- the earlier archive
    // Moves an archive `nome`.zip of pasta (any case) aside under NomeArquivoAnterior, writing
    // first the note that lets a later run put it back should this one be killed. An archive of
    // another entity or year, the archive sent for a month registered as sent, or one of such a
    // month that does not say when this program made it, goes aside under a name that says so
    // instead, and stays when this run's archive is made (AvisoAnteriorMantido). The sent one is
    // told by this program's records alone (EnviadoPelosRegistros), never by a file's date; the
    // month's other archives kept in the folder are named by the same records first. Throws
    // ErroArquivo when an archive cannot be renamed.
    void AfastarAnterior(const QString& pasta, const QString& nome);
    // The moved archive goes back under its name when no archive stands there; true if it did.
    bool RestaurarAnterior();
    // The run ended: the note goes; the moved archive goes too when this run's archive replaced
    // it. Returns the name the moved archive keeps otherwise; empty when there is none.
    QString ArrumarAoFim();
    // The name (no folder) of the archive this run moved aside; empty when none.
    QString NomeAnterior() const;
    // For the user, once the run ended with its own archive: the earlier archive that stayed
    // beside it and why; empty when none did.
    QString AvisoAnteriorMantido() const { return m_avisoMantido; }

    // The name a previous archive takes when a run moves it aside (zip with its folder).
    static QString NomeArquivoAnterior(const QString& zip, const QDateTime& modificado);
    // Of the archives of one remittance (each with what its comment says), the one that was the
    // remittance's current archive when its month was sent on `enviado`: the last this program
    // made on or before that day. -1 when none was (none says when it was made, or all were
    // made later).
    static int EnviadoPelosRegistros(const QList<OrigemRemessa>& arquivos, const QDate& enviado);
    // The note beside an archive moved aside by process `processo`: "<archive><suffix>".
    static QString SufixoMarcaAnterior(qint64 processo);
    // Tidies what a run killed in pastaSaida left (its process, now dead, given; of computador
    // when that is another computer, whose lock the user removed): its partial text files go, and
    // the archive it moved aside goes back under its name, or away when a newer archive of that
    // name exists. Returns what was done, for the user; empty if nothing.
    static QString ArrumarGeracaoAbandonada(
        const QString& pastaSaida, qint64 processo, const QString& computador = QString());

    // --- the archive of this run
    // The archive name for nome (".zip" appended unless present). When a file of that name
    // exists and novoArquivo is set, asks whether to replace it: Yes deletes it, No keeps the
    // previous archive name. Returns the name the archive will take.
    QString SetNewZipFile(const QString& nome, bool novoArquivo);
    // Builds pasta/nome.zip of `gravados` (names in pasta, written whole by the run) and the
    // attached documents; true when written and verified. Any other text file of the folder and
    // its subfolders stays out and is listed in ArquivosForaDoZip(). aCada as in ZiparArquivos.
    bool Zipar(const QString& pasta, const QString& nome, const QStringList& gravados,
        const std::function<void()>& aCada = {});
    // This run's archive is in place.
    bool ArquivoNovoExiste() const;
    QString NomeArquivoZip() const { return m_nomeZip; }
    // The details of the last archive attempt (why it failed).
    QString ErroZip() const { return m_erroZip; }
    // The text files the last archive left out, not being this run's (paths inside the folder).
    const QStringList& ArquivosForaDoZip() const { return m_foraDoZip; }
    // For the end boxes: those files and the archive they stayed out of; empty when none.
    QString TextoArquivosForaDoZip() const;

    // --- documents
    // A placeholder law document (debug marker file present): attached, and the only kind
    // ApagarDocumentosProvisorios removes.
    void RegistrarDocumentoProvisorio(const QString& caminho);
    // A document the archive takes with the run's text files.
    void AnexarDocumento(const QString& caminho);
    void ApagarDocumentosProvisorios();

private:
    QStringList ArquivosDaRemessa(const QString& pasta, const QStringList& gravados) const;
    // Whose and when an archive is: its comment, else its IDE.TXT (then it never says when).
    OrigemRemessa OrigemDoArquivo(const QString& arquivoZip) const;
    bool DestaRemessa(const OrigemRemessa& origem) const;
    // The names of this month's archives kept beside the one under its name, put right by this
    // program's records: the sent one is called so, and no other is. Returns the name the sent
    // one had (the one under nome included); empty when none is told sent.
    QString NomearArquivosMantidos(const QDir& pasta, const QString& nome);
    void AnotarArquivosForaDoZip(const QString& pasta, const QStringList& noZip);

    std::function<void(const QString&)> m_aoEscolherArquivo;
    bool m_zipou = false;
    QString m_nomeZip;
    QString m_erroZip;
    QStringList m_documentosProvisorios;
    QStringList m_documentosAnexados;
    QStringList m_foraDoZip;
    QString m_anterior; // the previous archive moved aside at this run's start
    QString m_anteriorAfastado; // its new name
    QString m_marcaAnterior; // names the moved archive while the run lasts (for a later run's tidy)
    QString m_motivoMantido; // why the moved archive stays whatever this run makes; empty: it may go
    QString m_avisoMantido;
    QStringList m_renomeados; // the month's kept archives this run renamed, for the user
    OrigemRemessa m_remessa;
};

} // namespace sicom
