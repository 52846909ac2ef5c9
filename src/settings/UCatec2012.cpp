/*
 * Lists the unpaid commitments carried from earlier years and lets the user type or compute each
 * one's old economic category, unit, sources and first amount. The rows come from CarregarLista
 * into CdsCatec, which writes back to DESPES by PKEMP. The two buttons walk every row in place:
 * BtnZerarClick rewrites CATEC_ANT2 through SubElementoZerado, and BtnValorOriginalClick reads
 * amounts from the previous year's database. Edits stay in CdsCatec until BtnGravarClick saves
 * them and reloads the list; that same method is the one the close guard calls.
 */
#include "settings/UCatec2012.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseAnterior.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/uAppException.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// Unpaid commitments whose ANO_RESTO is at most the year passed in and whose VADEM, cast to two
// decimals, is above zero; the balance-code pattern is applied as written.
SICOM_SQL(SqlRestos,
    "SELECT E.NEMPG, E.PKEMP, E.FICHA, E.DATAE, E.CATEC_ANT, E.CATEC_ANT2, E.CODUNI_MS, E.FRG, E.FRC, "
    "E.FONRO, "
    "E.VAORIGINAL, E.TPEM_RESTO, E.ANO_RESTO FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
    "JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
    "WHERE E.ANO_RESTO <= ? AND D.BALCO LIKE '3211%' AND CAST(E.VADEM AS NUMERIC(14,2)) > 0");
// Run on the previous year's database for a commitment from that same year: its committed amount,
// matched by entity, number and commitment type.
SICOM_SQL(SqlValorDeOrigem,
    "SELECT E.VADEM AS VALOR FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND E.NEMPG = ? AND E.TPEM = ?");
// Run on the previous year's database for a commitment that was already a carried rest there: the
// first amount recorded then, with a null giving 0, so such a row can be set to 0.
SICOM_SQL(SqlValorCarregado,
    "SELECT COALESCE(E.VAORIGINAL, 0) AS VALOR FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND E.NEMPG = ? AND E.TPEM_RESTO = ? AND E.ANO_RESTO = ?");

// Appended to each process question and shown after each process, so the two buttons word their
// dialogs alike.
const QString kConfirma = QStringLiteral("\nConfirma início do processo ?");
const QString kEfetuado = QStringLiteral("Processo Efetuado ! Indique Gravar para confirmar alterações!");

} // namespace

// Two sources give the zeroed code. If CATEC_ANT2 is not blank, its last two characters become
// "00": "31903012" gives "31903000", "31903000" comes back unchanged, and a short "319030" gives
// "31903000" because mid(6,2) is empty. Otherwise the digits of the dotted CATEC_ANT are picked by
// position.
QString TFrmCatec2012::SubElementoZerado(const QString& catecAnt, const QString& catecAnt2)
{
    const QString antiga = catecAnt2.trimmed();
    if (!antiga.isEmpty())
        return antiga.mid(6, 2) == QLatin1String("00") ? antiga : antiga.left(6) + QStringLiteral("00");
    // "3.1.90.30.12" gives "3" + "1" + "90" + "30" + "00" = "31903000"; a blank CATEC_ANT gives
    // just "00".
    const QString atual = catecAnt.trimmed();
    return atual.mid(0, 1) + atual.mid(2, 1) + atual.mid(4, 2) + atual.mid(7, 2) + QStringLiteral("00");
}

