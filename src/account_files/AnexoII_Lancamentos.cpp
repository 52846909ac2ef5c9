#include "account_files/AnexoII_Lancamentos.h"

#include "account_files/OrigemContas.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/TextoData.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"
#include "generation/Ret.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <tuple>

namespace sicom {

namespace {

using enum TipoCampo;

SICOM_SQL(SqlLncEntidade, "SELECT E.EMPRESA, E.TIPO_TCE FROM TABEMPRESA E WHERE E.EMPRESA = ?");

// The chart's court data of every account: joined to the journal's lines here, by a lookup per
// line, instead of by the engine, whose outer join looks the account up in the chart's index for
// each of a month's hundreds of thousands of lines (a third of the month's reading).
SICOM_SQL(
    SqlLncPlano, "SELECT P.BALCO, P.CODIGO_TCE, P.ENVIADO_TCE, P.IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE P");

// Every journal line of the entity, in journal order: the entries, their first lines and their
// details are all taken from these rows in memory, so no query runs per entry.
#define SICOM_LNC_LINHAS                                                                                     \
    "SELECT C.ID, C.SEQUENCIA, C.DATAE, C.BALCO, C.DEBIT, C.CREDI, C.CHAVE, C.EVENTO, C.IE, "                \
    "SUBSTRING(C.DISCRI FROM 1 FOR 1000) AS DISCRI, C.CODIGO_PAT FROM CONDIA_TCE C "                         \
    "WHERE C.UG = ? "

// The month's lines, day after day. The entity's date index gives them in that order as they are
// read, so the first day comes while the engine reads the rest; the routine puts each day's lines
// in journal order (sequence, then key) itself. A sort of the month by the engine would hold
// every row back until the whole month (hundreds of megabytes of history text) was sorted.
SICOM_SQL(SqlLncLinhasDoMes, SICOM_LNC_LINHAS "AND C.DATAE BETWEEN ? AND ? ORDER BY C.UG, C.DATAE");

// The month's lines of one family of events (the entries by asset code), in the same way.
SICOM_SQL(SqlLncLinhasDoMesPorEvento,
    SICOM_LNC_LINHAS "AND C.DATAE BETWEEN ? AND ? AND C.EVENTO STARTING WITH ? ORDER BY C.UG, C.DATAE");

// The opening entry's lines: without key and event, whatever their date.
SICOM_SQL(SqlLncLinhasAbertura,
    SICOM_LNC_LINHAS "AND C.CHAVE IS NULL AND C.EVENTO IS NULL ORDER BY C.DATAE, C.SEQUENCIA, C.ID");

#undef SICOM_LNC_LINHAS

// Text as the database compares it: trailing blanks do not count.
QString semBrancosFinais(QString valor)
{
    while (valor.endsWith(QLatin1Char(' ')))
        valor.chop(1);
    return valor;
}

// A long pass over the month's lines lets the window repaint (and "Fechar" stop the file) now and
// then, as reading rows does.
void aCada(TGeraSicom& gera, qsizetype i)
{
    if ((i & 0xFF) == 0xFF)
        gera.LeituraEmAndamento();
}

const QString CorrigirDiario = QStringLiteral("corrigir ou excluir o lançamento");

// A journal line by its sequence and key, where the journal keeps it.
OrigemCampos LinhaDoDiario(const QString& sequencia, const QString& chave)
{
    return { QStringLiteral("lançamento de sequência ") + sequencia
            + (chave.isEmpty() ? QString() : QStringLiteral(" chave ") + chave),
        contas::OndeDiario };
}

// An account of the chart, where its court code is related.
OrigemCampos ContaDoPcasp(const QString& balco)
{
    return { QStringLiteral("conta ") + balco.trimmed(), contas::OndePcasp };
}

// The family of events whose entries go by asset code.
constexpr const char* EventosPatrimonio = "5.R.006";

// An account's court data in the chart (CONPLA_TCE).
struct ContaPlano
{
    QString CodigoTce;
    bool EnviadoNulo = true;
    QString Enviado;
    QString Indicador;
};

struct LinhaDiario
{
    qint64 Id = 0;
    QString Sequencia; // empty when null
    qint64 Ordem = 0; // SEQUENCIA (or the lowest value when null), for the order of the entries
    QDate Data;
    QString Balco;
    double Debito = 0.0;
    double Credito = 0.0;
    bool ChaveNula = true;
    QString Chave;
    bool EventoNulo = true;
    QString Evento;
    QString Ie;
    QString Historico;
    bool PatNulo = true;
    QString CodigoPat;
    const ContaPlano* Conta = nullptr; // the account in the chart (CONPLA_TCE); none when not there
};

// The chart by account, without trailing blanks: the database compares the accounts without them.
// Read once and left as it is: the journal lines point into it.
using PlanoTce = QHash<QString, ContaPlano>;

PlanoTce lerPlano(ContextoRotina& contexto)
{
    Consulta consulta(contexto, SqlLncPlano);
    const Field balco = consulta.Coluna(QStringLiteral("BALCO"));
    const Field codigoTce = consulta.Coluna(QStringLiteral("CODIGO_TCE"));
    const Field enviado = consulta.Coluna(QStringLiteral("ENVIADO_TCE"));
    const Field indicador = consulta.Coluna(QStringLiteral("IDENTIFICADOR_SUP_FINAN"));
    PlanoTce plano;
    consulta.Abrir();
    plano.reserve(consulta.Quantidade());
    for (; !consulta.Fim(); consulta.Proxima())
        plano.insert(semBrancosFinais(balco.AsString()),
            { codigoTce.AsString(), enviado.IsNull(), enviado.AsString(), indicador.AsString() });
    return plano;
}

// The columns of a journal line, resolved once per query, and the chart its account is looked up in.
class ColunasDiario
{
public:
    ColunasDiario(Consulta& consulta, const PlanoTce& plano)
        : m_plano(plano)
        , id(consulta.Coluna(QStringLiteral("ID")))
        , sequencia(consulta.Coluna(QStringLiteral("SEQUENCIA")))
        , data(consulta.Coluna(QStringLiteral("DATAE")))
        , balco(consulta.Coluna(QStringLiteral("BALCO")))
        , debito(consulta.Coluna(QStringLiteral("DEBIT")))
        , credito(consulta.Coluna(QStringLiteral("CREDI")))
        , chave(consulta.Coluna(QStringLiteral("CHAVE")))
        , evento(consulta.Coluna(QStringLiteral("EVENTO")))
        , ie(consulta.Coluna(QStringLiteral("IE")))
        , historico(consulta.Coluna(QStringLiteral("DISCRI")))
        , pat(consulta.Coluna(QStringLiteral("CODIGO_PAT")))
    {
    }

