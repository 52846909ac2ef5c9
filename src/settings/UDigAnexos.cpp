/*
 * Builds, once, the table that describes each annex typing window (its class name, title, listing
 * query, fields, required fields, grid columns, automatic-fill kind and whether it numbers its own
 * rows). TFrmDigAnexo turns one description into a register window. MontarCampos lays out its
 * fields, Conferir checks a row before it is saved, AntesDeAplicar writes the month, year and code
 * into the record, and the optional button runs MontaDadosAnexos for the entity and month typed.
 * RegistrarJanelasDigitacao registers a modal window factory under each class name. Windows and
 * factories point into the one static list, which does not change after it is built.
 */
#include "settings/UDigAnexos.h"

#include "core/base/Dialogs.h"
#include "core/base/DocumentoPessoa.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "core/ui/RegistroJanelas.h"
#include "core/ui/uAppException.h"
#include "settings/CampoPesquisa.h"
#include "settings/CamposVinculados.h"
#include "settings/ConsultasJanela.h"
#include "settings/MontagemJanela.h"
#include "settings/PreenchimentoAnexos.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace sicom {

namespace {

// One listing per annex, which the window's grid shows.
SICOM_SQL(SqlDigVII, "SELECT * FROM TCEMT_ANX_VII ORDER BY ENTIDADE, ANO, MES");
SICOM_SQL(SqlDigVIII, "SELECT * FROM TCEMT_ANX_VIII ORDER BY ENTIDADE, ANO, MES");
SICOM_SQL(SqlDigXXIV, "SELECT * FROM TCEMT_ANX_XXIV ORDER BY CODIGO");
SICOM_SQL(SqlDigXXV, "SELECT * FROM TCEMT_ANX_XXV ORDER BY CODIGO");
SICOM_SQL(SqlDigXXIX, "SELECT * FROM TCEMT_ANX_XXIX ORDER BY CODIGO");
SICOM_SQL(SqlDigXXX, "SELECT * FROM TCEMT_ANX_XXX ORDER BY CODIGO");
SICOM_SQL(SqlDigXXXI, "SELECT * FROM TCEMS_ANX_XXXI ORDER BY CODIGO");
SICOM_SQL(SqlDigXXXII, "SELECT * FROM TCEMT_ANX_XXXII ORDER BY CODIGO");
SICOM_SQL(SqlDigXXXIII, "SELECT * FROM TCEMT_ANX_XXXIII ORDER BY CODIGO");
SICOM_SQL(SqlDigXXXIV, "SELECT * FROM TCEMT_ANX_XXXIV ORDER BY CODIGO");
// Another row of the same entity, month and year (the row being saved left out by its code).
SICOM_SQL(SqlOutroMesVII,
    "SELECT FIRST 1 CODIGO FROM TCEMT_ANX_VII WHERE ENTIDADE = ? AND MES = ? AND ANO = ? "
    "AND CODIGO <> ?");
// Same check as for annex VII, on VIII's table; the queries below do the same for XXXI to XXXIV.
SICOM_SQL(SqlOutroMesVIII,
    "SELECT FIRST 1 CODIGO FROM TCEMT_ANX_VIII WHERE ENTIDADE = ? AND MES = ? AND ANO = ? "
    "AND CODIGO <> ?");
SICOM_SQL(SqlOutroMesXXXI,
    "SELECT FIRST 1 CODIGO FROM TCEMS_ANX_XXXI WHERE ENTIDADE = ? AND MES = ? AND ANO = ? "
    "AND CODIGO <> ?");
SICOM_SQL(SqlOutroMesXXXII,
    "SELECT FIRST 1 CODIGO FROM TCEMT_ANX_XXXII WHERE ENTIDADE = ? AND MES = ? AND ANO = ? "
    "AND CODIGO <> ?");
SICOM_SQL(SqlOutroMesXXXIII,
    "SELECT FIRST 1 CODIGO FROM TCEMT_ANX_XXXIII WHERE ENTIDADE = ? AND MES = ? AND "
    "ANO = ? AND CODIGO <> ?");
SICOM_SQL(SqlOutroMesXXXIV,
    "SELECT FIRST 1 CODIGO FROM TCEMT_ANX_XXXIV WHERE ENTIDADE = ? AND MES = ? AND ANO = ? "
    "AND CODIGO <> ?");
// COALESCE gives code 1 when the table is empty.
SICOM_SQL(SqlProximoXXXI, "SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM TCEMS_ANX_XXXI");
// The year every typed row is saved under, and the year checked for a month already typed, is read
// from CADCLI's MEXER.
SICOM_SQL(SqlAnoDigitacao, "SELECT FIRST 1 MEXER FROM CADCLI");

const QString kAtencao = QStringLiteral("Atenção");
const QString kMes = QStringLiteral("MES");
const QString kEntidade = QStringLiteral("ENTIDADE");

// Fields are built in the order column, label, kind, width, tab and box; an empty tab puts the
// field in the main grid. The month takes 2 digits.
CampoAnexo Mes()
{
    return { kMes, QStringLiteral("Mês"), TipoCampoAnexo::Mes, 2, {}, {} };
}
CampoAnexo Entidade()
{
    return { kEntidade, QStringLiteral("Entidade"), TipoCampoAnexo::Entidade, 9, {}, {} };
}
// The width only decides the layout: a text wider than 50 takes a whole row of the grid.
CampoAnexo Texto(const char* campo, const char* rotulo, int largura = 20)
{
    return { QLatin1String(campo), QString::fromUtf8(rotulo), TipoCampoAnexo::Texto, largura, {}, {} };
}
CampoAnexo Data(const char* campo, const char* rotulo)
{
    return { QLatin1String(campo), QString::fromUtf8(rotulo), TipoCampoAnexo::Data, 0, {}, {} };
}
CampoAnexo Valor(const char* campo, const char* rotulo)
{
    return { QLatin1String(campo), QString::fromUtf8(rotulo), TipoCampoAnexo::Valor, 0, {}, {} };
}

// A column paired with the message shown when its field is left empty.
QPair<QString, QString> Exigir(const QString& campo, const char* mensagem)
{
    return { campo, QString::fromUtf8(mensagem) };
}

const QPair<QString, QString> kExigeMes = Exigir(kMes, "Campo Mês Obrigatório!");
const QPair<QString, QString> kExigeEntidade = Exigir(kEntidade, "Campo Entidade Obrigatório!");

QList<QPair<QString, QString>> ColunasMesAno()
{
    return { { kEntidade, QStringLiteral("Entidade") }, { kMes, QStringLiteral("Mês") },
        { QStringLiteral("ANO"), QStringLiteral("Ano") } };
}

// Annexes VII and VIII: per group a tab with the employer's and the servants' boxes.
DefinicaoDigitacaoAnexo Contribuicoes(
    const char* classe, const char* titulo, const QString* consulta, PreenchimentoAnexo tipo)
{
    // Each group gets eight amount columns: 1 to 4 for the employer and 5 to 8 for the servants.
    // For i = 6 in Saúde the column is "SA_VALOR6", labelled "Retido no Mês" in the "Servidores"
    // box of the "Saúde" tab, and its grid title is "Liquidado Servidor (Sau)". That gives 4 × 8 =
    // 32 amount fields after the month and entity.
    struct Grupo
    {
        const char* prefixo;
        const char* aba;
        const char* sigla;
    };
    const Grupo grupos[] = { { "ED", "Educação", "Edu" }, { "SA", "Saúde", "Sau" },
        { "FU", "Fundeb 60%", "Fun" }, { "DE", "Demais Segurados", "Dem" } };
    const char* const rotulosPatronal[] = { "Saldo Anterior não Transferido", "Liquidado no Mês",
        "Transferido no Mês", "Saldo Devedor p/Mês seguinte" };
    const char* const rotulosServidor[] = { "Saldo Anterior não Recolhido", "Retido no Mês",
        "Recolhido no Mês", "Saldo Devedor p/Mês seguinte" };
    const char* const titulosGrade[] = { "Saldo Ant.", "Liquidado", "Pago", "Saldo Dev." };

    // In the order class, title, query, fields, required fields, grid columns, fill kind and own
    // numbering.
    DefinicaoDigitacaoAnexo d { QLatin1String(classe), QString::fromUtf8(titulo), consulta,
        { Mes(), Entidade() }, { kExigeMes, kExigeEntidade }, ColunasMesAno(), tipo, false };
    for (const Grupo& g : grupos)
        for (int i = 1; i <= 8; ++i) {
            const bool patronal = i <= 4;
            const QString coluna = QStringLiteral("%1_VALOR%2").arg(QLatin1String(g.prefixo)).arg(i);
            d.campos.push_back(
                { coluna, QString::fromUtf8(patronal ? rotulosPatronal[i - 1] : rotulosServidor[i - 5]),
                    TipoCampoAnexo::Valor, 0, QString::fromUtf8(g.aba),
                    patronal ? QStringLiteral("Patronal") : QStringLiteral("Servidores") });
            d.colunas.append({ coluna,
                QStringLiteral("%1 %2 (%3)")
                    .arg(QString::fromUtf8(titulosGrade[(i - 1) % 4]),
                        patronal ? QStringLiteral("Patronal") : QStringLiteral("Servidor"),
                        QLatin1String(g.sigla)) });
        }
    return d;
}

// Month, entity and amounts (annexes XXXI to XXXIV).
DefinicaoDigitacaoAnexo Mensal(const char* classe, const char* titulo, const QString* consulta,
    const std::vector<CampoAnexo>& valores, PreenchimentoAnexo tipo = PreenchimentoAnexo::Nenhum)
{
    // Every amount is also a grid column, titled with its label.
    DefinicaoDigitacaoAnexo d { QLatin1String(classe), QString::fromUtf8(titulo), consulta,
        { Mes(), Entidade() }, { kExigeMes, kExigeEntidade }, ColunasMesAno(), tipo, false };
    for (const CampoAnexo& campo : valores) {
        d.campos.push_back(campo);
        d.colunas.append({ campo.campo, campo.rotulo });
    }
    return d;
}

std::vector<DefinicaoDigitacaoAnexo> Montar()
{
    std::vector<DefinicaoDigitacaoAnexo> lista;
    lista.push_back(Contribuicoes(
        "TFrmDigVII", "Digitação do Anexo VII - RPPS", &SqlDigVII.Texto(), PreenchimentoAnexo::VII));
    lista.push_back(Contribuicoes(
        "TFrmDigVIII", "Digitação do Anexo VIII - RGPS INSS", &SqlDigVIII.Texto(), PreenchimentoAnexo::VIII));

    // Only some of the fields appear as grid columns; the rest show only in the form.
    lista.push_back(
        { QStringLiteral("TFrmDigXXIV"), QStringLiteral("Digitação do Anexo XXIV"), &SqlDigXXIV.Texto(),
            { Entidade(), Texto("LEI", "Lei"), Data("DATA", "Data Lei"), Data("VIGENCIA", "Vigência"),
                Texto("SEGMENTO", "Segmento", 255), Valor("VALOR", "Valor"),
                Texto("TIPOBENEFICIO", "Tipo Benefício", 50), Texto("FINALIDADE", "Finalidade", 255) },
            { kExigeEntidade, Exigir(QStringLiteral("LEI"), "Campo Lei Obrigatório!"),
                Exigir(QStringLiteral("DATA"), "Campo Data da Lei Obrigatório!"),
                Exigir(QStringLiteral("VIGENCIA"), "Campo Vigência Obrigatório!"),
                Exigir(QStringLiteral("SEGMENTO"), "Campo Segmento Obrigatório!"),
                Exigir(QStringLiteral("VALOR"), "Campo Valor Obrigatório!"),
                Exigir(QStringLiteral("TIPOBENEFICIO"), "Campo Tipo Benefício Obrigatório!"),
                Exigir(QStringLiteral("FINALIDADE"), "Campo Finalidade Obrigatório!") },
            { { kEntidade, QStringLiteral("Entidade") }, { QStringLiteral("LEI"), QStringLiteral("Lei") },
                { QStringLiteral("DATA"), QStringLiteral("Data Lei") },
                { QStringLiteral("VIGENCIA"), QStringLiteral("Vigência") },
                { QStringLiteral("VALOR"), QStringLiteral("Valor") } },
            PreenchimentoAnexo::Nenhum, false });

    lista.push_back(
        { QStringLiteral("TFrmDigXXV"), QStringLiteral("Digitação do Anexo XXV"), &SqlDigXXV.Texto(),
            { Entidade(), Texto("LEI", "Lei"), Data("DATA", "Data Lei"), Data("VIGENCIA", "Vigência"),
                Texto("EMPRESA", "Empresa Cadastrada", 255) },
            { kExigeEntidade, Exigir(QStringLiteral("LEI"), "Campo Lei Obrigatório!"),
                Exigir(QStringLiteral("DATA"), "Campo Data da Lei Obrigatório!"),
                Exigir(QStringLiteral("VIGENCIA"), "Campo Vigência Obrigatório!"),
                // The benefited firm, not the entity: the message names the field left empty.
                Exigir(QStringLiteral("EMPRESA"), "Campo Empresa Cadastrada Obrigatório!") },
            { { kEntidade, QStringLiteral("Entidade") }, { QStringLiteral("LEI"), QStringLiteral("Lei") },
                { QStringLiteral("DATA"), QStringLiteral("Data Lei") } },
            PreenchimentoAnexo::Nenhum, false });

    lista.push_back({ QStringLiteral("TFrmDigXXIX"), QStringLiteral("Digitação do Anexo XXIX"),
        &SqlDigXXIX.Texto(),
        { Entidade(), Data("DATA", "Data Proc."), Texto("PROCESSO", "Processo"),
            Texto("RESPONSAVEL", "Responsável", 50), Texto("MOTIVO", "Motivo", 255) },
        { kExigeEntidade, Exigir(QStringLiteral("DATA"), "Campo Data Obrigatório!"),
            Exigir(QStringLiteral("PROCESSO"), "Campo Processo Obrigatório!"),
            Exigir(QStringLiteral("RESPONSAVEL"), "Campo Responsável Obrigatório!"),
            Exigir(QStringLiteral("MOTIVO"), "Campo Motivo Obrigatório!") },
        { { kEntidade, QStringLiteral("Entidade") }, { QStringLiteral("DATA"), QStringLiteral("Data Proc.") },
            { QStringLiteral("PROCESSO"), QStringLiteral("Processo") },
            { QStringLiteral("MOTIVO"), QStringLiteral("Motivo") } },
        PreenchimentoAnexo::Nenhum, false });

    lista.push_back(
        { QStringLiteral("TFrmDigXXX"), QStringLiteral("Digitação do Anexo XXX"), &SqlDigXXX.Texto(),
            { Mes(), Entidade(), Texto("PERIODO", "Período das Contas", 50), Texto("PROCESSO", "Processo"),
                Texto("MOTIVO", "Motivo", 100), Texto("RESPONSAVEL", "Responsável", 100),
                { QStringLiteral("CPF"), QStringLiteral("CPF"), TipoCampoAnexo::Cpf, 14, {}, {} },
                Texto("ENDRESP", "Endereço Responsável", 100), Valor("VALOR", "Valor"),
                Texto("PROCESSO_TCE", "Processo TCE"), Texto("CONCLUSAO", "Conclusão", 255) },
            { kExigeMes, kExigeEntidade, Exigir(QStringLiteral("PROCESSO"), "Campo Processo Obrigatório!"),
                Exigir(QStringLiteral("PERIODO"), "Campo Período das Contas Obrigatório!"),
                Exigir(QStringLiteral("RESPONSAVEL"), "Campo Responsável Obrigatório!"),
                Exigir(QStringLiteral("CPF"), "Campo CPF do Responsável Obrigatório!") },
            ColunasMesAno()
                + QList<QPair<QString, QString>> { { QStringLiteral("PROCESSO"), QStringLiteral("Processo") },
                    { QStringLiteral("PROCESSO_TCE"), QStringLiteral("Processo TCE") } },
            PreenchimentoAnexo::Nenhum, false });

    // Annex XXXI sets its own code from max + 1 while saving; the other annexes keep the 0 that a
    // new record is given.
    DefinicaoDigitacaoAnexo xxxi = Mensal("TFrmDigXXXI", "Digitação do Anexo XXXI", &SqlDigXXXI.Texto(),
        { Valor("VALOR_SERV_PRF", "Contrib. Servidores da Prefeitura"),
            Valor("VALOR_SERV_CAM", "Contrib. Servidores da Câmara"),
            Valor("VALOR_SERV_ADM", "Contrib. Serv. da Admin. Indireta"),
            Valor("VALOR_INAT_PEN", "Contrib. Inativos e Pensionistas"),
            Valor("VALOR_PATR_PRF", "Contrib. Patronal da Prefeitura"),
            Valor("VALOR_PATR_CAM", "Contrib. Patronal da Câmara"),
            Valor("VALOR_PATR_ADM", "Contrib. Patron. Admin. Indireta"),
            Valor("VALOR_MULT_JUR", "Recebimento de Multas e Juros"),
            Valor("VALOR_APLC_FIN", "Resultado de Aplic. Financeiras"),
            Valor("VALOR_COMP_FIN", "Receb. Compensação Financeira"),
            Valor("VALOR_OUTR_REC", "Outras Receitas"), Valor("VALOR_TOTAL", "Valor Total") });
    xxxi.numeraPropria = true;
    lista.push_back(xxxi);
    lista.push_back(Mensal("TFrmDigXXXII", "Digitação do Anexo XXXII", &SqlDigXXXII.Texto(),
        { Valor("VL_PROV", "Prov./Pensões"), Valor("VL_OUTR", "Outros Ben.Prev."),
            Valor("VL_DADM", "Despesa Admin."), Valor("VL_DAPL", "Desp.Aplic.Finan.") },
        PreenchimentoAnexo::XXXII));
    lista.push_back(Mensal("TFrmDigXXXIII", "Digitação do Anexo XXXIII", &SqlDigXXXIII.Texto(),
        { Valor("VL_PREF", "Vlr. Prefeitura"), Valor("VL_CAMA", "Vlr. Câmara"),
            Valor("VL_ADMI", "Vlr. Admin. Ind."), Valor("VL_INAT", "Vlr. Inativos") }));
    DefinicaoDigitacaoAnexo xxxiv = Mensal("TFrmDigXXXIV", "Digitação do Anexo XXXIV", &SqlDigXXXIV.Texto(),
        { Valor("AL_PATRONAL", "Alíq. Patronal"), Valor("AL_SERVIDOR", "Alíq. Servidor"),
            Valor("AL_INATIVOS", "Alíq. Inativos"), Valor("AL_PENSIONI", "Alíq. Pensionista") });
    // The four legal grounds follow the rates; at width 255 each takes a whole row.
    for (const CampoAnexo& campo : { Texto("FU_PATRONAL", "Fundamento Legal Patrontal", 255),
             Texto("FU_SERVIDOR", "Fundamento Legal Servidores", 255),
             Texto("FU_INATIVOS", "Fundamento Legal Inativos", 255),
             Texto("FU_PENSIONI", "Fundamento Legal Pensionistas", 255) }) {
        xxxiv.campos.push_back(campo);
        xxxiv.colunas.append({ campo.campo, campo.rotulo });
    }
    lista.push_back(xxxiv);
    return lista;
}

} // namespace

