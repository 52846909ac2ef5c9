/*
 * Builds the bimester revenue comparison. LerDadosComparativo runs the queries below into a
 * DadosComparativo, ComparativoReceita::Calcular turns that into rows, RelatorioAnexo10::Criar
 * lays them out, and ImprimirAnexo10 chains the three for the consolidated scope only. Calcular
 * first creates every row it will fill, then adds each amount to its own row and once to each
 * distinct ancestor row, so upper levels hold the sums of what lies below them. Amounts of
 * deduction rubrics (codes starting with 9) go instead to the deduction chain of the rubric they
 * deduct from and to the root. Differences and the general totals are derived last, and rows whose
 * four amounts are all zero are dropped.
 */
#include "reports/UAnexo10.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportFormat.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QComboBox>

namespace sicom {

namespace {

// Returns the whole chart. Calcular gives no row to codes starting with 95 or 9999, but their
// names still enter its name map.
SICOM_SQL(SqlRubricasComparativo,
    "SELECT CODRE, NIVEL, SUBSTRING(NOMRE FROM 1 FOR 100) AS NOMRE FROM RECTAB "
    "ORDER BY CODRE DESC");
// Excludes deduction rubrics and carries each rubric's level, which Acumular needs to know how
// many ancestor rows to feed.
SICOM_SQL(SqlOrcadoComparativo,
    "SELECT T.CODRE, R.NIVEL, SUM(T.TOTOR) AS VALOR FROM RECDIS T INNER JOIN RECTAB R ON R.CODRE = T.CODRE "
    "WHERE T.CODRE NOT LIKE '9%' GROUP BY T.CODRE, R.NIVEL");
// Sums all twelve months. LerDadosComparativo keeps only the two columns of the chosen bimester,
// picked by the names M1 to M12.
SICOM_SQL(SqlPrevistoComparativo,
    "SELECT P.CODRE, R.NIVEL, SUM(P.VJANEIRO) AS M1, SUM(P.VFEVEREIRO) AS M2, SUM(P.VMARCO) AS M3, "
    "SUM(P.VABRIL) AS M4, SUM(P.VMAIO) AS M5, SUM(P.VJUNHO) AS M6, SUM(P.VJULHO) AS M7, SUM(P.VAGOSTO) AS "
    "M8, "
    "SUM(P.VSETEMBRO) AS M9, SUM(P.VOUTUBRO) AS M10, SUM(P.VNOVEMBRO) AS M11, SUM(P.VDEZEMBRO) AS M12 "
    "FROM PREREC P INNER JOIN RECTAB R ON R.CODRE = P.CODRE GROUP BY P.CODRE, R.NIVEL");
// A receipt that deducts from a line with a budgeted deduction is read with the deductions below.
SICOM_SQL(SqlArrecadadoComparativo,
    "SELECT T.CODRE, R.NIVEL, SUM(E.VAREC) AS VALOR FROM RECEIT E INNER JOIN RECDIS T ON T.FICHA = E.FICHA "
    "INNER JOIN RECTAB R ON R.CODRE = T.CODRE WHERE E.DTLAN BETWEEN ? AND ? AND T.EXTRA = 'N' "
    "AND NOT EXISTS (SELECT 1 FROM RECORC_DEDUCOES X INNER JOIN RECDIS Y ON Y.FICHA = X.FICHA AND "
    "Y.EXTRA = 'N' WHERE X.FICHA = E.FICHADEDUZ) GROUP BY T.CODRE, R.NIVEL");
// Grouped by the deducted rubric's code (T.CODRE), not by the deduction's own ficha, because
// Calcular builds the deduction chain from that code.
SICOM_SQL(SqlDeducoesOrcadasComparativo,
    "SELECT T.CODRE, SUM(D.VALOR) AS VALOR FROM RECORC_DEDUCOES D "
    "INNER JOIN RECDIS T ON T.FICHA = D.FICHA AND T.EXTRA = 'N' GROUP BY T.CODRE");
// Receipts are tied to a budgeted deduction through FICHADEDUZ and grouped by the deducted rubric.
// The two parameters are the first and last day of the period.
SICOM_SQL(SqlDeducoesArrecadadasComparativo,
    "SELECT T.CODRE, SUM(E.VAREC) AS VALOR FROM RECORC_DEDUCOES D "
    "INNER JOIN RECEIT E ON E.FICHADEDUZ = D.FICHA INNER JOIN RECDIS T ON T.FICHA = D.FICHA AND T.EXTRA = "
    "'N' "
    "WHERE E.DTLAN BETWEEN ? AND ? GROUP BY T.CODRE");

using Linhas = QMap<QString, LinhaComparativo>;
using Campo = double LinhaComparativo::*;

// An amount for a code with no row is silently dropped, so every row must exist before any amount
// is added. The member pointer picks which of the four amount columns receives the value.
void Somar(Linhas& linhas, const QString& codigo, Campo campo, double valor)
{
    auto it = linhas.find(codigo);
    if (it != linhas.end())
        (*it).*campo += valor;
}

// A rubric's amount on its own row and once on each ancestor row above its level.
void Acumular(Linhas& linhas, const DadosComparativo::Valor& v, Campo campo)
{
    Somar(linhas, v.codre, campo, v.valor);
    // Two levels may share one ancestor code ("1325.01.00.11" has "1325.01.00.00" at two levels):
    // each distinct row takes the amount once.
    QStringList somados { v.codre };
    // Ancestors run from level nivel − 1 (at most 6) down to 1. For "4112.01.00.00" at level 5
    // they are "4112.00.00.00", "4110.00.00.00", "4100.00.00.00" and "4000.00.00.00". A rubric at
    // level 1 or 0 feeds only its own row.
    for (int nivel = std::min(v.nivel - 1, 6); nivel >= 1; --nivel) {
        const QString ancestral = ComparativoReceita::Ancestral(v.codre, nivel);
        if (somados.contains(ancestral))
            continue;
        somados << ancestral;
        Somar(linhas, ancestral, campo, v.valor);
    }
}

// A deduction's amount on the deductions root and along its chain of deduction rows.
void AcumularDeducao(Linhas& linhas, const QStringList& cadeia, Campo campo, double valor)
{
    // The root always takes the amount, even when the chain is empty because the deducted rubric
    // was not found.
    Somar(linhas, QString::fromLatin1(ComparativoReceita::RaizDeducoes), campo, valor);
    QString anterior;
    for (const QString& codigo : cadeia) {
        // A code equal to the one before ends the loop. Two levels can yield the same deduction
        // code (levels 5 and 6 of "1325.01.00.00"), and this keeps the row from taking the amount
        // twice; any codes after it are skipped.
        if (codigo == anterior)
            break;
        Somar(linhas, codigo, campo, valor);
        anterior = codigo;
    }
}

// Keeps only the digits, so "1325.01.00.11" becomes "1325010011".
QString Digitos(const QString& codigo)
{
    QString digitos;
    for (const QChar c : codigo)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

bool RubricaDeDeducao(const QString& codigo)
{
    // Any leading 9 counts here, which includes the root and the 95... and 9999... codes.
    return codigo.startsWith(u'9');
}

} // namespace

QString ComparativoReceita::RubricaDeduzida(
    const QString& deducao, const QList<DadosComparativo::Rubrica>& rubricas)
{
    // Drops the deduction's leading 9, so "91325.01.00.00" is matched by the digits "1325010000".
    // A code with at most one digit gives an empty result.
    const QString deduzida = Digitos(deducao).mid(1);
    if (deduzida.isEmpty())
        return {};
    QString melhor;
    for (const DadosComparativo::Rubrica& r : rubricas) {
        // Only non-deduction rubrics whose digits begin with the deducted digits are candidates.
        // Among them the fewest digits wins, and a tie goes to the smaller code string.
        if (RubricaDeDeducao(r.codre) || !Digitos(r.codre).startsWith(deduzida))
            continue;
        // The closest: the rubric with the fewest digits after the deduction's.
        if (melhor.isEmpty() || Digitos(r.codre).size() < Digitos(melhor).size()
            || (Digitos(r.codre).size() == Digitos(melhor).size() && r.codre < melhor))
            melhor = r.codre;
    }
    return melhor;
}

QString ComparativoReceita::Ancestral(const QString& codigo, int nivel)
{
    static constexpr std::array<int, 6> kTamanhos { 1, 2, 3, 4, 7, 10 };
    // The level is clamped to 1..6, so 0 acts as 1. The kept lengths count points too: level 5
    // keeps "1325.01" and level 6 keeps "1325.01.00". Points after the kept part stay in place.
    const int manter = kTamanhos.at(std::clamp(nivel, 1, 6) - 1);
    QString ancestral = codigo;
    for (int i = manter; i < ancestral.size(); ++i)
        if (ancestral.at(i).isDigit())
            ancestral[i] = u'0';
    return ancestral;
}

QStringList ComparativoReceita::CodigosDeducao(const QString& rubrica, const QMap<QString, QString>& nomes)
{
    QStringList codigos;
    for (int nivel = 1; nivel <= 6; ++nivel) {
        const QString ancestral = Ancestral(rubrica, nivel);
        if (!nomes.contains(ancestral))
            break;
        // A 13-character ancestor such as "1325.00.00.00" becomes "91325.00.00.00", the same shape
        // as the root. The chain stops at the first level whose ancestor is not in the chart, so a
        // gap at level 2 leaves only the level-1 code.
        codigos << u'9' + ancestral.left(13);
    }
    return codigos;
}

QList<LinhaComparativo> ComparativoReceita::Calcular(const DadosComparativo& dados, TotaisComparativo* totais)
{
    Linhas linhas;
    QMap<QString, QString> nomes;
    for (const DadosComparativo::Rubrica& r : dados.rubricas)
        nomes.insert(r.codre, r.nome);
    const QString raiz = QString::fromLatin1(RaizDeducoes);
    for (const DadosComparativo::Rubrica& r : dados.rubricas) {
        // Every 900... code collapses into the single root row, named after the first such rubric
        // met in dados.rubricas. When codes descend, that is the highest one.
        if (r.codre.startsWith(QLatin1String("95")) || r.codre.startsWith(QLatin1String("9999")))
            continue;
        const QString codigo = r.codre.startsWith(QLatin1String("900")) ? raiz : r.codre;
        if (!linhas.contains(codigo))
            linhas.insert(codigo, LinhaComparativo { codigo, r.nome });
    }
    QHash<QString, QStringList> cadeias;
    // Chains are cached per rubric. An empty rubric gives an empty chain, so its amounts reach
    // only the root.
    const auto cadeia = [&](const QString& rubrica) -> const QStringList& {
        auto it = cadeias.find(rubrica);
        if (it == cadeias.end())
            it = cadeias.insert(rubrica, rubrica.isEmpty() ? QStringList() : CodigosDeducao(rubrica, nomes));
        return *it;
    };
    // A forecast or a receipt of a deduction rubric (9...) is that deduction's: it goes on the
    // deduction rows of the rubric it deducts from and on the root, as the deductions' budget does,
    // so every total is net on both sides and each deduction prints once.
    QHash<QString, QString> deduzidas;
    const auto deduzida = [&](const QString& deducao) -> const QString& {
        auto it = deduzidas.find(deducao);
        if (it == deduzidas.end())
            it = deduzidas.insert(deducao, RubricaDeduzida(deducao, dados.rubricas));
        return *it;
    };
    // Deduction rows are made for each rubric with a budgeted deduction and for each rubric that a
    // forecast or collected deduction rubric deducts from, each rubric once.
    QStringList comDeducao = dados.rubricasDeducao;
    for (const QList<DadosComparativo::Valor>* valores :
        { &dados.previsto, &dados.arrecadadoBimestre, &dados.arrecadadoAno })
        for (const DadosComparativo::Valor& v : *valores)
            if (RubricaDeDeducao(v.codre) && !deduzida(v.codre).isEmpty()
                && !comDeducao.contains(deduzida(v.codre)))
                comDeducao << deduzida(v.codre);
    // Chain index i is level i + 1, so each row is named after the rubric's ancestor at that
    // level, cut to 44 characters. A row that already exists keeps its chart name.
    for (const QString& rubrica : std::as_const(comDeducao)) {
        const QStringList& codigos = cadeia(rubrica);
        for (int i = 0; i < codigos.size(); ++i)
            if (!linhas.contains(codigos.at(i)))
                linhas.insert(codigos.at(i),
                    LinhaComparativo { codigos.at(i),
                        QStringLiteral("(R) DEDUCOES DA ")
                            + nomes.value(Ancestral(rubrica, i + 1)).left(44) });
    }

    // Each amount is added only after every row, chart and deduction alike, has been created
    // above, since Somar ignores codes with no row.
    for (const DadosComparativo::Valor& v : dados.deducoesOrcadas)
        AcumularDeducao(linhas, cadeia(v.codre), &LinhaComparativo::orc2, v.valor);
    for (const DadosComparativo::Valor& v : dados.orcado)
        Acumular(linhas, v, &LinhaComparativo::orc2);
    // When no deducted rubric is found, deduzida is empty, so the chain is empty and only the root
    // takes the amount.
    const auto acumular = [&](const DadosComparativo::Valor& v, Campo campo) {
        if (RubricaDeDeducao(v.codre))
            AcumularDeducao(linhas, cadeia(deduzida(v.codre)), campo, v.valor);
        else
            Acumular(linhas, v, campo);
    };
    for (const DadosComparativo::Valor& v : dados.previsto)
        acumular(v, &LinhaComparativo::orc1);
    for (const DadosComparativo::Valor& v : dados.arrecadadoBimestre)
        acumular(v, &LinhaComparativo::arr1);
    for (const DadosComparativo::Valor& v : dados.deducoesBimestre)
        AcumularDeducao(linhas, cadeia(v.codre), &LinhaComparativo::arr1, v.valor);
    for (const DadosComparativo::Valor& v : dados.arrecadadoAno)
        acumular(v, &LinhaComparativo::arr2);
    for (const DadosComparativo::Valor& v : dados.deducoesAno)
        AcumularDeducao(linhas, cadeia(v.codre), &LinhaComparativo::arr2, v.valor);

    TotaisComparativo somas;
    QList<LinhaComparativo> resultado;
    // The map iterates in ascending code order, so the result comes out sorted by code. At most
    // one difference per period is non-zero: with orc1 100 and arr1 120, difmais1 is 20. Equal
    // amounts leave both at zero.
    for (LinhaComparativo& l : linhas) {
        if (l.orc1 >= l.arr1)
            l.difmenos1 = l.orc1 - l.arr1;
        else
            l.difmais1 = l.arr1 - l.orc1;
        if (l.orc2 >= l.arr2)
            l.difmenos2 = l.orc2 - l.arr2;
        else
            l.difmais2 = l.arr2 - l.orc2;
        // Characters 2 and 3 being "00" selects the level-1 rows such as "1000.00.00.00", plus the
        // root "90000.00.00.00".
        if (l.codre.mid(1, 2) == QLatin1String("00")) {
            somas.orc1 += l.orc1;
            somas.arr1 += l.arr1;
            somas.orc2 += l.orc2;
            somas.arr2 += l.arr2;
        }
        // Totals are summed before this filter, but a dropped row has all four amounts at zero and
        // adds nothing.
        if (l.orc1 != 0 || l.arr1 != 0 || l.orc2 != 0 || l.arr2 != 0)
            resultado << l;
    }
    if (totais)
        *totais = somas;
    return resultado;
}

PeriodoBimestre PeriodoBimestre::DoMes(int ano, int mes)
{
    PeriodoBimestre p;
    // The month is clamped to 1..12 and bimester = (month + 1) / 2. Month 7 gives bimester 4, from
    // 1 July to 31 August, and month 2 runs from 1 January to the end of February.
    p.bimestre = (std::clamp(mes, 1, 12) + 1) / 2;
    p.inicio = QDate(ano, 2 * p.bimestre - 1, 1);
    const QDate ultimoMes(ano, 2 * p.bimestre, 1);
    p.fim = QDate(ano, 2 * p.bimestre, ultimoMes.daysInMonth());
    return p;
}

DadosComparativo LerDadosComparativo(const PeriodoBimestre& periodo)
{
    DadosComparativo dados;
    // One dataset serves every query in turn, each one closed before the next opens.
    SqlDataSet consulta(DM->Conexao, QStringLiteral("QrAnexo10"));
    const auto texto
        = [&consulta](const char* campo) { return consulta.FieldByName(QLatin1String(campo)).AsString(); };
    const auto numero
        = [&consulta](const char* campo) { return consulta.FieldByName(QLatin1String(campo)).AsFloat(); };

    consulta.Open(SqlRubricasComparativo);
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        dados.rubricas << DadosComparativo::Rubrica { texto("CODRE").trimmed(),
            consulta.FieldByName(QStringLiteral("NIVEL")).AsInteger(), texto("NOMRE") };
    consulta.Close();

    const auto lerValores = [&](const QString& sql, const QVariantList& valores,
                                QList<DadosComparativo::Valor>& destino, bool comNivel) {
        consulta.Open(sql, valores);
        for (consulta.First(); !consulta.Eof(); consulta.Next())
            destino << DadosComparativo::Valor { texto("CODRE").trimmed(),
                comNivel ? consulta.FieldByName(QStringLiteral("NIVEL")).AsInteger() : 0, numero("VALOR") };
        consulta.Close();
    };
    lerValores(SqlOrcadoComparativo, {}, dados.orcado, true);
    lerValores(SqlDeducoesOrcadasComparativo, {}, dados.deducoesOrcadas, false);
    const QDate inicioAno(periodo.inicio.year(), 1, 1);
    lerValores(SqlArrecadadoComparativo, { periodo.inicio, periodo.fim }, dados.arrecadadoBimestre, true);
    // The year's receipts run from 1 January of the bimester's year to the bimester's last day.
    lerValores(SqlArrecadadoComparativo, { inicioAno, periodo.fim }, dados.arrecadadoAno, true);
    lerValores(
        SqlDeducoesArrecadadasComparativo, { periodo.inicio, periodo.fim }, dados.deducoesBimestre, false);
    lerValores(SqlDeducoesArrecadadasComparativo, { inicioAno, periodo.fim }, dados.deducoesAno, false);
    // Each deducted code with a budgeted deduction gets its chain of deduction rows in Calcular,
    // even when nothing was collected.
    for (const DadosComparativo::Valor& v : std::as_const(dados.deducoesOrcadas))
        dados.rubricasDeducao << v.codre;

    consulta.Open(SqlPrevistoComparativo);
    // Bimester 3 reads the columns M5 and M6 and adds them for each rubric.
    const QString primeiro = QStringLiteral("M%1").arg(2 * periodo.bimestre - 1);
    const QString segundo = QStringLiteral("M%1").arg(2 * periodo.bimestre);
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        dados.previsto << DadosComparativo::Valor { texto("CODRE").trimmed(),
            consulta.FieldByName(QStringLiteral("NIVEL")).AsInteger(),
            consulta.FieldByName(primeiro).AsFloat() + consulta.FieldByName(segundo).AsFloat() };
    consulta.Close();
    return dados;
}

std::unique_ptr<Report> RelatorioAnexo10::Criar(const QList<LinhaComparativo>& linhas,
    const TotaisComparativo& totais, const CabecalhoCliente& cabecalho, const PeriodoBimestre& periodo,
    const QString& dataAssinatura, const Assinaturas& assinaturas, bool dataRodape)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Anexo 10 - Comparativo da Receita Orçada / Arrecadada");
    report->page.size = QPageSize::A4;
    report->page.orientation = QPageLayout::Landscape;
    report->page.margins = QMarginsF(10, 10, 10, 10);
    const double largura = report->page.BodyWidth();

