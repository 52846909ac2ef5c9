#include "generation/ExecucaoGeracao.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/GravacaoSegura.h"
#include "core/base/IniFile.h"
#include "core/base/Memoria.h"
#include "core/base/Relogio.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/Zip.h"
#include "core/data/BaseDados.h"
#include "core/data/EsperaBanco.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/TraducaoErros.h"
#include "core/data/Transaction.h"
#include "core/data/WaitGivenUp.h"
#include "core/data/WhileWaiting.h"
#include "generation/ArquivoTextoSicom.h"
#include "generation/BaseArquivo.h"
#include "generation/LeituraCodigos.h"
#include "generation/RotinasArquivos.h"
#include "generation/TelasCorrecao.h"
#include "generation/TravaPastaSaida.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace sicom {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// A message box of the plain kind (the run's stops).
void mensagem(const QString& texto)
{
    dialogs().Message(QCoreApplication::applicationName(), texto, MessageIcon::None);
}

// The entity code of an entity-list item ("0001 - PREFEITURA" gives "1"); empty when the
// item does not begin with a number.
QString codigoEntidade(const QString& item)
{
    bool ok = false;
    const int codigo = item.left(4).trimmed().toInt(&ok);
    return ok ? QString::number(codigo) : QString();
}

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

} // namespace

GanchosGeracao& GanchosPadrao()
{
    static GanchosGeracao ganchos;
    return ganchos;
}

SICOM_SQL(SqlEntidadeSemOrgao, "SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE CODAUDESP IS NULL");
SICOM_SQL(SqlReceitaSemCodigo,
    "SELECT FIRST 1 FICHA FROM RECDIS WHERE EXTRA = 'N' AND (COD_MS IS NULL OR TRIM(COD_MS) = '')");
SICOM_SQL(SqlCliente, "select * from cadcli ");
SICOM_SQL(SqlEnvioDoMes,
    "select * from tce_envio where uf = ( select est from cadcli ) and ano = ( select "
    "mexer from cadcli ) and empresa = ? and mes = ?");
// The later months of the entity and year registered as sent, and those generated (by the
// run log, a run stopped by "Fechar" apart): they opened on the month's closing balances.
SICOM_SQL(SqlEnviosSeguintes,
    "select mes from tce_envio where uf = ( select est from cadcli ) and ano = ( select mexer from "
    "cadcli ) and empresa = ? and mes > ? order by mes");
SICOM_SQL(SqlGeracoesSeguintes,
    "SELECT DISTINCT MES_REF FROM LOG_PRESTACAO_CONTAS WHERE MODULO = 'SICOM' AND EMPRESA = ? AND "
    "EXERCICIO = ? AND MES_REF > ? AND (OBS IS NULL OR OBS NOT CONTAINING ?) ORDER BY MES_REF");
SICOM_SQL(SqlTiposDasEntidades, "SELECT EMPRESA, TIPO_TCE FROM TABEMPRESA");
SICOM_SQL(SqlPrefeitura, "SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE TIPO_TCE = '1' ORDER BY EMPRESA");
// The month as a range of dates (its first day and the next month's): the index on (UG, DATAE)
// serves it, where the month and year taken out of each date read every line of the entity.
SICOM_SQL(SqlDiario,
    "SELECT Receit, DesAld, PKEmp, Evento, Chave, OrdPgSeq, Banco, Sequencia, "
    "Extra, Conta FROM ConDia_TCE where UG = ? and DATAE >= ? AND DATAE < ?");

TExecucaoGeracao::TExecucaoGeracao(IJanelaGeracao* janela)
    : m_gera(m_estado)
    , m_janela(janela ? janela : &m_janelaVazia)
    , m_ganchos(GanchosPadrao())
    , m_compactacao([this](const QString& pasta) { m_janela->DefinirTitulo(pasta); })
    , m_espera(std::make_unique<EsperaBanco>())
{
}

TExecucaoGeracao::~TExecucaoGeracao() = default;

void TExecucaoGeracao::DefinirObservador(IGeracaoObserver* observador)
{
    m_observador = observador;
    m_gera.DefinirObservador(observador);
}

void TExecucaoGeracao::PermitirRepintura()
{
    // A wait shown and over (no long call for a while) gives the labels back.
    if (m_espera->Acabou())
        EncerrarEspera();
    // A repaint costs far more than a row: a loop may call this for every row it reads.
    constexpr qint64 kIntervaloMs = 20;
    if (m_ultimaRepintura.isValid() && m_ultimaRepintura.elapsed() < kIntervaloMs)
        return;
    RepintarAgora();
}

void TExecucaoGeracao::AssuntoEspera(const QString& assunto)
{
    if (m_espera->Mostrada() && assunto.isEmpty())
        EncerrarEspera();
    m_espera->Assunto(assunto);
}

void TExecucaoGeracao::BloqueioEncontrado(const std::optional<QString>& quem)
{
    m_espera->Bloqueio(quem);
}

void TExecucaoGeracao::DuranteEspera()
{
    const std::optional<qint64> chamada = fb::WhileWaiting::CallMilliseconds();
    if (const std::optional<qint64> esperado = m_espera->Notar(chamada, DM ? &DM->Conexao : nullptr);
        esperado && *esperado >= EsperaBanco::MostrarMs)
        MostrarEspera(*esperado);
    PermitirRepintura();
    // A short call ends by itself and the run hears "Fechar" right after, in its usual way
    // (the file in hand, the files skipped, the run-log row); only a long wait is cut.
    if (m_estado.Fechar && EsperaBanco::Longa(chamada))
        throw GeracaoParadaNaEspera();
}

void TExecucaoGeracao::MostrarEspera(qint64 esperadoMs)
{
    const EsperaBanco::Rotulos rotulos = m_espera->Texto(esperadoMs,
        QStringLiteral("\"Fechar\" encerra a geração."),
        QStringLiteral("Outra conexão mantém esses registros em uso: a estação com a janela de controle de "
                       "documentos ou de contadores aberta, ou uma geração em andamento."));
    if (m_observador)
        m_observador->RotulosAlterados(rotulos.oQue, rotulos.detalhe);
}

void TExecucaoGeracao::EncerrarEspera()
{
    m_espera->Encerrar();
    if (m_observador)
        m_observador->RotulosAlterados(m_rotuloArquivo, m_rotuloRegistro);
}

void TExecucaoGeracao::RepintarAgora()
{
    if (!m_observador)
        return;
    m_observador->PermitirRepintura();
    m_ultimaRepintura.start();
}

void TExecucaoGeracao::DefinirJanela(IJanelaGeracao* janela)
{
    m_janela = janela ? janela : &m_janelaVazia;
}

bool TExecucaoGeracao::ModoDepuracao()
{
    return QFileInfo::exists(QDir(PastaExecutavel()).filePath(MarcaDepuracao));
}

QString TExecucaoGeracao::CaminhoParametros()
{
    return LocalizarArquivoSemCaixa(CaminhoDBLocal(QStringLiteral("D")), NomeParametros);
}

void TExecucaoGeracao::Rotulos(const QString& arquivo, const QString& registro)
{
    m_rotuloArquivo = arquivo;
    m_rotuloRegistro = registro;
    m_espera->EsquecerMostrada();
    if (m_observador)
        m_observador->RotulosAlterados(arquivo, registro);
}

void TExecucaoGeracao::Parar()
{
    m_janela->HabilitarConfirmar(true);
}

// ------------------------------------------------------------------------- the run