// Built on first use and kept for the life of the program, so the references and pointers handed
// out stay valid.
const std::vector<DefinicaoDigitacaoAnexo>& DefinicoesAnexos()
{
    static const std::vector<DefinicaoDigitacaoAnexo> definicoes = Montar();
    return definicoes;
}

// Null for a class name that has no definition.
const DefinicaoDigitacaoAnexo* DefinicaoDoAnexo(const QString& classe)
{
    for (const DefinicaoDigitacaoAnexo& d : DefinicoesAnexos())
        if (d.classe == classe)
            return &d;
    return nullptr;
}

// Reads the code with its own dataset, so the shared auxiliary datasets are left as they were; it
// gives 1 on an empty table.
int ProximoCodigoAnexoXXXI()
{
    SqlDataSet dados(DM->Conexao, QStringLiteral("CdsProximoXXXI"));
    dados.Open(SqlProximoXXXI);
    const int codigo = dados.Fields(0).AsInteger();
    dados.Close();
    return codigo;
}

// The dataset name drops the first seven characters of the class, so "TFrmDigXXXI" gives
// "CdsXXXI", and the object name "FrmDigXXXI".
TFrmDigAnexo::TFrmDigAnexo(const DefinicaoDigitacaoAnexo& definicao, QWidget* parent)
    : TJanelaCadastro(
        parent, QStringLiteral("Cds") + definicao.classe.mid(7), *definicao.consulta, definicao.titulo)
    , Definicao(definicao)
    , BtnConfirma(BtnOk)
{
    setObjectName(definicao.classe.mid(1));
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    // Not named as a confirm button, so the edit-mode rule is turned round by its tag.
    BtnConfirma->setProperty(kTagProperty, 2);
    Registro.SetKeyFields({ QStringLiteral("CODIGO") });
    // A new row starts with code 0.
    Registro.SetOnNewRecord(
        [](SqlDataSet& dados) { dados.FieldByName(QStringLiteral("CODIGO")).SetValue(0); });
    MontarCampos();
    DefinirColunas(definicao.colunas);

    if (definicao.preenchimento != PreenchimentoAnexo::Nenhum) {
        // The fill button goes into the action bar, just before its last item, and only for
        // annexes that have an automatic fill.
        auto* barra = findChild<QFrame*>(QStringLiteral("PnAcoes"));
        auto* acoes = static_cast<QHBoxLayout*>(barra->layout());
        btnPreencheAuto = new QPushButton(QStringLiteral("Preencher Valores Automaticamente"), barra);
        btnPreencheAuto->setObjectName(QStringLiteral("btnPreencheAuto"));
        btnPreencheAuto->setAutoDefault(false);
        btnPreencheAuto->setMinimumHeight(31);
        acoes->insertWidget(acoes->count() - 1, btnPreencheAuto);
        connect(btnPreencheAuto, &QPushButton::clicked, this, Protegido([this] { btnPreencheAutoClick(); }));
    }
    // After the base's own handlers: the fill button's state and the amounts shown.
    for (QPushButton* botao : { BtnIncluir, BtnAlterar, BtnOk, BtnFechar, BtnExcluir })
        connect(botao, &QPushButton::clicked, this, [this] { AjustarEstado(); });
}

