/*
 * Computes and prints the next-year analysis trial balance. CalcularAnaliseExercicio copies the
 * journal up to the closing date for the chosen entities, drops earlier-year lines that an
 * account's opening already carries, and has AnaliseExercicioSeguinte append simulated closing
 * lines (Calculo, then Reverso for December). It then sums the copy per account into rows for each
 * chart account. Simulated lines share the copy with real ones and take sequence numbers from
 * m_seq and a print block from m_imp. Saldo ignores simulated lines, so no closing step feeds on
 * another's output. RelatorioAnexoI lays the rows out by system, with totals drawn only from top
 * rows, a check notice and signatures.
 */
#include "reports/Anexo_I.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/RegrasBalancete.h"
#include "reports/ReportFormat.h"
#include "reports/UAnexos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMap>

#include <cmath>

namespace sicom {

namespace {

// The journal up to the closing date, without the closings already booked (kind 35).
SICOM_SQL(SqlCopiaDiario,
    "SELECT SEQUENCIA, EMPRESA, BALCO, TITCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, IMP, SEQ, TIPO "
    "FROM CONDIA WHERE DATAE <= ? AND IE <> 35 ORDER BY BALCO, SEQUENCIA");
// The accounts with entries (titled by the entity's chart) and the chart's synthetic accounts.
SICOM_SQL(SqlContasAnalise,
    "SELECT DISTINCT C.BALCO, G.TITCO, G.D_C FROM CONDIA C "
    "INNER JOIN CONPLA_GORV G ON G.BALCO = C.BALCO AND G.EMPRESA = C.EMPRESA "
    "UNION SELECT BALCO, TITCO, D_C FROM CONPLA WHERE SUBSTRING(BALCO FROM 5 FOR 2) = '00'");
// Committed amounts per budget type, entity and expense class, by commitment date, for non-extra
// budget lines.
SICOM_SQL(SqlEmpenhadoTipo,
    "SELECT V.TIPOORC, B.EMPRESA, B.CATEC, SUM(A.VADEM) AS VALOR FROM DESPES A "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
    "WHERE A.DATAE <= ? AND B.EXTRA = 'N' GROUP BY V.TIPOORC, B.EMPRESA, B.CATEC");
// Paid amounts with the same grouping, by payment date.
SICOM_SQL(SqlPagoTipo,
    "SELECT V.TIPOORC, B.EMPRESA, B.CATEC, SUM(A.VAPAG) AS VALOR FROM VIEWVAPAG A "
    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
    "WHERE A.DTPAG <= ? AND B.EXTRA = 'N' GROUP BY V.TIPOORC, B.EMPRESA, B.CATEC");

// The kind stamped on simulated closings; the journal copy query already leaves booked lines of
// this kind out, so closings are not doubled.
constexpr int kFechamento = 35;
constexpr int kReverso = 36;

// Two-decimal rounding, for example 12.346 to 12.35.
double Arredonda(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

// Anything under half a cent counts as zero.
bool Zero(double valor)
{
    return std::fabs(valor) < 0.005;
}

// The three passes of the unspent commitments: which classes, which account, which text.
struct Passagem
{
    int indice;
    const char* conta;
    const char* discri;
};
// Each entry's indice matches a PassagemDaClasse result; conta and discri go onto that pass's
// credit lines.
constexpr std::array<Passagem, 3> kPassagens { {
    { 0, "321102", "Parte transf. da conta 325101" },
    { 1, "321104", "Parte transf. da conta 325101" },
    { 2, "321105", "Empenhada no exercício" },
} };

int PassagemDaClasse(const QString& catec)
{
    if (!catec.startsWith(QLatin1String("3.1")))
        return 0;
    return catec.startsWith(QLatin1String("3.1.90.13")) ? 2 : 1;
}

QString TextoResultado(double receita, double despesa, const QString& rotulo, double diferenca)
{
    return QStringLiteral(
               "Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a "
               "saber: Receita Arrec:")
        + FormatarNumero(receita, QStringLiteral("0.00")) + QStringLiteral(" Despesa Realizd:")
        + FormatarNumero(despesa, QStringLiteral("0.00")) + rotulo
        + FormatarNumero(diferenca, QStringLiteral("0.00"));
}

} // namespace

// Simulated lines are numbered from one above the largest sequencia or seq in the copy. Example: a
// maximum of 120 starts them at 121, so they never reuse a real number.
AnaliseExercicioSeguinte::AnaliseExercicioSeguinte(QList<LancamentoAnalise> copia, const QDate& fechamento)
    : m_copia(std::move(copia))
    , m_fechamento(fechamento)
{
    int maior = 0;
    for (const LancamentoAnalise& linha : std::as_const(m_copia))
        maior = std::max(maior, std::max(linha.sequencia, linha.seq));
    m_seq = maior + 1;
}

// Debit minus credit of the real lines of one account that pass the filter, rounded to cents.
template <typename Pred> double AnaliseExercicioSeguinte::Saldo(const QString& balco, Pred manter) const
{
    double saldo = 0;
    for (const LancamentoAnalise& linha : m_copia)
        if (!linha.simulado && linha.balco == balco && manter(linha))
            saldo += linha.debit - linha.credi;
    return Arredonda(saldo);
}

// A heading line has no account. Balancete skips empty-account lines, so headings never affect
// sums.
void AnaliseExercicioSeguinte::Titulo(const QString& nome, int ie)
{
    LancamentoAnalise linha;
    linha.simulado = true;
    linha.ie = ie;
    linha.datae = m_fechamento;
    linha.titco = nome;
    linha.imp = m_imp;
    linha.seq = linha.sequencia = m_seq++;
    m_copia << linha;
}

// A history of 0 or less leaves histo empty. The value goes to one side only, and the other side
// stays at its default.
void AnaliseExercicioSeguinte::Lancar(const QString& balco, int histo, bool debito, int ie, double valor,
    const QString& discri, const QString& tipo)
{
    LancamentoAnalise linha;
    linha.simulado = true;
    linha.balco = balco;
    linha.datae = m_fechamento;
    if (histo > 0)
        linha.histo = QString::number(histo);
    (debito ? linha.debit : linha.credi) = valor;
    linha.ie = ie;
    linha.imp = m_imp;
    linha.discri = discri;
    linha.tipo = tipo;
    linha.seq = linha.sequencia = m_seq++;
    m_copia << linha;
}

void AnaliseExercicioSeguinte::Calculo()
{
    const auto primeiroDia
        = [](const LancamentoAnalise& l) { return l.datae.month() == 1 && l.datae.day() == 1; };
    const auto todos = [](const LancamentoAnalise&) { return true; };
    // a and b use only lines dated 1 January. b is negated so that a credit balance of 361101
    // reads as positive. r covers every date of 491101.
    const double a = Saldo(QStringLiteral("351101"), primeiroDia);
    const double b = -Saldo(QStringLiteral("361101"), primeiroDia);
    const double r = Saldo(QStringLiteral("491101"), todos);
    // Only one of x and y is nonzero. Example: r = -500 gives x = 500 and y = 0.
    const double x = r < 0 ? -r : 0;
    const double y = r >= 0 ? r : 0;

    m_imp = 700;
    Titulo(QStringLiteral("SISTEMA PATRIMONIAL"), kFechamento);
    const QString c391 = QStringLiteral("391101"), c361 = QStringLiteral("361101"),
                  c351 = QStringLiteral("351101");
    // The deficit (x) and the surplus (y) are each closed by the first rule that applies, so that
    // overlapping conditions never close the same result twice.
    bool deficitFechado = Zero(x);
    bool superavitFechado = Zero(y);
    if (b > 0 && !deficitFechado) {
        Lancar(c391, 466, true, kFechamento, x);
        Lancar(c361, 468, false, kFechamento, x);
        deficitFechado = true;
    }
    if (!Zero(a) && !deficitFechado) {
        // Example with x = 500 and a = 300: debit 391101 with 300 and 200, credit 351101 with 300
        // and 361101 with 200.
        if (x <= a) {
            Lancar(c391, 496, true, kFechamento, x);
            Lancar(c351, 467, false, kFechamento, x);
        } else {
            Lancar(c391, 465, true, kFechamento, a);
            Lancar(c391, 466, true, kFechamento, x - a);
            Lancar(c351, 467, false, kFechamento, a);
            Lancar(c361, 482, false, kFechamento, x - a);
        }
        deficitFechado = true;
    }
    if (b > 0 && !superavitFechado) {
        // Example with y = 800 and b = 1000: credit 391101 and debit 361101, 800 each.
        if (y <= b) {
            Lancar(c391, 484, false, kFechamento, y);
            Lancar(c361, 494, true, kFechamento, y);
        } else {
            Lancar(c391, 493, false, kFechamento, b);
            Lancar(c361, 495, true, kFechamento, b);
            Lancar(c391, 484, false, kFechamento, y - b);
            Lancar(c351, 482, true, kFechamento, y - b);
        }
        superavitFechado = true;
    }
    if (!Zero(a) && !superavitFechado) {
        Lancar(c391, 484, false, kFechamento, y);
        Lancar(c351, 482, true, kFechamento, y);
        superavitFechado = true;
    }
    // This also covers a and b both zero, where none of the earlier rules could apply.
    if (Zero(a + b)) {
        if (!superavitFechado) {
            Lancar(c391, 484, false, kFechamento, y);
            Lancar(c351, 482, true, kFechamento, y);
        }
        if (!deficitFechado) {
            Lancar(c391, 466, true, kFechamento, x);
            Lancar(c361, 468, false, kFechamento, x);
        }
    }

    // The result is closed into the accumulated result, which the entries above have just carried
    // to the surplus or the adjustments: so the year's result reaches equity, and the assets still
    // equal liabilities and equity after the closing.
    m_imp = 701;
    Titulo(QStringLiteral("SISTEMA ECONOMICO"), kFechamento);
    // Either branch moves the whole of r out of 491101 into 391101.
    if (r < 0) {
        Lancar(QStringLiteral("491101"), 469, true, kFechamento, -r);
        Lancar(c391, 470, false, kFechamento, -r);
    } else {
        Lancar(QStringLiteral("491101"), 492, false, kFechamento, r);
        Lancar(c391, 491, true, kFechamento, r);
    }
}

void AnaliseExercicioSeguinte::Reverso(
    const QList<ValorTipoOrcamento>& empenhado, const QList<ValorTipoOrcamento>& pago)
{
    // Real lines of kinds 34 and 36 leave the copy entirely, so the trial balance never shows
    // them.
    m_copia.removeIf(
        [](const LancamentoAnalise& l) { return !l.simulado && (l.ie == 34 || l.ie == kReverso); });
    const auto vale = [](const LancamentoAnalise& l) { return l.ie != 34 && l.ie != 35 && l.ie != kReverso; };
    // g is the credit balance of 163101 and i the debit balance of 153101, both ignoring kinds 34,
    // 35 and 36.
    const double g = -Saldo(QStringLiteral("163101"), vale);
    const double i = Saldo(QStringLiteral("153101"), vale);

    m_imp = 800;
    Titulo(QStringLiteral("SISTEMA ORCAMENTARIO"), kReverso);
    // Per account of the budget's forecast and execution, the balance that the reversal clears.
    QMap<QString, double> credoras, devedoras;
    // Set by any real qualifying line on a 1511 or 1521 account, even when its net is zero.
    bool execucao = false;
    for (const LancamentoAnalise& l : std::as_const(m_copia)) {
        if (l.simulado || !vale(l))
            continue;
        if (l.balco.startsWith(QLatin1String("1611")) || l.balco.startsWith(QLatin1String("1621")))
            credoras[l.balco] += l.credi - l.debit;
        if (l.balco.startsWith(QLatin1String("1511")) || l.balco.startsWith(QLatin1String("1521"))) {
            devedoras[l.balco] += l.debit - l.credi;
            execucao = true;
        }
    }
    // QMap walks the accounts in code order. Only positive rounded balances are cleared:
    // credit-side accounts by a debit, debit-side accounts by a credit.
    for (auto it = credoras.cbegin(); it != credoras.cend(); ++it)
        if (Arredonda(it.value()) > 0)
            Lancar(it.key(), 471, true, kReverso, Arredonda(it.value()));
    for (auto it = devedoras.cbegin(); it != devedoras.cend(); ++it)
        if (Arredonda(it.value()) > 0)
            Lancar(it.key(), 471, false, kReverso, Arredonda(it.value()));
    if (execucao) {
        Lancar(QStringLiteral("163101"), 472, true, kReverso, g);
        Lancar(QStringLiteral("153101"), 473, false, kReverso, g);
    }
    // Example: g = 1000 and i = 800 gives a 200 credit to 142101 and a 200 debit to 153101. Equal
    // values take this branch with zero amounts.
    if (g >= i) {
        Lancar(QStringLiteral("142101"), 0, false, kReverso, g - i,
            TextoResultado(i, g, QStringLiteral("  Deficit Verif:"), g - i));
        Lancar(QStringLiteral("153101"), 477, true, kReverso, g - i);
    } else {
        Lancar(QStringLiteral("132101"), 0, true, kReverso, i - g,
            TextoResultado(i, g, QStringLiteral("  Superav Verif:"), i - g));
        Lancar(QStringLiteral("153101"), 476, false, kReverso, i - g);
    }

    // The credit balance of 325101. When nonzero, it is debited in full and spread as credits over
    // the three passes' accounts.
    const double l325 = -Saldo(QStringLiteral("325101"), vale);
    if (!Zero(l325)) {
        m_imp = 801;
        Titulo(QStringLiteral("SISTEMA PATRIMONIAL"), kReverso);
        Lancar(QStringLiteral("325101"), 0, true, kReverso, l325);
        for (const Passagem& passagem : kPassagens) {
            // Committed against paid per budget type and entity, in the order first met.
            struct Saldo
            {
                QString tipoorc;
                int empresa;
                double empenhado = 0;
                double pago = 0;
            };
            QList<Saldo> saldos;
            // Searches linearly, so entries keep the order they first appear, committed rows
            // before paid ones, and the lines are booked in that order.
            const auto somar = [&saldos](const ValorTipoOrcamento& v, bool ehPago) {
                auto it = std::find_if(saldos.begin(), saldos.end(),
                    [&v](const Saldo& s) { return s.tipoorc == v.tipoorc && s.empresa == v.empresa; });
                if (it == saldos.end()) {
                    saldos << Saldo { v.tipoorc, v.empresa };
                    it = saldos.end() - 1;
                }
                (ehPago ? it->pago : it->empenhado) += v.valor;
            };
            for (const ValorTipoOrcamento& v : empenhado)
                if (PassagemDaClasse(v.catec) == passagem.indice)
                    somar(v, false);
            for (const ValorTipoOrcamento& v : pago)
                if (PassagemDaClasse(v.catec) == passagem.indice)
                    somar(v, true);
            for (const Saldo& s : std::as_const(saldos)) {
                // Committed minus paid per type and entity. Example: 500 - 320 gives a 180 credit
                // tagged with the budget type in tipo.
                const double v = Arredonda(s.empenhado - s.pago);
                if (!Zero(v))
                    Lancar(QString::fromLatin1(passagem.conta), 0, false, kReverso, v,
                        QString::fromUtf8(passagem.discri), s.tipoorc);
            }
        }
    }

    // m_imp always advances here. Example: 801 after the 325101 block becomes 802, then 803 if the
    // financial block runs; without the 325101 block it goes 800, 801, 802.
    ++m_imp;
    // The credit balance of 242101 moved in full to 241101.
    const double h = -Saldo(QStringLiteral("242101"), vale);
    if (!Zero(h)) {
        ++m_imp;
        Titulo(QStringLiteral("SISTEMA FINANCEIRO"), kReverso);
        Lancar(QStringLiteral("242101"), 0, true, kReverso, h,
            QStringLiteral("Saldo desta conta transferido para conta 241101"));
        Lancar(QStringLiteral("241101"), 0, false, kReverso, h,
            QStringLiteral("Saldo Transferido da conta 242101"));
    }
}

// Codes whose fifth and sixth characters are not "00" stay whole. Otherwise trailing zeros within
// the first six characters are cut. Examples: "351000" gives "3510", "350000" gives "35", and
// "000000" gives "0".
QString AnaliseExercicioSeguinte::Prefixo(const QString& balco)
{
    if (balco.mid(4, 2) != QLatin1String("00"))
        return balco;
    for (int n = std::min<int>(6, balco.size()); n >= 1; --n)
        if (balco.at(n - 1) != u'0')
            return balco.left(n);
    return balco.left(1);
}

// Example: "3510" becomes "3510%", which sums every account starting with 3510, while "351101" is
// matched exactly.
QString AnaliseExercicioSeguinte::Padrao(const QString& prefixo)
{
    // A system's one-digit account sums its children, as every other synthetic account does.
    if (prefixo.size() <= 5)
        return prefixo + u'%';
    return prefixo;
}

// Records the entity and account pairs whose real lines the period treats as opening lines.
balancete::Aberturas AnaliseExercicioSeguinte::Aberturas(
    const QList<LancamentoAnalise>& copia, const balancete::Periodo& periodo)
{
    balancete::Aberturas aberturas;
    for (const LancamentoAnalise& l : copia)
        if (!l.simulado && !l.balco.isEmpty() && periodo.Abertura(l.datae, l.ie))
            aberturas.Registrar(l.empresa, l.balco);
    return aberturas;
}

QList<LinhaAnalise> AnaliseExercicioSeguinte::Balancete(const QList<LancamentoAnalise>& copia,
    const QList<ContaAnalise>& contas, const QDate& inicio, const QDate& fim)
{
    // Sums per account once, by the trial balances' common rule; each row then adds the accounts
    // its pattern takes.
    const balancete::Periodo periodo = balancete::Periodo::Entre(inicio, fim);
    const balancete::Aberturas aberturas = Aberturas(copia, periodo);
    QMap<QString, balancete::Somas> porConta;
    for (const LancamentoAnalise& l : copia) {
        // Headings (no account) and undated lines are left out of every sum.
        if (l.balco.isEmpty() || !l.datae.isValid())
            continue;
        porConta[l.balco].Somar(
            periodo.DoLancamento(l.datae, l.ie, !l.simulado && aberturas.Carrega(l.empresa, l.balco)),
            l.debit, l.credi);
    }
    QList<LinhaAnalise> linhas;
    for (const ContaAnalise& conta : contas) {
        const QString prefixo = Prefixo(conta.balco);
        const QString padrao = Padrao(prefixo);
        balancete::Somas total;
        if (padrao.endsWith(u'%')) {
            const QString raiz = padrao.chopped(1);
            // The map is sorted by code, so the scan starts at the first key not below the root
            // and stops at the first key that no longer starts with it.
            for (auto it = porConta.lowerBound(raiz); it != porConta.cend() && it.key().startsWith(raiz);
                 ++it)
                total += it.value();
        } else if (porConta.contains(padrao)) {
            total = porConta.value(padrao);
        }
        // Rows with nothing to list are dropped, except one-character system rows, which always
        // print.
        if (!total.Listada() && prefixo.size() >= 2)
            continue;
        LinhaAnalise linha;
        // The first character of the code is the system, which the report groups by.
        linha.ordem = conta.balco.left(1);
        linha.balco = prefixo;
        linha.nome = conta.nome;
        linha.dc = conta.dc;
        // A balance stands on the side it falls on: a debit account with more credits than debits
        // is printed as a credit balance, never as a negative debit.
        const double anterior = Arredonda(total.antDeb - total.antCre);
        const double atual = Arredonda(total.antDeb - total.antCre + total.movDeb - total.movCre);
        // Example: a previous balance of -250.40 fills creant with 250.40 and leaves devant at 0;
        // a zero balance fills neither.
        const auto lado = [](double saldo, double& devedor, double& credor) {
            if (Zero(saldo))
                return;
            (saldo > 0 ? devedor : credor) = std::fabs(saldo);
        };
        lado(anterior, linha.devant, linha.creant);
        lado(atual, linha.devsal, linha.cresal);
        linha.devmov = Arredonda(total.movDeb);
        linha.cremov = Arredonda(total.movCre);
        linhas << linha;
    }
    return linhas;
}

QList<bool> AnaliseExercicioSeguinte::Topos(const QList<LinhaAnalise>& linhas)
{
    // A synthetic row prints under its prefix (at most five characters) and holds every account
    // that starts with it.
    QSet<QString> sinteticas;
    for (const LinhaAnalise& linha : linhas)
        if (linha.balco.size() <= 5)
            sinteticas.insert(linha.balco);
    QList<bool> topos;
    topos.reserve(linhas.size());
    for (const LinhaAnalise& linha : linhas) {
        bool contida = false;
        // Only proper prefixes of up to five characters are tried. Example: with "3" and "35"
        // printed, "351101" is not a top row, "3" is, and "491101" is one when no "4"-prefixed
        // synthetic row exists.
        for (qsizetype n = 1; n < linha.balco.size() && n <= 5 && !contida; ++n)
            contida = sinteticas.contains(linha.balco.left(n));
        topos << !contida;
    }
    return topos;
}

balancete::Conferencia AnaliseExercicioSeguinte::Conferir(const QList<LinhaAnalise>& linhas)
{
    // The statement's own totals: the rows that no printed row above them already holds.
    const QList<bool> topos = Topos(linhas);
    // Sums only the top rows, so each account counts once however many synthetic rows contain it.
    double devant = 0, creant = 0, devmov = 0, cremov = 0, devsal = 0, cresal = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const LinhaAnalise& linha = linhas.at(i);
        if (!topos.at(i))
            continue;
        devant += linha.devant;
        creant += linha.creant;
        devmov += linha.devmov;
        cremov += linha.cremov;
        devsal += linha.devsal;
        cresal += linha.cresal;
    }
    balancete::Conferencia conferencia;
    conferencia.Par(QStringLiteral("saldos anteriores"), devant, creant);
    conferencia.Par(QStringLiteral("movimento"), devmov, cremov);
    conferencia.Par(QStringLiteral("saldos atuais"), devsal, cresal);
    return conferencia;
}

bool PedidoAnaliseExercicio::Inclui(int empresa) const
{
    // A group member list takes precedence. Otherwise entity 0 means every entity.
    if (!membros.isEmpty())
        return membros.contains(empresa);
    return entidade == 0 || empresa == entidade;
}

QList<LinhaAnalise> CalcularAnaliseExercicio(
    const PedidoAnaliseExercicio& pedido, QList<LancamentoAnalise>* copiaFinal)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("QrAnexoI"));
    QList<LancamentoAnalise> copia;
    consulta.Open(SqlCopiaDiario, { pedido.fim });
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        const auto campo
            = [&consulta](const char* nome) { return consulta.FieldByName(QLatin1String(nome)); };
        const int empresa = campo("EMPRESA").AsInteger();
        // The entity filter is applied here, after reading, not in the query.
        if (!pedido.Inclui(empresa))
            continue;
        LancamentoAnalise l;
        l.sequencia = campo("SEQUENCIA").AsInteger();
        l.empresa = empresa;
        // Codes are trimmed so that the prefix tests and map keys compare the bare code.
        l.balco = campo("BALCO").AsString().trimmed();
        l.titco = campo("TITCO").AsString();
        l.datae = campo("DATAE").AsDate();
        l.histo = campo("HISTO").AsString();
        l.debit = campo("DEBIT").AsFloat();
        l.credi = campo("CREDI").AsFloat();
        l.ie = campo("IE").AsInteger();
        l.discri = campo("DISCRI").AsString();
        l.imp = campo("IMP").AsInteger();
        l.seq = campo("SEQ").AsInteger();
        l.tipo = campo("TIPO").AsString();
        copia << l;
    }
    consulta.Close();

    // Lines of earlier years that an account's opening of the year carries are not in the copy at
    // all: the closings read the copy's balances too.
    const balancete::Periodo periodo = balancete::Periodo::Entre(pedido.inicio, pedido.fim);
    const balancete::Aberturas aberturas = AnaliseExercicioSeguinte::Aberturas(copia, periodo);
    // Only dated lines before the year's start whose pair an opening carries are removed.
    copia.removeIf([&](const LancamentoAnalise& l) {
        return l.datae.isValid() && l.datae < periodo.inicioAno && aberturas.Carrega(l.empresa, l.balco);
    });

    AnaliseExercicioSeguinte analise(std::move(copia), pedido.fim);
    analise.Calculo();
    // The reversal runs only when the period ends in December, after Calculo, reading committed
    // and paid amounts filtered like the journal.
    if (pedido.fim.month() == 12) {
        QList<ValorTipoOrcamento> empenhado, pago;
        const auto ler = [&](const QString& sql, QList<ValorTipoOrcamento>& destino) {
            consulta.Open(sql, { pedido.fim });
            for (consulta.First(); !consulta.Eof(); consulta.Next()) {
                ValorTipoOrcamento v;
                v.empresa = consulta.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
                if (!pedido.Inclui(v.empresa))
                    continue;
                v.tipoorc = consulta.FieldByName(QStringLiteral("TIPOORC")).AsString();
                v.catec = consulta.FieldByName(QStringLiteral("CATEC")).AsString();
                v.valor = consulta.FieldByName(QStringLiteral("VALOR")).AsFloat();
                destino << v;
            }
            consulta.Close();
        };
        ler(SqlEmpenhadoTipo, empenhado);
        ler(SqlPagoTipo, pago);
        analise.Reverso(empenhado, pago);
    }

    QList<ContaAnalise> contas;
    QSet<QString> vistas;
    consulta.Open(SqlContasAnalise);
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        ContaAnalise conta { consulta.FieldByName(QStringLiteral("BALCO")).AsString().trimmed(),
            consulta.FieldByName(QStringLiteral("TITCO")).AsString(),
            consulta.FieldByName(QStringLiteral("D_C")).AsString() };
        // An account titled differently by two entities prints once.
        if (conta.balco.isEmpty() || vistas.contains(conta.balco))
            continue;
        vistas.insert(conta.balco);
        contas << conta;
    }
    consulta.Close();
    // Sorted by system digit, then D_C text, then code. The system is the report's group key and
    // must arrive contiguous.
    std::stable_sort(contas.begin(), contas.end(), [](const ContaAnalise& a, const ContaAnalise& b) {
        const auto chave
            = [](const ContaAnalise& c) { return std::make_tuple(c.balco.left(1), c.dc, c.balco); };
        return chave(a) < chave(b);
    });
    // The caller can receive the copy with every simulated line included.
    if (copiaFinal)
        *copiaFinal = analise.Copia();
    return AnaliseExercicioSeguinte::Balancete(analise.Copia(), contas, pedido.inicio, pedido.fim);
}

