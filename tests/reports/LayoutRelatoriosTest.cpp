// Every report definition of the annex catalogue laid out with the widest figures an accountant
// meets: 99.999.999.999,99 in every amount and a 60-character name in every name. Each such text
// must fit the box the engine gives it (a name may break into lines) and must not run into a
// text beside it.

#include "reports/AnexosFixture.h"

#include "reports/AcompOrcamentario.h"
#include "reports/Anexo_I.h"
#include "reports/Financeiro.h"
#include "reports/LRF_Simples_Despesa.h"
#include "reports/Men_Anexo.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/Prest_Anexo.h"
#include "reports/Prest_Anexo_Contratos.h"
#include "reports/Prest_Anexo_II.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"
#include "reports/ReportTextMeasure.h"
#include "reports/UAnexo10.h"

#include <QRegularExpression>
#include <QSet>

#include <QHash>
#include <QSet>

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;

namespace {

// The test and Estouros find the wide amount by its printed text, so kValorTexto must be exactly
// how the reports print kValor; if the two part, no amount is judged and the printing expectation
// in the test fails.
const double kValor = 99999999999.99;
const QString kValorTexto = QStringLiteral("99.999.999.999,99");
// Sixty characters of a real name's shape: wide capitals, accents and blanks.
const QString kNome = QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO, CULTURA, ESPORTE E LAZER MM");
// The widest a supplier's or bidder's name can be: the database keeps fifty characters of it.
const QString kNomeFornecedor = kNome.left(50);
// A contracted party as the contract annexes compose it: name, trade name and tax number.
const QString kContratado
    = kNomeFornecedor + QStringLiteral(" - ") + kNomeFornecedor + QStringLiteral(" - 11.111.111/0001-11");

// A column counts as a name when its upper-cased name contains NOME or is one of the listed
// fields; both sides are upper-cased, so "credor" matches as well as "CREDOR".
bool CampoDeNome(const QString& campo)
{
    static const QSet<QString> nomes { "CREDOR", "TIT", "TITCO", "DESCRICAO", "NOMRE", "DOTACAO", "CATEGORIA",
        "NOME_CONTA", "REPRESLEGAL", "ORGAOLICITANTE" };
    const QString nome = campo.toUpper();
    return nome.contains(QStringLiteral("NOME")) || nomes.contains(nome);
}

// The fields a report prints as amounts: those under an amount mask and those it sums.
void CamposDeValor(const Report& report, QSet<QString>& campos)
{
    // The lambda is handed itself as self because it cannot call itself by name; this lets a
    // subreport's own subreports be walked to any depth, all into the same set as the parent's
    // fields.
    const auto banda = [&campos](const ReportBand& band, auto& self) -> void {
        for (const ReportElement& elemento : band.elements) {
            // Any mask holding ".00", such as "#,##0.00", marks an amount; a field with another
            // mask stays out and is answered as a name or "1".
            if (elemento.kind == ElementKind::Field && elemento.mask.contains(QStringLiteral(".00")))
                campos.insert(elemento.field.toUpper());
            // A sum with an empty field name adds nothing to the set.
            if (elemento.kind == ElementKind::Sum && !elemento.sum.field.isEmpty())
                campos.insert(elemento.sum.field.toUpper());
            // A subreport is walked only when both the element's pointer and its report are set;
            // its five bands and all its group headers and footers are visited like the parent's.
            if (elemento.kind == ElementKind::SubReport && elemento.subReport && elemento.subReport->report) {
                const Report& filho = *elemento.subReport->report;
                for (const ReportBand* b : { &filho.pageHeader, &filho.columnHeader, &filho.detail,
                         &filho.summary, &filho.pageFooter })
                    self(*b, self);
                for (const ReportGroup& g : filho.groups) {
                    self(g.header, self);
                    self(g.footer, self);
                }
            }
        }
    };
    // Band order does not matter, since the result is a set of upper-cased field names.
    for (const ReportBand* b :
        { &report.pageHeader, &report.columnHeader, &report.detail, &report.summary, &report.pageFooter })
        banda(*b, banda);
    for (const ReportGroup& g : report.groups) {
        banda(g.header, banda);
        banda(g.footer, banda);
    }
}

// One row that answers every column a report asks for: the widest amount in its amount fields,
// the long name in its name fields, "1" elsewhere.
class FonteLarga : public ReportRowSource
{
public:
    // Filled by CamposDeValor after the report is created and before it is laid out, so it is
    // still empty while the report binds its columns.
    QSet<QString> valores;
    QSet<QString> nomes; // name columns of the report besides those CampoDeNome knows

