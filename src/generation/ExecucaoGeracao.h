#pragma once

#include "core/data/ClientDataSet.h"
#include "generation/CompactacaoRemessa.h"
#include "generation/EscolhasGeracao.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/IJanelaGeracao.h"
#include "generation/RotinasArquivos.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace sicom {

namespace fb {
class Transaction;
}

class TExecucaoGeracao;
class TravaPastaSaida;

class EsperaBanco;

// Raised from inside a wait for the server once "Fechar" was pressed: the call in flight is
// cancelled and the run ends at once, committing nothing of the step it was in.
struct GeracaoParadaNaEspera
{
};

// The steps of the run that belong to the database adjustments, the consistency checks and the
// analysis. Each is empty until its piece is built; an empty step lets the run go straight on.
struct GanchosGeracao
{
    // Adjustments of the database before the run.
    std::function<void(TExecucaoGeracao&)> AjustarBaseDados;
    // Funding sources, revenue natures, budget/accounts agreement (errors go to the log).
    std::function<void(TExecucaoGeracao&)> VerificarFontesRecurso;
    // Court-specific bank fields and classification (errors go to the log).
    std::function<void(TExecucaoGeracao&)> VerificarContasBancarias;
    // Inconsistency analysis of the month (Annex II): the lines found; none lets the run go on.
    std::function<QStringList(TExecucaoGeracao&, const QString& mes)> Analisar;
    // Payment-allocation questions (Annex II): false stops the run.
    std::function<bool(TExecucaoGeracao&)> VerificarRateios;
};

// The hooks every new run starts with; the pieces that fill them install them here at start-up.
GanchosGeracao& GanchosPadrao();

// One press of "Confirmar": from the input checks to the text files, the end messages, the
// archive and the run-log row. The window delegates to it; no widget is touched here. The run
// state, the writer and the error log live here for as long as the window.
class TExecucaoGeracao
{
public:
    static inline const QString NomeParametros = QStringLiteral("TCEMSPARAM.INI");
    static inline const QString SecaoParametros = QStringLiteral("TCEMS");
    static inline const QString MarcaDepuracao = QStringLiteral("morvelindebug.crc");
    // Closes the run-log row's text of a run stopped with "Fechar".
    static inline const QString MarcaInterrompida
        = QStringLiteral(" GERAÇÃO INTERROMPIDA PELO USUÁRIO, ARQUIVOS INCOMPLETOS;");
    // Closes the run-log row's text of a run whose archive could not be made.
    static inline const QString MarcaSemArquivoCompactado = QStringLiteral(" ARQUIVO COMPACTADO NÃO GERADO;");
    static inline const QString SemFinalizacaoDiario = QStringLiteral("< SEM FINALIZAÇÃO DO DIARIO >");
    // What the labels of the current file and record say once the writing is over.
    static inline const QString RotuloConcluido = QStringLiteral("Processo Concluído");
    static inline const QString RotuloInterrompido = QStringLiteral("Processo Interrompido");
    static inline const QString RotuloSucesso = QStringLiteral("Arquivos Gerados com Sucesso!");
    static inline const QString RotuloAdvertencias = QStringLiteral("Arquivos Gerados com Advertências!");
    static inline const QString RotuloErros = QStringLiteral("Existem Arquivos Gerados com Erro!");
    static inline const QString RotuloFechar = QStringLiteral("Geração interrompida pelo botão \"Fechar\"");
    static inline const QString RotuloErroExecucao = QStringLiteral("Geração interrompida por erro");
    static inline const QString RotuloAnalise
        = QStringLiteral("Geração interrompida pela análise: corrija as inconsistências mostradas");

    enum class Resultado {
        Parada, // a check stopped the run before any file was written
        Concluida, // the files were written and the end step ran
        Interrompida, // "Fechar" stopped the writing: files are missing, no archive was made
    };

    explicit TExecucaoGeracao(IJanelaGeracao* janela = nullptr);
    ~TExecucaoGeracao();
    TExecucaoGeracao(const TExecucaoGeracao&) = delete;
    TExecucaoGeracao& operator=(const TExecucaoGeracao&) = delete;

