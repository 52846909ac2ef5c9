/*
 * Builds the trial balance report for either the financial or the budget system, in an analytic
 * form (one row per journal account) or a synthetic one (one row per level-5 parent). Imprimir
 * asks which form to print, fills Parametros and Cabecalho from the catalogue form, and calls
 * Calcular. Calcular runs one grouped query on the shared DM->CdsAux2 dataset and passes over it
 * twice: first to find the year's openings, then to sum each account in scope. Aviso checks the
 * totals when the system is Fechado. Criar then lays out the bands and spreadsheet columns over
 * the rows Fonte builds, and RBPrint prints the result.
 */
#include "reports/Prest_Anexo_II.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/RegrasBalancete.h"
#include "reports/ReportFormat.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QLabel>

#include <map>

namespace sicom {

namespace {

// The journal line's kind as a number: a line without a kind is an opening line (kind 0); a kind
// that is not a number counts as none of the trial balance's.
#define SICOM_TIPO_LANCAMENTO                                                                                \
    "(CASE WHEN COALESCE(TRIM(J.IE), '') = '' THEN 0 WHEN TRIM(J.IE) SIMILAR TO '[0-9]+' "                   \
    "THEN CAST(TRIM(J.IE) AS INTEGER) ELSE 99 END)"

// Per entity, journal account, day and kind up to the end of the month, with no year condition:
// which line counts where (the previous balance, the month, or nowhere because the year's opening
// carries it) is the trial balances' common rule, applied to these sums. Only the kinds below 30
// count: the closing entries are not the month's.
#define SICOM_BALANCETE_SQL(condicaoSistema)                                                                 \
    "SELECT COALESCE(J.UG, 0) AS EMPRESA, J.BALCO, P.TITCO, P.D_C, P.TIPO, P.N5, "                           \
    "C.BALCO AS BALCO_N5, C.TITCO AS TITCO_N5, C.TIPO AS TIPO_N5, C.D_C AS D_C_N5, "                         \
    "J.DATAE, " SICOM_TIPO_LANCAMENTO " AS TIPO_LANCAMENTO, SUM(COALESCE(J.DEBIT, 0)) AS DEBITO, "           \
    "SUM(COALESCE(J.CREDI, 0)) AS CREDITO "                                                                  \
    "FROM CONDIA_TCE J "                                                                                     \
    "JOIN CONPLA_TCE P ON P.BALCO = J.BALCO "                                                                \
    "LEFT JOIN CONPLA_TCE C ON C.BALCO = P.N5 "                                                              \
    "WHERE J.DATAE <= :DATAFIM "                                                                             \
    "AND " SICOM_TIPO_LANCAMENTO " < 30 " condicaoSistema "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"

// The two queries differ only in their plan filter: financial accounts are those flagged 'F' in
// IDENTIFICADOR_SUP_FINAN, budget accounts those in group 'O'.
SICOM_SQL(SqlBalanceteFinanceiro, SICOM_BALANCETE_SQL("AND P.IDENTIFICADOR_SUP_FINAN = 'F' "));
SICOM_SQL(SqlBalanceteOrcamentario, SICOM_BALANCETE_SQL("AND P.GRUPO = 'O' "));

#undef SICOM_BALANCETE_SQL
#undef SICOM_TIPO_LANCAMENTO

// 92.3 + 8 × 24 = 284.3, which is A4 landscape's 297 less two margins of 6.35, so the account
// column and the eight value columns fill the body width exactly.
constexpr double kMargem = 6.35;
constexpr double kLarguraConta = 92.3;
constexpr double kLarguraValor = 24.0;
const QColor kVerdeDinheiro(192, 220, 192);

// The order of these names sets the left-to-right order of the detail, summary and spreadsheet
// columns. Criar maps index i to pares[i/2][1+i%2], so DEBITOMES/DEVMOV fall under the debit pair
// and CREDITOMES/CREMOV under the credit pair.
const char* const kCampos[]
    = { "DEVANT", "CREANT", "DEBITOMES", "DEVMOV", "CREDITOMES", "CREMOV", "DEVSAL", "CRESAL" };

// The scope's sums of one journal account.
struct Movimento
{
    // Taken from the latest grouped row of the account. The n5-suffixed fields come from the LEFT
    // JOIN on the parent and are empty when no plan row has BALCO = N5.
    QString balco, titco, dc, tipo, n5, titcoN5, tipoN5, dcN5;
    // True only when the join on N5 found a parent plan row; the synthetic pass skips accounts
    // without one.
    bool temPai = false;
    balancete::Somas somas;
};

// Only the side of the account's nature gets the previous and closing balances, and any nature
// other than "D" counts as credit. Worked example, nature D with antDeb 100, antCre 30, movDeb 50,
// movCre 20: devant 70, devmov 120, cremov creant + 20, devsal 70 + 50 − 20 = 100.
void Preencher(BalanceteVerificacao::Linha& linha, const balancete::Somas& somas)
{
    if (linha.dc == QStringLiteral("D"))
        linha.devant = somas.antDeb - somas.antCre;
    else
        linha.creant = somas.antCre - somas.antDeb;
    linha.devmov = linha.devant + somas.movDeb;
    linha.cremov = linha.creant + somas.movCre;
    if (linha.dc == QStringLiteral("D"))
        linha.devsal = linha.devant + somas.movDeb - somas.movCre;
    else
        linha.cresal = linha.creant + somas.movCre - somas.movDeb;
    linha.debitomes = somas.movDeb;
    linha.creditomes = somas.movCre;
}

} // namespace

// A non-empty member list decides alone. Without one, entidade 0 takes every entity and any other
// value only that entity.
bool BalanceteVerificacao::Escopo::Inclui(int ug) const
{
    if (!membros.isEmpty())
        return membros.contains(ug);
    return entidade == 0 || entidade == ug;
}

// Cuts trailing zeros within the first nine characters, ignoring anything beyond them. For
// example, "123000000" gives "123" and "100000000" gives "1". An all-zero code falls back to its
// first character.
QString BalanceteVerificacao::Prefixo(const QString& balco)
{
    for (int n = qMin(9, int(balco.size())); n >= 1; --n) {
        if (balco.at(n - 1) != u'0')
            return balco.left(n);
    }
    return balco.left(1);
}

// A one-character prefix matches only the class account itself (prefix plus eight zeros, e.g. "1"
// matches just "100000000"). Prefixes of two to eight characters match every account that starts
// with them, and longer ones need an exact match.
bool BalanceteVerificacao::Casa(const QString& prefixo, const QString& conta)
{
    if (prefixo.size() == 1)
        return conta == prefixo + QStringLiteral("00000000");
    if (prefixo.size() <= 8)
        return conta.startsWith(prefixo);
    return conta == prefixo;
}

std::vector<BalanceteVerificacao::Linha> BalanceteVerificacao::Calcular(const Parametros& parametros)
{
    // periodo.fim bounds the query. The same periodo later sorts each row into the previous
    // balance, the month, or neither.
    const balancete::Periodo periodo = balancete::Periodo::DoMes(parametros.ano, parametros.mes);

    // The dataset is shared, so it is closed before its text and parameter change and closed again
    // once both passes are done.
    SqlDataSet& dados = DM->CdsAux2;
    dados.Close();
    dados.CommandText = parametros.sistema == Sistema::Financeiro ? SqlBalanceteFinanceiro.Texto()
                                                                  : SqlBalanceteOrcamentario.Texto();
    dados.ParamByName(QStringLiteral("DATAFIM")).SetAsDate(periodo.fim);
    dados.Open();

    // The year's openings first: they decide whether an account's older lines still count.
    balancete::Aberturas aberturas;
    // This pass must run to the end before any summing starts, because the rows come in grouping
    // order rather than by date. Any row may need to know whether its account was opened this
    // year.
    for (dados.First(); !dados.Eof(); dados.Next())
        if (periodo.Abertura(dados.FieldByName(QStringLiteral("DATAE")).AsDate(),
                dados.FieldByName(QStringLiteral("TIPO_LANCAMENTO")).AsInteger()))
            aberturas.Registrar(dados.FieldByName(QStringLiteral("EMPRESA")).AsInteger(),
                dados.FieldByName(QStringLiteral("BALCO")).AsString());

    // The journal accounts of the scope, summed over its entities.
    std::map<QString, Movimento> contas;
    // Openings were registered for every entity, but they are keyed by entity, so filtering by
    // scope only here leaves them correct.
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const int empresa = dados.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        if (!parametros.escopo.Inclui(empresa))
            continue;
        const QString balco = dados.FieldByName(QStringLiteral("BALCO")).AsString();
        // Keyed by account alone, so the same account in several entities in scope merges into one
        // entry. The descriptive fields are rewritten with each row, from the same plan row.
        Movimento& conta = contas[balco];
        conta.balco = balco;
        conta.titco = dados.FieldByName(QStringLiteral("TITCO")).AsString();
        conta.dc = dados.FieldByName(QStringLiteral("D_C")).AsString();
        conta.tipo = dados.FieldByName(QStringLiteral("TIPO")).AsString();
        conta.n5 = dados.FieldByName(QStringLiteral("N5")).AsString();
        conta.temPai = !dados.FieldByName(QStringLiteral("BALCO_N5")).AsString().isEmpty();
        conta.titcoN5 = dados.FieldByName(QStringLiteral("TITCO_N5")).AsString();
        conta.tipoN5 = dados.FieldByName(QStringLiteral("TIPO_N5")).AsString();
        conta.dcN5 = dados.FieldByName(QStringLiteral("D_C_N5")).AsString();
        // DoLancamento picks where the row's debit and credit go from its date, its kind and
        // whether that entity's account has a year opening. Somar adds them to that place.
        conta.somas.Somar(periodo.DoLancamento(dados.FieldByName(QStringLiteral("DATAE")).AsDate(),
                              dados.FieldByName(QStringLiteral("TIPO_LANCAMENTO")).AsInteger(),
                              aberturas.Carrega(empresa, balco)),
            dados.FieldByName(QStringLiteral("DEBITO")).AsFloat(),
            dados.FieldByName(QStringLiteral("CREDITO")).AsFloat());
    }
    dados.Close();

