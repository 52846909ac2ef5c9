#pragma once

#include "core/data/ClientDataSet.h"
#include "generation/ArquivoTextoSicom.h"
#include "generation/ChaveLnc.h"
#include "generation/ChavesDaBase.h"
#include "generation/EstadoGeracao.h"
#include "generation/IGeracaoObserver.h"
#include "generation/LinhaListaArquivo.h"
#include "generation/LogGeracao.h"
#include "generation/OrigemCampos.h"
#include "generation/TabelasReferenciaTce.h"
#include "generation/TipoCampo.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace sicom {

class SqlDataSet;

// Raised at a progress call once "Fechar" was pressed: the file being written is discarded
// and every later file is skipped.
class GeracaoInterrompida : public std::exception
{
public:
    const char* what() const noexcept override { return "Geração interrompida pelo usuário."; }
};

// The run engine behind the generation window: the SICOM record writer and field formatter,
// the error log, the validators the file routines share, the accounting-entry key store and
// the funding-source comparison. It holds no widget; the window gives it the run state and an
// observer and delegates to it. File routines call these methods by the names they always had.
class TGeraSicom
{
public:
    static inline const QString NomeLogErros = QStringLiteral("LOG_ERROS.XML");
    static inline const QString NomeChaveLnc = QStringLiteral("CHAVE_LNC.XML");
    static inline const QString NomeComparativoFR = QStringLiteral("FONTES_RECURSOS.XML");
    static inline const QString NomeTipoOrgao = QStringLiteral("TIPO_ORGAO.XML");

    explicit TGeraSicom(EstadoGeracao& estado);
    ~TGeraSicom(); // a file still being written is discarded
    TGeraSicom(const TGeraSicom&) = delete;
    TGeraSicom& operator=(const TGeraSicom&) = delete;

    EstadoGeracao& Estado() { return m_estado; }
    void DefinirObservador(IGeracaoObserver* observador) { m_observador = observador; }

    // ---------------------------------------------------------------- start of writing
    // The writer's part of the start of writing: empties the file list,
    // recreates the deletion list (zip switch on), deletes LOG_ERROS.XML and CHAVE_LNC.XML,
    // recreates the key store empty, forgets the reference files read by an earlier run and
    // sets the total progress to the ticked files plus one.
    void IniciarEscrita();

    // ---------------------------------------------------------------- writer
    bool Criar_Arquivo();
    bool VerificaSeFazArquivo();
    // Whether the file list has the file of this code ticked (no message when it is not listed).
    bool Marcado(const QString& codigo) const;
    void GravaLinha(const QString& Linha);
    // The width of the open file's lines, when its layout is known.
    std::optional<int> LarguraEsperada() const { return m_larguraEsperada; }
    void Fechar_Arquivo(int Tambranco99);
    // Closes with the trailer that the table gives for the current file's code and annex.
    void Fechar_Arquivo();

    // Formats a field (see sicom::Ret). A text that does not fit the width is cut to it and,
    // when that loses anything but blanks, logged as an error on the current file and line,
    // naming the field (`Campo`, or the width when no label is given): a wider field would
    // shift every later field of the fixed-width line. A number (kinds "V", "N",
    // "CPFSemPontos") that does not fit is written in its empty form and logged the same way.
    // A value the formatter cannot read (a bad date or amount) is logged on the field and
    // written in its empty form; a "N" or "CPFSemPontos" field that comes out with anything but
    // digits is written as it is and logged, since the court refuses the line.
    QString Ret(const QString& Tipo, const QString& Valor, int Tamanho, const QString& Campo = QString());
    QString Ret(TipoCampo Tipo, const QString& Valor, int Tamanho, const QString& Campo = QString());
    // A required code field whose source columns (their names) are NULL or blank: logged as an
    // error on the current line, naming the row of the record's origin; the field is blank. A
    // field a routine's own check already named in the file is not named twice.
    QString CodigoSemValor(const QString& Campo, int Tamanho, const QStringList& colunas);
    // The record being built while its fields are formatted: a field logged without its label is
    // then named by its record and columns, not by its width alone.
    void DefinirRegistroEmConstrucao(const QString* linha, const OrigemCampos* origem = nullptr)
    {
        m_registroEmConstrucao = linha;
        m_origemCampos = origem;
    }
    // A field check's description and hint completed with where the value comes from (the
    // record's origin, when given): "Dado de <row>." after the description, "Corrigir em
    // <window> (<row>): <detalhe>" as the hint; without origin "Corrigir o dado de origem".
    static QString DescricaoComOrigem(const QString& descricao, const OrigemCampos* origem);
    static QString ResolverComOrigem(const QString& detalhe, const OrigemCampos* origem);
    // The fields formatted without saying whose value they are ("OPS 11: Código do Órgão"): a
    // failed check on one of them could not point to the row and the window that correct it.
    const QSet<QString>& CamposSemOrigem() const { return m_camposSemOrigem; }
    // Logs a text field the court would read wrongly (characters Windows-1252 lacks, UTF-8 bytes).
    void VerificarTexto(const QString& texto, const QString& campo);