    EstadoGeracao& Estado() { return m_estado; }
    TGeraSicom& Gera() { return m_gera; }
    GanchosGeracao& Ganchos() { return m_ganchos; }
    void DefinirObservador(IGeracaoObserver* observador);
    void DefinirJanela(IJanelaGeracao* janela);
    // Lets the window repaint during the steps before the first file (checks, adjustments,
    // analysis): they call it between statements and within their loops, as often as they
    // like; the window is asked at most every few milliseconds.
    void PermitirRepintura();
    // What the step now running may wait for, in words ("o controle de documentos da entidade
    // 0001"; empty once the step is done), and who holds it after a conflict (nothing when the
    // engine does not tell): the window shows them while the run waits.
    void AssuntoEspera(const QString& assunto);
    void BloqueioEncontrado(const std::optional<QString>& quem);

    // The run. An error raised while writing (database, file, conversion) is not caught: it
    // goes on to the caller's error handling, after the partial file was discarded and
    // "Confirmar" enabled again.
    Resultado BtnConfirmaClick(const EscolhasGeracao& escolhas);
    bool Executando() const { return m_executando; }
    // The choices of the current (or last) run: the organ and unit codes, the month item...
    const EscolhasGeracao& Escolhas() const { return m_escolhas; }

    // Appends the run-log row to LOG_PRESTACAO_CONTAS and applies it at once.
    void LOG_GERACAO_SICOM(const QString& exercicio, const QString& mes, const QString& entidade);

    // The archive of the annex folder: the earlier one moved aside, this run's, the files left out.
    const CompactacaoRemessa& Compactacao() const { return m_compactacao; }
    // The details of the last archive attempt (why it failed).
    QString ErroZip() const { return m_compactacao.ErroZip(); }
    // The ticked files that "Fechar" kept this run from writing whole (empty for a whole run).
    const QStringList& ArquivosNaoGerados() const { return m_naoGerados; }

    // A law document that a file routine created as a placeholder (debug marker file present);
    // after a zipped run only these are removed, never documents the user placed. It is attached
    // to the remittance as well.
    void RegistrarDocumentoProvisorio(const QString& caminho)
    {
        m_compactacao.RegistrarDocumentoProvisorio(caminho);
    }
    // A document a file routine attaches to the remittance (a law text it found beside its
    // file): the archive takes it with the run's text files.
    void AnexarDocumento(const QString& caminho) { m_compactacao.AnexarDocumento(caminho); }
    // The text files of the annex folder and its subfolders that the last archive left out,
    // not being this run's (paths inside the folder).
    const QStringList& ArquivosForaDoZip() const { return m_compactacao.ArquivosForaDoZip(); }

    // TCEMSPARAM.INI in the year's data folder.
    static QString CaminhoParametros();
    void GravarParametros(const EscolhasGeracao& escolhas);
    // Why an output folder cannot be saved in TCEMSPARAM.INI (a character its encoding lacks),
    // for the user; empty when it can. Such a folder cannot be chosen.
    static QString MotivoRecusaPasta(const QString& pasta);

    // Whether the debug marker file stands in the executable's folder.
    static bool ModoDepuracao();