    // Both systems list every account with a balance or a movement: a budget account opened in
    // January and not moved since still holds the balance its counterpart's row answers.
    const auto listada = [](const Movimento& conta) { return conta.somas.Listada(); };

    std::vector<Linha> linhas;
    // Analytic rows come out in ascending account order. The financial system lists only type "A"
    // accounts, while the budget system lists every type.
    if (parametros.tipo == Tipo::Analitico) {
        for (const auto& [balco, conta] : contas) {
            if (!listada(conta))
                continue;
            if (parametros.sistema == Sistema::Financeiro && conta.tipo != QStringLiteral("A"))
                continue;
            Linha linha;
            linha.balco = balco;
            linha.nomeConta = balco + QStringLiteral(" - ") + conta.titco;
            linha.dc = conta.dc;
            linha.tipo = conta.tipo;
            Preencher(linha, conta.somas);
            linhas.push_back(linha);
        }
        return linhas;
    }

    // Synthetic kind: one row per level-5 parent with the net balance of everything under it.
    // Its nature is its own; without one, that of its listed children when they agree, else the
    // side its net balance falls on.
    struct Pai
    {
        QString titco, tipo, dc;
        // Distinct natures of the listed children, in the order first seen.
        QStringList naturezas;
    };
    std::map<QString, Pai> pais;
    // A parent gets a row only if at least one listed child points at it with an existing parent
    // plan row.
    for (const auto& [balco, conta] : contas) {
        if (!listada(conta) || !conta.temPai)
            continue;
        Pai& pai = pais[conta.n5];
        pai.titco = conta.titcoN5;
        pai.tipo = conta.tipoN5;
        pai.dc = conta.dcN5;
        if (!pai.naturezas.contains(conta.dc))
            pai.naturezas << conta.dc;
    }
    for (const auto& [codigo, pai] : pais) {
        Linha linha;
        // The row's code is the parent's prefix, not its full code. The sums below take every
        // account Casa matches, including unlisted ones and ones without a parent row.
        linha.balco = Prefixo(codigo);
        linha.nomeConta = codigo + QStringLiteral(" - ") + pai.titco;
        linha.tipo = pai.tipo;
        balancete::Somas somas;
        for (const auto& [balco, conta] : contas)
            if (Casa(linha.balco, balco))
                somas += conta.somas;
        // With no nature of its own and children of mixed nature, the larger total side wins, and
        // ties go to D. For example, debits 300 against credits 250 gives D.
        if (pai.dc == QStringLiteral("D") || pai.dc == QStringLiteral("C"))
            linha.dc = pai.dc;
        else if (pai.naturezas.size() == 1)
            linha.dc = pai.naturezas.first();
        else
            linha.dc = somas.antDeb + somas.movDeb >= somas.antCre + somas.movCre ? QStringLiteral("D")
                                                                                  : QStringLiteral("C");
        Preencher(linha, somas);
        // Single-character prefixes, the class headers, are kept even when nothing under them has
        // a balance or movement.
        if (somas.Listada() || linha.balco.size() < 2)
            linhas.push_back(linha);
    }
    return linhas;
}