    // A single row, in which every column holds the widest value it can take.
    int RowCount() const override { return 1; }
    int ColumnCount() const override { return m_colunas.size(); }
    QString ColumnName(int column) const override { return m_colunas.at(column); }
    int ColumnIndex(const QString& name) const override
    {
        // Any name asked for is added upper-cased when absent, so the lookup never answers -1 and
        // every field of the report binds; m_colunas is mutable because this const lookup grows
        // it.
        const int i = m_colunas.indexOf(name.toUpper());
        if (i >= 0)
            return i;
        m_colunas << name.toUpper();
        return m_colunas.size() - 1;
    }
    // The row index is ignored and the value is derived from the column name at each call, so
    // valores filled after the columns were bound still reaches the layout.
    QVariant Value(int, int column) const override { return Larga(m_colunas.at(column), valores, nomes); }

    static QVariant Larga(
        const QString& coluna, const QSet<QString>& valores, const QSet<QString>& nomes = {})
    {
        // Amounts are tested first, so a column in valores prints kValor even when its name
        // contains NOME.
        if (valores.contains(coluna.toUpper()))
            return kValor;
        // CONCORRENTE gets the whole contracted-party text: 50 + 3 + 50 + 21 characters, 124 in
        // all.
        if (coluna.toUpper() == u"CONCORRENTE")
            return kContratado;
        if (CampoDeNome(coluna) || nomes.contains(coluna.toUpper()))
            return kNome;
        // Every other column is "1", so codes and keys such as the procurement number match the
        // rows SetUp writes.
        return QStringLiteral("1");
    }

private:
    mutable QStringList m_colunas;
};

// Fills a table of given columns with the wide row once the report says which are amounts.
void PreencherLarga(TableRowSource& tabela, const QSet<QString>& valores)
{
    // A TableRowSource has fixed columns, so the row is built from them in order; no extra name
    // set is passed here, so only CampoDeNome picks the name columns.
    QVariantList linha;
    for (int c = 0; c < tabela.ColumnCount(); ++c)
        linha << FonteLarga::Larga(tabela.ColumnName(c), valores);
    tabela.AddRow(linha);
}

// Where a text's ink lies inside its box.
QRectF Tinta(const ReportPrimitive& p)
{
    // The measured width is capped at 10000 before the box is placed.
    const double largura = std::min(ReportTextMeasure::Width(p.font, p.text), 10000.0);
    double x = p.rect.left();
    // Right-aligned ink ends at the box's right edge and centred ink is split about its centre;
    // e.g. a 30 mm text centred in a box from 10 to 30 spans 5 to 35, spilling out on both sides.
    if (p.alignment & Qt::AlignRight)
        x = p.rect.right() - largura;
    else if (p.alignment & Qt::AlignHCenter)
        x = p.rect.center().x() - largura / 2;
    return QRectF(x, p.rect.top(), largura, p.rect.height());
}

// The wide texts that do not fit their box or run into another text.
QStringList Estouros(const ReportDocument& documento)
{
    QStringList problemas;
    for (int n = 0; n < documento.pages.size(); ++n) {
        const ReportPage& pagina = documento.pages.at(n);
        QList<const ReportPrimitive*> textos;
        // Blank texts are left out, both as texts to judge and as neighbours.
        for (const ReportPrimitive& p : pagina.primitives)
            if (p.kind == ReportPrimitive::Kind::Text && !p.text.trimmed().isEmpty())
                textos << &p;
        for (const ReportPrimitive* p : std::as_const(textos)) {
            // Only texts holding the wide amount or the first fifty characters of the long name
            // are judged; kNome contains kNomeFornecedor, so a full long name is judged too, while
            // its first word alone is not.
            if (!p->text.contains(kValorTexto) && !p->text.contains(kNomeFornecedor))
                continue;
            const QRectF tinta = Tinta(*p);
            // A tolerance of 0.05 lets rounding pass: 30.04 mm of ink in a 30 mm box is accepted,
            // 30.06 is reported.
            if (tinta.width() > p->rect.width() + 0.05)
                problemas << QStringLiteral("página %1: \"%2\" precisa de %3 mm e tem %4 mm")
                                 .arg(n + 1)
                                 .arg(p->text)
                                 .arg(tinta.width(), 0, 'f', 1)
                                 .arg(p->rect.width(), 0, 'f', 1);
            // Every other text on the page is a neighbour, wide or not, so two wide texts that
            // overlap are reported once from each side.
            for (const ReportPrimitive* outro : std::as_const(textos)) {
                if (outro == p)
                    continue;
                const QRectF comum = tinta.intersected(Tinta(*outro));
                // The shared area must be wider than 0.1 and taller than 0.3, so texts that only
                // touch at an edge, or share a thin strip of height, pass.
                if (comum.width() > 0.1 && comum.height() > 0.3)
                    problemas << QStringLiteral("página %1: \"%2\" encosta em \"%3\"")
                                     .arg(n + 1)
                                     .arg(p->text, outro->text);
            }
        }
    }
    return problemas;
}

// Column heads of a page that run into one another: less than a millimetre between the ink of
// two heads that share a line.
QStringList CabecalhosJuntos(const ReportDocument& documento)
{
    QStringList problemas;
    // An empty document has no heads to compare.
    if (documento.pages.isEmpty())
        return problemas;
    QList<const ReportPrimitive*> textos;
    // Only the first page's column-header texts are compared.
    for (const ReportPrimitive& p : documento.pages.first().primitives)
        if (p.kind == ReportPrimitive::Kind::Text && p.band == BandKind::ColumnHeader
            && !p.text.trimmed().isEmpty())
            textos << &p;
    for (const ReportPrimitive* p : std::as_const(textos)) {
        for (const ReportPrimitive* outro : std::as_const(textos)) {
            // Each pair is taken with p as the left-hand head; boxes with equal left edges are
            // both tried, and the ink test below drops a pair whose inks start together.
            if (outro == p || outro->rect.left() < p->rect.left())
                continue;
            const QRectF a = Tinta(*p);
            const QRectF b = Tinta(*outro);
            // The height the two inks share; more than 0.3 of it means they stand on one line.
            const double vertical = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            // Reported when b starts right of a and the gap from a's right to b's left is under 1
            // mm, a negative gap (overlap) included; e.g. a ending at 50.0 and b starting at 50.8
            // leaves 0.8, reported.
            if (vertical > 0.3 && b.left() - a.right() < 1.0 && b.left() > a.left() + 0.1)
                problemas << QStringLiteral("\"%1\" encosta em \"%2\"").arg(p->text, outro->text);
        }
    }
    return problemas;
}

struct Definicao
{
    // The case name, used in the trace, in the PDF file name and to find a monthly-account annex
    // in the tables below.
    QString nome;
    // Builds the report on the rows given (or on its own rows) and gives the laid-out pages.
    std::function<ReportDocument()> montar;
};

// A report built on a row source that answers every column.
template <typename Criar> ReportDocument NaFonteLarga(Criar criar, const QSet<QString>& nomes = {})
{
    // The order is required: the report is created on the source, then CamposDeValor learns its
    // amount fields into valores, and only then does the layout ask for values.
    auto fonte = std::make_shared<FonteLarga>();
    fonte->nomes = nomes;
    const std::unique_ptr<Report> report = criar(fonte);
    CamposDeValor(*report, fonte->valores);
    return ReportEngine::Layout(*report);
}

// The header at its widest: the long name as the entity.
RelatorioMensal::Cabecalho CabecalhoMensal()
{
    RelatorioMensal::Cabecalho cabecalho;
    cabecalho.entidade = kNome;
    cabecalho.periodo = QStringLiteral("MÊS/ANO: DEZEMBRO DE 2017");
    cabecalho.dataAssinatura = QStringLiteral("31 de Dezembro de 2017");
    return cabecalho;
}

// The extra-budget lines are grouped under their type's name, which the chart gives.
std::shared_ptr<LinhasBalancete> LadoBalancete(const QStringList& secoes)
{
    // One line per section given; the Extra section's group text is the long name, the others' is
    // TextoBalancete::Correntes, and every line gets kNome, kValor / 2 and kValor.
    auto linhas = std::make_shared<LinhasBalancete>();
    for (const QString& secao : secoes)
        Incluir_Linha(*linhas, TextoBalancete::Movimento, secao,
            secao == TextoBalancete::Extra ? kNome : TextoBalancete::Correntes,
            QStringLiteral("1700.00.00.00"), kNome, kValor / 2, kValor);
    return linhas;
}

// The columns of each monthly-account annex that print a name or a description (those that
// wrap): the long name goes into each of them. VII and VIII print amounts only.
const QHash<QString, QSet<QString>>& ColunasDeTextoDosAnexos()
{
    // value() gives an empty set for a class not listed, and the test separately expects every
    // annex class to be listed; an empty set, as for VII and VIII, skips the long-name print
    // check.
    static const QHash<QString, QSet<QString>> colunas {
        { "TFrmPrest_Anexo_I", { "VALOR" } },
        { "TFrmPrest_Anexo_IV", { "CREDOR", "TITCO", "PRODU" } },
        { "TFrmPrest_Anexo_V", { "ORIGEM", "TITCO", "HISTO" } },
        { "TFrmPrest_Anexo_VI", { "IDENTIFICACAO" } },
        { "TFrmPrest_Anexo_VII", {} },
        { "TFrmPrest_Anexo_VIII", {} },
        { "TFrmPrest_Anexo_IX", { "CREDOR" } },
        { "TFrmPrest_Anexo_X", { "NOME", "DESTINO", "MOTIVO" } },
        { "TFrmPrest_Anexo_XIX", { "DESCRICAO" } },
        { "TFrmPrest_Anexo_XX", { "CONVENENTE", "CONCEDENTE", "ESPECIF", "NOME", "PRAZO" } },
        { "TFrmPrest_Anexo_XXI", { "NOME", "DESCRICAO" } },
        { "TFrmPrest_Anexo_XXII", { "NOME" } },
        { "TFrmPrest_Anexo_XXIV", { "SEGMENTO", "VIGENCIA", "TIPOBENEFICIO", "FINALIDADE" } },
        { "TFrmPrest_Anexo_XXV", { "EMPRESA", "VIGENCIA" } },
        { "TFrmPrest_Anexo_XXVI", { "DISCR_PAT" } },
        { "TFrmPrest_Anexo_XXVII", { "DESCRICAO_BAI", "DISCR_PAT" } },
        { "TFrmPrest_Anexo_XXVIII", { "RECUR" } },
        { "TFrmPrest_Anexo_XXIX", { "MOTIVO", "RESPONSAVEL" } },
        { "TFrmPrest_Anexo_XXX", { "ROTULO", "VALOR" } },
        { "TFrmPrest_Anexo_XXXI", { "ROTULO" } },
        { "TFrmPrest_Anexo_XXXII", { "ROTULO" } },
        { "TFrmPrest_Anexo_XXXIII", { "ROTULO" } },
        { "TFrmPrest_Anexo_XXXIV", { "FUNDAMENTO" } },
    };
    return colunas;
}

// The monthly-account annexes that print no amount (registers and texts only).
const QSet<QString> kAnexosSemValor { "TFrmPrest_Anexo_I", "TFrmPrest_Anexo_XXV", "TFrmPrest_Anexo_XXIX",
    "TFrmPrest_Anexo_XXX" };

std::vector<Definicao> Definicoes()
{
    std::vector<Definicao> lista;
    using RM = RelatorioMensal;
    // Wraps a builder into a case laid out on FonteLarga with no extra name columns; the builder
    // is copied into montar, so it must capture by value, as every caller here does.
    const auto mensal
        = [&lista](const QString& nome,
              std::function<std::unique_ptr<Report>(std::shared_ptr<const ReportRowSource>)> criar) {
              lista.push_back({ nome, [criar] { return NaFonteLarga(criar); } });
          };
    // The same builder with the last flag false and true gives two cases.
    mensal(
        QStringLiteral("ANEXO III"), [](auto f) { return RM::CriarAnexoIII(f, CabecalhoMensal(), false); });
    mensal(QStringLiteral("Rendas Locais"),
        [](auto f) { return RM::CriarAnexoIII(f, CabecalhoMensal(), true); });
    mensal(QStringLiteral("ANEXO IV"), [](auto f) { return RM::CriarAnexoIV(f, CabecalhoMensal()); });
    mensal(QStringLiteral("ANEXO V"), [](auto f) { return RM::CriarAnexoV(f, CabecalhoMensal()); });
    mensal(QStringLiteral("ANEXO VI"), [](auto f) { return RM::CriarAnexoVI(f, CabecalhoMensal(), false); });
    mensal(QStringLiteral("ANEXO VI extra"),
        [](auto f) { return RM::CriarAnexoVI(f, CabecalhoMensal(), true); });
    mensal(QStringLiteral("ANEXO VII"), [](auto f) { return RM::CriarAnexoVII(f, 2017, CabecalhoMensal()); });
    mensal(QStringLiteral("ANEXO VIII"), [](auto f) { return RM::CriarAnexoVIII(f, CabecalhoMensal()); });
    // The Termo takes the wide amount directly and needs no row source.
    lista.push_back({ QStringLiteral("Termo"), [] {
                         return ReportEngine::Layout(
                             *RM::CriarTermo(kValor, QStringLiteral("DEZEMBRO"), 2017, CabecalhoMensal()));
                     } });

    // The financial balance statement, both printouts.
    lista.push_back(
        { QStringLiteral("ANEXO I - Balancete Financeiro"), [] {
             // Each side has one budget line and one extra-budget line.
             Balancete balancete;
             balancete.receita = LadoBalancete({ TextoBalancete::Orcamentaria, TextoBalancete::Extra });
             balancete.despesa = LadoBalancete({ TextoBalancete::Orcamentaria, TextoBalancete::Extra });
             TFrmMen_Anexo_I::Opcoes opcoes;
             opcoes.entidade = kNome;
             opcoes.periodo = QStringLiteral("MÊS/ANO: DEZEMBRO DE 2017");
             return TFrmMen_Anexo_I::Montar(balancete, opcoes);
         } });
    lista.push_back(
        { QStringLiteral("Financeiro"), [] {
             Balancete balancete;
             balancete.receita = LadoBalancete({ TextoBalancete::Orcamentaria, TextoBalancete::Extra });
             balancete.despesa = LadoBalancete({ TextoBalancete::Orcamentaria, TextoBalancete::Extra });
             TFrmFinanceiro::Cabecalho cabecalho;
             cabecalho.cliente.nome = kNome;
             cabecalho.ano = 2017;
             cabecalho.titulo = QStringLiteral("BALANCETE FINANCEIRO DE DEZEMBRO DE 2017");
             cabecalho.segundoTitulo = QStringLiteral("CONSOLIDADO");
             return ReportEngine::Layout(*TFrmFinanceiro::Criar(balancete, cabecalho));
         } });

    // The trial balances.
    for (const auto sistema :
        { BalanceteVerificacao::Sistema::Financeiro, BalanceteVerificacao::Sistema::Orcamentario })
        for (const auto tipo :
            { BalanceteVerificacao::Tipo::Analitico, BalanceteVerificacao::Tipo::Sintetico })
            mensal(QStringLiteral("Balancete de verificação %1/%2").arg(int(sistema)).arg(int(tipo)),
                [sistema, tipo](auto f) {
                    // One case per system and kind, four in all, named by the two enums' integer
                    // values.
                    BalanceteVerificacao::Cabecalho cabecalho;
                    cabecalho.entidade = kNome;
                    cabecalho.periodo = QStringLiteral("MÊS/ANO: DEZEMBRO DE 2017");
                    return BalanceteVerificacao::Criar(sistema, tipo, f, cabecalho);
                });

    // The closing analysis: every system's level-2 rows and an analytic row.
    lista.push_back({ QStringLiteral("Análise da Execução"), [] {
                         // Eight rows: for each ordem 1 to 4 a code such as "11" and one such as
                         // "111101", every amount column at kValor.
                         QList<LinhaAnalise> linhas;
                         for (const char* ordem : { "1", "2", "3", "4" })
                             for (const char* sufixo : { "1", "11101" }) {
                                 LinhaAnalise linha;
                                 linha.ordem = QLatin1String(ordem);
                                 linha.balco = QLatin1String(ordem) + QLatin1String(sufixo);
                                 linha.nome = kNome;
                                 linha.dc = QStringLiteral("D");
                                 linha.devant = linha.creant = linha.devmov = linha.cremov = linha.devsal
                                     = linha.cresal = kValor;
                                 linhas << linha;
                             }
                         CabecalhoCliente cliente;
                         cliente.nome = kNome;
                         return ReportEngine::Layout(*RelatorioAnexoI::Criar(linhas, cliente,
                             QStringLiteral("MÊS/ANO: DEZEMBRO DE 2017"), QString(), Assinaturas {}, false));
                     } });

    // The application and analytic reports.
    ParametrosAplicacao aplicacao;
    // December 2017 for every application report; each builder below captures a copy.
    aplicacao.mes = 12;
    aplicacao.inicio = QDate(2017, 12, 1);
    aplicacao.fim = QDate(2017, 12, 31);
    for (const auto tipo : { Demonstracao::Saude, Demonstracao::Ensino, Demonstracao::Fundeb })
        mensal(QStringLiteral("Demonstração %1").arg(int(tipo)),
            [tipo, aplicacao](auto f) { return RelatorioDemonstracao(tipo, aplicacao, f); });
    for (const auto tipo : { TipoFicha::Despesa, TipoFicha::Receita })
        mensal(QStringLiteral("Média %1").arg(int(tipo)),
            [tipo, aplicacao](auto f) { return RelatorioMediaFicha(tipo, aplicacao, f); });
    mensal(QStringLiteral("Despesa por Elemento"),
        [aplicacao](auto f) { return RelatorioDespesaElemento(aplicacao, f); });
    lista.push_back(
        { QStringLiteral("Disponibilidade"), [aplicacao] {
             // The two sources have fixed columns and start empty; their row can only be filled
             // once the report exists, because CamposDeValor needs it, and must be filled before
             // the layout.
             DadosDisponivel dados;
             dados.codigos = std::make_shared<TableRowSource>(QStringList { "VINGRUPO", "VINGRUPONOME",
                 "VINCODIGO", "VINCODIGONOME", "EMP", "VALIQ", "VAPAG", "SALDO", "APAGAR", "APAGARLIQ" });
             dados.contas = std::make_shared<TableRowSource>(
                 QStringList { "VINGRUPO", "VINCODIGO", "COD", "TIT", "BANCO", "CONTA", "RECUR", "SALDO" });
             const std::unique_ptr<Report> report = RelatorioDisponivel(aplicacao, dados);
             QSet<QString> valores;
             CamposDeValor(*report, valores);
             PreencherLarga(*dados.codigos, valores);
             PreencherLarga(*dados.contas, valores);
             return ReportEngine::Layout(*report);
         } });

    // The monthly-account annexes, with the long name in every text column.
    ParametrosAnexo anexo;
    anexo.mes = 12;
    // One case per class ClassesPrestAnexos gives, named by the class so the test can match it
    // with ColunasDeTextoDosAnexos and kAnexosSemValor.
    for (const QString& classe : ClassesPrestAnexos()) {
        // The pointer is kept and dereferenced only when montar runs.
        const DefinicaoAnexo* definicao = DefinicaoPrestAnexo(classe);
        const QSet<QString> nomes = ColunasDeTextoDosAnexos().value(classe);
        lista.push_back(
            { classe, [definicao, anexo, nomes] {
                 return NaFonteLarga(
                     [definicao, anexo](auto f) { return CriarRelatorioAnexo(*definicao, anexo, f); }, nomes);
             } });
    }

    // The contract annexes. XVII reads each procurement's lists from the database: the fixture's
    // procurement "1" (the number every row here carries) has them at their widest.
    EscolhaContratos contratos;
    // December 2017 for the three contract annexes, which are laid out on FonteLarga.
    contratos.ano = 2017;
    contratos.mes = 12;
    contratos.dataAssinatura = QStringLiteral("31 de Dezembro de 2017");
    CabecalhoCliente cliente;
    cliente.nome = kNome;
    cliente.endereco = QStringLiteral("RUA UM, 10");
    cliente.cnpj = QStringLiteral("03.000.000/0001-01");
    mensal(QStringLiteral("SUBANEXO XVI"),
        [contratos, cliente](auto f) { return PrestAnexoContratos::RelatorioXVI(f, contratos, cliente); });
    mensal(QStringLiteral("SUBANEXO XVII"),
        [contratos, cliente](auto f) { return PrestAnexoContratos::RelatorioXVII(f, contratos, cliente); });
    mensal(QStringLiteral("SUBANEXO XVIII"),
        [contratos, cliente](auto f) { return PrestAnexoContratos::RelatorioXVIII(f, contratos, cliente); });

    // The LRF simplified reports, the bimonthly comparison and the budget follow-up, on their typed
    // rows.
    const QString bimestre = QStringLiteral("6º Bimestre de 2017");
    // One typed row with the wide amounts and, for revenue, the long name; no row source is used.
    lista.push_back({ QStringLiteral("LRF Receita"), [cliente, bimestre] {
                         LinhaLrfReceita linha;
                         linha.n6 = QStringLiteral("1112.02.00.00");
                         linha.nome6 = kNome;
                         linha.orcadaAtual = linha.mesAnterior = linha.mesAtual = kValor;
                         return ReportEngine::Layout(*RelatorioLrfReceita::Criar({ linha }, cliente, bimestre,
                             QStringLiteral("31 de Dezembro de 2017"), Assinaturas {}, true));
                     } });
    lista.push_back({ QStringLiteral("LRF Despesa"), [cliente, bimestre] {
                         LinhaLrfDespesa linha;
                         linha.funcao = QStringLiteral("99");
                         linha.subfuncao = QStringLiteral("999");
                         linha.catec = QStringLiteral("3.3.90.39.99");
                         linha.liquidado = linha.pago = kValor;
                         linha.suplementacao = linha.anulacao = linha.empenhado = linha.cancelamento = kValor;
                         return ReportEngine::Layout(*RelatorioLrfDespesa::Criar({ linha }, cliente, bimestre,
                             QStringLiteral("31 de Dezembro de 2017"), Assinaturas {}, true));
                     } });
    lista.push_back({ QStringLiteral("Comparativo bimestral"), [cliente] {
                         LinhaComparativo linha;
                         linha.codre = QStringLiteral("91112.02.00.00");
                         linha.nome = kNome;
                         linha.orc1 = linha.arr1 = linha.difmais1 = linha.difmenos1 = kValor;
                         linha.orc2 = linha.arr2 = linha.difmais2 = linha.difmenos2 = kValor;
                         // Every total of the comparison at the wide amount.
                         const TotaisComparativo totais { kValor, kValor, kValor, kValor };
                         return ReportEngine::Layout(*RelatorioAnexo10::Criar({ linha }, totais, cliente,
                             PeriodoBimestre::DoMes(2017, 12), QStringLiteral("31 de Dezembro de 2017"), {}));
                     } });
    // The follow-up's UNIDADE is the budget unit's name.
    lista.push_back({ QStringLiteral("Acompanhamento Orçamentário"), [cliente] {
                         // UNIDADE does not contain NOME, so it is handed in as an extra name
                         // column.
                         return NaFonteLarga(
                             [cliente](std::shared_ptr<const ReportRowSource> f) {
                                 FiltroAcompanhamento filtro;
                                 filtro.data = QDate(2017, 12, 31);
                                 CabecalhoAcompanhamento cabecalho;
                                 cabecalho.cliente = cliente;
                                 cabecalho.escopo = QStringLiteral("Consolidado");
                                 cabecalho.dataAssinatura = QStringLiteral("31 de Dezembro de 2017");
                                 return RelatorioAcompanhamento(filtro, cabecalho, f);
                             },
                             { QStringLiteral("UNIDADE") });
                     } });
    // Thirty cases are fixed above; the rest come from ClassesPrestAnexos.
    return lista;
}

// The procurement every wide row names, with its bidders, proposal, winner and signatories at the
// widest the database keeps them.
class LayoutRelatorios : public AnexosFixture
{
protected:
    void SetUp() override
    {
        AnexosFixture::SetUp();
        // Nothing more is written after a fatal failure in the base SetUp.
        if (HasFatalFailure())
            return;
        // The tables are emptied first, so each holds only the rows written below.
        Esvaziar({ "CPFCONTRATOS", "CADPRO", "PROLIC", "CADLICITACAO", "CONTRATOSADITAMENTO", "CONTRATOS",
            "DESFOR" });
        // Supplier 7, whose name and trade name are the fifty-character name; the contract, bidder
        // and item rows point to it by CODIF.
        banco->Execute(
            QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (?, ?, ?, ?)"),
            { 7, kNomeFornecedor, kNomeFornecedor, QStringLiteral("11.111.111/0001-11") });
        // Contract 999/17 of procurement '1', number 1, for supplier 7, valued at the wide amount,
        // with the fifty-character name as its publication vehicle.
        banco->Execute(
            QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, PROCLIC, NUMLIC, "
                           "VIGENI, VIGENF, VEICPUB, DTPUBL) VALUES (?, 1, 7, ?, '1', 1, ?, ?, ?, ?)"),
            { QStringLiteral("999/17"), kValor, QDate(2017, 12, 28), QDate(2018, 12, 31), kNomeFornecedor,
                QDate(2017, 12, 29) });
        banco->Execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (1, '1')"));
        banco->Execute(
            QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (1, 7, ?, 'A')"),
            { kNomeFornecedor });
        // The item's winning amount is the wide amount too.
        banco->Execute(QStringLiteral("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, SUBEM, STATUS, VATO1) "
                                      "VALUES (1, 7, 1, 1, 'C', ?)"),
            { kValor });
        // Two signatories of contract 999/17, of kinds E and F with ids 1 and 2, both with the
        // full long name.
        for (const char* tipo : { "E", "F" })
            banco->Execute(
                QStringLiteral("INSERT INTO CPFCONTRATOS (ID, CONTRATO, TIPOASSINATURA, CPF, NOME) "
                               "VALUES (?, '999/17', ?, '111.222.333-44', ?)"),
                { *tipo == 'E' ? 1 : 2, QLatin1String(tipo), kNome });
    }
};