TExecucaoGeracao::Resultado TExecucaoGeracao::BtnConfirmaClick(const EscolhasGeracao& escolhas)
{
    if (m_executando)
        return Resultado::Parada; // "Confirmar" is disabled while files are written
    m_executando = true;
    m_escolhas = escolhas;
    m_compactacao.NovaExecucao();
    m_naoGerados.clear();
    m_comFalha.clear();
    m_avisoMesEnviado.clear();
    m_escritaIniciada = false;
    m_estado.Fechar = false; // from here on "Fechar" stops this run, whatever it is doing
    m_semArquivoCompactado = false;
    m_espera = std::make_unique<EsperaBanco>();
    try {
        const Resultado resultado = [&] {
            // A statement the server takes long over leaves the window live, shows what it
            // waits for and hears "Fechar"; the helper thread ends with the run, however it ends.
            const fb::WhileWaiting janelaViva([this] { DuranteEspera(); });
            return Executar(escolhas);
        }();
        m_trava.reset();
        m_executando = false;
        AvisarArquivoAnterior();
        return resultado;
    } catch (const GeracaoParadaNaEspera&) {
        // "Fechar" during a wait: the step in course was cancelled and rolled back.
        m_trava.reset();
        m_executando = false;
        m_gera.DescartarArquivoAberto();
        Rotulos(RotuloInterrompido, RotuloFechar);
        m_janela->HabilitarConfirmar(true);
        // The box comes next: behind it the window must not still say it waits.
        m_janela->Repintar();
        const QString anterior = m_compactacao.NomeAnterior();
        const bool restaurado = !m_compactacao.ArquivoNovoExiste() && m_compactacao.RestaurarAnterior();
        AvisarArquivoAnterior();
        AvisarParadaNaEspera(restaurado ? anterior : QString());
        return m_escritaIniciada ? Resultado::Interrompida : Resultado::Parada;
    } catch (...) {
        // The error goes on to the error handling; the window must stay usable and no
        // partial text file may look complete.
        m_trava.reset();
        m_executando = false;
        m_gera.DescartarArquivoAberto();
        if (m_escritaIniciada)
            Rotulos(RotuloInterrompido, RotuloErroExecucao);
        else
            Rotulos(QString(), QString());
        m_janela->HabilitarConfirmar(true);
        m_janela->Repintar();
        // No new archive: the earlier one goes back under its name, as after "Fechar".
        const QString anterior = m_compactacao.NomeAnterior();
        const bool restaurado = !m_compactacao.ArquivoNovoExiste() && m_compactacao.RestaurarAnterior();
        // The interruption box says the error comes next: nothing may come between them.
        AvisarArquivoAnterior();
        AvisarInterrupcao(restaurado ? anterior : QString());
        RelancarBloqueio();
        throw;
    }
}

TExecucaoGeracao::Resultado TExecucaoGeracao::Executar(const EscolhasGeracao& escolhas)
{
    m_estado.IniciarContadores();
    m_ultimaRepintura.invalidate();
    Rotulos(QString(), QString()); // the end of an earlier run is no longer news
    if (!VerificarEntrada(escolhas) || !TravarPastaSaida(escolhas))
        return Resultado::Parada;
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;
    GravarParametros(escolhas);
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;

    m_gera.LogErros().ReiniciarRotulos();
    m_janela->IniciarPaginas();

    if (!VerificarConfiguracoes())
        return Resultado::Parada;
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;
    LerChaves();
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;
    if (m_estado.TipoAnexo == Anexo::II && (!VerificarMes(escolhas) || !VerificarEnvioAnterior(escolhas)))
        return Resultado::Parada;

    RecriarLog();
    DefinirPeriodo(escolhas);
    VerificarArquivosLaterais();
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;
    if (m_ganchos.AjustarBaseDados)
        m_ganchos.AjustarBaseDados(*this);
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;
    if (m_ganchos.VerificarFontesRecurso)
        m_ganchos.VerificarFontesRecurso(*this);
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;
    LerMunicipio();
    Rotulos(QStringLiteral("Iniciando Processo..."), QStringLiteral("Iniciando Processo..."));
    if (m_ganchos.VerificarContasBancarias)
        m_ganchos.VerificarContasBancarias(*this);
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;
    if (PararPorConfiguracoes())
        return Resultado::Parada;

    m_estado.ErrosGeral = 0;
    if (m_estado.TipoAnexo == Anexo::II && !VerificarOrgaoUnidade(escolhas))
        return Resultado::Parada;
    PermitirRepintura();
    if (m_estado.Fechar)
        return Resultado::Parada;

    IniciarEscrita(escolhas);
    if (m_estado.TipoAnexo == Anexo::I)
        GerarAnexoI();
    else if (!GerarAnexoII())
        return Resultado::Parada;
    Finalizar();
    return m_naoGerados.isEmpty() ? Resultado::Concluida : Resultado::Interrompida;
}

void TExecucaoGeracao::RelancarBloqueio()
{
    // A write that gave up waiting for a row another workstation holds: said plainly, with the
    // holder where the engine tells, instead of a bare engine error.
    try {
        throw;
    } catch (const fb::FbError& erro) {
        if (!ErroDeBloqueio(erro))
            return;
        const std::optional<QString> quem = DM ? QuemBloqueia(DM->Conexao, erro) : std::nullopt;
        // The time really waited: the wait the run saw, when it just ended.
        const qint64 segundos
            = m_espera->SegundosRecentes().value_or(qint64(TConexao::EsperaBloqueioSegundos));
        const QString assunto = m_espera->AssuntoAtual().isEmpty()
            ? QString()
            : QStringLiteral(" (%1)").arg(m_espera->AssuntoAtual());
        throw fb::FbError(
            QStringLiteral(
                "A geração esperou %1 segundos por registros da base de dados%2 que outra conexão mantém "
                "em uso e não pôde continuar.\n%3Conclua ou feche o que a outra estação está "
                "gravando e gere novamente.\n\nMensagem da base de dados:\n%4")
                .arg(segundos)
                .arg(assunto,
                    quem ? QStringLiteral("Em uso por: %1.\n").arg(*quem)
                         : QStringLiteral(
                             "A base de dados não diz qual conexão os mantém (um usuário só vê as "
                             "próprias conexões): procure a estação que está com a janela de "
                             "controle de documentos ou de contadores aberta, ou uma geração em "
                             "andamento.\n"),
                    erro.Message()));
    } catch (...) {
    }
}

bool TExecucaoGeracao::VerificarEntrada(const EscolhasGeracao& escolhas)
{
    if (escolhas.IndiceTipo < 0 || escolhas.IndiceTipo > 1) {
        dialogs().Warning(QStringLiteral("Informe o Tipo de Geração!"), kAtencao);
        m_janela->FocarTipo();
        return false;
    }
    if (Empty(escolhas.Local)) {
        dialogs().Warning(QStringLiteral("Informe o caminho onde os arquivos seräo gerados!"), kAtencao);
        m_janela->EscolherPasta();
        return false;
    }
    if (!QFileInfo(escolhas.Local).isDir()) {
        dialogs().Warning(QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), kAtencao);
        m_janela->EscolherPasta();
        return false;
    }
    // The choices are saved next: a value the settings file cannot hold is never saved damaged.
    const IniFile parametros(CaminhoParametros());
    const std::pair<QString, QString> valores[] = { { QStringLiteral("CAMINHO"), escolhas.Local },
        { QStringLiteral("EDTORGAO"), escolhas.Orgao }, { QStringLiteral("EDTUNIDADE"), escolhas.Unidade } };
    for (const auto& [chave, valor] : valores) {
        const QString motivo = parametros.MotivoRecusa(chave, valor);
        if (motivo.isEmpty())
            continue;
        dialogs().Warning(motivo + QStringLiteral("\r\rProcesso Cancelado!"), kAtencao);
        if (chave == QStringLiteral("CAMINHO"))
            m_janela->EscolherPasta();
        return false;
    }
    // The start-up checks must have passed on the connection the run is about to use.
    if (DM && !DM->ConexaoLiberada())
        return false;
    m_estado.TipoAnexo = escolhas.IndiceTipo == 0 ? Anexo::I : Anexo::II;
    return true;
}