// Each of the eight amount columns is summed over all rows.
BalanceteVerificacao::Linha BalanceteVerificacao::Totais(const std::vector<Linha>& linhas)
{
    Linha total;
    for (const Linha& linha : linhas) {
        total.devant += linha.devant;
        total.creant += linha.creant;
        total.debitomes += linha.debitomes;
        total.creditomes += linha.creditomes;
        total.devmov += linha.devmov;
        total.cremov += linha.cremov;
        total.devsal += linha.devsal;
        total.cresal += linha.cresal;
    }
    return total;
}

// Each debit column is paired with its credit counterpart. The labels name the pair in whatever
// warning Conferencia produces.
balancete::Conferencia BalanceteVerificacao::Conferir(const std::vector<Linha>& linhas)
{
    const Linha total = Totais(linhas);
    balancete::Conferencia conferencia;
    conferencia.Par(QStringLiteral("saldo do mês anterior"), total.devant, total.creant);
    conferencia.Par(QStringLiteral("movimento no mês"), total.debitomes, total.creditomes);
    conferencia.Par(QStringLiteral("movimento até o mês"), total.devmov, total.cremov);
    conferencia.Par(QStringLiteral("saldo para o mês seguinte"), total.devsal, total.cresal);
    return conferencia;
}

QString BalanceteVerificacao::Aviso(Sistema sistema, const std::vector<Linha>& linhas)
{
    // An empty string means no warning is laid out. It is returned whenever the system is not
    // Fechado.
    return Fechado(sistema) ? Conferir(linhas).Aviso() : QString();
}