    // The query's current row.
    LinhaDiario Ler() const
    {
        LinhaDiario l;
        l.Id = id.AsLargeInt();
        l.Sequencia = sequencia.AsString();
        l.Ordem = sequencia.IsNull() ? std::numeric_limits<qint64>::min() : sequencia.AsLargeInt();
        l.Data = data.AsDate();
        l.Balco = balco.AsString();
        l.Debito = debito.AsFloat();
        l.Credito = credito.AsFloat();
        l.ChaveNula = chave.IsNull();
        l.Chave = chave.AsString();
        l.EventoNulo = evento.IsNull();
        l.Evento = evento.AsString();
        l.Ie = ie.AsString();
        l.Historico = historico.AsString();
        l.PatNulo = pat.IsNull();
        l.CodigoPat = pat.AsString();
        if (!balco.IsNull())
            if (const auto conta = m_plano.constFind(semBrancosFinais(l.Balco)); conta != m_plano.cend())
                l.Conta = &*conta;
        return l;
    }

private:
    const PlanoTce& m_plano;
    Field id, sequencia, data, balco, debito, credito, chave, evento, ie, historico, pat;
};

QVector<LinhaDiario> lerLinhas(
    TGeraSicom& gera, Consulta& consulta, const PlanoTce& plano, const QVariantList& parametros)
{
    const ColunasDiario colunas(consulta, plano);
    QVector<LinhaDiario> linhas;
    consulta.Abrir(parametros);
    linhas.reserve(consulta.Quantidade());
    for (; !consulta.Fim(); consulta.Proxima()) {
        linhas.append(colunas.Ler());
        aCada(gera, linhas.size());
    }
    return linhas;
}

// The month's lines one date at a time, in journal order: the query comes in date order and every
// line an entry takes shares its date, so each date's entries are complete with that date's lines
// and the month is never held whole (a large city's month is hundreds of megabytes). A date's lines
// are put in journal order here: sequence (a null one first, as the database orders it), then key.
void lerPorDia(Consulta& consulta, const PlanoTce& plano, const QVariantList& parametros,
    const std::function<void(const QVector<LinhaDiario>&)>& porDia)
{
    constexpr int LinhasPorBloco = 4096;
    const ColunasDiario colunas(consulta, plano);
    QVector<LinhaDiario> dia;
    const auto entregar = [&] {
        std::sort(dia.begin(), dia.end(), [](const LinhaDiario& a, const LinhaDiario& b) {
            return std::tie(a.Ordem, a.Id) < std::tie(b.Ordem, b.Id);
        });
        porDia(dia);
        dia.clear();
    };
    consulta.AbrirEmBlocos(parametros, LinhasPorBloco, [&] {
        for (; !consulta.Fim(); consulta.Proxima()) {
            LinhaDiario l = colunas.Ler();
            if (!dia.isEmpty() && dia.constLast().Data != l.Data)
                entregar();
            dia.append(std::move(l));
        }
    });
    if (!dia.isEmpty())
        entregar();
}

// The lines that make an entry of the file: the account has a court code and was sent by the run's
// month (months compared as text).
bool contaDoTce(const LinhaDiario& l, const QString& mes)
{
    return l.Conta && !Empty(l.Conta->CodigoTce) && !l.Conta->EnviadoNulo
        && mes >= semBrancosFinais(l.Conta->Enviado);
}

// "1" for the entries of IE 0 to 3, "2" for IE 4, "3" for any other.
QString tipoLancamento(const QString& ie)
{
    const QString valor = semBrancosFinais(ie);
    if (valor == QLatin1String("0") || valor == QLatin1String("1") || valor == QLatin1String("2")
        || valor == QLatin1String("3"))
        return QStringLiteral("1");
    return valor == QLatin1String("4") ? QStringLiteral("2") : QStringLiteral("3");
}

// The lines of one key (or asset code), event and date, held as their values: a day has thousands
// of lines, and a text made of them for each line costs more than the grouping itself.
struct ChaveGrupo
{
    QString Coluna; // the key or asset code, without trailing blanks
    QString Evento; // without trailing blanks
    qint64 Dia = 0; // the date's day number (that of a null date for none)