    const QStringList campos { QStringLiteral("ORC1"), QStringLiteral("ARR1"), QStringLiteral("DIFMAIS1"),
        QStringLiteral("DIFMENOS1"), QStringLiteral("ORC2"), QStringLiteral("ARR2"),
        QStringLiteral("DIFMAIS2"), QStringLiteral("DIFMENOS2") };
    // The table's column names are the field names used by the detail band and the list, and
    // AddRow gives its values in that same order.
    auto tabela = std::make_shared<TableRowSource>(
        QStringList { QStringLiteral("CODRE"), QStringLiteral("NOME") } + campos);
    for (const LinhaComparativo& l : linhas)
        tabela->AddRow({ l.codre, l.nome, l.orc1, l.arr1, l.difmais1, l.difmenos1, l.orc2, l.arr2, l.difmais2,
            l.difmenos2 });
    report->rows = tabela;

    ReportBand& topo = report->pageHeader;
    double esquerda = 0;
    // With a logo, the entity's texts start 23 mm to the right of it.
    if (!cabecalho.logo.isNull()) {
        topo.AddImage(QRectF(0, 0, 20, 15), cabecalho.logo).Named(QStringLiteral("ppLogo"));
        esquerda = 23;
    }
    topo.AddLabel(QRectF(esquerda, 0, 170, 5.5), cabecalho.nome)
        .Named(QStringLiteral("NomeEntidade"))
        .Font(10, true);
    topo.AddLabel(QRectF(esquerda, 5.5, 170, 4.5), cabecalho.endereco);
    topo.AddLabel(QRectF(esquerda, 10, 170, 4.5), QStringLiteral("CNPJ: ") + cabecalho.cnpj);
    topo.AddLabel(QRectF(largura - 60, 0, 60, 5), QStringLiteral("A N E X O   XII"))
        .Bold()
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    topo.AddLabel(
            QRectF(largura - 60, 5, 60, 4.5), QStringLiteral("Exercício: %1").arg(periodo.inicio.year()))
        .Named(QStringLiteral("ppEXER"))
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    topo.AddPageText(QRectF(largura - 60, 10, 60, 4.5),
            [](const ReportContext& c) { return QStringLiteral("Página: %1").arg(c.page); })
        .Align(Qt::AlignRight | Qt::AlignVCenter);
    topo.AddLabel(
            QRectF(0, 16, largura, 5.5), QStringLiteral("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA"))
        .Font(10, true)
        .Align(Qt::AlignCenter);
    topo.AddLabel(QRectF(0, 21.5, largura, 4.5),
            QStringLiteral("%1º. Bimestre - CONSOLIDADO").arg(periodo.bimestre))
        .Named(QStringLiteral("PPTIP1"))
        .Align(Qt::AlignCenter)
        .Bold();
    // Eight amount columns of 99.999.999.999,99 at 7 points beside a name that breaks into lines.
    constexpr double kCodigo = 24, kNome = 70, kFonte = 7;
    // The eight amount columns share the width left after the code (24 mm) and the name (70 mm). A
    // 277 mm body gives (277 − 94) / 8 = 22.875 mm each.
    const double kValor = (largura - kCodigo - kNome) / 8;
    const double x0 = kCodigo + kNome;
    topo.AddRectangle(QRectF(0, 27, largura, 9), QColor(0xEE, 0xEE, 0xEE), 0.2);
    topo.AddLabel(QRectF(0, 27, x0, 9), QStringLiteral("T I T U L O S")).Align(Qt::AlignCenter).Bold();
    const char* titulos[8][2] = { { "Orçada", "no Bim" }, { "Arrecadada", "no Bim" },
        { "Diferença", "para Mais" }, { "Diferença", "para Menos" }, { "Orçada", "no Exerc" },
        { "Arrecadada", "no Exerc" }, { "Diferença", "para Mais" }, { "Diferença", "para Menos" } };
    for (int c = 0; c < 8; ++c) {
        topo.AddLabel(QRectF(x0 + c * kValor, 27, kValor, 4.5), QString::fromUtf8(titulos[c][0]))
            .Align(Qt::AlignCenter)
            .Bold();
        topo.AddLabel(QRectF(x0 + c * kValor, 31.5, kValor, 4.5), QString::fromUtf8(titulos[c][1]))
            .Align(Qt::AlignCenter)
            .Bold();
    }
    topo.height = 37;