// Turns the rows into a table with a TOPO flag (1 or 0), which the system totals filter on.
std::unique_ptr<Report> RelatorioAnexoI::Criar(const QList<LinhaAnalise>& linhas,
    const CabecalhoCliente& cabecalho, const QString& periodo, const QString& dataAssinatura,
    const Assinaturas& assinaturas, bool dataRodape, const QString& avisoConferencia)
{
    auto report = std::make_unique<Report>();
    report->title = QString::fromUtf8(Titulo);
    report->page.size = QPageSize::Letter;
    // Landscape: six columns of amounts up to hundreds of billions beside the account's name.
    report->page.orientation = QPageLayout::Landscape;
    report->page.margins = QMarginsF(10, 10, 10, 10);
    const double largura = report->page.BodyWidth();

    auto tabela
        = std::make_shared<TableRowSource>(QStringList { QStringLiteral("ORDEM"), QStringLiteral("BALCO"),
            QStringLiteral("NOME_CONTA"), QStringLiteral("D_C"), QStringLiteral("DEVANT"),
            QStringLiteral("CREANT"), QStringLiteral("DEVMOV"), QStringLiteral("CREMOV"),
            QStringLiteral("DEVSAL"), QStringLiteral("CRESAL"), QStringLiteral("TOPO") });
    const QList<bool> topos = AnaliseExercicioSeguinte::Topos(linhas);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const LinhaAnalise& l = linhas.at(i);
        tabela->AddRow({ l.ordem, l.balco, l.nome, l.dc, l.devant, l.creant, l.devmov, l.cremov, l.devsal,
            l.cresal, topos.at(i) ? 1 : 0 });
    }
    report->rows = tabela;

    ReportBand& topo = report->pageHeader;
    double esquerda = 0;
    // A logo pushes the entity's text 23 mm to the right.
    if (!cabecalho.logo.isNull()) {
        topo.AddImage(QRectF(0, 0, 20, 15), cabecalho.logo).Named(QStringLiteral("ppLogo"));
        esquerda = 23;
    }
    topo.AddLabel(QRectF(esquerda, 0, 150 - esquerda, 5.5), cabecalho.nome)
        .Named(QStringLiteral("NomeEntidade"))
        .Font(10, true);
    topo.AddLabel(QRectF(esquerda, 5.5, 150 - esquerda, 4.5), cabecalho.endereco)
        .Named(QStringLiteral("Endereco"));
    topo.AddLabel(QRectF(esquerda, 10, 150 - esquerda, 4.5), QStringLiteral("CNPJ: ") + cabecalho.cnpj)
        .Named(QStringLiteral("Cnpj"));
    topo.AddLabel(QRectF(0, 17, largura, 5.5), QString::fromUtf8(Titulo))
        .Font(10, true)
        .Align(Qt::AlignCenter);
    topo.AddLabel(QRectF(0, 22.5, largura, 4.5), periodo)
        .Named(QStringLiteral("Periodo"))
        .Align(Qt::AlignCenter)
        .Bold();

    // Column headings: account, name, then three pairs of amounts (27 mm hold 99.999.999.999,99 in
    // bold and leave the name some 83 mm).
    constexpr double kCodigo = 14, kValor = 27;
    // The name column takes the width left after the code and the six amount columns; x0 is where
    // the amounts start.
    const double kNome = largura - kCodigo - 6 * kValor;
    const double x0 = kCodigo + kNome;
    // They stand under the page header on every page, apart from it, so that the sheet gives them
    // as its own headings (merged over the columns they span) and not as title lines.
    topo.height = 28;
    ReportBand& titulos = report->columnHeader;
    titulos.AddRectangle(QRectF(0, 0, largura, 10), QColor(0xEE, 0xEE, 0xEE), 0.2);
    titulos.AddLabel(QRectF(0, 0, kCodigo, 5), QStringLiteral("Contas")).Align(Qt::AlignCenter).Bold();
    titulos.AddLabel(QRectF(0, 5, kCodigo, 5), QStringLiteral("Código")).Align(Qt::AlignCenter).Bold();
    titulos.AddLabel(QRectF(kCodigo, 0, kNome, 10), QStringLiteral("Nome da Conta"))
        .Align(Qt::AlignCenter)
        .Bold();
    const char* pares[3] = { "Saldos Anteriores", "Movimento", "Saldos Atuais" };
    const char* lados[6] = { "Devedores", "Credores", "Débito", "Crédito", "Devedores", "Credores" };
    for (int p = 0; p < 3; ++p)
        titulos.AddLabel(QRectF(x0 + p * 2 * kValor, 0, 2 * kValor, 5), QString::fromUtf8(pares[p]))
            .Align(Qt::AlignCenter)
            .Bold();
    for (int c = 0; c < 6; ++c)
        titulos.AddLabel(QRectF(x0 + c * kValor, 5, kValor, 5), QString::fromUtf8(lados[c]))
            .Align(Qt::AlignCenter)
            .Bold();
    // 11 mm fits the 10 mm shaded box plus a gap.
    titulos.height = 11;

    const QStringList campos { QStringLiteral("DEVANT"), QStringLiteral("CREANT"), QStringLiteral("DEVMOV"),
        QStringLiteral("CREMOV"), QStringLiteral("DEVSAL"), QStringLiteral("CRESAL") };
    report->detail.height = 4.5;
    report->detail.AddField(QRectF(0, 0, kCodigo, 4.5), QStringLiteral("BALCO"))
        .Named(QStringLiteral("balco"));
    report->detail.AddField(QRectF(kCodigo, 0, kNome - 1, 4.5), QStringLiteral("NOME_CONTA"))
        .Named(QStringLiteral("Nome_Conta"))
        .Memo();
    for (int c = 0; c < 6; ++c)
        report->detail.AddField(QRectF(x0 + c * kValor, 0, kValor - 0.5, 4.5), campos.at(c), kMascaraDinheiro)
            .Named(campos.at(c))
            .Align(Qt::AlignRight | Qt::AlignVCenter);

    // One group per system; its totals are the rows no other row holds (the system's one-digit row,
    // or, where the chart has none, each account with no synthetic row above it), so that every
    // account of the system counts once whatever rows the chart holds.
    ReportGroup& sistema = report->AddGroup(QStringLiteral("ORDEM"));
    sistema.footer.height = 6;
    sistema.footer.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.2);
    sistema.footer.AddLabel(QRectF(kCodigo, 1, kNome, 4.5), QStringLiteral("TOTAL DO SISTEMA")).Bold();
    for (int c = 0; c < 6; ++c) {
        ReportSum soma;
        soma.field = campos.at(c);
        soma.groupLevel = 0;
        // Only rows flagged TOPO = 1 enter the system total.
        soma.include
            = [](const ReportContext& ctx) { return ctx.Value(QStringLiteral("TOPO")).toInt() == 1; };
        sistema.footer.AddSum(QRectF(x0 + c * kValor, 1, kValor - 0.5, 4.5), soma, kMascaraDinheiro)
            .Named(QStringLiteral("ppDBCalc%1").arg(c + 1))
            .Align(Qt::AlignRight | Qt::AlignVCenter)
            .Bold();
    }

    report->summary.height = 8;
    // The check notice sits 1 mm into the summary, which grows by its height; signatures start 10
    // mm below the notice's end.
    const double aviso = AdicionarAvisoConferencia(report->summary, 1, largura, avisoConferencia);
    report->summary.height += aviso;
    const double assinaturasY = 10 + aviso;
    AdicionarBlocoAssinaturas(report->summary, assinaturasY, largura, dataAssinatura, assinaturas);

    AdicionarRodapeAnexo(report->pageFooter, largura, dataRodape);
    report->pageFooter.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.2);

    report->list.sheetName = QStringLiteral("Análise Exercício Seguinte");
    report->list.AddColumn(QStringLiteral("Código"), QStringLiteral("BALCO"));
    report->list.AddColumn(QStringLiteral("Nome da Conta"), QStringLiteral("NOME_CONTA"));
    for (int c = 0; c < 6; ++c)
        report->list.AddColumn(QString::fromUtf8(lados[c]), campos.at(c), kMascaraDinheiro);
    // The last two numbers span list columns 2 and 3, 4 and 5, and 6 and 7, matching each pair's
    // amount columns after code (0) and name (1).
    report->list.headings.push_back({ QStringLiteral("Contas"), 0, 0, 0 });
    for (int p = 0; p < 3; ++p)
        report->list.headings.push_back({ QString::fromUtf8(pares[p]), 0, 2 + 2 * p, 3 + 2 * p });
    return report;
}