TFrmCatec2012::TFrmCatec2012(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsCatec(DM->Conexao, QStringLiteral("CdsCatec"))
{
    PrepararJanela(
        this, "FrmCatec2012", QStringLiteral("Correlação da Categoria Econômica dos Empenhos"), 1100, 620);
    // Posted rows are written to DESPES and found by PKEMP, which must therefore be among the
    // selected columns.
    CdsCatec.SetUpdateTable(QStringLiteral("DESPES"));
    CdsCatec.SetKeyFields({ QStringLiteral("PKEMP") });

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    CbEntidade = new QComboBox(this);
    CbEntidade->setObjectName(QStringLiteral("CbEntidade"));
    CbEntidade->setMinimumWidth(380);
    auto* explicacao = new QLabel(
        QStringLiteral(
            "Informe, para cada Resto a Pagar, a Categoria Econômica, a Unidade, a Fonte e o Valor Original "
            "do empenho como foram enviados nos exercícios anteriores. O analisador do TCE compara esses "
            "dados com os arquivos já enviados e acusa \"Não foi encontrado Empenho para a dotação do Resto "
            "a Pagar\" e \"Resto a pagar não encontrado para a dotação da OP\" quando não coincidem."),
        this);
    explicacao->setWordWrap(true);

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    DataSetModel* modelo = MostrarNaGrade(DBGrid1, &CdsCatec,
        { { QStringLiteral("NEMPG"), QStringLiteral("Nº do Empenho") },
            { QStringLiteral("DATAE"), QStringLiteral("Data do Empenho") },
            { QStringLiteral("PKEMP"), QStringLiteral("Nº Lançto.") },
            { QStringLiteral("FICHA"), QStringLiteral("Ficha") },
            { QStringLiteral("CATEC_ANT"), QStringLiteral("Categ. Econ. (ATUAL)") },
            { QStringLiteral("CATEC_ANT2"), QStringLiteral("Categ. Econ. (ANTIGA)") },
            { QStringLiteral("CODUNI_MS"), QStringLiteral("Cod.Unidade (ANTIGA)") },
            { QStringLiteral("FRG"), QStringLiteral("FRG") },
            { QStringLiteral("FRC"), QStringLiteral("FRC") },
            { QStringLiteral("FONRO"), QStringLiteral("FONRO") },
            { QStringLiteral("VAORIGINAL"), QStringLiteral("VAORIGINAL") } });
    // Only these six columns take typing; the number, date, entry, record and current-category
    // columns stay read-only.
    modelo->setReadOnly(false);
    modelo->setEditableFields(
        { QStringLiteral("CATEC_ANT2"), QStringLiteral("CODUNI_MS"), QStringLiteral("FRG"),
            QStringLiteral("FRC"), QStringLiteral("FONRO"), QStringLiteral("VAORIGINAL") });
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    // The old category, unit and source codes go to the files as digits; the first amount is typed
    // as the entry windows take amounts, never below zero.
    using Forma = TGORVDBGridConsulta::FormaCelula;
    using Tipo = TGORVDBGridConsulta::TipoCelula;
    DBGrid1->SetFormaCelula(QStringLiteral("CATEC_ANT2"), Forma { Tipo::Digitos, 8 });
    DBGrid1->SetFormaCelula(QStringLiteral("CODUNI_MS"), Forma { Tipo::Digitos, 10 });
    DBGrid1->SetFormaCelula(QStringLiteral("FRG"), Forma { Tipo::Digitos, 3 });
    DBGrid1->SetFormaCelula(QStringLiteral("FRC"), Forma { Tipo::Digitos, 4 });
    DBGrid1->SetFormaCelula(QStringLiteral("VAORIGINAL"), Forma { Tipo::Valor });
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setVisible(false);

    QFrame* barraBotoes = NovaBarraBotoes(this);
    QHBoxLayout* botoes = LayoutBarra(barraBotoes);
    BtnZerar = NovoBotao(botoes, barraBotoes, "BtnZerar", QStringLiteral("Zerar Sub Elementos"), 8);
    BtnValorOriginal
        = NovoBotao(botoes, barraBotoes, "BtnValorOriginal", QStringLiteral("Valor Original"), 8);
    BtnZerar->setMinimumWidth(170);
    botoes->addWidget(Progresso, 1);
    botoes->addStretch(1);
    BtnGravar = NovoBotao(botoes, barraBotoes, "BtnGravar", QStringLiteral("Gravar"), 0);
    BtnFechar = NovoBotao(botoes, barraBotoes, "BtnFechar", QStringLiteral("Fechar"), 2);
    // Protegido wraps each handler, so an error raised while it walks the rows reaches the user
    // instead of escaping the slot.
    connect(BtnZerar, &QPushButton::clicked, this, Protegido([this] { BtnZerarClick(); }));
    connect(BtnValorOriginal, &QPushButton::clicked, this, Protegido([this] { BtnValorOriginalClick(); }));
    connect(BtnGravar, &QPushButton::clicked, this, Protegido([this] { BtnGravarClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Registers CdsCatec with the close guard, which calls BtnGravarClick when pending edits are
    // to be saved; its bool result tells the guard whether saving worked.
    GuardarPendentes({ &CdsCatec }, [this] { return BtnGravarClick(); });
    CbEntidade->setEnabled(false); // until filled
    // Each new entity choice reloads the grid, which closes and reopens CdsCatec.
    RecarregarAoEscolher(CbEntidade, [this] { CarregarLista(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PnTitulo);
    auto* corpo = new QVBoxLayout();
    corpo->setContentsMargins(8, 4, 8, 8);
    auto* linha = new QHBoxLayout();
    linha->addWidget(new QLabel(QStringLiteral("Tipo de Entidade"), this));
    linha->addWidget(CbEntidade);
    linha->addStretch(1);
    corpo->addLayout(linha);
    corpo->addWidget(explicacao);
    corpo->addWidget(DBGrid1, 1);
    layout->addLayout(corpo, 1);
    layout->addWidget(barraBotoes);
}

TFrmCatec2012::~TFrmCatec2012()
{
    // Pairs with the GuardarPendentes registration, so CdsCatec leaves no pending state behind the
    // window.
    DescartarPendentes({ &CdsCatec });
}

void TFrmCatec2012::FormShow()
{
    // The entity list starts at the one used last, and the list is loaded only once it is filled.
    PreencherEntidades(CbEntidade, EntidadeInicial::UltimaExecucao);
    CbEntidade->setEnabled(true);
    CarregarLista();
}

void TFrmCatec2012::CarregarLista()
{
    QString sql = SqlRestos;
    // Rests from the previous year and any earlier year; the entity filter is added only when a
    // specific entity is chosen, so with none the list spans every entity.
    QVariantList valores { AnoAnterior(DM->ExercicioAtual).toInt() };
    if (const std::optional<int> empresa = EntidadeEscolhida(CbEntidade)) {
        sql += QStringLiteral(" AND D.EMPRESA = ?");
        valores << *empresa;
    }
    // Reopening drops rows that were not saved, which is why saving reloads only after
    // GravarPendentes succeeded.
    CdsCatec.Close();
    CdsCatec.Open(sql + QStringLiteral(" ORDER BY E.NEMPG, E.PKEMP, E.FICHA"), valores);
    AjustarColunas(DBGrid1, 90);
}

void TFrmCatec2012::BtnZerarClick()
{
    if (!dialogs().Question(QStringLiteral("Confirmação"),
            QStringLiteral("Zerar Subelementos da Categoria da Despesa !") + kConfirma))
        return;
    // The bar counts rows by RecNo, so its range is the row count.
    Progresso->setRange(0, CdsCatec.RecordCount());
    Progresso->setVisible(true);
    for (CdsCatec.First(); !CdsCatec.Eof(); CdsCatec.Next()) {
        const QString atual = CdsCatec.FieldByName(QStringLiteral("CATEC_ANT2")).AsString();
        const QString zerado
            = SubElementoZerado(CdsCatec.FieldByName(QStringLiteral("CATEC_ANT")).AsString(), atual);
        // Rows whose code is already zeroed are not put into edit, so they are not marked as
        // changed.
        if (zerado != atual.trimmed()) {
            CdsCatec.Edit();
            CdsCatec.FieldByName(QStringLiteral("CATEC_ANT2")).SetValue(zerado);
            CdsCatec.Post();
        }
        Progresso->setValue(CdsCatec.RecNo());
    }
    Progresso->setVisible(false);
    // Returns to the first row, because the loop leaves the cursor at the end.
    CdsCatec.First();
    dialogs().Information(kEfetuado);
}

void TFrmCatec2012::BtnValorOriginalClick()
{
    // Both lookups filter by D.EMPRESA, so without one chosen entity there is nothing to match
    // against.
    const std::optional<int> empresa = EntidadeEscolhida(CbEntidade);
    if (!empresa) {
        dialogs().Warning(QStringLiteral("Escolha a Entidade dos empenhos."));
        return;
    }
    if (!dialogs().Question(QStringLiteral("Confirmação"),
            QStringLiteral("Processar Valor Original do Empenho conforme Exercício Anterior !") + kConfirma))
        return;
    // If the previous year's database cannot be opened, its own message is shown and no row is
    // touched.
    BaseAnterior anterior(DM->Conexao);
    if (!anterior.Aberta()) {
        dialogs().Error(anterior.Mensagem(), QStringLiteral("Atenção"));
        return;
    }
    // The previous year's commitment of the same entity, found by the entity's code.
    SqlDataSet consulta(anterior.Conexao(), QStringLiteral("CdsAnterior"));
    const QString deOrigem = SqlValorDeOrigem;
    const QString carregado = SqlValorCarregado;
    const QString anoAnterior = anterior.Ano();
    Progresso->setRange(0, CdsCatec.RecordCount());
    Progresso->setVisible(true);
    for (CdsCatec.First(); !CdsCatec.Eof(); CdsCatec.Next()) {
        const QVariant nempg = CdsCatec.FieldByName(QStringLiteral("NEMPG")).Value();
        const QVariant tipo = CdsCatec.FieldByName(QStringLiteral("TPEM_RESTO")).Value();
        const QString ano = CdsCatec.FieldByName(QStringLiteral("ANO_RESTO")).AsString().trimmed();
        consulta.Close();
        // A rest from the previous year itself takes that year's VADEM, found by TPEM; a rest from
        // an even earlier year was already carried there, so its VAORIGINAL is taken, found by
        // TPEM_RESTO and ANO_RESTO.
        if (ano == anoAnterior)
            consulta.Open(deOrigem, { *empresa, nempg, tipo });
        else
            consulta.Open(carregado, { *empresa, nempg, tipo, ano.toInt() });
        // No match leaves the row's VAORIGINAL as it was.
        if (!consulta.IsEmpty()) {
            CdsCatec.Edit();
            CdsCatec.FieldByName(QStringLiteral("VAORIGINAL"))
                .SetValue(consulta.FieldByName(QStringLiteral("VALOR")).Value());
            CdsCatec.Post();
        }
        Progresso->setValue(CdsCatec.RecNo());
    }
    consulta.Close();
    Progresso->setVisible(false);
    CdsCatec.First();
    dialogs().Information(kEfetuado);
}

bool TFrmCatec2012::BtnGravarClick()
{
    if (!GravarPendentes(this, CdsCatec, QStringLiteral("Erro ao Gravar o Registro!"),
            QStringLiteral("Salvo com sucesso!"), QString()))
        return false;
    // Reloads only after a successful save, so the grid shows what the database now holds; on
    // failure the pending edits stay for another try.
    CarregarLista();
    return true;
}

} // namespace sicom