    friend bool operator==(const ChaveGrupo&, const ChaveGrupo&) = default;
};

size_t qHash(const ChaveGrupo& chave, size_t semente = 0)
{
    return qHashMulti(semente, chave.Coluna, chave.Evento, chave.Dia);
}

// An entry of the file: its date and type, its lines (those of its key, event and date, in journal
// order: the first gives the sequence and the history) and, for the entries by key, the key that
// the account check names.
struct Lancamento
{
    QDate Data;
    QString Tipo;
    const QVector<int>* Linhas = nullptr;
    bool VerificarContas = false;
    QString Chave;
};

class EscritaLnc
{
public:
    EscritaLnc(
        ContextoRotina& contexto, ArquivoEmGeracao& arquivo, const QString& tipoOrgao, const QString& empresa)
        : m_gera(contexto.Gera())
        , m_arquivo(arquivo)
        , m_mes(contexto.Estado().Mes)
        , m_orgao(contexto.Escolhas().Orgao)
        , m_tipoOrgao(tipoOrgao)
        , m_empresa(empresa)
        , m_entidade(contas::DaEntidade(empresa))
    {
    }

    // A journal line the file leaves out for want of its data: named, never dropped in silence,
    // with its key, so that the reconciliation does not name it again.
    void LinhaNaoEnviada(const LinhaDiario& l, const QString& campo, const QString& motivo,
        const OrigemCampos& origem, const QString& detalhe)
    {
        m_gera.LogLinhaNaoEnviada(QString::number(l.Id), QStringLiteral("LNC"), campo,
            QStringLiteral("Balco: ") + l.Balco + QStringLiteral(" - ") + motivo
                + QStringLiteral(", não enviada. Sequência: ") + l.Sequencia + QStringLiteral(" - Chave: ")
                + l.Chave,
            origem, detalhe, m_arquivo.Linha());
    }