bool TExecucaoGeracao::TravarPastaSaida(const EscolhasGeracao& escolhas)
{
    // Two runs in one folder would mix their files: the second one is refused.
    auto trava = std::make_unique<TravaPastaSaida>(escolhas.Local);
    if (!trava->Obter()) {
        if (!trava->DeOutroComputador()) {
            mensagem(trava->Motivo());
            return false;
        }
        // A lock of another computer may be left by a run that computer never ended (it was
        // switched off): only the user can tell, and the folder must not stay blocked for ever.
        const QString pergunta = QStringLiteral(
            "A pasta \"%1\" está bloqueada por uma geração do computador %2, iniciada em "
            "%3.\r\rSe essa geração ainda está em andamento, responda Não e aguarde o fim "
            "dela. Se você tem certeza de que o computador %2 não está gerando arquivos nesta "
            "pasta (ele foi desligado ou o programa fechado durante a geração), o bloqueio "
            "pode ser removido.\r\rRemover o bloqueio e gerar os arquivos?")
                                     .arg(QDir::toNativeSeparators(escolhas.Local), trava->Computador(),
                                         trava->Desde().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")));
        if (!dialogs().Question(QStringLiteral("Pasta bloqueada"), pergunta)) {
            Parar();
            return false;
        }
        if (!trava->RemoverTravaDeOutroComputador()) {
            mensagem(trava->Motivo().isEmpty() ? QStringLiteral(
                         "Não foi possível remover o bloqueio da pasta \"%1\".\r\rProcesso Cancelado!")
                                                     .arg(QDir::toNativeSeparators(escolhas.Local))
                                               : trava->Motivo());
            return false;
        }
    }
    m_trava = std::move(trava);
    if (m_trava->ProcessoAbandonado() > 0) {
        const QString arrumado = CompactacaoRemessa::ArrumarGeracaoAbandonada(
            escolhas.Local, m_trava->ProcessoAbandonado(), m_trava->ComputadorAbandonado());
        if (!arrumado.isEmpty())
            dialogs().Message(
                QStringLiteral("Geração anterior interrompida"), arrumado, MessageIcon::Information);
    }
    return true;
}

QString TExecucaoGeracao::MotivoRecusaPasta(const QString& pasta)
{
    return IniFile(CaminhoParametros()).MotivoRecusa(QStringLiteral("CAMINHO"), pasta);
}

void TExecucaoGeracao::GravarParametros(const EscolhasGeracao& escolhas)
{
    // One replacement of the file: each one waits for the disk, and the window with it.
    IniFile ini(CaminhoParametros());
    ini.WriteStrings(SecaoParametros,
        { { QStringLiteral("CAMINHO"), escolhas.Local }, { QStringLiteral("EDTORGAO"), escolhas.Orgao },
            { QStringLiteral("EDTUNIDADE"), escolhas.Unidade },
            { QStringLiteral("COMBOTIPO"), QString::number(escolhas.IndiceTipo) },
            { QStringLiteral("COMBOMES"), QString::number(escolhas.IndiceMes) },
            { QStringLiteral("COMBOTIPOENT"), QString::number(escolhas.IndiceEntidade) },
            { QStringLiteral("TIPOARQUIVO"), QStringLiteral("0") } });
}

bool TExecucaoGeracao::VerificarConfiguracoes()
{
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlEntidadeSemOrgao);
    const bool entidadeSemOrgao = !aux.IsEmpty();
    aux.Close();
    if (entidadeSemOrgao) {
        mensagem(QStringLiteral(
            "Existe entidade sem código configurado em Configurações. \rPor favor, configure o "
            "código de órgão para cada entidade antes de gerar o arquivo.\r\rProcesso "
            "Cancelado!"));
        Parar();
        return false;
    }
    aux.Open(SqlReceitaSemCodigo);
    const bool receitaSemCodigo = !aux.IsEmpty();
    aux.Close();
    if (receitaSemCodigo) {
        mensagem(
            QStringLiteral("Existe Conta de Receita sem referência para as Contas de Receita do TCE \rnas "
                           "Fichas de Receitas.\rPor favor, acesse o formulário CONFIG. RECEITAS e configure "
                           "o código de cada \rConta de Receita que ainda esteja em branco.\r\rProcesso "
                           "Cancelado!"));
        Parar();
        return false;
    }
    return true;
}

void TExecucaoGeracao::LerChaves()
{
    m_estado.vbCheckZipar = false;
    m_estado.vbCheckGerarPlanoConta = false;
    m_estado.vbCheckDotacao = false;
    m_estado.vbCheckFazReg93 = false;
    m_estado.vbCheckGerarLicitacao = false;
    m_estado.vbCheckFornecedorContrato = false;
    m_estado.ComboDescrExtra = 0;

    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlCliente);
    if (!aux.IsEmpty()) {
        auto ligada = [&aux](const char* coluna) {
            return FlagLigada(aux.FieldByName(QLatin1String(coluna)).AsString(), "1");
        };
        m_estado.vbCheckZipar = ligada("TCEMS_ZIPAR");
        m_estado.vbCheckGerarPlanoConta = ligada("TCEMS_PLANOCONTA");
        m_estado.vbCheckDotacao = ligada("TCEMS_DOTACAO");
        m_estado.vbCheckFazReg93 = ligada("TCEMS_REGAOC");
        m_estado.vbCheckGerarLicitacao = ligada("TCEMS_LICITACAO");
        m_estado.vbCheckFornecedorContrato = ligada("TCEMS_FORNCONTRATO");
        const QString extra = LerFlag(aux.FieldByName(QStringLiteral("TCEMS_EXTRA")).AsString());
        if (extra == QLatin1String("1"))
            m_estado.ComboDescrExtra = 1;
        else if (extra == QLatin1String("2"))
            m_estado.ComboDescrExtra = 2;
    }
    aux.Close();
}

bool TExecucaoGeracao::VerificarMes(const EscolhasGeracao& escolhas)
{
    if (!Empty(escolhas.TextoMes.left(2)) && escolhas.TextoMes != SemFinalizacaoDiario)
        return true;
    mensagem(
        QStringLiteral("Necessário Executar a Rotina de Lançamento Mensal no Módulo \"DIÁRIO\".\r\rProcesso "
                       "Cancelado!"));
    m_janela->HabilitarFocarMes();
    Parar();
    return false;
}

bool TExecucaoGeracao::VerificarEnvioAnterior(const EscolhasGeracao& escolhas)
{
    const int mes = escolhas.TextoMes.left(2).toInt();
    if (mes <= 1)
        return true;
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlEnvioDoMes, { inteiroOuNulo(codigoEntidade(escolhas.TextoEntidade)), mes - 1 });
    const bool enviado = !aux.IsEmpty();
    aux.Close();
    if (enviado)
        return true;
    mensagem(QStringLiteral("Não existe registro de controle do envio do mês anterior.\rAcesse ")
        + Onde(Tela::ControleEnvios)
        + QStringLiteral(" e registre o mês anterior enviado.\r\rProcesso Cancelado!"));
    Parar();
    return false;
}

void TExecucaoGeracao::RecriarLog()
{
    m_gera.LogErros().Recriar();
    m_gera.SalvarLog();
    m_gera.CdsLog().EmptyDataSet();
}

QStringList TExecucaoGeracao::ArquivosLateraisDaExecucao() const
{
    QStringList arquivos { CaminhoArquivoAuxiliar(TGeraSicom::NomeLogErros) };
    if (m_estado.TipoAnexo == Anexo::II) {
        if (m_gera.Marcado(QStringLiteral("LNC")))
            arquivos << CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc);
        if (m_estado.CheckBoxTXT)
            arquivos << QDir(m_estado.PastaSaida).filePath(TGeraSicom::NomeComparativoFR);
    }
    for (const EntradaRotinaArquivo& entrada : RotinasArquivos(m_estado.TipoAnexo))
        if (entrada.Rotina && m_gera.Marcado(entrada.Codigo))
            arquivos << ArquivosLaterais(m_estado.TipoAnexo, entrada.Codigo, m_estado);
    arquivos.removeDuplicates();
    return arquivos;
}