QString BalanceteVerificacao::Titulo(Sistema sistema)
{
    return sistema == Sistema::Financeiro
        ? QStringLiteral("TCE MS - SUBANEXO II - BALANCETE DE VERIFICAÇÃO DO SISTEMA FINANCEIRO")
        : QStringLiteral("TCE MS - SUBANEXO III - BALANCETE DE VERIFICAÇÃO DO SISTEMA ORÇAMENTÁRIO");
}

QString BalanceteVerificacao::Periodo(int ano, int mes)
{
    // The helper takes the month before the year.
    return TFrmAnexos::PeriodoMesAno(mes, ano);
}

std::shared_ptr<TableRowSource> BalanceteVerificacao::Fonte(const std::vector<Linha>& linhas)
{
    // These names are the ones the fields, sums and list columns in Criar look up. BALCO, D_C and
    // TIPO are carried in the rows but not shown. The values in AddRow must stay in the same order
    // as the names.
    auto fonte = std::make_shared<TableRowSource>(QStringList { "BALCO", "NOME_CONTA", "D_C", "TIPO",
        "DEVANT", "CREANT", "DEVMOV", "CREMOV", "DEVSAL", "CRESAL", "DEBITOMES", "CREDITOMES" });
    for (const Linha& linha : linhas)
        fonte->AddRow({ linha.balco, linha.nomeConta, linha.dc, linha.tipo, linha.devant, linha.creant,
            linha.devmov, linha.cremov, linha.devsal, linha.cresal, linha.debitomes, linha.creditomes });
    return fonte;
}

