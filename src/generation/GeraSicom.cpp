/*
 * Writes the fixed-width text files of one run and keeps each file's row in the list the window
 * shows. IniciarEscrita runs once per run and resets the counters, the key store and the exclusion
 * list. Each file routine then calls Criar_Arquivo, which decides from the ticked list and opens
 * the file. Routines fill datasets through ExecutaSQL, format every field with Ret and write each
 * record with GravaLinha. Fechar_Arquivo writes the trailer 99, closes the file and completes its
 * list row. ExecutarRotinaArquivo wraps every routine, so a file stopped by "Fechar", failed or
 * left open is discarded instead of kept. All of these share the run's EstadoGeracao (Arq, Seq,
 * QtdLinha, Fechar), report to an optional observer and send data problems to m_log.
 */
#include "generation/GeraSicom.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/ConversionError.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/Relogio.h"
#include "core/base/Zip.h"
#include "core/data/BaseDados.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Ret.h"
#include "generation/TabelaTrailers.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>

namespace sicom {

TGeraSicom::TGeraSicom(EstadoGeracao& estado)
    : m_estado(estado)
    , m_log(estado, m_observador)
{
    // A key store exists from construction on; IniciarEscrita deletes its file and builds it again
    // for each run.
    RecriarChaveLnc();
}

TGeraSicom::~TGeraSicom()
{
    // A file still open when the writer goes away is discarded, so it is not left on disk as if it
    // were whole.
    DescartarArquivoAberto();
}

// ------------------------------------------------------------------------- notifications

void TGeraSicom::Repintar()
{
    // With no observer attached, the run goes on without any repaint requests.
    if (m_observador)
        m_observador->PermitirRepintura();
}

void TGeraSicom::AvisarProgresso()
{
    if (m_observador)
        m_observador->ProgressoAlterado(m_progresso);
}

void TGeraSicom::AvisarRotulos(const QString& arquivo, const QString& registro)
{
    // The labels are kept so that EcoConsulta can change only the record label while the file
    // label stays as it was.
    m_rotuloArquivo = arquivo;
    m_rotuloRegistro = registro;
    if (m_observador)
        m_observador->RotulosAlterados(arquivo, registro);
}

void TGeraSicom::DefinirTotalParcial(int total)
{
    // A new partial maximum always restarts the partial bar from zero.
    m_progresso.ParcialMaximo = total;
    m_progresso.ParcialPosicao = 0;
    AvisarProgresso();
}

void TGeraSicom::PassoTotal()
{
    ++m_progresso.TotalPosicao;
    AvisarProgresso();
}

void TGeraSicom::ConcluirProgresso()
{
    // qMax keeps a bar that never got a maximum (still 0 before IniciarEscrita) from showing 0 of
    // 0; it shows full at 1 of 1 instead.
    m_progresso.TotalMaximo = qMax(1, m_progresso.TotalMaximo);
    m_progresso.TotalPosicao = m_progresso.TotalMaximo;
    m_progresso.ParcialMaximo = qMax(1, m_progresso.ParcialMaximo);
    m_progresso.ParcialPosicao = m_progresso.ParcialMaximo;
    AvisarProgresso();
}

// ------------------------------------------------------------------------- start of writing

void TGeraSicom::IniciarEscrita()
{
    // The stop flag is cleared when the run starts, not here: "Fechar" pressed while the run
    // checked or adjusted the database still stops it.
    CompressaoAntecipada::DescartarTodas(); // what an earlier run left unpacked
    // The exclusion list is needed only with the zip switch on; Fechar_Arquivo appends each closed
    // file's path to it.
    if (m_estado.vbCheckZipar)
        RecriarListaExclusao();
    // The previous run's error log and key store are deleted, so entries of the two runs never
    // mix.
    QFile::remove(CaminhoArquivoAuxiliar(NomeLogErros));
    QFile::remove(CaminhoArquivoAuxiliar(NomeChaveLnc));
    RecriarChaveLnc();
    m_referencias.Limpar();
    m_lstArqs.clear();
    m_linhasForaDoLeiaute = 0;
    if (m_observador)
        m_observador->ListaArquivosLimpa();
    int marcados = 0;
    for (const ItemListaArquivos& item : std::as_const(m_estado.CheckTXT))
        if (item.Marcado)
            ++marcados;
    m_progresso = ProgressoGeracao();
    // One step per ticked file, which Criar_Arquivo advances through PassoTotal, plus one more
    // that ConcluirProgresso fills at the end. For example, 5 ticked files give a maximum of 6.
    m_progresso.TotalMaximo = marcados + 1;
    AvisarProgresso();
}

// ------------------------------------------------------------------------- writer

QString TGeraSicom::CaminhoArquivoAtual() const
{
    return m_estado.CaminhoNoAnexo(m_estado.Arq);
}

bool TGeraSicom::VerificaSeFazArquivo()
{
    // Only the first three characters that OnlyCarac keeps are compared, against the first three
    // of each item; the first item that matches decides. For example, "ABCD" is matched by an item
    // whose text starts with "ABC".
    const QString letras = OnlyCarac(m_estado.NomeARQ);
    const QString prefixo = letras.left(3);
    for (const ItemListaArquivos& item : std::as_const(m_estado.CheckTXT))
        if (item.Texto.left(3) == prefixo)
            return item.Marcado;
    // A name absent from the list is reported to the user and the file is skipped.
    dialogs().Message(QCoreApplication::applicationName(),
        QStringLiteral("Arquivo não Listado. Nome: ") + m_estado.NomeARQ + QStringLiteral(" (") + letras
            + QStringLiteral(")"),
        MessageIcon::None);
    return false;
}

// The same match as VerificaSeFazArquivo, but an unlisted code answers false without any message.
bool TGeraSicom::Marcado(const QString& codigo) const
{
    const QString prefixo = OnlyCarac(codigo).left(3);
    for (const ItemListaArquivos& item : std::as_const(m_estado.CheckTXT))
        if (item.Texto.left(3) == prefixo)
            return item.Marcado;
    return false;
}

void TGeraSicom::AnotarBase(const QStringList& chaves, const std::optional<double>& valor)
{
    // A record of one row (most of a large file's): its entry found once, the amount kept on it,
    // no list built and no text joined.
    if (chaves.size() == 1) {
        ChaveBase& enviada = m_chavesBase.Anotar(chaves.constFirst());
        if (valor) {
            enviada.valor += *valor;
            enviada.comValor = true;
        }
        return;
    }
    // Each key of a group is trimmed and noted by itself. emGrupo, once true, stays true through
    // later calls without an amount.
    QStringList limpas;
    limpas.reserve(chaves.size());
    for (const QString& chave : chaves) {
        limpas << chave.trimmed();
        ChaveBase& enviada = m_chavesBase.Anotar(limpas.constLast());
        enviada.emGrupo = enviada.emGrupo || valor.has_value();
    }
    // An empty key list, or a call without an amount, notes no group.
    if (!valor || limpas.isEmpty())
        return;
    // Groups are keyed by the trimmed keys joined with spaces. For example, {" 12", "34 "} with
    // 10.0 twice sums to 20.0 under "12 34".
    GrupoBase& grupo = m_gruposBase[limpas.join(u' ')];
    grupo.chaves = limpas;
    grupo.valor += *valor;
}

bool TGeraSicom::Criar_Arquivo()
{
    // Fechar is checked before the list, so a stopped run shows no "not listed" box.
    if (m_estado.Fechar)
        return false;
    if (!VerificaSeFazArquivo())
        return false;

    // Per-file state is cleared here: IniciarArquivo, the keys noted for the base and the named
    // keys.
    m_estado.IniciarArquivo();
    m_chavesBase.Limpar();
    m_chavesNomeadas.clear();
    m_gruposBase.clear();
    PassoTotal();

    // The row enters the list as "being written" before the file opens. m_linhaAtual points at it,
    // and every later mark of this file goes through that index.
    LinhaListaArquivo linha;
    linha.Arquivo = m_estado.Arq;
    linha.TipoArquivo = m_estado.ArqZIP;
    linha.Estado = EstadoArquivo::SendoPreenchido;
    m_lstArqs.append(linha);
    m_linhaAtual = int(m_lstArqs.size()) - 1;
    if (m_observador)
        m_observador->LinhaArquivoAdicionada(m_linhaAtual, linha);

    AvisarRotulos(QStringLiteral("Gerando o Arquivo \"") + m_estado.Arq + QStringLiteral("\" "),
        QStringLiteral("Iniciando Registro... "));
    Repintar();

    // When the layout gives no width, the optional stays empty and GravaLinha checks nothing.
    m_larguraEsperada = LarguraRegistro(m_estado.TipoAnexo, CodigoDoArquivo(m_estado.NomeARQ));
    m_arquivo.Abrir(CaminhoArquivoAtual(), m_estado.vbCheckZipar);
    return true;
}

void TGeraSicom::GravaLinha(const QString& Linha)
{
    // A line of the wrong width is only counted and warned about; it is still written. For
    // example, 118 positions against a layout of 120 give "…118 posições, o leiaute tem 120".
    if (m_larguraEsperada && Linha.size() != *m_larguraEsperada) {
        ++m_linhasForaDoLeiaute;
        qWarning().noquote() << QStringLiteral("%1, linha %2: %3 posições, o leiaute tem %4")
                                    .arg(m_estado.Arq)
                                    .arg(m_estado.Seq)
                                    .arg(Linha.size())
                                    .arg(*m_larguraEsperada);
    }
    // A lone CR or LF inside a field would split the record: the writer puts a blank in its
    // place, which keeps the width, and the line kept for the key store says the same.
    m_estado.VsLinha = Linha;
    // VsLinha is blanked in the same way only when the writer reports that it changed the line, so
    // both keep the same width.
    if (m_arquivo.EscreverLinha(Linha)) {
        m_estado.VsLinha.replace(QLatin1Char('\r'), QLatin1Char(' '));
        m_estado.VsLinha.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    // Seq becomes the number of the next line. The trailer's own line counts too.
    ++m_estado.Seq;
    ++m_estado.QtdLinha;
}

void TGeraSicom::Fechar_Arquivo()
{
    const std::optional<int> brancos = TamanhoTrailer(m_estado.TipoAnexo, CodigoDoArquivo(m_estado.NomeARQ));
    // An unknown file code throws with the file still open; the routine's wrapper then discards
    // it.
    if (!brancos)
        throw std::invalid_argument(
            QStringLiteral("Arquivo sem trailer conhecido: %1").arg(m_estado.NomeARQ).toStdString());
    Fechar_Arquivo(*brancos);
}

void TGeraSicom::Fechar_Arquivo(int Tambranco99)
{
    // A size of zero writes no trailer line at all.
    if (Tambranco99 != 0) {
        // The trailer's values are the program's own: no row of the user's is behind them.
        m_valoresDoPrograma = true;
        // The guard resets the flag even when GravaLinha throws, so later user fields are still
        // noted.
        const auto fim = qScopeGuard([this] { m_valoresDoPrograma = false; });
        // The trailer is "99", the blank field, then Seq (at this point the trailer's own line
        // number) in 6 numeric positions.
        GravaLinha(QStringLiteral("99") + Ret(QStringLiteral("S"), QString(), Tambranco99)
            + Ret(QStringLiteral("N"), QString::number(m_estado.Seq), 6, QStringLiteral("Sequencial")));
    }
    Repintar();
    // The file is closed before its size is read in CompletarLinhaLista, so the size reported is
    // the final one.
    m_arquivo.Fechar();
    m_larguraEsperada.reset();

    if (m_estado.vbCheckZipar) {
        ClientDataSet& lista = CdsNomesArquivos();
        // The exclusion list may be inactive, for example if it was never built with the switch
        // on; it is built at first use.
        if (!lista.Active())
            RecriarListaExclusao();
        lista.AppendRecord({ CaminhoArquivoAtual() });
    }
    CompletarLinhaLista(Tambranco99);
    // The comparison's file is synced to disk, which on a busy disk takes as long as the text
    // file's closing: the window repaints between the two.
    Repintar();
    SalvarComparativoFR();
}

void TGeraSicom::CompletarLinhaLista(int Tambranco99)
{
    // An index outside the list, such as -1 before any file, leaves every row alone.
    if (m_linhaAtual < 0 || m_linhaAtual >= m_lstArqs.size())
        return;
    LinhaListaArquivo& linha = m_lstArqs[m_linhaAtual];
    const QString caminho = CaminhoArquivoAtual();
    // The file was just written: its lines were counted on the way (an empty file shows 1).
    linha.Linhas = QString::number(qMax<qint64>(1, m_arquivo.LinhasGravadas()));
    linha.Data = Hoje().toString(QStringLiteral("dd/MM/yyyy"));
    const QFileInfo info(caminho);
    // Sizes are shown in KiB with three decimals and a comma. For example, 2560 bytes show "2,500
    // Kb"; a file missing from disk shows "1,000 Kb".
    const double kib = info.exists() ? double(info.size()) / 1024.0 : 1.0;
    linha.Tamanho
        = QString::number(kib, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" Kb");

    // Errors win over a warning, and a warning wins over success.
    if (m_estado.QtdErros != 0) {
        linha.Status = QString::number(m_estado.QtdErros) + QStringLiteral(" REGISTROS COM ERROS!");
        linha.Estado = EstadoArquivo::DadosIncorretos;
    } else if (m_estado.TipoERRO == QLatin1String("ADVERTENCIA")) {
        linha.Status = QStringLiteral("COM ADVERTÊNCIA!");
        linha.Estado = EstadoArquivo::ComAdvertencia;
    } else {
        linha.Status.clear();
        linha.Estado = EstadoArquivo::ComSucesso;
    }
    // With a trailer and only one line counted (the trailer alone), the row says the file held no
    // information, whatever the counts above set.
    if (Tambranco99 != 0 && m_estado.QtdLinha == 1)
        linha.Estado = EstadoArquivo::NenhumaInformacao;
    if (m_observador)
        m_observador->LinhaArquivoAlterada(m_linhaAtual, linha);
}

QString TGeraSicom::Ret(const QString& Tipo, const QString& Valor, int Tamanho, const QString& Campo)
{
    // Kind names that TipoCampoDoNome knows take the checked overload; any other kind is only cut
    // to the width.
    if (const std::optional<TipoCampo> tipo = TipoCampoDoNome(Tipo))
        return Ret(*tipo, Valor, Tamanho, Campo);
    // Any other kind is the value cut to the width: nothing to check.
    return sicom::Ret(Tipo, Valor, Tamanho);
}

QString TGeraSicom::CodigoSemValor(const QString& Campo, int Tamanho, const QStringList& colunas)
{
    // A routine's own check of this field already named its row: one fault, one entry, and the
    // field as that check has always left it.
    if (colunas.isEmpty() && m_log.CampoVerificado(m_estado.Arq, Campo))
        return Ret(TipoCampo::N, QString(), Tamanho, Campo);
    // A field written from a value already read (no column at hand) names the field itself.
    const QString semValor = colunas.isEmpty()
        ? QStringLiteral("o valor de origem está")
        : (colunas.size() == 1 ? QStringLiteral("a coluna ") : QStringLiteral("as colunas "))
            + colunas.join(QStringLiteral(", "))
            + (colunas.size() == 1 ? QStringLiteral(" está") : QStringLiteral(" estão"));
    m_log.Log(m_estado.Arq, Campo,
        DescricaoComOrigem(
            QStringLiteral(
                "O campo \"%1\" é obrigatório no leiaute, mas %2 sem valor; o campo foi gravado em "
                "branco na linha %3.")
                .arg(Campo, semValor)
                .arg(m_estado.Seq),
            m_origemCampos),
        ResolverComOrigem(QStringLiteral("informe %1.")
                              .arg(colunas.isEmpty() ? QStringLiteral("o valor de \"%1\"").arg(Campo)
                                                     : colunas.join(QStringLiteral(", "))),
            m_origemCampos),
        m_estado.Seq, false);
    // The field is written as blanks of its width; a negative width gives an empty string.
    return QString(qMax(0, Tamanho), QLatin1Char(' '));
}

QString TGeraSicom::Ret(TipoCampo Tipo, const QString& Valor, int Tamanho, const QString& Campo)
{
    // A negative width counts as zero for every check below.
    const int largura = qMax(0, Tamanho);
    // Numeric fields are noted per file only when they come from the user's data, not from the
    // program's trailer.
    if (Tipo == TipoCampo::N && !m_valoresDoPrograma)
        AnotarCampoDeDigitos(m_estado.Arq);
    // A field written without origin is recorded once, by file prefix, record type and field. For
    // example, "ABC 10: campo de 8 posições", or "--" as the record type when no record is being
    // built.
    if (!m_origemCampos && !m_valoresDoPrograma)
        m_camposSemOrigem.insert(m_estado.Arq.left(3) + u' '
            + (m_registroEmConstrucao ? m_registroEmConstrucao->left(2) : QStringLiteral("--"))
            + QStringLiteral(": ")
            + (Campo.isEmpty() ? QStringLiteral("campo de %1 posições").arg(Tamanho) : Campo));
    const auto rotulo = [&] {
        if (!Campo.isEmpty())
            return Campo;
        if (!m_registroEmConstrucao)
            return QStringLiteral("Campo de %1 posições").arg(largura);
        // Columns follow from the record's length so far. For example, 30 characters built and
        // width 8 give "colunas 31 a 38 do registro 10".
        const qsizetype inicio = m_registroEmConstrucao->size() + 1;
        // Within the 50 characters the log's field column keeps.
        return QStringLiteral("Campo das colunas %1 a %2 do registro %3")
            .arg(inicio)
            .arg(inicio + largura - 1)
            .arg(m_registroEmConstrucao->left(2));
    };

    // A number that does not fit is no number the court can read: cutting it would send another
    // figure (a cut commitment number can be another commitment's). The field is written empty
    // and the row is pointed out. The line is named in the description: one value emptied on two
    // lines (a commitment's records 10 and 11) is two entries, not one taken for the other's
    // duplicate.
    const auto excede = [&] {
        Log(m_estado.Arq, rotulo(),
            DescricaoComOrigem(
                QStringLiteral("O valor \"%1\" do campo \"%2\" excede a largura do campo (%3 posições) e o "
                               "campo foi gravado vazio na linha %4.")
                    .arg(TrimControle(Valor), rotulo())
                    .arg(largura)
                    .arg(m_estado.Seq),
                m_origemCampos),
            ResolverComOrigem(
                QStringLiteral("o leiaute do TCE admite no máximo %1 posições neste campo.").arg(largura),
                m_origemCampos),
            m_estado.Seq);
        // The empty field is padded to the full width, so the line keeps its layout length.
        return sicom::Ret(Tipo, QString(), Tamanho).leftJustified(largura, QLatin1Char(' '));
    };

    QString formatado;
    try {
        formatado = sicom::Ret(Tipo, Valor, Tamanho);
        const bool numero = Tipo == TipoCampo::N || Tipo == TipoCampo::CPFSemPontos;
        // Type V always counts as excess when it overflows. N and CPF count only when the part
        // beyond the width is not blank. For example, "123456" at width 5 is emptied; any other
        // type falls to the cut below.
        if (formatado.size() > largura
            && (Tipo == TipoCampo::V || (numero && !Empty(formatado.mid(largura)))))
            formatado = excede();
    } catch (const ValorForaDaFaixa&) {
        formatado = excede();
    } catch (const ConversionError& erro) {
        // One bad value must not end the run and lose every later file: the field is written
        // empty (keeping the line's width) and the row is pointed out.
        const bool data = erro.kind() == ConversionError::Kind::Date;
        Log(m_estado.Arq, rotulo(),
            DescricaoComOrigem(
                QStringLiteral("O valor \"%1\" do campo \"%2\" não é %3 e o campo foi gravado vazio.")
                    .arg(TrimControle(Valor), rotulo(),
                        data ? QStringLiteral("uma data válida")
                             : QStringLiteral("um valor numérico válido")),
                m_origemCampos),
            ResolverComOrigem(QString(), m_origemCampos), m_estado.Seq);
        formatado = sicom::Ret(Tipo, QString(), Tamanho).leftJustified(largura, QLatin1Char(' '));
    }

    // Any remaining overflow is cut. The loss is logged only when the part cut off is not blank:
    // "ABCDEF" at width 4 becomes "ABCD" and is logged, while trailing blanks go silently.
    if (formatado.size() > largura) {
        const QString cortado = formatado.left(largura);
        const QString perdido = formatado.mid(largura);
        if (!Empty(perdido)) {
            Log(m_estado.Arq, rotulo(),
                DescricaoComOrigem(
                    QStringLiteral(
                        "O valor \"%1\" não cabe nas %2 posições do campo \"%3\" (tipo %4) e foi gravado "
                        "como \"%5\".")
                        .arg(TrimControle(Valor))
                        .arg(largura)
                        .arg(rotulo(), NomeTipoCampo(Tipo), cortado),
                    m_origemCampos),
                ResolverComOrigem(
                    QStringLiteral("o leiaute do TCE admite no máximo %1 posições neste campo.").arg(largura),
                    m_origemCampos),
                m_estado.Seq);
        }
        formatado = cortado;
    }

    // The label is only put together for a text that is logged.
    if (Tipo == TipoCampo::S && DefeitoDoTexto(formatado) != DefeitoTexto::Nenhum)
        VerificarTexto(formatado, rotulo());
    if (Tipo == TipoCampo::N || Tipo == TipoCampo::CPFSemPontos) {
        const bool soDigitos = std::all_of(formatado.cbegin(), formatado.cend(),
            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        // Any character that is not a digit, blanks included, is logged, but the value is written
        // as it is.
        if (!soDigitos)
            Log(m_estado.Arq, rotulo(),
                DescricaoComOrigem(
                    QStringLiteral("O valor \"%1\" do campo numérico \"%2\" tem caracteres que não são "
                                   "dígitos e foi gravado como \"%3\".")
                        .arg(TrimControle(Valor), rotulo(), formatado),
                    m_origemCampos),
                ResolverComOrigem(
                    QStringLiteral("o leiaute do TCE admite somente números neste campo."), m_origemCampos),
                m_estado.Seq);
    }
    return formatado;
}

QString TGeraSicom::DescricaoComOrigem(const QString& descricao, const OrigemCampos* origem)
{
    const QString linha = origem ? origem->Linha() : QString();
    if (linha.isEmpty())
        return descricao;
    // For example, a description plus origin line "X" becomes "… Origem: X.".
    return descricao + QStringLiteral(" Origem: ") + linha + u'.';
}

QString TGeraSicom::ResolverComOrigem(const QString& detalhe, const OrigemCampos* origem)
{
    const QString linha = origem ? origem->Linha() : QString();
    // The text names the screen (onde) when there is one, the origin line in parentheses when
    // there is one, and then ": detail", or just "." when the detail is empty.
    QString onde = QStringLiteral("Corrigir o dado de origem");
    if (origem && !origem->onde.isEmpty())
        onde = QStringLiteral("Corrigir em ") + origem->onde
            + (linha.isEmpty() ? QString() : QStringLiteral(" (") + linha + u')');
    else if (!linha.isEmpty())
        onde = QStringLiteral("Corrigir o dado de origem (") + linha + u')';
    return detalhe.isEmpty() ? onde + u'.' : onde + QStringLiteral(": ") + detalhe;
}

// A text the court would read wrongly is sent as it stands (its width and every other character
// are right), but named with its field and line, as other data problems are.
void TGeraSicom::VerificarTexto(const QString& texto, const QString& campo)
{
    switch (DefeitoDoTexto(texto)) {
    case DefeitoTexto::Nenhum:
        return;
    case DefeitoTexto::ForaDoCodigo: {
        // Each character that is itself outside the code is shown as "?" in the logged text,
        // matching what is written for it.
        QString gravado = TrimControle(texto);
        for (QChar& c : gravado)
            if (DefeitoDoTexto(QString(c)) == DefeitoTexto::ForaDoCodigo)
                c = u'?';
        Log(m_estado.Arq, campo,
            DescricaoComOrigem(
                QStringLiteral(
                    "O texto \"%1\" do campo \"%2\" tem caracteres que não existem em Windows-1252 "
                    "e foram gravados como \"?\" na linha %3.")
                    .arg(gravado, campo)
                    .arg(m_estado.Seq),
                m_origemCampos),
            ResolverComOrigem(QStringLiteral("o TCE lê o arquivo em Windows-1252."), m_origemCampos),
            m_estado.Seq);
        return;
    }
    case DefeitoTexto::Utf8:
        // The entry shows both the stored text and what TextoPretendido makes of it; the written
        // text is left unchanged.
        Log(m_estado.Arq, campo,
            DescricaoComOrigem(
                QStringLiteral(
                    "O texto \"%1\" do campo \"%2\" está gravado na base de dados em UTF-8 (\"%3\") "
                    "e o TCE o lerá como está, na linha %4.")
                    .arg(TrimControle(texto), campo, TrimControle(TextoPretendido(texto)))
                    .arg(m_estado.Seq),
                m_origemCampos),
            ResolverComOrigem(QStringLiteral("regravar o texto com a acentuação correta."), m_origemCampos),
            m_estado.Seq);
        return;
    }
}

void TGeraSicom::ExecutaSQL(const QString& VarSQL, SqlDataSet& CdsData, const QVariantList& Parametros)
{
    // The echo comes before Open, so the SQL page shows the query even when it fails.
    EcoConsulta(VarSQL, Parametros);
    // Filter, index and filter text are cleared, so a dataset reused from an earlier routine opens
    // without its settings.
    CdsData.Close();
    CdsData.SetFiltered(false);
    CdsData.SetIndexFieldNames(QString());
    CdsData.SetFilterText(QString());
    CdsData.CommandText = VarSQL;
    CdsData.SetParams(Parametros);
    CdsData.Open();
    CdsData.First();
    Repintar();
}

namespace {

// A bound value as support reads it on the "SQL do Arquivo" page.
QString valorDoEco(const QVariant& valor)
{
    // This is display only: the query runs with bound parameters. Null or invalid values show
    // NULL, numbers show bare, dates show quoted as dd.MM.yyyy, and any other value shows quoted
    // with inner quotes doubled ("a'b" → 'a''b').
    if (valor.isNull() || !valor.isValid())
        return QStringLiteral("NULL");
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return valor.toString();
    case QMetaType::QDate:
        return QLatin1Char('\'') + valor.toDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
    default:
        return QLatin1Char('\'') + valor.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
            + QLatin1Char('\'');
    }
}

} // namespace

void TGeraSicom::EcoConsulta(const QString& sql, const QVariantList& parametros)
{
    // The record label is updated even without an observer, so the label stored for the wait stays
    // current.
    AvisarRotulos(m_rotuloArquivo, QStringLiteral("Gerando Registro ") + m_estado.DescrREG);
    if (!m_observador)
        return;
    QString eco = QStringLiteral(" \n-- ############ ") + m_estado.NomeARQ.toUpper() + QStringLiteral(" - (")
        + m_estado.DescrREG + QStringLiteral(") ############\n \n") + sql;
    if (!parametros.isEmpty()) {
        QStringList valores;
        // Parameters are numbered from 1, for example "1 = 5, 2 = 'X'".
        for (int i = 0; i < parametros.size(); ++i)
            valores.append(QStringLiteral("%1 = %2").arg(i + 1).arg(valorDoEco(parametros.at(i))));
        eco += QStringLiteral("\n-- Parâmetros: ") + valores.join(QStringLiteral(", "));
    }
    m_observador->ConsultaExecutada(eco);
}

void TGeraSicom::PassoParcial()
{
    ++m_progresso.ParcialPosicao;
    AvisarProgresso();
    Repintar();
    // Fechar is read after the repaint, so a press handled during the repaint is seen right away.
    // GeracaoInterrompida ends the routine and is caught by ExecutarRotinaArquivo.
    if (m_estado.Fechar)
        throw GeracaoInterrompida();
}

// The same check as PassoParcial without advancing the bar, for long reads that have no row to
// count.
void TGeraSicom::LeituraEmAndamento()
{
    Repintar();
    if (m_estado.Fechar)
        throw GeracaoInterrompida();
}

// Reads in 1 MiB blocks. crNoFimDoBloco carries a block-final CR into the next block, so a CR LF
// split across blocks counts once.
int TGeraSicom::QuantasLin(const QString& NomeDoArquivo)
{
    QFile arquivo(NomeDoArquivo);
    // A file that cannot be opened counts as 0.
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    // Lines end with CR LF, CR or LF; a last line without an end still counts.
    qint64 linhas = 0;
    bool crNoFimDoBloco = false;
    bool temConteudo = false;
    char ultimo = '\0';
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    qint64 lidos = 0;
    while ((lidos = arquivo.read(bloco.data(), bloco.size())) > 0) {
        const char* inicio = bloco.constData();
        const char* fim = inicio + lidos;
        linhas += std::count(inicio, fim, '\n');
        if (crNoFimDoBloco && *inicio != '\n')
            ++linhas; // a CR alone at the end of the previous block
        // A CR that is not followed by LF inside the block counts as a line; one at the very end
        // of the block is decided with the next block or at the end of the file.
        for (const char* cr = inicio; (cr = static_cast<const char*>(std::memchr(cr, '\r', fim - cr))); ++cr)
            if (cr + 1 < fim && cr[1] != '\n')
                ++linhas;
        crNoFimDoBloco = fim[-1] == '\r';
        ultimo = fim[-1];
        temConteudo = true;
    }
    if (crNoFimDoBloco)
        ++linhas;
    else if (temConteudo && ultimo != '\n')
        ++linhas;
    // The result is the line count less one. For example, "a\r\nb\r\n" counts 2 and returns 1, and
    // "a\rb" also counts 2 and returns 1.
    return linhas > 0 ? int(linhas - 1) : 0;
}

void TGeraSicom::ExecutarRotinaArquivo(const std::function<void()>& rotina)
{
    // The left-open report is cleared, so only this routine's report counts.
    m_arquivoDeixadoAberto.clear();
    try {
        rotina();
    } catch (const GeracaoInterrompida&) {
        DescartarArquivoAberto();
        MarcarArquivoInterrompido(StatusInterrompidoUsuario);
        return;
    } catch (...) {
        // The file was discarded: its row must not stay "being written" behind the error box.
        // "Fechar" pressed while the server was awaited cancels the call in flight, which ends
        // the routine by an error of its own: the user stopped that file, it did not fail.
        DescartarArquivoAberto();
        // An error that arrives while Fechar is set is marked as the user's stop; it is still
        // rethrown.
        MarcarArquivoInterrompido(m_estado.Fechar ? StatusInterrompidoUsuario : StatusInterrompidoErro);
        throw;
    }
    // A routine that returned normally but left its file open, or reported one, gets that file
    // discarded and logged as an internal fault instead of failing the run.
    if (m_arquivo.Aberto() || !m_arquivoDeixadoAberto.isEmpty()) {
        // A fault of the routine, not of the data: the file is not sent incomplete and the
        // user is told which one is missing instead of the run failing as a whole.
        const QString arquivo = m_arquivoDeixadoAberto.isEmpty() ? m_estado.Arq : m_arquivoDeixadoAberto;
        DescartarArquivoAberto();
        Log(arquivo, QStringLiteral("Arquivo"),
            QStringLiteral(
                "Falha interna do módulo: a rotina do arquivo %1 terminou sem fechá-lo e o arquivo "
                "foi descartado.")
                .arg(arquivo),
            OrigemCampos { QStringLiteral("arquivo ") + arquivo + QStringLiteral(" desta geração"),
                Onde(Tela::GerarTxt) },
            QStringLiteral("Comunicar o suporte do sistema."), m_estado.Seq);
        m_arquivoDeixadoAberto.clear();
    }
}

void TGeraSicom::MarcarArquivoInterrompido(const QString& status)
{
    // Only a row still being written is changed: finished rows keep their status.
    if (m_linhaAtual < 0 || m_linhaAtual >= m_lstArqs.size()
        || m_lstArqs[m_linhaAtual].Estado != EstadoArquivo::SendoPreenchido)
        return;
    LinhaListaArquivo& linha = m_lstArqs[m_linhaAtual];
    linha.Status = status;
    linha.Estado = EstadoArquivo::DadosIncorretos;
    if (m_observador)
        m_observador->LinhaArquivoAlterada(m_linhaAtual, linha);
}

void TGeraSicom::DescartarArquivoPorErro()
{
    if (m_linhaAtual < 0 || m_linhaAtual >= m_lstArqs.size())
        return;
    LinhaListaArquivo& linha = m_lstArqs[m_linhaAtual];
    // An open file is discarded. A finished and kept file is deleted from disk. An interrupted
    // row's file is not removed again here.
    if (m_arquivo.Aberto())
        m_arquivo.Descartar();
    else if (linha.Estado != EstadoArquivo::SendoPreenchido && linha.Status != StatusInterrompidoUsuario
        && linha.Status != StatusInterrompidoErro)
        QFile::remove(m_estado.CaminhoNoAnexo(linha.Arquivo));
    m_larguraEsperada.reset();
    linha.Status = StatusInterrompidoErro;
    linha.Estado = EstadoArquivo::DadosIncorretos;
    if (m_observador)
        m_observador->LinhaArquivoAlterada(m_linhaAtual, linha);
}

QStringList TGeraSicom::ArquivosGravados() const
{
    QStringList arquivos;
    // Written files are the finished rows not marked as interrupted, either by the user or by an
    // error.
    for (const LinhaListaArquivo& linha : m_lstArqs)
        if (linha.Estado != EstadoArquivo::SendoPreenchido && linha.Status != StatusInterrompidoUsuario
            && linha.Status != StatusInterrompidoErro)
            arquivos << linha.Arquivo;
    return arquivos;
}

QString TGeraSicom::ArquivoInterrompidoPorErro() const
{
    for (const LinhaListaArquivo& linha : m_lstArqs)
        if (linha.Status == StatusInterrompidoErro)
            return linha.Arquivo;
    return QString();
}

void TGeraSicom::ArquivoDeixadoAberto(const QString& arquivo)
{
    m_arquivoDeixadoAberto = arquivo;
}

void TGeraSicom::DescartarArquivoAberto()
{
    if (m_arquivo.Aberto())
        m_arquivo.Descartar();
    m_larguraEsperada.reset();
}

ClientDataSet& TGeraSicom::CdsNomesArquivos()
{
    // The data module's shared list is used when DM exists; otherwise this writer's own list.
    return DM ? DM->CdsNomesArquivos : m_nomesArquivosProprio;
}

void TGeraSicom::RecriarListaExclusao()
{
    ClientDataSet& lista = CdsNomesArquivos();
    // The field is defined only once. Close and CreateDataSet then empty the list, and change
    // logging is turned off.
    if (lista.FieldIndex(QStringLiteral("Endereco")) < 0) {
        lista.ClearFields();
        lista.AddField(QStringLiteral("Endereco"), FieldType::String, 1000);
    }
    lista.Close();
    lista.CreateDataSet();
    lista.SetLogChanges(false);
}

void TGeraSicom::ApagarArquivosListados()
{
    ClientDataSet& lista = CdsNomesArquivos();
    // An inactive list means no file was recorded, so nothing is deleted.
    if (!lista.Active())
        return;
    Field endereco = lista.FieldByName(QStringLiteral("Endereco"));
    for (lista.First(); !lista.Eof(); lista.Next())
        QFile::remove(endereco.AsString());
}

// ------------------------------------------------------------------------- error log

void TGeraSicom::Log(const QString& Arquivo, const QString& Campo, const QString& Descricao,
    const QString& Resolver, int Registro)
{
    m_log.Log(Arquivo, Campo, Descricao, Resolver, Registro);
}

void TGeraSicom::SalvarLog()
{
    m_log.Salvar(CaminhoArquivoAuxiliar(NomeLogErros));
}

} // namespace sicom