    // Runs a query of the current file into CdsData (values bound, never pasted) and stands
    // on its first row; echoes it for the "SQL do Arquivo" page.
    void ExecutaSQL(const QString& VarSQL, SqlDataSet& CdsData, const QVariantList& Parametros = {});
    // The echo of a query and its values for the "SQL do Arquivo" page.
    void EcoConsulta(const QString& sql, const QVariantList& parametros);
    // One row of the current file done: steps the partial progress (no cursor moves) and
    // raises GeracaoInterrompida once the stop flag is set.
    void PassoParcial();
    // Rows of a query are being read: the window may repaint (no bar moves) and a stop raises
    // GeracaoInterrompida, as between rows.
    void LeituraEmAndamento();
    // Lines of a text file less one (0 for an empty or missing file).
    static int QuantasLin(const QString& NomeDoArquivo);

    // Runs a file routine; when it raises, the file it was writing is discarded (no partial
    // file left under its real name). A stop ("Fechar") ends the routine quietly; a routine
    // that returned with its file open is logged as an error of that file; any other error
    // goes on.
    void ExecutarRotinaArquivo(const std::function<void()>& rotina);
    // Discards the file being written, if any.
    void DescartarArquivoAberto();
    // Whether a file is being written.
    bool ArquivoAberto() const { return m_arquivo.Aberto(); }
    // What the file being written (or the last one) reported of each row of its base, by the
    // row's key as its records report it (ArquivoEmGeracao::Gravar); emptied when a file is
    // created. The reconciliation marks on the same entry what it met of the row in the base: one
    // table for both sides, one look-up per row of a large file.
    using ChaveBase = ChavesDaBase::Linha;
    // Notes the rows a record reports, and the amount it took from them when it gives one.
    void AnotarBase(const QStringList& chaves, const std::optional<double>& valor);
    void AnotarChaveBase(const QString& chave) { m_chavesBase.Anotar(chave); }
    ChavesDaBase& ChavesBase() { return m_chavesBase; }
    // The keys alone, as a set (built when asked).
    QSet<QString> ChavesBaseEnviadas() const { return m_chavesBase.Textos(); }
    // The keys of the base rows the file named itself with an error entry instead of sending them
    // (LogLinhaNaoEnviada): the reconciliation counts them as accounted for, so that a fault has
    // one entry. Emptied with the keys sent.
    const QSet<QString>& ChavesBaseNomeadas() const { return m_chavesNomeadas; }
    // A record of several rows that gave their amount together, by the rows' keys joined with a
    // blank; records of the same rows add up.
    struct GrupoBase
    {
        QStringList chaves;
        double valor = 0;
    };
    const QHash<QString, GrupoBase>& GruposBase() const { return m_gruposBase; }
    // A file scope left without closing its file (and without an error in flight).
    void ArquivoDeixadoAberto(const QString& arquivo);
    // The row of the file being written shows the error state with that status.
    void MarcarArquivoInterrompido(const QString& status);
    // The file of the current row is taken away after an error of its routine, even when the
    // error came once the file was closed (its reconciliation): nothing whole-looking stays under
    // its name, and its row shows the error state.
    void DescartarArquivoPorErro();

    // Progress bars.
    void DefinirTotalParcial(int total); // ProgParcial: position 0, maximum total
    void PassoTotal(); // ProgTotal + 1
    // A run that went to its end: both bars full (files not built yet were never counted).
    void ConcluirProgresso();
    const ProgressoGeracao& Progresso() const { return m_progresso; }