std::unique_ptr<Report> BalanceteVerificacao::Criar(
    Sistema sistema, Tipo tipo, std::shared_ptr<const ReportRowSource> linhas, const Cabecalho& cabecalho)
{
    const bool financeiro = sistema == Sistema::Financeiro;
    auto report = std::make_unique<Report>();
    report->title = Titulo(sistema);
    report->page.size = QPageSize::A4;
    report->page.orientation = QPageLayout::Landscape;
    report->page.margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    report->rows = std::move(linhas);
    // Every full-width element is laid out against this body width.
    const double largura = report->page.BodyWidth();

    ReportBand& topo = report->pageHeader;
    topo.height = 19;
    topo.AddLabel(QRectF(0, 0, largura, 6), report->title)
        .Named(QStringLiteral("ppTitulo1"))
        .Font(11, true)
        .Align(Qt::AlignCenter);
    topo.AddLabel(QRectF(0, 6.5, largura, 5), cabecalho.entidade)
        .Named(QStringLiteral("NOME_ENTIDADE"))
        .Bold()
        .Align(Qt::AlignCenter);
    topo.AddLabel(QRectF(0, 12, 90, 5), cabecalho.periodo).Named(QStringLiteral("Periodo")).Bold();
    // Sits between the period label (0–90) and the type label (the last 90), hence largura − 180.
    topo.AddLabel(QRectF(90, 12, largura - 180, 5), cabecalho.grupo)
        .Named(QStringLiteral("TipoRelatorio"))
        .Bold()
        .Align(Qt::AlignCenter);
    const QString tipoTexto
        = tipo == Tipo::Analitico ? QStringLiteral("Contas Analíticas") : QStringLiteral("Contas Sintéticas");
    topo.AddLabel(QRectF(largura - 90, 12, 90, 5), tipoTexto)
        .Named(QStringLiteral("ppLabAnalSint"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);

    // The column headings, under the page header on every page: the account column and four pairs
    // of amounts. The sheet gives them as its own headings, merged as the box spans them.
    ReportBand& titulos = report->columnHeader;
    titulos.height = 19;
    const QString sistemaTexto
        = financeiro ? QStringLiteral("do Sistema Financeiro") : QStringLiteral("do Sistema Orçamentário");
    titulos.AddRectangle(QRectF(0, 0, largura, 18), QColor(), 0.3);
    titulos.AddLabel(QRectF(1, 3, kLarguraConta - 2, 5), tipoTexto).Bold().Align(Qt::AlignCenter);
    titulos.AddLabel(QRectF(1, 9, kLarguraConta - 2, 5), sistemaTexto).Bold().Align(Qt::AlignCenter);
    const char* const pares[][3] = { { "Saldo do Mês Anterior (R$)", "Devedor", "Credor" },
        { "Movimento a Débito (R$)", "No Mês", "Até o Mês" },
        { "Movimento a Crédito (R$)", "No Mês", "Até o Mês" },
        { "Saldo para o Mês Seguinte (R$)", "Devedor", "Credor" } };
    // Each pair spans two value columns starting after the account column. For example, i = 2
    // starts at 92.3 + 96 = 188.3. It gets a left border, its wrapped heading above y = 10, and
    // two sub-headings split by a middle line.
    for (int i = 0; i < 4; ++i) {
        const double x = kLarguraConta + i * 2 * kLarguraValor;
        titulos.AddLine(QPointF(x, 0), QPointF(x, 18), 0.3);
        titulos.AddLabel(QRectF(x + 1, 1, 2 * kLarguraValor - 2, 8), QString::fromUtf8(pares[i][0]))
            .Font(7.5, true)
            .Wrap()
            .Align(Qt::AlignCenter);
        titulos.AddLine(QPointF(x, 10), QPointF(x + 2 * kLarguraValor, 10), 0.2);
        titulos.AddLine(QPointF(x + kLarguraValor, 10), QPointF(x + kLarguraValor, 18), 0.2);
        for (int lado = 0; lado < 2; ++lado)
            titulos
                .AddLabel(QRectF(x + lado * kLarguraValor, 11, kLarguraValor, 6),
                    QString::fromUtf8(pares[i][1 + lado]))
                .Font(8, true)
                .Align(Qt::AlignCenter);
    }

    ReportBand& detalhe = report->detail;
    detalhe.height = 4.5;
    detalhe.AddRectangle(QRectF(0, 0, largura, 4.5), Qt::white, 0).Named(QStringLiteral("ppQuadro"));
    detalhe.AddField(QRectF(1, 0, kLarguraConta - 2, 4.5), QStringLiteral("NOME_CONTA"))
        .Named(QStringLiteral("NOME_CONTA"))
        .Font(7);
    // Field i starts at 92.3 + 24i. Each field is one unit narrower than its column to leave a gap
    // before the next.
    for (int i = 0; i < 8; ++i)
        detalhe
            .AddField(QRectF(kLarguraConta + i * kLarguraValor, 0, kLarguraValor - 1, 4.5),
                QString::fromLatin1(kCampos[i]), kMascaraDinheiro)
            .Named(QString::fromLatin1(kCampos[i]))
            .Font(7)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    // Rows alternate white and money green; the budget system's first row is green.
    detalhe.beforePrint = [financeiro](BandPrint& print) {
        // On row 0, the financial system gives (true) != true, so white, and the budget system
        // gives true != false, so green. Colours alternate from there.
        const bool verde = (print.context.row % 2 == 0) != financeiro;
        print.SetFill(QStringLiteral("ppQuadro"), verde ? kVerdeDinheiro : QColor(Qt::white));
    };

    ReportBand& resumo = report->summary;
    resumo.height = 8;
    resumo.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    resumo.AddLabel(QRectF(1, 1, kLarguraConta - 2, 5), QStringLiteral("Totais")).Bold();
    for (int i = 0; i < 8; ++i)
        resumo
            .AddSum(QRectF(kLarguraConta + i * kLarguraValor, 1, kLarguraValor - 1, 5),
                SomaDe(QString::fromLatin1(kCampos[i])), kMascaraDinheiro)
            .Named(QStringLiteral("Total") + QString::fromLatin1(kCampos[i]))
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    // The signatures start 14 down plus whatever the warning block reports. The summary then grows
    // by the signature block's height plus 6.
    const double assinaturas = 14 + AdicionarAvisoConferencia(resumo, 7, largura, cabecalho.aviso);
    resumo.height += AdicionarBlocoAssinaturas(
                         resumo, assinaturas, largura, cabecalho.dataAssinatura, cabecalho.assinaturas)
        + 6;

    AdicionarRodapeAnexo(report->pageFooter, largura, cabecalho.dataRodape);

    report->list.sheetName = financeiro ? QStringLiteral("Subanexo II") : QStringLiteral("Subanexo III");
    // Spreadsheet columns: the account name in column 0, then the eight amounts in kCampos order.
    // Each heading spans the pair of amount columns 1+2i and 2+2i.
    report->list.AddColumn(tipoTexto + u' ' + sistemaTexto, QStringLiteral("NOME_CONTA"));
    for (int i = 0; i < 8; ++i)
        report->list.AddColumn(
            QString::fromUtf8(pares[i / 2][1 + i % 2]), QString::fromLatin1(kCampos[i]), kMascaraDinheiro);
    for (int i = 0; i < 4; ++i)
        report->list.headings.push_back({ QString::fromUtf8(pares[i][0]), 0, 1 + 2 * i, 2 + 2 * i });
    return report;
}

void BalanceteVerificacao::SubanexoII(const PedidoAnexo& pedido)
{
    Imprimir(pedido, Sistema::Financeiro);
}

void BalanceteVerificacao::SubanexoIII(const PedidoAnexo& pedido)
{
    Imprimir(pedido, Sistema::Orcamentario);
}

void BalanceteVerificacao::Imprimir(const PedidoAnexo& pedido, Sistema sistema)
{
    TFrmAnexos& catalogo = pedido.catalogo;
    // Any answer other than 0 gives the synthetic form.
    const int escolha = dialogs().Choose(QStringLiteral("Escolha um Tipo"),
        QStringLiteral("Escolha que tipo de Relatorio deseja Emitir Abaixo."), MessageIcon::Question,
        { QStringLiteral("&Analitica"), QStringLiteral("&Sintética") }, 1);
    const Tipo tipo = escolha == 0 ? Tipo::Analitico : Tipo::Sintetico;

    Parametros parametros;
    parametros.sistema = sistema;
    parametros.tipo = tipo;
    // When DataIni does not parse as dd.MM.yyyy, the month comes from MesATU. AnoDoPeriodo still
    // receives the invalid date.
    const QDate inicio = QDate::fromString(catalogo.DataIni, QStringLiteral("dd.MM.yyyy"));
    parametros.ano = AnoDoPeriodo(inicio);
    parametros.mes = inicio.isValid() ? inicio.month() : catalogo.MesATU.toInt();
    parametros.escopo.entidade = catalogo.CodEMP.toInt();
    parametros.escopo.membros = catalogo.MembrosGrupo;

    Cabecalho cabecalho;
    cabecalho.entidade = Retorna_Entidade(catalogo.CodEMP.toInt()).nome;
    cabecalho.periodo = Periodo(parametros.ano, parametros.mes);
    // The group name is shown only when the form holds a set of companies.
    if (!catalogo.CodEMPRESAS.isEmpty())
        cabecalho.grupo = catalogo.NomeGrupo->text();
    cabecalho.dataAssinatura = catalogo.vsDataAssinatura;
    cabecalho.dataRodape = catalogo.CheckData->isChecked();
    cabecalho.assinaturas = catalogo.AssinaturasDaImpressao();

    // The rows must be computed before the warning, and the warning must be in cabecalho before
    // Criar, which lays it into the summary band.
    const std::vector<Linha> linhas = Calcular(parametros);
    cabecalho.aviso = Aviso(sistema, linhas);
    const std::unique_ptr<Report> report = Criar(sistema, tipo, Fonte(linhas), cabecalho);
    RBPrint(*report, catalogo);
}

} // namespace sicom