    report->detail.height = 4.5;
    report->detail.AddField(QRectF(0, 0, kCodigo, 4.5), QStringLiteral("CODRE")).Font(kFonte);
    report->detail.AddField(QRectF(kCodigo, 0, kNome - 1, 4.5), QStringLiteral("NOME")).Font(kFonte).Memo();
    for (int c = 0; c < 8; ++c)
        report->detail.AddField(QRectF(x0 + c * kValor, 0, kValor - 0.5, 4.5), campos.at(c), kMascaraDinheiro)
            .Font(kFonte)
            .Align(Qt::AlignRight | Qt::AlignVCenter);

    // The general totals: the level-1 rows and the deductions root.
    const double d1 = totais.orc1 > totais.arr1 ? totais.orc1 - totais.arr1 : 0;
    // Unlike the per-row split, a total with equal amounts leaves both differences at zero. With
    // orc1 500 and arr1 450, d1 is 50 and m1 is 0.
    const double m1 = totais.orc1 > totais.arr1 ? 0 : totais.arr1 - totais.orc1;
    const double d2 = totais.orc2 > totais.arr2 ? totais.orc2 - totais.arr2 : 0;
    const double m2 = totais.orc2 > totais.arr2 ? 0 : totais.arr2 - totais.orc2;
    // Each named label pairs with the column at the same index, so "para Mais" shows m and "para
    // Menos" shows d.
    const std::array<std::pair<const char*, double>, 8> resumo { { { "ppLabOrc1", totais.orc1 },
        { "ppLabArr1", totais.arr1 }, { "ppLabDifMais1", m1 }, { "ppLabDifMenos1", d1 },
        { "ppLabOrc2", totais.orc2 }, { "ppLabArr2", totais.arr2 }, { "ppLabDifMais2", m2 },
        { "ppLabDifMenos2", d2 } } };
    report->summary.height = 8;
    report->summary.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.3);
    report->summary.AddLabel(QRectF(kCodigo, 1, kNome, 4.5), QStringLiteral("T O T A L  G E R A L")).Bold();
    // The totals are printed as fixed texts formatted with their own mask, not as fields bound to
    // the table.
    for (int c = 0; c < 8; ++c)
        report->summary
            .AddLabel(QRectF(x0 + c * kValor, 1, kValor - 0.5, 4.5),
                FormatarNumero(resumo.at(c).second, QStringLiteral("###,###,###,##0.00")))
            .Named(QString::fromLatin1(resumo.at(c).first))
            .Align(Qt::AlignRight | Qt::AlignVCenter)
            .Font(kFonte, true);
    // The signature block begins 12 mm into the summary, below the totals line.
    AdicionarBlocoAssinaturas(report->summary, 12, largura, dataAssinatura, assinaturas);