// Outside the tabs, the grid holds two label–field pairs per row in columns 0–1 and 2–3. A wide
// field starts a new row if needed and spans three columns. For a narrow A, a narrow B and a wide
// C: A is at row 0, column 0; B at row 0, column 2; C at row 1, column 0; the next field goes to
// row 2.
void TFrmDigAnexo::MontarCampos()
{
    QTabWidget* abas = nullptr;
    QHash<QString, QGridLayout*> caixas;
    int linha = 0;
    int coluna = 0;
    auto proximo = [&](QWidget* campo, const QString& texto, bool largo) {
        if (largo && coluna > 0) {
            ++linha;
            coluna = 0;
        }
        RotuloAoLado(Grade, linha, coluna * 2, texto, campo, largo ? 3 : 1);
        if (largo || ++coluna == 2) {
            ++linha;
            coluna = 0;
        }
    };

    for (const CampoAnexo& c : Definicao.campos) {
        const QString nome = QStringLiteral("Edt") + c.campo;
        QWidget* pai = PnCampos;
        QGridLayout* destino = nullptr;
        if (!c.aba.isEmpty()) {
            // All tabbed fields share one tab widget, placed below the fields laid out so far and
            // spanning all four columns.
            if (!abas) {
                abas = new QTabWidget(PnCampos);
                abas->setObjectName(QStringLiteral("PageControl1"));
                if (coluna > 0)
                    ++linha;
                Grade->addWidget(abas, linha + 1, 0, 1, 4);
            }
            // A page for each tab, found by its text, and a group box for each tab and box, side
            // by side on the page (for example "Saúde/Patronal" becomes "GbPatronalSA").
            const QString chave = c.aba + u'/' + c.caixa;
            if (!caixas.contains(chave)) {
                QWidget* pagina = nullptr;
                for (int i = 0; i < abas->count(); ++i)
                    if (abas->tabText(i) == c.aba)
                        pagina = abas->widget(i);
                if (!pagina) {
                    pagina = new QWidget(abas);
                    new QHBoxLayout(pagina);
                    abas->addTab(pagina, c.aba);
                }
                auto* caixa = new QGroupBox(c.caixa, pagina);
                caixa->setObjectName(QStringLiteral("Gb") + c.caixa + c.campo.left(2));
                caixas.insert(chave, new QGridLayout(caixa));
                static_cast<QHBoxLayout*>(pagina->layout())->addWidget(caixa);
            }
            destino = caixas.value(chave);
            pai = destino->parentWidget();
        }

        QWidget* campo = nullptr;
        QHBoxLayout* linhaEntidade = nullptr;
        switch (c.tipo) {
        case TipoCampoAnexo::Mes: {
            EdtMes = NovoCampo(pai, "EdtMes", CampoDigitos(c.rotulo, 2));
            EdtMes->setMaximumWidth(50);
            m_campos.Vincular(EdtMes, c.campo);
            m_navegacao->Instalar(EdtMes);
            campo = EdtMes;
            break;
        }
        case TipoCampoAnexo::Entidade: {
            // The entity's edit and search button come back as one row (linhaEntidade), which is
            // placed on its own below.
            CampoPesquisa& pesquisa = PesquisaEntidade("EdtEntidade", c.campo, linhaEntidade);
            pesquisa.semNome = QStringLiteral("???");
            pesquisa.botao->setObjectName(QStringLiteral("LocEmpresa"));
            EdtEntidade = pesquisa.edit;
            campo = EdtEntidade;
            break;
        }
        case TipoCampoAnexo::Data:
            campo = NovaData("EdtData", c.campo, c.rotulo);
            break;
        case TipoCampoAnexo::Valor: {
            TCampoValor* valor = NovoValor("EdtValor", c.campo, c.rotulo, pai);
            // A result of financial investments may be a loss, and the total carries it; every
            // other amount of the annexes is zero or more.
            if (c.campo == QLatin1String("VALOR_APLC_FIN") || c.campo == QLatin1String("VALOR_TOTAL"))
                valor->DefinirSinal(TCampoValor::Sinal::QualquerSinal);
            campo = valor;
            break;
        }
        case TipoCampoAnexo::Texto:
        case TipoCampoAnexo::Cpf: {
            // The text width is not passed to the edit; a CPF takes 11 characters and is checked
            // on leaving by eventFilter.
            DeclaracaoCampo declaracao = CampoTexto(c.rotulo, 0);
            if (c.tipo == TipoCampoAnexo::Cpf) {
                declaracao = CampoCnpjCpf(c.rotulo);
                declaracao.largura = 11;
            }
            QLineEdit* edit = NovoCampo(pai, qPrintable(nome), declaracao);
            m_campos.Vincular(edit, c.campo);
            m_navegacao->Instalar(edit);
            if (c.tipo == TipoCampoAnexo::Cpf) {
                m_cpf = edit;
                edit->installEventFilter(this);
                edit->setMaximumWidth(150);
            }
            campo = edit;
            break;
        }
        }
        // The entity edit keeps the name the search gave it; every other field is renamed "Edt"
        // plus its column (for example, "EdtSA_VALOR6").
        if (c.tipo != TipoCampoAnexo::Entidade)
            campo->setObjectName(nome);
        // Columns map to their widgets, so Obrigatorios and Conferir can find each field by
        // column.
        m_porColuna.insert(c.campo, campo);

        // Inside a box the fields are stacked, one label and field per row.
        if (destino) {
            const int n = destino->rowCount();
            RotuloAoLado(destino, n, 0, c.rotulo, campo);
        } else if (linhaEntidade) {
            if (coluna > 0) {
                ++linha;
                coluna = 0;
            }
            RotuloAoLado(Grade, linha, 0, c.rotulo, linhaEntidade, 3);
            ++linha;
        } else {
            proximo(campo, c.rotulo, c.tipo == TipoCampoAnexo::Texto && c.largura > 50);
        }
    }
    // Only the field columns grow when the window is resized; the label columns keep their width.
    Grade->setColumnStretch(1, 1);
    Grade->setColumnStretch(3, 1);
}