    // The file list rows of this run, in creation order.
    const QVector<LinhaListaArquivo>& LstArqs() const { return m_lstArqs; }
    // Status of a row whose file was discarded: stopped with "Fechar", or by an error.
    static inline const QString StatusInterrompidoUsuario = QStringLiteral("INTERROMPIDO PELO USUÁRIO");
    static inline const QString StatusInterrompidoErro = QStringLiteral("INTERROMPIDO POR ERRO");
    // Names of the files this run wrote whole (with or without data errors), in list order.
    QStringList ArquivosGravados() const;
    // The file an error interrupted in this run; empty when none.
    QString ArquivoInterrompidoPorErro() const;

    // Files written by this run that the zip switch deletes once the archive exists (field
    // Endereco). DM.CdsNomesArquivos when a data module exists, else an own list.
    ClientDataSet& CdsNomesArquivos();
    void RecriarListaExclusao();
    // Deletes every file of the list (after the archive was made).
    void ApagarArquivosListados();

    // Lines written whose width differs from the file's record width (a fault of a file
    // routine; counted for tests and the developer, not shown to the user).
    int LinhasForaDoLeiaute() const { return m_linhasForaDoLeiaute; }

    // ---------------------------------------------------------------- error log
    void Log(const QString& Arquivo, const QString& Campo, const QString& Descricao, const QString& Resolver,
        int Registro);
    // The same naming the row and the screen that corrects it (DescricaoComOrigem, ResolverComOrigem).
    void Log(const QString& Arquivo, const QString& Campo, const QString& Descricao,
        const OrigemCampos& Origem, const QString& Detalhe, int Registro)
    {
        Log(Arquivo, Campo, DescricaoComOrigem(Descricao, &Origem), ResolverComOrigem(Detalhe, &Origem),
            Registro);
    }
    // The same for a row of the file's base table that the file leaves out, by its key as the
    // records report it (ChavesBaseNomeadas): the one way to account for a row not sent.
    void LogLinhaNaoEnviada(const QString& ChaveBase, const QString& Arquivo, const QString& Campo,
        const QString& Descricao, const OrigemCampos& Origem, const QString& Detalhe, int Registro)
    {
        m_chavesNomeadas.insert(ChaveBase.trimmed());
        Log(Arquivo, Campo, Descricao, Origem, Detalhe, Registro);
    }
    void LogLinhaNaoEnviada(const QString& ChaveBase, const QString& Arquivo, const QString& Campo,
        const QString& Descricao, const QString& Resolver, int Registro)
    {
        m_chavesNomeadas.insert(ChaveBase.trimmed());
        Log(Arquivo, Campo, Descricao, Resolver, Registro);
    }
    LogGeracao& LogErros() { return m_log; }
    ClientDataSet& CdsLog() { return m_log.CdsLog; }
    // Saves the log as LOG_ERROS.XML in the side-file folder.
    void SalvarLog();

    // ---------------------------------------------------------------- validators
    bool Valida_Campos_Arquivos(const QString& Valor, const QString& Tipo);
    QString BuscaOrgao(const QString& Entidade, const QString& CodAudesp, const QString& TipoOrgaoFDB);
    QString PreparaSQL_ContaCorrente(const QString& Prefixo) const;
    // The same fragment for a given court-account switch (ContaTce "S"), so that a routine can
    // declare its statement texts once for each form of the switch.
    static QString PreparaSQL_ContaCorrente(const QString& Prefixo, bool ContaTce);
    void VerificaTipoContaCorrente(const QString& TipoConta, const QString& CodEmpresa, const QString& Banco,
        const QString& Agencia, const QString& Conta);
    void ValidaBanco(const QString& Banco, const QString& Conta, const QString& Empresa);
    // EmpenhoDaLinha: the commitment as the caller's row writes it (its NROEMPENHO), for the
    // message; the commitment number itself when empty.
    void VerificaDotacao(const QString& NumEmpenho, const QString& EmpenhoDaLinha = QString());
    void VerificaFonteRecurso(const QString& CodFonte, const QString& Conta);
    static bool ValidarDetalhamentoFR(const QString& Codigo);
    bool FazAgrupamentoItens();

    static const QStringList& CodigosBancos();
    static const QStringList& CodigosDetalhamentoFR();