    // The header numbers the pages; the footer holds the print date when the catalogue asks for it.
    report->pageFooter.height = 6;
    report->pageFooter.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.2);
    AdicionarDataImpressao(report->pageFooter, QRectF(0, 1, largura / 2, 4.5), dataRodape);

    // The list drives the spreadsheet export. Each heading joins the two caption lines, as in
    // "Orçada no Bim", and the money mask gives the cell format.
    report->list.sheetName = QStringLiteral("Comparativo Receita");
    report->list.AddColumn(QStringLiteral("Código"), QStringLiteral("CODRE"));
    report->list.AddColumn(QStringLiteral("Título"), QStringLiteral("NOME"));
    for (int c = 0; c < 8; ++c)
        report->list.AddColumn(QString::fromUtf8(titulos[c][0]) + u' ' + QString::fromUtf8(titulos[c][1]),
            campos.at(c), kMascaraDinheiro);
    return report;
}

void ImprimirAnexo10(const PedidoAnexo& pedido)
{
    TFrmAnexos& catalogo = pedido.catalogo;
    // Any scope other than consolidated is refused before a single query runs.
    if (catalogo.EscopoEscolhido() != TFrmAnexos::Consolidado) {
        dialogs().Message(QStringLiteral("Atenção"),
            QStringLiteral("Emissão desse Anexo somente CONSOLIDADO !"), MessageIcon::Information);
        return;
    }
    const int ano = AnoDosRelatorios();
    // The month is the first two characters of the combo's text, read as a number. A prefix that
    // is not numeric gives 0, which DoMes clamps to month 1.
    const PeriodoBimestre periodo
        = PeriodoBimestre::DoMes(ano, catalogo.EdtMes->currentText().left(2).toInt());
    TotaisComparativo totais;
    QList<LinhaComparativo> linhas;
    // A failure while reading or computing stops here with a message, and no report is built.
    try {
        linhas = ComparativoReceita::Calcular(LerDadosComparativo(periodo), &totais);
    } catch (const std::exception& erro) {
        dialogs().Error(
            QStringLiteral("Não foi possível ler a receita para o comparativo; nada foi impresso. "
                           "Verifique a conexão com o banco e tente de novo.\n\n")
            + QString::fromUtf8(erro.what()));
        return;
    }
    const Assinaturas assinaturas = catalogo.AssinaturasDaImpressao();
    const auto report = RelatorioAnexo10::Criar(linhas, totais, Retorna_Entidade(0), periodo,
        catalogo.vsDataAssinatura, assinaturas, catalogo.CheckData->isChecked());
    RBPrint(*report, catalogo);
}

} // namespace sicom