    // Writes the entries in order: record 10, the account check, then the records 11.
    void Escrever(const QVector<LinhaDiario>& linhas, const QVector<Lancamento>& lancamentos)
    {
        for (const Lancamento& lancamento : lancamentos) {
            aCada(m_gera, ++m_escritos);
            const LinhaDiario* primeira = lancamento.Linhas && !lancamento.Linhas->isEmpty()
                ? &linhas.at(lancamento.Linhas->first())
                : nullptr;
            const QString sequencia = primeira ? primeira->Sequencia : QString();
            m_gera.BuscaOrgao(m_empresa, m_orgao, m_tipoOrgao);

            QString chave = Empty(sequencia) ? QStringLiteral("00") : m_gera.Obter_Chave_Arquivo(sequencia);
            const QString codigo = chave.left(2);
            chave = codigo == QLatin1String("00") ? QString(150, QLatin1Char('0')) : chave.mid(2);

            // Entries of IE 0 to 3 are dated on the first day of their month.
            const QDate data = lancamento.Tipo == QLatin1String("1")
                ? QDate(lancamento.Data.year(), lancamento.Data.month(), 1)
                : lancamento.Data;
            const QString dataTexto = TextoData(data);
            // Everything but the unit type is the entry's, in the journal.
            // Put together only for a field that fails its check: the file has a line per account.
            const std::function<QString()> linhaLancamento = [&sequencia, &lancamento] {
                return lancamento.Chave.isEmpty() ? QStringLiteral("lançamento de sequência ") + sequencia
                                                  : QStringLiteral("lançamento de sequência ") + sequencia
                        + QStringLiteral(" chave ") + lancamento.Chave;
            };
            const OrigemCampos doLancamento = OrigemCampos::Adiada(linhaLancamento, contas::OndeDiario);
            Registro r10 = m_arquivo.Novo(QStringLiteral("10"));
            r10.Origem(m_entidade)
                .Campo(N, m_tipoOrgao, 2, QStringLiteral("TipoOrgao"))
                .Origem(doLancamento)
                .Campo(N, sequencia, 13, QStringLiteral("Sequencia"))
                .Campo(N, m_mes, 2, QStringLiteral("Mes"))
                .Campo(DSBarra, dataTexto, 8, QStringLiteral("dataRegistro"))
                .Campo(N, lancamento.Tipo, 1, QStringLiteral("tipoLancamento"))
                .Campo(DSBarra, dataTexto, 8, QStringLiteral("dataRegistro"))
                .Campo(S, primeira ? primeira->Historico.left(1000) : QString(), 1000,
                    QStringLiteral("vsHistorico"));
            m_arquivo.Gravar(r10);

            if (lancamento.VerificarContas && lancamento.Linhas)
                for (int i : *lancamento.Linhas) {
                    const LinhaDiario& l = linhas.at(i);
                    if (l.Conta && !l.Conta->EnviadoNulo
                        && semBrancosFinais(l.Conta->Enviado) != QLatin1String("N")
                        && Empty(l.Conta->CodigoTce))
                        m_gera.Log(QStringLiteral("LNC"), QStringLiteral("codConta"),
                            QStringLiteral("Balco: ") + l.Balco
                                + QStringLiteral(" - Não relacionado ao Plano do TCEMS. Chave: ")
                                + lancamento.Chave,
                            ContaDoPcasp(l.Balco), QStringLiteral("relacionar a conta ao Plano do TCEMS"),
                            m_arquivo.Linha());
                }

            EscreverDetalhe(linhas, lancamento, doLancamento, sequencia, codigo, chave);
        }
    }

private:
    // One record 11 per account, account attribute and nature of the entry's lines that are in the
    // chart, in that order. A line's nature is its non-zero column, its value kept with its sign:
    // a reversal's negative debit stays a debit, so each entry's debits still equal its credits.
    // A line with neither a debit nor a credit has no nature the court accepts, and a line whose
    // account is not in the chart (or has none) has no account to send: each is logged, never left
    // out in silence. The entry as written is checked to balance; one that does not is logged with
    // its lines, since the court refuses it and its amounts are missing from one side.
    void EscreverDetalhe(const QVector<LinhaDiario>& linhas, const Lancamento& lancamento,
        const OrigemCampos& doLancamento, const QString& sequencia, const QString& codigo,
        const QString& chave)
    {
        if (!lancamento.Linhas)
            return;
        // Each record's amount, and the journal rows it carries (of its debit, or else of its credit).
        struct Grupo
        {
            Montante valor;
            QStringList linhas;
        };
        QMap<std::tuple<QString, QString, QString>, Grupo> grupos;
        Montante debitos, creditos;
        QVector<const LinhaDiario*> enviadas;
        // A line of both a debit and a credit is reported with its debit's record, while its
        // credit is in another record's amount: such an entry's records report their lines alone.
        bool linhaDeDoisLados = false;
        for (int i : *lancamento.Linhas) {
            const LinhaDiario& l = linhas.at(i);
            if (!l.Conta) {
                if (Empty(l.Balco))
                    LinhaNaoEnviada(l, QStringLiteral("codConta"),
                        QStringLiteral("Linha do Diário sem conta"), LinhaDoDiario(l.Sequencia, l.Chave),
                        CorrigirDiario);
                else
                    LinhaNaoEnviada(l, QStringLiteral("codConta"),
                        QStringLiteral("Linha do Diário de conta fora do Plano do TCEMS"),
                        ContaDoPcasp(l.Balco), QStringLiteral("relacionar a conta ao Plano do TCEMS"));
                continue;
            }
            const QString balco = LerCodigo(l.Balco);
            const QString indicador = semBrancosFinais(l.Conta->Indicador);
            const QString atributo = indicador == QLatin1String("F") ? QStringLiteral("1")
                : indicador == QLatin1String("P")                    ? QStringLiteral("2")
                                                                     : QStringLiteral("0");
            const Montante debito = Montante::De(l.Debito);
            const Montante credito = Montante::De(l.Credito);
            if (debito.Sinal() == 0 && credito.Sinal() == 0) {
                LinhaNaoEnviada(l, QStringLiteral("natLancamento"),
                    QStringLiteral("Linha do Diário sem valor a Débito nem a Crédito"),
                    LinhaDoDiario(l.Sequencia, l.Chave), CorrigirDiario);
                continue;
            }
            enviadas << &l;
            linhaDeDoisLados = linhaDeDoisLados || (debito.Sinal() != 0 && credito.Sinal() != 0);
            if (debito.Sinal() != 0) {
                Grupo& grupo = grupos[{ balco, atributo, QStringLiteral("D") }];
                grupo.valor += debito;
                grupo.linhas << QString::number(l.Id);
                debitos += debito;
            }
            if (credito.Sinal() != 0) {
                Grupo& grupo = grupos[{ balco, atributo, QStringLiteral("C") }];
                grupo.valor += credito;
                if (debito.Sinal() == 0)
                    grupo.linhas << QString::number(l.Id);
                creditos += credito;
            }
        }
        const int primeiraLinha = m_arquivo.Linha();
        for (auto grupo = grupos.cbegin(); grupo != grupos.cend(); ++grupo) {
            const auto& [balco, atributo, natureza] = grupo.key();
            // The account and its attribute are the chart's; the rest the entry's.
            const std::function<QString()> linhaConta = [&balco] { return QStringLiteral("conta ") + balco; };
            Registro r11 = m_arquivo.Novo(QStringLiteral("11"));
            r11.Origem(m_entidade)
                .Campo(N, m_tipoOrgao, 2, QStringLiteral("TipoOrgao"))
                .Origem(doLancamento)
                .Campo(N, sequencia, 13, QStringLiteral("Sequencia"))
                .Origem(OrigemCampos::Adiada(linhaConta, contas::OndePcasp))
                .Campo(N, ZerosDireita(balco, QLatin1Char('0'), 30), 30, QStringLiteral("codConta"))
                .Campo(N, atributo, 1, QStringLiteral("atributoConta"))
                .Origem(doLancamento)
                .Campo(S, natureza, 1, QStringLiteral("natLancamento"))
                .Campo(V, grupo.value().valor.Texto(), 13, QStringLiteral("ValorLancto"))
                .Campo(N, codigo, 2, QStringLiteral("TipoArquivoSicom"))
                .Campo(S, chave, 150, QStringLiteral("ChaveArquivo"))
                .Brancos(822);
            if (linhaDeDoisLados)
                r11.Base(grupo.value().linhas);
            else
                r11.Base(grupo.value().linhas, ValorEscrito(grupo.value().valor.Texto()));
            m_arquivo.Gravar(r11);
        }
        // Compared in cents while they fit; an amount beyond them was already logged by its field.
        if (debitos.centavos && creditos.centavos && *debitos.centavos != *creditos.centavos) {
            QStringList linhasEnviadas;
            for (const LinhaDiario* l : enviadas)
                linhasEnviadas << QStringLiteral("%1 D %2 C %3")
                                      .arg(LerCodigo(l->Balco), ValorNaMensagem(l->Debito),
                                          ValorNaMensagem(l->Credito));
            m_gera.Log(QStringLiteral("LNC"), QStringLiteral("ValorLancto"),
                QStringLiteral("Lançamento com Débitos de %1 e Créditos de %2 no arquivo. Sequência: %3 - "
                               "Chave: %4 - Linhas enviadas (conta, débito, crédito): %5")
                    .arg(ValorNaMensagem(debitos), ValorNaMensagem(creditos), sequencia, lancamento.Chave,
                        linhasEnviadas.join(QStringLiteral("; "))),
                LinhaDoDiario(sequencia, lancamento.Chave), QStringLiteral("corrigir o lançamento"),
                primeiraLinha);
        }
    }