void TExecucaoGeracao::VerificarArquivosLaterais()
{
    // A side file that cannot be written would throw the run away after many files: each is
    // tested now the way the run writes it, without rewriting it (a month's key store runs to
    // tens of megabytes). The run writes a temporary file beside it and renames it into place:
    // the temporary file is created here and dropped (the folder takes new files; a file in the
    // way that is not writable, or a folder in its place, is refused as the write would refuse
    // it), and a file already there is opened for writing without a byte written (a file the
    // system holds against writing is refused), so the same error is raised before any file.
    for (const QString& caminho : ArquivosLateraisDaExecucao()) {
        GravacaoSegura teste(caminho);
        std::optional<QString> erro;
        if (!teste.open(QIODevice::WriteOnly)) {
            erro = teste.Motivo();
        } else if (QFileInfo(caminho).isFile()) {
            QFile existente(caminho);
            if (!existente.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
                erro = existente.errorString();
        }
        teste.Cancelar(); // the temporary file is removed, the file stays as it was
        if (erro)
            throw DataSetError(
                QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, *erro));
    }
}

void TExecucaoGeracao::DefinirPeriodo(const EscolhasGeracao& escolhas)
{
    if (m_estado.TipoAnexo == Anexo::II) {
        m_estado.CodENTIDADE = codigoEntidade(escolhas.TextoEntidade);
    } else {
        SqlDataSet& aux = DM->CdsAux;
        aux.Close();
        aux.Open(SqlPrefeitura);
        m_estado.CodENTIDADE
            = aux.IsEmpty() ? QString() : aux.FieldByName(QStringLiteral("EMPRESA")).AsString();
        aux.Close();
    }

    SqlDataSet& cliente = DM->CdsCliente;
    cliente.Close();
    cliente.Open();
    m_estado.Exerc = cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("MEXER")).AsString();

    m_estado.PastaSaida = escolhas.Local;
    m_estado.PastaDados = CaminhoDBLocal(QStringLiteral("D"));
    m_estado.PastaTabelasTce = CaminhoDBLocal(QStringLiteral("TD"));

    if (m_estado.TipoAnexo == Anexo::I) {
        // The planning files cover the year, not a month.
        m_estado.Mes.clear();
        m_estado.MesAno.clear();
        m_estado.DataINI.clear();
        m_estado.DataFIM.clear();
        m_estado.VarDataINI.clear();
        m_estado.VarDataFIM.clear();
        return;
    }
    m_estado.Mes = escolhas.TextoMes.left(2);
    m_estado.MesAno = m_estado.Mes + Right(m_estado.Exerc, 2);
    m_estado.DataINI = QStringLiteral("01/") + m_estado.Mes + u'/' + m_estado.Exerc;
    m_estado.DataFIM = IntZero(UltDia(m_estado.DataINI), 2) + u'/' + m_estado.Mes + u'/' + m_estado.Exerc;
    m_estado.VarDataINI = QString(m_estado.DataINI).replace(u'/', u'.');
    m_estado.VarDataFIM = QString(m_estado.DataFIM).replace(u'/', u'.');
}

void TExecucaoGeracao::LerMunicipio()
{
    SqlDataSet& municipio = DM->CdsCliConfMunic;
    municipio.Close();
    municipio.Open();
    m_estado.CodMunic
        = municipio.IsEmpty() ? QString() : municipio.FieldByName(QStringLiteral("Cod_Munic")).AsString();
    m_estado.ContaTce
        = !municipio.IsEmpty() && FlagLigada(municipio.FieldByName(QStringLiteral("ContaTce")).AsString());
}

bool TExecucaoGeracao::PararPorConfiguracoes()
{
    if (m_estado.ErrosGeral <= 0)
        return false;
    dialogs().Error(QStringLiteral("Existem Configurações Inválidas!"), QStringLiteral("ERRO"));
    m_gera.SalvarLog();
    m_janela->MostrarLogErros();
    Parar();
    return true;
}

bool TExecucaoGeracao::VerificarOrgaoUnidade(const EscolhasGeracao& escolhas)
{
    if (escolhas.IndiceEntidade < 0 || codigoEntidade(escolhas.TextoEntidade).isEmpty()) {
        dialogs().Warning(
            QStringLiteral("Informe o Tipo de Balancete para a geração dos Arquivos!"), kAtencao);
        Rotulos(QString(), QString());
        m_janela->LimparOrgaoUnidade();
        Parar();
        m_janela->FocarEntidade();
        return false;
    }
    if (Empty(escolhas.Orgao)) {
        mensagem(QStringLiteral(
            "Código do Orgão Necessário para realizar a Geração do Balancete.\r\rProcesso Cancelado!"));
        Parar();
        return false;
    }
    if (Empty(escolhas.Unidade)) {
        mensagem(QStringLiteral(
            "Código de Unidade Necessária para realizar a Geração do Balancete.\r\rProcesso Cancelado!"));
        Parar();
        return false;
    }
    return true;
}

void TExecucaoGeracao::IniciarEscrita(const EscolhasGeracao& escolhas)
{
    m_janela->HabilitarConfirmar(false);
    for (SqlDataSet* aux :
        { &DM->CdsAux, &DM->CdsAux2, &DM->CdsAux3, &DM->CdsAux4, &DM->CdsAux5, &DM->CdsAux6 })
        aux->CommandText.clear();
    m_estado.LOGNOMEEMP = escolhas.TextoEntidade;
    m_estado.TIPOGERACAO = QStringLiteral(" Arquivos Gerados: ") + escolhas.TextoTipo + u';';
    m_compactacao.NovaEscrita();
    m_escritaIniciada = true;
    m_gera.IniciarEscrita();
    if (!m_estado.vbCheckZipar)
        m_gera.CdsNomesArquivos().Close(); // an earlier zipped run's list is of no use now
    if (!DM->CdsCliente.Active())
        DM->CdsCliente.Open();
}

void TExecucaoGeracao::CriarPastaAnexo()
{
    // A folder that cannot be made or written would fail at the first file; say so plainly, with
    // the disk's own reason (a full disk is not a matter of permission).
    const QString pasta = m_estado.PathTXT;
    QString motivo;
    if (!QDir().mkpath(pasta)) {
        // mkpath tells nothing of why: the folder's own step again does (the output folder exists).
        const QByteArray nativo = QFile::encodeName(QDir::cleanPath(pasta));
        motivo = ::mkdir(nativo.constData(), 0777) == 0 ? QString() : MotivoErroGravacao(errno);
    }
    if (motivo.isEmpty())
        motivo = MotivoPastaRecusada(pasta);
    if (!motivo.isEmpty())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar na pasta \"%1\": %2.")
                              .arg(QDir::toNativeSeparators(pasta), motivo));
}