void ImprimirAnexoI(const PedidoAnexo& pedido)
{
    TFrmAnexos& catalogo = pedido.catalogo;
    PedidoAnaliseExercicio analise;
    // The catalogue gives its dates as "dd.MM.yyyy". Either date failing to parse stops with a
    // warning before any query runs.
    analise.inicio = QDate::fromString(catalogo.DataIni, QStringLiteral("dd.MM.yyyy"));
    analise.fim = QDate::fromString(catalogo.DataFim, QStringLiteral("dd.MM.yyyy"));
    // A non-numeric entity code becomes 0, which includes every entity unless a group member list
    // is set.
    analise.entidade = catalogo.CodEMP.toInt();
    analise.membros = catalogo.MembrosGrupo;
    if (!analise.inicio.isValid() || !analise.fim.isValid()) {
        dialogs().Warning(
            QStringLiteral("Escolha o mês da análise antes de imprimir."), QStringLiteral("Atenção"));
        return;
    }
    QList<LinhaAnalise> linhas;
    try {
        // Any exception from the calculation ends in an error message, and nothing is printed.
        linhas = CalcularAnaliseExercicio(analise);
    } catch (const std::exception& erro) {
        dialogs().Error(
            QStringLiteral("Não foi possível calcular a análise da execução para o exercício seguinte; "
                           "nada foi impresso. Verifique a conexão com o banco e tente de novo.\n\n")
            + QString::fromUtf8(erro.what()));
        return;
    }
    const CabecalhoCliente cabecalho = Retorna_Entidade(analise.entidade);
    const Assinaturas assinaturas = catalogo.AssinaturasDaImpressao();
    // The period label is built from the catalogue's month text and the closing year.
    const QString periodo = PeriodoBalancete(catalogo.EdtMes->currentText(), analise.fim.year());
    const auto report = RelatorioAnexoI::Criar(linhas, cabecalho, periodo, catalogo.vsDataAssinatura,
        assinaturas, catalogo.CheckData->isChecked(), AnaliseExercicioSeguinte::Conferir(linhas).Aviso());
    RBPrint(*report, catalogo);
}

} // namespace sicom