    TGeraSicom& m_gera;
    ArquivoEmGeracao& m_arquivo;
    QString m_mes;
    QString m_orgao;
    QString m_tipoOrgao;
    QString m_empresa;
    const OrigemCampos m_entidade; // of the unit type
    qsizetype m_escritos = 0;
};

// The entries by key and event (or by asset code for the family "5.R.006"): one per key, event,
// date and type among the lines of accounts sent to the court. Their lines are all the lines of
// that key, event and date, so that each amount is counted in one entry only. Entries follow
// their date, then their first line's sequence.
QVector<Lancamento> lancamentosPorChave(TGeraSicom& gera, EscritaLnc& escrita,
    const QVector<LinhaDiario>& linhas, const QString& mes, bool patrimonio,
    QHash<ChaveGrupo, QVector<int>>& grupos)
{
    const auto evento5R006
        = [](const LinhaDiario& l) { return l.Evento.startsWith(QLatin1String(EventosPatrimonio)); };
    const auto chaveDoGrupo = [&](const LinhaDiario& l) {
        const QString coluna = patrimonio ? (l.PatNulo ? QString() : semBrancosFinais(l.CodigoPat))
                                          : semBrancosFinais(l.Chave);
        return ChaveGrupo { coluna, semBrancosFinais(l.Evento), l.Data.toJulianDay() };
    };
    // The lines of each key (or asset code), event and date; an entry without asset code has none.
    // A line with a key and no event (or the reverse), or of the asset family without asset code,
    // belongs to no entry: it is named. One without both is an opening line (January's entry).
    for (int i = 0; i < linhas.size(); ++i) {
        aCada(gera, i);
        const LinhaDiario& l = linhas.at(i);
        if (!patrimonio && l.ChaveNula != l.EventoNulo)
            escrita.LinhaNaoEnviada(l, l.ChaveNula ? QStringLiteral("Chave") : QStringLiteral("Evento"),
                l.ChaveNula ? QStringLiteral("Linha do Diário com Evento e sem Chave")
                            : QStringLiteral("Linha do Diário com Chave e sem Evento"),
                LinhaDoDiario(l.Sequencia, l.Chave), CorrigirDiario);
        else if (patrimonio && l.PatNulo && !l.ChaveNula && !l.EventoNulo)
            escrita.LinhaNaoEnviada(l, QStringLiteral("Código do Patrimônio"),
                QStringLiteral("Linha do Diário do evento %1 sem Código do Patrimônio")
                    .arg(QLatin1String(EventosPatrimonio)),
                LinhaDoDiario(l.Sequencia, l.Chave), CorrigirDiario);
        if (l.EventoNulo || (patrimonio ? l.PatNulo : l.ChaveNula))
            continue;
        grupos[chaveDoGrupo(l)].append(i);
    }
    static const QVector<int> nenhuma;
    QVector<Lancamento> lancamentos;
    QSet<std::pair<ChaveGrupo, QString>> vistos; // group and type
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        aCada(gera, i);
        const LinhaDiario& l = linhas.at(i);
        if (l.ChaveNula || l.EventoNulo || evento5R006(l) != patrimonio || !contaDoTce(l, mes))
            continue;
        const QString tipo = tipoLancamento(l.Ie);
        const ChaveGrupo chave = chaveDoGrupo(l);
        const qsizetype antes = vistos.size();
        vistos.insert({ chave, tipo });
        if (vistos.size() == antes)
            continue;
        const auto grupo = grupos.constFind(chave);
        const bool semLinhas = (patrimonio && l.PatNulo) || grupo == grupos.constEnd();
        lancamentos.append({ l.Data, tipo, semLinhas ? &nenhuma : &*grupo, !patrimonio, l.Chave });
    }
    const auto primeiraOrdem = [&](const Lancamento& x) {
        return x.Linhas->isEmpty() ? std::numeric_limits<qint64>::min() : linhas.at(x.Linhas->first()).Ordem;
    };
    std::stable_sort(lancamentos.begin(), lancamentos.end(), [&](const Lancamento& a, const Lancamento& b) {
        return std::make_tuple(a.Data, primeiraOrdem(a), a.Tipo)
            < std::make_tuple(b.Data, primeiraOrdem(b), b.Tipo);
    });
    return lancamentos;
}

} // namespace