void TExecucaoGeracao::ChamarRotinas()
{
    // Every file of the remittance reads one picture of the database, taken after the
    // adjustments committed: entries posted meanwhile on other workstations appear in none of
    // the files rather than in some of them. The run log is written after this ends.
    GuardaTransacao leitura(DM->Conexao, TDLeituraRemessa);
    if (m_estado.TipoAnexo == Anexo::II)
        CarregarDiario(leitura.Transacao());
    ContextoRotina contexto(m_gera, m_escolhas, leitura.Transacao(), this);
    const QVector<EntradaRotinaArquivo> rotinas = RotinasArquivos(m_estado.TipoAnexo);
    for (int i = 0; i < rotinas.size(); ++i) {
        const EntradaRotinaArquivo& entrada = rotinas.at(i);
        if (!entrada.Rotina)
            continue; // not built yet
        const qsizetype linhasAntes = m_gera.LstArqs().size();
        // One path for every routine: an error of its own (a statement the server refused) is
        // that file's, logged on it, and the run goes on to the next file.
        try {
            m_gera.ExecutarRotinaArquivo([&] {
                entrada.Rotina(contexto);
                // The file written whole is reconciled with the rows it had to send: a row its
                // joins, flags or a NULL left out is named here, whatever the routine read. A row
                // the routine named itself with an error is accounted for (one entry per fault).
                if (entrada.Base && m_gera.LstArqs().size() > linhasAntes && !m_gera.ArquivoAberto())
                    ConferirBase(m_gera, leitura.Transacao(), entrada.Codigo, *entrada.Base,
                        m_gera.LstArqs().constLast().Arquivo);
            });
        } catch (const std::exception& erro) {
            if (!ErroSoDoArquivo(erro))
                throw;
            RegistrarFalhaDoArquivo(
                erro, m_gera.LstArqs().size() > linhasAntes, NomePrevisto(entrada.Codigo));
        }
        DevolverMemoriaDoArquivo();
        if (m_estado.Fechar) {
            // "Fechar": every later file is skipped. The file in hand counts only if it was
            // finished before the stop reached it.
            const QVector<LinhaListaArquivo>& linhas = m_gera.LstArqs();
            if (linhas.size() > linhasAntes) {
                if (linhas.constLast().Status == TGeraSicom::StatusInterrompidoUsuario)
                    m_naoGerados << linhas.constLast().Arquivo;
                AnotarNaoGerados(rotinas, i + 1);
            } else {
                AnotarNaoGerados(rotinas, i);
            }
            break;
        }
    }
    m_gera.DefinirDiarioLnc(nullptr);
    DM->CdsGerarLnc2.Close();
    leitura.Commit();
}

void TExecucaoGeracao::GerarAnexoI()
{
    m_estado.PathTXT = QDir(m_estado.PastaSaida).filePath(QStringLiteral("PPA_LDO_LOA")) + u'/';
    m_estado.ArqZIP = QStringLiteral("PPA_LDO_LOA");
    CriarPastaAnexo();
    DefinirRemessa();
    m_compactacao.AfastarAnterior(m_estado.PathTXT, m_estado.ArqZIP);
    ChamarRotinas();
    if (m_estado.vbCheckZipar && m_naoGerados.isEmpty() && m_comFalha.isEmpty())
        Zipar();
}

bool TExecucaoGeracao::GerarAnexoII()
{
    m_estado.PathTXT = QDir(m_estado.PastaSaida).filePath(QStringLiteral("BALANCETE")) + u'/';
    m_estado.ArqZIP = QStringLiteral("BALANCETE_") + m_estado.Mes;

    if (m_ganchos.Analisar) {
        PermitirRepintura();
        const QStringList inconsistencias = m_ganchos.Analisar(*this, m_estado.Mes);
        if (!inconsistencias.isEmpty()) {
            Parar();
            // The window must not go on saying the run is starting.
            Rotulos(RotuloInterrompido, RotuloAnalise);
            m_janela->MostrarAnalise(inconsistencias);
            return false;
        }
    }
    CriarPastaAnexo();
    if (m_ganchos.VerificarRateios && !m_ganchos.VerificarRateios(*this)) {
        Parar();
        return false;
    }
    DefinirRemessa();
    m_compactacao.AfastarAnterior(m_estado.PathTXT, m_estado.ArqZIP);
    m_gera.CriarARQ_FR_Comparativo();
    ChamarRotinas();
    // An archive of part of the remittance would look ready to send: none after "Fechar" nor
    // after a file its routine's error discarded.
    if (m_estado.vbCheckZipar && m_naoGerados.isEmpty() && m_comFalha.isEmpty())
        Zipar();
    return true;
}

void TExecucaoGeracao::DefinirRemessa()
{
    OrigemRemessa remessa;
    remessa.Entidade = m_estado.CodENTIDADE.trimmed().toInt();
    remessa.Ano = m_estado.Exerc.trimmed();
    // An earlier archive without our comment says whose it is by its IDE.TXT's court type.
    SqlDataSet& tipos = DM->CdsAux;
    tipos.Close();
    tipos.Open(SqlTiposDasEntidades);
    for (; !tipos.Eof(); tipos.Next()) {
        const int tipo = tipos.FieldByName(QStringLiteral("TIPO_TCE")).AsString().trimmed().toInt();
        const int entidade = tipos.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        if (tipo > 0)
            remessa.EntidadePorTipo.insert(tipo, remessa.EntidadePorTipo.contains(tipo) ? 0 : entidade);
    }
    tipos.Close();
    if (m_estado.TipoAnexo == Anexo::II) {
        remessa.Mes = m_estado.Mes;
        // A month registered as sent: the archive that stands under its name may be the one sent.
        SqlDataSet& aux = DM->CdsAux;
        aux.Close();
        aux.Open(SqlEnvioDoMes, { inteiroOuNulo(m_estado.CodENTIDADE), inteiroOuNulo(m_estado.Mes) });
        if (!aux.IsEmpty())
            remessa.Enviado = aux.FieldByName(QStringLiteral("DTENVIO")).AsDate();
        aux.Close();
        if (remessa.Enviado.isValid())
            m_avisoMesEnviado = AvisoMesEnviado(remessa.Enviado);
    }
    m_compactacao.DefinirRemessa(remessa);
}

namespace {

// "o mês 06" / "os meses 03, 04 e 05".
QString ListaDeMeses(const QList<int>& meses)
{
    QStringList textos;
    for (int mes : meses)
        textos << QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    if (textos.size() == 1)
        return QStringLiteral("o mês ") + textos.constFirst();
    const QString ultimo = textos.takeLast();
    return QStringLiteral("os meses ") + textos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

} // namespace

QString TExecucaoGeracao::AvisoMesEnviado(const QDate& enviado)
{
    const QVariant entidade = inteiroOuNulo(m_estado.CodENTIDADE);
    const QVariant mes = inteiroOuNulo(m_estado.Mes);
    QList<int> enviados;
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlEnviosSeguintes, { entidade, mes });
    for (; !aux.Eof(); aux.Next())
        enviados << aux.Fields(0).AsInteger();
    aux.Close();
    QList<int> gerados;
    aux.Open(
        SqlGeracoesSeguintes, { entidade, inteiroOuNulo(m_estado.Exerc), mes, MarcaInterrompida.trimmed() });
    for (; !aux.Eof(); aux.Next())
        if (!enviados.contains(aux.Fields(0).AsInteger()))
            gerados << aux.Fields(0).AsInteger();
    aux.Close();

    const QString aviso
        = QStringLiteral("O mês %1/%2 da entidade %3 está registrado como enviado ao TCE em %4 "
                         "(\"Controle de Envios\"): esta geração é uma nova remessa de um mês "
                         "já enviado.")
              .arg(m_estado.Mes, m_estado.Exerc.trimmed(),
                  QStringLiteral("%1").arg(entidade.toInt(), 4, 10, QLatin1Char('0')),
                  enviado.toString(QStringLiteral("dd/MM/yyyy")));
    if (enviados.isEmpty() && gerados.isEmpty())
        return aviso;
    const auto plural = [](const QList<int>& meses, const QString& palavra) {
        return meses.size() > 1 ? palavra + u's' : palavra;
    };
    QStringList seguintes;
    if (!enviados.isEmpty())
        seguintes << ListaDeMeses(enviados) + QStringLiteral(", já ")
                + plural(enviados, QStringLiteral("enviado"));
    if (!gerados.isEmpty())
        seguintes << ListaDeMeses(gerados) + QStringLiteral(", já ")
                + plural(gerados, QStringLiteral("gerado")) + QStringLiteral(" e não ")
                + plural(gerados, QStringLiteral("registrado")) + QStringLiteral(" como ")
                + plural(gerados, QStringLiteral("enviado"));
    return aviso
        + QStringLiteral("\r\rOs saldos iniciais dos meses seguintes vêm do fechamento deste mês (as contas "
                         "bancárias do CTB e a receita acumulada do REC). Foram feitos com o fechamento "
                         "anterior e mudam se ele mudou: %1. Gere-os de novo depois desta remessa e envie ao "
                         "TCE os que mudarem.")
              .arg(seguintes.join(QStringLiteral("; ")));
}