    // ---------------------------------------------------------------- key store
    // The month's journal lines as a dataset (tests), read into the claims' own form at the
    // first claim after this or after the store is recreated.
    void DefinirCdsGerarLnc(ClientDataSet* cds);
    // The month's journal already in the claims' form (a run); none: nothing is claimed.
    void DefinirDiarioLnc(std::unique_ptr<DiarioLnc> diario);
    void RecriarChaveLnc();
    // Registers the journal lines the criterion selects under the code and the first
    // VsTamanho characters of the line last written.
    void GravaLNC(const CriterioLnc& Criterio, const QString& VsArquivo, int VsTamanho);
    // The same with the file's own code and length (RegistroChaveLncDoArquivo).
    void GravaLNC(const CriterioLnc& Criterio);
    QString Obter_Chave_Arquivo(const QString& VsSequencia) const;
    // Closes the store and puts it in place as CHAVE_LNC.XML in the side-file folder.
    void SalvarChaveLnc();
    // The rows registered and not yet written: a month's store grows with its journal, so every
    // block of rows goes to the store's partial file as it fills (only SalvarChaveLnc puts that
    // file in place; a run that stops leaves none).
    ClientDataSet CdsChaveLnc { QStringLiteral("CdsChaveLnc") };
    // Rows kept before they are written (tests set a small block).
    void DefinirBlocoChaveLnc(int linhas) { m_blocoChaveLnc = qMax(1, linhas); }

    // ---------------------------------------------------------------- funding-source comparison
    void CriarARQ_FR_Comparativo();
    void GravarARQ_FR_Comparativo(const QString& Banco, const QString& Agencia, const QString& Conta,
        const QString& DV, const QString& TC, const QString& FR, const QString& TIPO, const QString& Registro,
        double ValorSoma);
    // Writes FONTES_RECURSOS.XML when amounts were added since the last write.
    void SalvarComparativoFR();
    QString CaminhoComparativoFR() const;
    ClientDataSet CdsFR { QStringLiteral("CdsFR") };
    static const QStringList& ColunasComparativoFR(); // CTB, AEX, AOP, ARE, EXT, REC, TFR, TRB, OPS

private:
    void AvisarProgresso();
    void AvisarRotulos(const QString& arquivo, const QString& registro);
    void Repintar();
    void CompletarLinhaLista(int Tambranco99);
    const DiarioLnc* DiarioDasChaves();
    QString CaminhoArquivoAtual() const;

    EstadoGeracao& m_estado;
    IGeracaoObserver* m_observador = nullptr;
    LogGeracao m_log;
    ArquivoTextoSicom m_arquivo;
    ProgressoGeracao m_progresso;
    QVector<LinhaListaArquivo> m_lstArqs;
    int m_linhaAtual = -1;
    QString m_rotuloArquivo; // LabArqATU
    QString m_rotuloRegistro; // LabRegAtu
    std::optional<int> m_larguraEsperada;
    int m_linhasForaDoLeiaute = 0;
    QString m_arquivoDeixadoAberto;
    ClientDataSet m_nomesArquivosProprio { QStringLiteral("CdsNomesArquivos") };
    TabelasReferenciaTce m_referencias;

    ClientDataSet* m_cdsGerarLnc = nullptr;
    std::unique_ptr<DiarioLnc> m_diarioLnc;
    void DescarregarChaveLnc();
    // Sequencia -> its first key, as an index into m_chavesLnc (UTF-8 keys, each registered once,
    // ending at m_fimChaveLnc[index]): a month claims hundreds of thousands of lines.
    QHash<int, int> m_primeiraChavePorSequencia;
    QByteArray m_chavesLnc;
    std::vector<qsizetype> m_fimChaveLnc;
    std::unique_ptr<PacketFileWriter> m_arquivoChaveLnc;
    int m_blocoChaveLnc = 16384;

    bool m_comparativoAlterado = false;
    const QString* m_registroEmConstrucao = nullptr;
    const OrigemCampos* m_origemCampos = nullptr;
    QSet<QString> m_camposSemOrigem;
    ChavesDaBase m_chavesBase;
    QSet<QString> m_chavesNomeadas;
    QHash<QString, GrupoBase> m_gruposBase;
    bool m_valoresDoPrograma = false;
};

} // namespace sicom