void TFrmDigAnexo::AjustarEstado()
{
    if (!btnPreencheAuto)
        return;
    // Annexes VII and VIII fill the month typed in the row being edited; XXXII the row shown.
    btnPreencheAuto->setEnabled(!Editando() || Definicao.preenchimento != PreenchimentoAnexo::XXXII);
}

QWidget* TFrmDigAnexo::PrimeiroCampo() const
{
    // Annexes with a month start the typing there; the others start at the entity.
    return EdtMes ? static_cast<QWidget*>(EdtMes) : EdtEntidade;
}

QList<QPair<QWidget*, QString>> TFrmDigAnexo::Obrigatorios() const
{
    QList<QPair<QWidget*, QString>> lista;
    // A column that has no field gives a null widget.
    for (const auto& [coluna, mensagem] : Definicao.obrigatorios)
        lista.append({ m_porColuna.value(coluna), mensagem });
    return lista;
}

namespace {

// The annexes that hold one row per entity and month: a second row would be summed into the
// printed page, and the automatic fill would update only one of them.
const SqlRegistrado* OutraLinhaDoMes(const QString& classe)
{
    // Annexes not listed here give null, and no check for a month already typed is made for them.
    static const QHash<QString, const SqlRegistrado*> consultas {
        { QStringLiteral("TFrmDigVII"), &SqlOutroMesVII },
        { QStringLiteral("TFrmDigVIII"), &SqlOutroMesVIII },
        { QStringLiteral("TFrmDigXXXI"), &SqlOutroMesXXXI },
        { QStringLiteral("TFrmDigXXXII"), &SqlOutroMesXXXII },
        { QStringLiteral("TFrmDigXXXIII"), &SqlOutroMesXXXIII },
        { QStringLiteral("TFrmDigXXXIV"), &SqlOutroMesXXXIV },
    };
    return consultas.value(classe);
}

// Rates are percentages. Negative amounts are refused by the amount field itself (only the
// fields whose meaning asks for one take it), so only the upper bound is left here.
bool CampoDeAliquota(const QString& classe, const QString& coluna)
{
    return classe == QLatin1String("TFrmDigXXXIV") && coluna.startsWith(QLatin1String("AL_"));
}

} // namespace