    // Scratch datasets of the file routines that merge rows before writing.
    ClientDataSet CdsREC { QStringLiteral("CdsREC") };
    ClientDataSet CdsTemp1 { QStringLiteral("CdsTemp1") }, CdsTemp2 { QStringLiteral("CdsTemp2") },
        CdsTemp3 { QStringLiteral("CdsTemp3") };
    ClientDataSet CdsTempAop1 { QStringLiteral("CdsTempAop1") },
        CdsTempAop2 { QStringLiteral("CdsTempAop2") }, CdsTempAop3 { QStringLiteral("CdsTempAop3") },
        CdsTempAop4 { QStringLiteral("CdsTempAop4") };
    ClientDataSet CdsTempCtb1 { QStringLiteral("CdsTempCtb1") },
        CdsTempCtb2 { QStringLiteral("CdsTempCtb2") }, CdsTempCtb3 { QStringLiteral("CdsTempCtb3") },
        CdsTempCtb4 { QStringLiteral("CdsTempCtb4") };
    ClientDataSet CdsTempPct10 { QStringLiteral("CdsTempPct10") },
        CdsTempPct11 { QStringLiteral("CdsTempPct11") }, CdsTempPct12 { QStringLiteral("CdsTempPct12") };

private:
    Resultado Executar(const EscolhasGeracao& escolhas);
    bool VerificarEntrada(const EscolhasGeracao& escolhas);
    bool VerificarConfiguracoes();
    void LerChaves();
    bool VerificarMes(const EscolhasGeracao& escolhas);
    bool VerificarEnvioAnterior(const EscolhasGeracao& escolhas);
    void RecriarLog();
    void DefinirPeriodo(const EscolhasGeracao& escolhas);
    QStringList ArquivosLateraisDaExecucao() const;
    void VerificarArquivosLaterais();
    void LerMunicipio();
    bool PararPorConfiguracoes();
    bool VerificarOrgaoUnidade(const EscolhasGeracao& escolhas);
    void IniciarEscrita(const EscolhasGeracao& escolhas);
    void GerarAnexoI();
    bool GerarAnexoII();
    // What the archive says it is, and whether this month is registered as sent (then what the
    // run's end says about it, AvisoMesEnviado).
    void DefinirRemessa();
    // For the run's end when its month is registered as sent: it is sent again, and the later
    // months that open on its closing balances were made on the old one.
    QString AvisoMesEnviado(const QDate& enviado);
    void CriarPastaAnexo();
    void CarregarDiario(fb::Transaction& transacao);
    void DevolverMemoriaDoArquivo();
    // The window's turn now, however recent the last: before a step that cannot call back.
    void RepintarAgora();
    void ChamarRotinas();
    void Finalizar();
    void ApagarAposZipar();
    // The archive of the annex folder; its files left out go to the error log as warnings.
    bool Zipar();
    void Rotulos(const QString& arquivo, const QString& registro);
    void Parar();
    bool TravarPastaSaida(const EscolhasGeracao& escolhas);
    void AvisarArquivoAnterior();
    // Tidies the folder for the run's end: removes the note of the moved archive, the earlier
    // archive when this run's new one is in place, and the folder's lock. Returns the name the
    // earlier archive keeps when no new one replaced it; empty when there is none.
    QString ArrumarPastaAoFim();
    void AvisarArquivoGuardado(const QString& anterior, const QString& guardado);
    // Inside a catch: a write that gave up waiting for a held row goes on as an error that says
    // so and names the holder where it can; any other error is left as it is.
    void RelancarBloqueio();
    void AvisarInterrupcao(const QString& anteriorMantido);
    void AvisarInterrupcaoPeloUsuario(const QString& anteriorMantido);
    QString NomePrevisto(const QString& codigo) const;
    // Inside the catch around a file routine: whether the error is that file's alone (a statement
    // the server refused, a value that did not convert), which the run logs on the file and goes
    // past, or the run's (the link to the server lost, a wait given up, "Fechar", the disk
    // refusing the file), which ends it as before.
    bool ErroSoDoArquivo(const std::exception& erro) const;
    // The error of a file routine logged on its file (named `previsto` when the routine had not
    // created it yet), that file discarded even when already closed, and the archive withheld.
    void RegistrarFalhaDoArquivo(const std::exception& erro, bool criado, const QString& previsto);
    void AnotarNaoGerados(const QVector<EntradaRotinaArquivo>& rotinas, int primeira);
    QString GravarRegistroGeracao();
    // The waiting guard's callback: shows what the run waits for and since when, keeps the
    // window live and ends the wait when "Fechar" was pressed.
    void DuranteEspera();
    void MostrarEspera(qint64 esperadoMs);
    void EncerrarEspera();
    void AvisarParadaNaEspera(const QString& anteriorMantido);

    EstadoGeracao m_estado;
    EscolhasGeracao m_escolhas;
    TGeraSicom m_gera;
    IJanelaGeracao* m_janela;
    IJanelaGeracao m_janelaVazia;
    IGeracaoObserver* m_observador = nullptr;
    QElapsedTimer m_ultimaRepintura;
    GanchosGeracao m_ganchos;
    bool m_executando = false;
    bool m_semArquivoCompactado = false; // the zip switch was on and no archive was made
    bool m_escritaIniciada = false; // this run got to its files
    CompactacaoRemessa m_compactacao;
    std::unique_ptr<TravaPastaSaida> m_trava; // held from the input checks to the run's end
    QStringList m_naoGerados; // files "Fechar" kept from being written whole
    QStringList m_comFalha; // files an error of their routine discarded: no archive of the rest
    QString m_avisoMesEnviado; // the run's month is registered as sent: what its end says; empty if not
    QString m_rotuloArquivo; // the labels the run set, shown again once a wait is over
    QString m_rotuloRegistro;
    // The wait in course: one or more calls to the server that each waited long, close together.
    std::unique_ptr<EsperaBanco> m_espera;
};

} // namespace sicom