void TExecucaoGeracao::DevolverMemoriaDoArquivo()
{
    // The window gets its turn between two files, even if it had one a moment ago: with an
    // allocator that keeps a file's freed pages until asked, the call that gives them back takes
    // tens of milliseconds after a large file, and the wait must be that call's alone. (The pages
    // are scattered among what the run still holds, the claims' keys: kept, the next large file
    // would add its own on top.)
    RepintarAgora();
    if (MemoriaDevolvidaPeloAlocador())
        return;
    DevolverMemoriaLivre();
    PermitirRepintura();
}

void TExecucaoGeracao::CarregarDiario(fb::Transaction& transacao)
{
    // Read row by row into the claims' own form: the month's journal is never held as rows of
    // every column (a large city's month has hundreds of thousands of lines).
    DM->CdsGerarLnc.Close();
    std::unique_ptr<DiarioLnc> diario;
    if (m_estado.vbCheckGerarPlanoConta) {
        fb::Statement comando(transacao, SqlDiario);
        // The year is the database's (CADCLI.MEXER); a month or year that is not a number reads nothing.
        const QVariant ano = inteiroOuNulo(m_estado.Exerc);
        const QVariant mes = inteiroOuNulo(m_estado.Mes);
        const QDate primeiro = ano.isNull() || mes.isNull() ? QDate() : QDate(ano.toInt(), mes.toInt(), 1);
        comando.SetParams(
            { inteiroOuNulo(m_estado.CodENTIDADE), primeiro.isValid() ? QVariant(primeiro) : QVariant(),
                primeiro.isValid() ? QVariant(primeiro.addMonths(1)) : QVariant() });
        diario = std::make_unique<DiarioLnc>(comando.OutputFields());
        qint64 lidas = 0;
        comando.FetchEach(transacao, [&](ClientDataSet::Row&& linha) {
            diario->Acrescentar(linha);
            if ((++lidas & 0xFF) == 0)
                PermitirRepintura();
        });
    }
    m_gera.DefinirDiarioLnc(std::move(diario));
}

void TExecucaoGeracao::Finalizar()
{
    if (m_estado.Fechar)
        m_gera.PassoTotal(); // the bars stay where the user stopped the run
    else
        m_gera.ConcluirProgresso();
    ClientDataSet& log = m_gera.CdsLog();
    const bool interrompida = !m_naoGerados.isEmpty();
    // The window shows how the run ended before any message about it: a box over bars short of
    // their end and the last file's name would read as a run still going.
    if (interrompida)
        Rotulos(RotuloInterrompido, RotuloFechar);
    else
        Rotulos(RotuloConcluido,
            m_estado.ErrosGeral > 0 ? RotuloErros
                : log.IsEmpty()     ? RotuloSucesso
                                    : RotuloAdvertencias);
    m_janela->Repintar();
    const bool novo = m_compactacao.ArquivoNovoExiste();
    m_semArquivoCompactado = m_estado.vbCheckZipar && !interrompida && !novo;

    // The side files as they will stay, written while the folder is still this run's: a failure
    // here stops the run before any outcome is told.
    if (!log.IsEmpty())
        m_gera.SalvarLog();
    if (m_estado.TipoAnexo == Anexo::II && m_estado.CheckBoxTXT) {
        ClientDataSet& comparativo = m_gera.CdsFR;
        comparativo.LoadFromFile(m_gera.CaminhoComparativoFR());
        comparativo.SetFilterText(QStringLiteral("ERRO = 'ERRO'"));
        comparativo.SetFiltered(true);
        m_janela->ErrosSaldosCarregados();
    }
    const QString falhaRegistro = GravarRegistroGeracao();

    // The folder as it will stay, before any box: a box waiting for "OK" must not stand over this
    // run's leftovers (its note of the moved archive, the earlier archive, its lock).
    if (m_estado.vbCheckZipar && novo)
        ApagarAposZipar();
    // Stopped by "Fechar": the earlier archive goes back under its name, and the box says it is
    // the earlier one. A run that meant to make an archive and could not keeps the earlier one
    // under a name that says so: beside this run's texts it must not look like theirs.
    const QString anterior = m_compactacao.NomeAnterior();
    const bool restaurado = interrompida && m_compactacao.RestaurarAnterior();
    const QString anteriorMantido = restaurado ? anterior : QString();
    const QString anteriorGuardado = ArrumarPastaAoFim();

    // The run-log row first: a failure to write it is told before the outcome, never after a
    // success message.
    if (!falhaRegistro.isEmpty())
        dialogs().Error(falhaRegistro, QStringLiteral("ERRO"));
    // A month registered as sent, generated again: the outcome box says so, never a plain success.
    const QString mesEnviado = interrompida || m_avisoMesEnviado.isEmpty()
        ? QString()
        : QStringLiteral("\r\r") + m_avisoMesEnviado;
    if (m_semArquivoCompactado && m_comFalha.isEmpty()) {
        // Without its archive the remittance is not ready to send: never told as a success.
        QString texto = QStringLiteral(
            "Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente");
        if (!m_compactacao.ErroZip().isEmpty())
            texto += QStringLiteral("\r\rMotivo: ") + m_compactacao.ErroZip();
        if (!anteriorGuardado.isEmpty())
            texto += QStringLiteral("\r\rO arquivo \"%1\" é de uma geração anterior, não desta: não o "
                                    "envie como se fosse desta geração.")
                         .arg(anteriorGuardado);
        if (m_estado.ErrosGeral == 0)
            texto += mesEnviado;
        dialogs().Error(texto, QStringLiteral("ERRO"));
    }
    if (m_estado.ErrosGeral > 0) {
        // A file its routine's error discarded: the rest is no remittance to zip or send.
        QString semArquivo;
        if (!m_comFalha.isEmpty()) {
            semArquivo
                = QStringLiteral("\r\rA geração de %1 falhou e o arquivo foi descartado (veja o log de "
                                 "erros): a remessa está incompleta e nenhum arquivo compactado foi "
                                 "gerado. Corrija o problema e gere a remessa novamente.")
                      .arg(m_comFalha.join(QStringLiteral(", ")));
            if (!anteriorGuardado.isEmpty())
                semArquivo
                    += QStringLiteral("\r\rO arquivo \"%1\" é de uma geração anterior, não desta: não o "
                                      "envie como se fosse desta geração.")
                           .arg(anteriorGuardado);
        }
        dialogs().Error(QStringLiteral("Existem Arquivos Gerados com Erro!") + semArquivo
                + m_compactacao.TextoArquivosForaDoZip() + mesEnviado,
            QStringLiteral("ERRO"));
        m_janela->MostrarLogErros();
    }
    if (interrompida) {
        if (!log.IsEmpty() && m_estado.ErrosGeral == 0)
            m_janela->MostrarLogErros();
        AvisarInterrupcaoPeloUsuario(anteriorMantido);
    } else if (m_estado.ErrosGeral == 0 && m_semArquivoCompactado) {
        if (!log.IsEmpty())
            m_janela->MostrarLogErros();
    } else if (m_estado.ErrosGeral == 0) {
        if (log.IsEmpty() && mesEnviado.isEmpty()) {
            dialogs().Information(QStringLiteral("Arquivos Gerados com Sucesso!"), QStringLiteral("OK"));
        } else if (log.IsEmpty()) {
            dialogs().Warning(QStringLiteral("Arquivos Gerados com Sucesso!") + mesEnviado, kAtencao);
        } else {
            dialogs().Warning(
                QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")
                    + m_compactacao.TextoArquivosForaDoZip() + mesEnviado,
                QStringLiteral("Advertências"));
            m_janela->MostrarLogErros();
        }
    }
    if (!anteriorGuardado.isEmpty() && !m_semArquivoCompactado)
        AvisarArquivoGuardado(anterior, anteriorGuardado);
    if (!m_compactacao.AvisoAnteriorMantido().isEmpty())
        dialogs().Warning(m_compactacao.AvisoAnteriorMantido(), kAtencao);
    if (log.Active())
        log.First();
    m_janela->SelecionarPrimeiraEntradaLog();
    m_janela->HabilitarConfirmar(true);
    m_janela->Repintar();
}