// The checks run in order: law date before it is in force, month from 1 to 12, rates from 0 to
// 100, then one row per entity and month. The first one that fails shows a warning, focuses its
// field and refuses the save.
bool TFrmDigAnexo::Conferir()
{
    // A law cannot be in force before it was passed.
    auto* dataLei = qobject_cast<TCampoData*>(m_porColuna.value(QStringLiteral("DATA")));
    auto* vigencia = qobject_cast<TCampoData*>(m_porColuna.value(QStringLiteral("VIGENCIA")));
    if (dataLei && vigencia && !ConferirOrdemDatas(dataLei, vigencia))
        return false;
    if (EdtMes) {
        // Text that is not a number gives 0, so it is refused as an invalid month.
        const int mes = EdtMes->text().trimmed().toInt();
        if (mes < 1 || mes > 12) {
            dialogs().Warning(QStringLiteral("Mês inválido! Informe um mês de 01 a 12."), kAtencao);
            EdtMes->setFocus();
            return false;
        }
    }
    for (const CampoAnexo& c : Definicao.campos) {
        auto* campo = qobject_cast<TCampoValor*>(m_porColuna.value(c.campo));
        if (!CampoDeAliquota(Definicao.classe, c.campo) || !campo)
            continue;
        bool valido = true;
        const std::optional<double> valor = campo->Valor(&valido);
        // An empty rate is not checked here.
        if (!valor)
            continue;
        const QString nome = c.aba.isEmpty()
            ? QStringLiteral("\"%1\"").arg(c.rotulo)
            : QStringLiteral("\"%1\" (%2 - %3)").arg(c.rotulo, c.aba, c.caixa);
        if (*valor >= 0 && *valor <= 100)
            continue;
        dialogs().Warning(
            QStringLiteral("O campo %1 é uma alíquota: informe de 0 a 100 %.").arg(nome), kAtencao);
        // The field may sit in a tab not shown.
        if (auto* abas = findChild<QTabWidget*>(QStringLiteral("PageControl1")))
            for (int i = 0; i < abas->count(); ++i)
                if (abas->widget(i)->isAncestorOf(campo))
                    abas->setCurrentIndex(i);
        campo->setFocus();
        campo->selectAll();
        return false;
    }
    if (const SqlRegistrado* outra = OutraLinhaDoMes(Definicao.classe); outra && EdtMes && EdtEntidade) {
        // The month is padded to two digits, as AntesDeAplicar stores it ("3" becomes "03"), so
        // the query finds rows typed either way.
        const QString mes
            = QStringLiteral("%1").arg(EdtMes->text().trimmed().toInt(), 2, 10, QLatin1Char('0'));
        const QString entidade = EdtEntidade->text().trimmed();
        const std::optional<QString> ano = TextoDaConsulta(SqlAnoDigitacao, {});
        const Field codigo = Registro.FieldByName(QStringLiteral("CODIGO"));
        // The row's own code is left out of the search; while including, 0 is used instead.
        const QVariant proprio = m_incluindo || codigo.IsNull() ? QVariant(0) : codigo.Value();
        // With no year in CADCLI the check is skipped; any row found means that month is already
        // typed.
        if (ano && TextoDaConsulta(*outra, { entidade.toLongLong(), mes, *ano, proprio })) {
            dialogs().Warning(
                QStringLiteral("Já existe um registro da Entidade %1 no mês %2/%3.\nUse \"Alterar\" "
                               "nesse registro: cada entidade tem um registro por mês.")
                    .arg(entidade, mes, *ano),
                kAtencao);
            EdtMes->setFocus();
            return false;
        }
    }
    return true;
}