TEST_F(LayoutRelatorios, ValoresENomesLargosCabemNasCaixas)
{
    int verificados = 0;
    // Definicoes is built here, after SetUp, and each case is laid out in turn; an ASSERT failure
    // ends the whole test at that case.
    for (const Definicao& definicao : Definicoes()) {
        SCOPED_TRACE(definicao.nome.toStdString());
        const ReportDocument documento = definicao.montar();
        ASSERT_FALSE(documento.pages.isEmpty());
        // With SICOM_PDF_DIR set, the wide pages go there too (to look at them).
        QString arquivo = definicao.nome;
        // Each run of anything but ASCII letters and digits becomes one underscore; e.g. "Análise
        // da Execução" gives "An_lise_da_Execu_o".
        arquivo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        sicom::testing::WritePdfToLookAt(documento, QStringLiteral("largo-") + arquivo);
        // Looks for a substring in every primitive of every page, whatever its band or kind.
        const auto imprime = [&documento](const QString& texto) {
            for (const ReportPage& pagina : documento.pages)
                for (const ReportPrimitive& p : pagina.primitives)
                    if (p.text.contains(texto))
                        return true;
            return false;
        };
        // The wide amount must print somewhere: a report that lost its amounts checks nothing.
        EXPECT_TRUE(imprime(kValorTexto) || kAnexosSemValor.contains(definicao.nome));
        // Every monthly-account annex is named in the table of text columns, and prints the long
        // name wherever it has one (a narrow column wraps it: its first word, then).
        if (definicao.nome.startsWith(QStringLiteral("TFrmPrest_Anexo_"))) {
            EXPECT_TRUE(ColunasDeTextoDosAnexos().contains(definicao.nome));
            if (!ColunasDeTextoDosAnexos().value(definicao.nome).isEmpty()) {
                // Only the first word, "SECRETARIA", is required, since a narrow column may wrap
                // the rest onto later lines.
                EXPECT_TRUE(imprime(kNome.section(u' ', 0, 0)));
            }
        }
        // XVII's lists are the fixture's procurement, read while laying out.
        if (definicao.nome == QStringLiteral("SUBANEXO XVII")) {
            // These labels with the wide values show that XVII read the fixture's contract: its
            // amount and its fifty-character supplier name.
            EXPECT_TRUE(imprime(QStringLiteral("Valor Contratado: ") + kValorTexto));
            EXPECT_TRUE(imprime(QStringLiteral("Contratado: ") + kNomeFornecedor));
        }
        if (definicao.nome == QStringLiteral("SUBANEXO XVIII")) {
            // XVIII prints the contracted party as the name followed by " - ".
            EXPECT_TRUE(imprime(kNomeFornecedor + QStringLiteral(" - ")));
        }
        const QStringList problemas = Estouros(documento);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
        const QStringList juntos = CabecalhosJuntos(documento);
        EXPECT_TRUE(juntos.isEmpty()) << juntos.join(u'\n').toStdString();
        ++verificados;
    }
    // Counts only cases that ran through every check; with thirty fixed cases, this needs at least
    // eleven monthly-account annexes from the catalogue.
    EXPECT_GT(verificados, 40);
}

} // namespace

} // namespace SICOM_UNITY_ID