QString TExecucaoGeracao::GravarRegistroGeracao()
{
    try {
        LOG_GERACAO_SICOM(m_estado.Exerc, m_estado.Mes, m_estado.CodENTIDADE);
        return QString();
    } catch (const std::exception& erro) {
        // A row that could not be written must not be tried again by a later run's save.
        try {
            DM->CDSLOGSICOM.CancelUpdates();
            DM->CDSLOGSICOM.Close();
        } catch (const std::exception&) {
        }
        return QStringLiteral(
            "Os arquivos foram gerados, mas não foi possível gravar o registro desta geração "
            "no banco de dados (tabela LOG_PRESTACAO_CONTAS):\r%1\r\rVerifique se a base "
            "de dados aceita gravação; enquanto isso, esta geração não consta no registro "
            "das gerações.")
            .arg(QString::fromUtf8(erro.what()));
    }
}

void TExecucaoGeracao::ApagarAposZipar()
{
    // The archive exists and was checked: the text files it holds go.
    m_gera.ApagarArquivosListados();
    if (ModoDepuracao())
        m_compactacao.ApagarDocumentosProvisorios();
}

void TExecucaoGeracao::AvisarInterrupcao(const QString& anteriorMantido)
{
    // Only once a file of this run was started has the user anything to learn about files.
    if (!m_escritaIniciada || m_gera.LstArqs().isEmpty())
        return;
    // Complete text files stay in the folder without their archive: the user must know which.
    const QString interrompido = m_gera.ArquivoInterrompidoPorErro();
    const QStringList gravados = m_gera.ArquivosGravados();
    QString texto = interrompido.isEmpty()
        ? QStringLiteral("A geração foi interrompida por um erro, descrito na mensagem seguinte.")
        : QStringLiteral("A geração foi interrompida por um erro no arquivo %1, que foi descartado. O erro "
                         "é descrito na mensagem seguinte.")
              .arg(interrompido);
    texto += gravados.isEmpty()
        ? QStringLiteral("\r\rNenhum arquivo foi gravado por completo.")
        : QStringLiteral("\r\rArquivos gravados por completo: %1.").arg(gravados.join(QStringLiteral(", ")));
    // What is really in the folder: an error at the very end may come after the archive was made.
    if (m_compactacao.ArquivoNovoExiste())
        texto += QStringLiteral(
            "\r\rO arquivo compactado \"%1\" desta geração foi gravado e conferido antes do "
            "erro; os arquivos texto continuam também na pasta.")
                     .arg(QFileInfo(m_compactacao.NomeArquivoZip()).fileName());
    else
        texto += QStringLiteral("\r\rNenhum arquivo compactado foi gerado.");
    if (!anteriorMantido.isEmpty())
        texto += QStringLiteral(" O arquivo \"%1\", de uma geração anterior, foi mantido como estava.")
                     .arg(anteriorMantido);
    texto += QStringLiteral(" Corrija o problema e gere a remessa novamente.");
    dialogs().Message(QStringLiteral("Geração interrompida"), texto, MessageIcon::Warning);
}

QString TExecucaoGeracao::NomePrevisto(const QString& codigo) const
{
    // As the file routines name their files: the two identification files carry no period.
    if (codigo == QLatin1String("IDE") || codigo == QLatin1String("ORGAO"))
        return codigo + QStringLiteral(".TXT");
    return codigo + (m_estado.TipoAnexo == Anexo::I ? m_estado.Exerc : m_estado.MesAno)
        + QStringLiteral(".TXT");
}

bool TExecucaoGeracao::ErroSoDoArquivo(const std::exception& erro) const
{
    // "Fechar" while the server was awaited cancels the call in flight: the user's stop.
    if (m_estado.Fechar || dynamic_cast<const GeracaoInterrompida*>(&erro)
        || dynamic_cast<const ErroArquivo*>(&erro) || dynamic_cast<const std::bad_alloc*>(&erro))
        return false;
    if (const auto* servidor = dynamic_cast<const fb::FbError*>(&erro))
        return !dynamic_cast<const fb::WaitGivenUp*>(servidor) && !servidor->IsConnectionLost()
            && !ErroDeBloqueio(*servidor);
    return true;
}

namespace {

// What a statement's refusal means, in the user's words, by the server's codes.
QString MotivoDoServidor(const fb::FbError& erro)
{
    if (erro.HasCode(fb::isc::string_truncation))
        return QStringLiteral("um texto lido é maior do que o espaço que a consulta lhe reserva "
                              "(truncamento de texto)");
    if (erro.NumericOverflow())
        return QStringLiteral("um número lido ou somado excede o que a consulta comporta (estouro numérico)");
    if (erro.HasCode(fb::isc::convert_error))
        return QStringLiteral("um valor gravado não pôde ser convertido (texto onde a consulta espera "
                              "número ou data)");
    return QStringLiteral("a base de dados recusou uma consulta do arquivo");
}

} // namespace

void TExecucaoGeracao::RegistrarFalhaDoArquivo(
    const std::exception& erro, bool criado, const QString& previsto)
{
    // The file is taken away first: the entry below may not stand beside a file that looks whole.
    QString arquivo = previsto;
    QString onde = QStringLiteral("antes de criar o arquivo");
    if (criado) {
        arquivo = m_gera.LstArqs().constLast().Arquivo;
        // The routine's own error finds the file open (the run discarded it and marked its row);
        // the reconciliation's finds it closed.
        const bool aberto = m_gera.LstArqs().constLast().Status == TGeraSicom::StatusInterrompidoErro;
        onde = aberto ? QStringLiteral("ao montar o registro \"%1\" (linha %2)")
                            .arg(m_estado.DescrREG)
                            .arg(m_estado.Seq)
                      : QStringLiteral("ao conferir o arquivo gravado com sua base");
        m_gera.DescartarArquivoPorErro();
    }
    m_comFalha << arquivo;
    // An error of the server carries its codes; one the program raised (a routine's own words on
    // a value too large, a reference table it cannot read) is told as it is.
    const auto* fbErro = dynamic_cast<const fb::FbError*>(&erro);
    const fb::FbError* servidor = fbErro && !fbErro->Codes().isEmpty() ? fbErro : nullptr;
    const QString descricao = servidor
        ? QStringLiteral("A geração do arquivo %1 parou %2 por um erro da base de dados: %3. O arquivo "
                         "foi descartado e nenhum arquivo compactado foi gerado. Mensagem do servidor: %4")
              .arg(arquivo, onde, MotivoDoServidor(*servidor), servidor->Message().simplified())
        : QStringLiteral("A geração do arquivo %1 parou %2 por um erro e o arquivo foi descartado; nenhum "
                         "arquivo compactado foi gerado. Mensagem: %3")
              .arg(arquivo, onde, (fbErro ? fbErro->Message() : TextoDaTraducao(erro)).simplified());
    m_estado.Advertencia = false;
    m_gera.Log(arquivo, QStringLiteral("Arquivo"), descricao,
        servidor ? QStringLiteral("Corrija o dado que a mensagem do servidor aponta e gere a remessa "
                                  "novamente; se ela não apontar dado algum, comunique o suporte do "
                                  "sistema.")
                 : QStringLiteral("Faça o que a mensagem indica e gere a remessa novamente; se ela não "
                                  "indicar o que corrigir, comunique o suporte do sistema."),
        criado ? m_estado.Seq : 0);
}