void TFrmDigAnexo::AntesDeAplicar()
{
    // The month, year and code are written into the record just before it is posted.
    Registro.Edit();
    if (EdtMes) {
        Registro.FieldByName(kMes).SetValue(
            QStringLiteral("%1").arg(EdtMes->text().trimmed().toInt(), 2, 10, QLatin1Char('0')));
        SqlDataSet ano(DM->Conexao, QStringLiteral("CdsAnoDigitacao"));
        ano.Open(SqlAnoDigitacao);
        // The year comes from the same CADCLI value that Conferir used; it is null when that table
        // is empty. Only annexes with a month get a year.
        Registro.FieldByName(QStringLiteral("ANO"))
            .SetValue(ano.IsEmpty() ? QVariant() : ano.Fields(0).Value());
        ano.Close();
    }
    // Taken inside the saving transaction, so the code is the highest one at the time of saving.
    if (Definicao.numeraPropria && m_incluindo)
        Registro.FieldByName(QStringLiteral("CODIGO")).SetValue(ProximoCodigoAnexoXXXI());
    Registro.Post();
}

bool TFrmDigAnexo::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only the CPF losing focus while a row is edited is checked, and not when the focus goes to a
    // popup or another window.
    if (objeto == m_cpf && evento->type() == QEvent::FocusOut && Editando()
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason) {
        // The base filter runs first; the CPF check runs guarded, and the base's result is
        // returned so the event goes on as usual.
        const bool resultado = TJanelaCadastro::eventFilter(objeto, evento);
        ExecutarProtegido([this] {
            EdtCPFExit();
            return true;
        });
        return resultado;
    }
    return TJanelaCadastro::eventFilter(objeto, evento);
}