void ANEXO_II_LNC(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    TGeraSicom& gera = contexto.Gera();
    {
        ArquivoEmGeracao arquivo(contexto, QStringLiteral("LNC") + estado.MesAno);
        if (arquivo.Gerar()) {
            if (!estado.vbCheckGerarPlanoConta) {
                // Without the chart of accounts nothing is sent, and the key store stays as it is.
                arquivo.Fechar();
                return;
            }
            const int ano = estado.Exerc.toInt();
            const int mes = estado.Mes.toInt();
            const QDate inicio(ano, mes, 1);
            const QDate fim = inicio.addMonths(1).addDays(-1);
            const int empresa = estado.CodENTIDADE.trimmed().toInt();

            Consulta entidade(contexto, SqlLncEntidade);
            const Field tipoTce = entidade.Coluna(QStringLiteral("TIPO_TCE"));
            entidade.Abrir({ empresa });
            const QString tipoOrgao = entidade.Vazia() ? QString() : tipoTce.AsString();

            const PlanoTce plano = lerPlano(contexto);
            Consulta consultaMes(contexto, SqlLncLinhasDoMes);
            const QVariantList doMes { empresa, inicio, fim };
            EscritaLnc escrita(contexto, arquivo, tipoOrgao, QString::number(empresa));

            // The bar follows the days of the month, once for the entries by key and once for
            // those by asset code.
            const int dias = inicio.daysInMonth();
            arquivo.DefinirTotal(2 * dias);
            int diasFeitos = 0;
            const auto ateODia = [&](int passagem, const QDate& data) {
                for (; diasFeitos < passagem * dias + data.day(); ++diasFeitos)
                    arquivo.Progresso();
            };

            // January's opening entry: every line without key and event, whatever its date.
            if (estado.Mes == QLatin1String("01")) {
                arquivo.Etapa(QStringLiteral("10 – Lançamento Contábil"));
                bool haAbertura = false;
                lerPorDia(consultaMes, plano, doMes, [&](const QVector<LinhaDiario>& dia) {
                    haAbertura
                        = haAbertura || std::any_of(dia.cbegin(), dia.cend(), [&](const LinhaDiario& l) {
                              return l.ChaveNula && l.EventoNulo && contaDoTce(l, estado.Mes);
                          });
                });
                if (haAbertura) {
                    Consulta consultaAbertura(contexto, SqlLncLinhasAbertura);
                    const QVector<LinhaDiario> abertura
                        = lerLinhas(gera, consultaAbertura, plano, { empresa });
                    QVector<int> todas(abertura.size());
                    std::iota(todas.begin(), todas.end(), 0);
                    escrita.Escrever(
                        abertura, { { QDate(ano, 1, 1), QStringLiteral("1"), &todas, false, QString() } });
                }
            }

            arquivo.Etapa(QStringLiteral("10 – Lançamento Contábil"));
            // The entries by key, date after date, then those by asset code: only the lines of
            // the asset family's events can make or take part in those.
            lerPorDia(consultaMes, plano, doMes, [&](const QVector<LinhaDiario>& dia) {
                QHash<ChaveGrupo, QVector<int>> porChave;
                escrita.Escrever(dia, lancamentosPorChave(gera, escrita, dia, estado.Mes, false, porChave));
                ateODia(0, dia.constFirst().Data);
            });
            Consulta consultaPatrimonio(contexto, SqlLncLinhasDoMesPorEvento);
            lerPorDia(consultaPatrimonio, plano,
                { empresa, inicio, fim, QString::fromLatin1(EventosPatrimonio) },
                [&](const QVector<LinhaDiario>& dia) {
                    QHash<ChaveGrupo, QVector<int>> porPatrimonio;
                    escrita.Escrever(
                        dia, lancamentosPorChave(gera, escrita, dia, estado.Mes, true, porPatrimonio));
                    ateODia(1, dia.constFirst().Data);
                });
            arquivo.Fechar();
        }
    }
    gera.SalvarChaveLnc();
}

} // namespace sicom