void TExecucaoGeracao::AnotarNaoGerados(const QVector<EntradaRotinaArquivo>& rotinas, int primeira)
{
    for (int i = primeira; i < rotinas.size(); ++i)
        if (rotinas.at(i).Rotina && m_gera.Marcado(rotinas.at(i).Codigo))
            m_naoGerados << NomePrevisto(rotinas.at(i).Codigo);
}

void TExecucaoGeracao::AvisarInterrupcaoPeloUsuario(const QString& anteriorMantido)
{
    const QStringList gravados = m_gera.ArquivosGravados();
    QString texto = QStringLiteral("A geração foi interrompida pelo botão \"Fechar\" e a remessa está "
                                   "incompleta.\r\rArquivos não gerados: %1.")
                        .arg(m_naoGerados.join(QStringLiteral(", ")));
    texto += gravados.isEmpty()
        ? QStringLiteral("\r\rNenhum arquivo foi gravado por completo.")
        : QStringLiteral("\r\rArquivos gravados por completo (mantidos na pasta): %1.")
              .arg(gravados.join(QStringLiteral(", ")));
    if (m_estado.vbCheckZipar)
        texto += QStringLiteral("\r\rNenhum arquivo compactado foi gerado.");
    if (!anteriorMantido.isEmpty())
        texto += QStringLiteral(" O arquivo \"%1\", de uma geração anterior, foi mantido como estava.")
                     .arg(anteriorMantido);
    texto += QStringLiteral("\r\rGere a remessa novamente antes de enviá-la.");
    dialogs().Message(QStringLiteral("Geração interrompida"), texto, MessageIcon::Warning);
}

void TExecucaoGeracao::AvisarParadaNaEspera(const QString& anteriorMantido)
{
    QString texto = QStringLiteral("A geração foi interrompida pelo botão \"Fechar\" enquanto aguardava %1. "
                                   "A etapa em andamento foi cancelada e nada dela foi gravado na base de "
                                   "dados.")
                        .arg(m_espera->EsperandoPor());
    const QStringList gravados = m_escritaIniciada ? m_gera.ArquivosGravados() : QStringList();
    texto += gravados.isEmpty()
        ? QStringLiteral("\r\rNenhum arquivo foi gerado.")
        : QStringLiteral("\r\rArquivos gravados por completo (mantidos na pasta): %1. Nenhum arquivo "
                         "compactado foi gerado.")
              .arg(gravados.join(QStringLiteral(", ")));
    if (!anteriorMantido.isEmpty())
        texto += QStringLiteral(" O arquivo \"%1\", de uma geração anterior, foi mantido como estava.")
                     .arg(anteriorMantido);
    texto += QStringLiteral("\r\rGere a remessa novamente.");
    dialogs().Message(QStringLiteral("Geração interrompida"), texto, MessageIcon::Warning);
}

QString TExecucaoGeracao::ArrumarPastaAoFim()
{
    const QString guardado = m_compactacao.ArrumarAoFim();
    m_trava.reset();
    return guardado;
}

void TExecucaoGeracao::AvisarArquivoGuardado(const QString& anterior, const QString& guardado)
{
    dialogs().Warning(QStringLiteral("O arquivo \"%1\", de uma geração anterior, foi renomeado para \"%2\" e "
                                     "nenhum arquivo novo foi criado nesta geração.\r\rNão envie o arquivo "
                                     "anterior como se fosse desta geração.")
                          .arg(anterior, guardado),
        kAtencao);
}

void TExecucaoGeracao::AvisarArquivoAnterior()
{
    const QString anterior = m_compactacao.NomeAnterior();
    const QString guardado = ArrumarPastaAoFim();
    if (!guardado.isEmpty())
        AvisarArquivoGuardado(anterior, guardado);
}

// ------------------------------------------------------------------------- archive

bool TExecucaoGeracao::Zipar()
{
    const bool zipou
        = m_compactacao.Zipar(m_estado.PathTXT, m_estado.ArqZIP, m_gera.ArquivosGravados(), [this] {
              // The archive of a large month takes seconds: the window repaints meanwhile.
              PermitirRepintura();
          });
    const QString zip = QFileInfo(m_compactacao.NomeArquivoZip()).fileName();
    for (const QString& arquivo : m_compactacao.ArquivosForaDoZip()) {
        m_estado.Advertencia = true;
        m_gera.Log(QFileInfo(arquivo).fileName(), QStringLiteral("Arquivo fora do compactado"),
            QStringLiteral("O arquivo \"%1\" está na pasta da remessa, mas não foi gravado por esta "
                           "geração e não foi incluído no arquivo compactado \"%2\".")
                .arg(arquivo, zip),
            OrigemCampos { QStringLiteral("arquivo ") + QFileInfo(arquivo).fileName()
                    + QStringLiteral(" da pasta da remessa"),
                Onde(Tela::GerarTxt) },
            QStringLiteral("Apague ou mova o arquivo se ele não pertence a esta remessa; se pertence, "
                           "marque-o na lista de arquivos e gere a remessa novamente."),
            0);
    }
    return zipou;
}

// ------------------------------------------------------------------------- run log

void TExecucaoGeracao::LOG_GERACAO_SICOM(
    const QString& exercicio, const QString& mes, const QString& entidade)
{
    SqlDataSet& log = DM->CDSLOGSICOM;
    if (!log.Active())
        log.Open();
    log.Append();
    // Date and hour from one read of the program's clock: a run at midnight stamps one moment.
    const QDateTime agora = Agora();
    log.FieldByName(QStringLiteral("MODULO")).SetValue(QStringLiteral("SICOM"));
    log.FieldByName(QStringLiteral("EMPRESA")).SetValue(inteiroOuNulo(entidade));
    log.FieldByName(QStringLiteral("LOGIN")).SetValue(QString());
    log.FieldByName(QStringLiteral("DATA")).SetValue(agora.date());
    log.FieldByName(QStringLiteral("HORA"))
        .SetValue(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    log.FieldByName(QStringLiteral("EXERCICIO")).SetValue(inteiroOuNulo(exercicio));
    log.FieldByName(QStringLiteral("MES_REF")).SetValue(inteiroOuNulo(mes));
    log.FieldByName(QStringLiteral("ESTADO")).SetValue(QStringLiteral("MS"));
    log.FieldByName(QStringLiteral("OBS"))
        .SetValue((QStringLiteral("TIPOBAL: ") + m_estado.LOGNOMEEMP + u';' + m_estado.TIPOGERACAO
            + (m_naoGerados.isEmpty() ? QString() : MarcaInterrompida)
            + (m_semArquivoCompactado ? MarcaSemArquivoCompactado : QString()))
                      .left(255));
    log.Post();
    const int falhas = log.ApplyUpdates(0);
    if (falhas > 0) {
        const QStringList erros = log.LastApplyErrors();
        log.CancelUpdates();
        log.Close();
        throw DataSetError(
            QStringLiteral("Não foi possível gravar o registro da geração: ") + erros.join(u'\n'));
    }
    log.Close();
}

} // namespace sicom