void TFrmDigAnexo::EdtCPFExit()
{
    // Focusing the close button leaves the row without the warning.
    if (!m_cpf || !Editando() || BtnFechar->hasFocus())
        return;
    if (!CpfValido(m_cpf->text())) {
        dialogs().Warning(QStringLiteral("CPF do responsável Inválido!"), kAtencao);
        m_cpf->setFocus();
    }
}

void TFrmDigAnexo::btnPreencheAutoClick()
{
    const QString entidade = EdtEntidade->text().trimmed();
    const QString mes = EdtMes->text().trimmed();
    // Without an entity and a month there is nothing to fill; when no row is being edited, a new
    // one is started so the user can type them.
    if (entidade.isEmpty() || mes.isEmpty()) {
        dialogs().Message(QStringLiteral("TCE - MS"),
            QStringLiteral("É Necessário informar Empresa e Periodo antes de Prosseguir!"),
            MessageIcon::Information);
        if (!Editando())
            BtnIncluir->click();
        return;
    }
    // The row being typed gives way to the fill, which writes the month's row itself.
    if (Editando())
        BtnFechar->click();
    // The fill writes to the database itself; the list is then reopened to show the rows it wrote.
    const ResultadoPreenchimento resultado = MontaDadosAnexos(Definicao.preenchimento, entidade, mes);
    Registro.Close();
    Registro.Open();
    AjustarColunas(DBGrid1);
    if (resultado.Ok())
        dialogs().Message(
            QStringLiteral("TCE - MS"), resultado.Mensagem(entidade, mes), MessageIcon::Information);
    else
        dialogs().Error(resultado.erro, QStringLiteral("Erro"));
    // Closing the edit cleared the fields, so the entity and month used are put back for the next
    // fill.
    EdtMes->setText(mes.left(2));
    EdtEntidade->setText(entidade);
    AjustarEstado();
}

void RegistrarJanelasDigitacao()
{
    for (const DefinicaoDigitacaoAnexo& definicao : DefinicoesAnexos()) {
        const DefinicaoDigitacaoAnexo* d = &definicao;
        // Each factory keeps a pointer into the static list and builds a new window owned by the
        // given parent.
        RegistrarJanelaModal(definicao.classe, [d](QWidget* dono) { return new TFrmDigAnexo(*d, dono); });
    }
}

} // namespace sicom
