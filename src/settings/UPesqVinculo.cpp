/*
 * A modal picker for a vínculo (group plus code) shown as a tree. Carregar builds one query from
 * the search text, the "only used" box and the group criterion in vsCriterio, reopens
 * cdsLocVinculo and rebuilds the tree from it. Moving through the tree positions cdsLocVinculo on
 * the matching row, so VinGrupo and VinCodigo read the pick after an accepted exec(). m_carregando
 * keeps that positioning off while Carregar runs.
 */
#include "settings/UPesqVinculo.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/LocalizaVinculo.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"
#include "settings/UCadVinculo.h"
#include "settings/UPesqFonteRecurso.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sicom {

namespace {

// The LEFT JOIN keeps codes whose group row is missing; they get a null group name.
SICOM_SQL(kSelecao,
    "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN "
    "VINGRUPO ON VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ");
// Lists codes referenced, with the same group and code, by RECDIS, DESDIS or DESCON. The statement
// already ends in a WHERE clause, so Carregar appends with AND.
SICOM_SQL(kEmUso,
    "SELECT VINCODIGO.* , VINGRUPO.VINGRUPONOME FROM VINCODIGO INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = "
    "VINCODIGO.VINGRUPO WHERE (EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND "
    "RECDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = "
    "VINCODIGO.VINGRUPO AND DESDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON WHERE "
    "DESCON.VINGRUPO = VINCODIGO.VINGRUPO AND DESCON.VINCODIGO = VINCODIGO.VINCODIGO)) ");

} // namespace

TFrmPesqVinculo::TFrmPesqVinculo(QWidget* parent)
    : QDialog(parent)
    , cdsLocVinculo(DM->Conexao, QStringLiteral("cdsLocVinculo"))
{
    setObjectName(QStringLiteral("FrmPesqVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
    resize(560, 600);

    LblTitulo = TPainelTitulo::Novo(
        this, QStringLiteral("   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)"), TPainelTitulo::Estilo::Pesquisa);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    EdtPesquisa = NovoCampo(this, "EdtPesquisa", CampoTexto(QStringLiteral("Pesquisa"), 0));
    BtnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BtnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    // Auto-default is off on every button, so Enter in the search field goes only through
    // returnPressed and does not press a default button.
    BtnPesquisar->setAutoDefault(false);
    CkSomenteUsados = new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this);
    CkSomenteUsados->setObjectName(QStringLiteral("CkSomenteUsados"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    PrepararArvoreVinculos(TreeView1, QStringLiteral("Arial"));
    BtnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    BtnIncluir->setObjectName(QStringLiteral("BtnIncluir"));
    BtnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton* botao : { BtnIncluir, BtnConfirmar, BtnCancelar })
        botao->setAutoDefault(false);

    connect(EdtPesquisa, &QLineEdit::returnPressed, BtnPesquisar, &QPushButton::click);
    connect(BtnPesquisar, &QPushButton::clicked, this, Protegido([this] { Carregar(); }));
    connect(CkSomenteUsados, &QCheckBox::toggled, this, Protegido([this] { Carregar(); }));
    // The register runs modally; when it closes, this window is activated again and reloads.
    connect(BtnIncluir, &QPushButton::clicked, this, Protegido([this] {
        TFrmCadVinculo cadastro(this);
        cadastro.exec();
    }));
    connect(BtnConfirmar, &QPushButton::clicked, this, Protegido([this] {
        // The dialog stays open when positioning fails or the positioned row has an empty
        // VINCODIGO.
        if (PosicionarNoVinculo(TreeView1, cdsLocVinculo) && !VinCodigo().isEmpty())
            accept();
    }));
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    EscolherComDuploCliqueOuEnter(TreeView1, BtnConfirmar);
    // Changes of current item while Carregar runs are ignored, because the data set is being
    // reopened then.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_carregando && TreeView1->currentItem())
            ExecutarProtegido([this] { return PosicionarNoVinculo(TreeView1, cdsLocVinculo); });
    });
    // Clicking a node that has children moves to its first child.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->childCount() > 0)
            TreeView1->setCurrentItem(item->child(0));
    });

    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(EdtPesquisa, 1);
    pesquisa->addWidget(BtnPesquisar);
    auto* barra = new QHBoxLayout;
    barra->addWidget(BtnIncluir);
    barra->addStretch(1);
    barra->addWidget(BtnConfirmar);
    barra->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addLayout(pesquisa);
    layout->addWidget(CkSomenteUsados);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(barra);
}

TFrmPesqVinculo::~TFrmPesqVinculo()
{
    cdsLocVinculo.Close();
}

// Any entry equal to XXX, in any case, lifts the restriction. For example, "5XX, xxx" gives [],
// while "101, 5XX" gives ["101", "5XX"].
QStringList TFrmPesqVinculo::GruposDoCriterio(const QString& criterio)
{
    // "XXX" allows any group; "5XX" those beginning with 5, kept as it is for Carregar.
    const QStringList codigos = CodigosDaLista(criterio);
    for (const QString& codigo : codigos)
        if (codigo.compare(QStringLiteral("XXX"), Qt::CaseInsensitive) == 0)
            return {};
    return codigos;
}

void TFrmPesqVinculo::Carregar()
{
    // Restores the previous m_carregando on every exit, including an exception from Open.
    QScopedValueRollback<bool> carregando(m_carregando, true);
    const QStringList grupos = GruposDoCriterio(vsCriterio);
    QVariantList valores;
    QString restricao;
    if (!grupos.isEmpty()) {
        QStringList exatos, partes;
        for (const QString& grupo : grupos) {
            // The first X, in either case, marks the wildcard, and what precedes it becomes a LIKE
            // prefix: "5XX" binds "5%" and "51X" binds "51%".
            const qsizetype coringa = grupo.indexOf(u'X', 0, Qt::CaseInsensitive);
            if (coringa < 0) {
                exatos << grupo;
                continue;
            }
            partes << QStringLiteral("VINCODIGO.VINGRUPO LIKE ?");
            valores << grupo.left(coringa) + u'%';
        }
        // The IN clause is prepended, so its values are prepended too. For example,
        // ["101","5XX","102"] gives "(VINCODIGO.VINGRUPO IN ( ?, ? ) OR VINCODIGO.VINGRUPO LIKE ?)
        // " with 101, 102, "5%".
        if (!exatos.isEmpty()) {
            partes.prepend(QStringLiteral("VINCODIGO.VINGRUPO IN ( %1 )").arg(Marcas(int(exatos.size()))));
            QVariantList antes;
            for (const QString& grupo : std::as_const(exatos))
                antes << grupo;
            valores = antes + valores;
        }
        restricao = QStringLiteral("(") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    }
    QString sql;
    QVariantList parametros;
    const QString texto = EdtPesquisa->text().trimmed();
    // A typed text takes precedence and ignores the "only used" box. Its filter parameters come
    // first because the restriction follows its condition in the SQL.
    if (!texto.isEmpty()) {
        const FiltroPesquisa filtro = PESQUISA(QStringLiteral("VINCODIGO.VINCODIGONOME"), texto);
        sql = kSelecao + QStringLiteral("WHERE ") + filtro.condition;
        parametros = filtro.params;
        if (!restricao.isEmpty())
            sql += QStringLiteral(" AND ") + restricao;
        sql += QStringLiteral(" ORDER BY VINGRUPO.VINGRUPONOME,VINCODIGO.VINCODIGONOME");
    } else if (CkSomenteUsados->isChecked()) {
        sql = kEmUso;
        if (!restricao.isEmpty())
            sql += QStringLiteral("AND ") + restricao;
        sql += QStringLiteral("ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO");
    } else {
        sql = kSelecao;
        if (!restricao.isEmpty())
            sql += QStringLiteral(" WHERE ") + restricao;
        sql += QStringLiteral("ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");
    }
    // In all three branches the restriction is the last condition, so the group values are bound
    // last.
    parametros += valores;
    setUpdatesEnabled(false);
    cdsLocVinculo.Close();
    cdsLocVinculo.Open(sql, parametros);
    // The tree is grouped whatever order the search asked for.
    cdsLocVinculo.SetIndexFieldNames(QStringLiteral("VINGRUPO;VINCODIGO"));
    MontarArvoreVinculos(TreeView1, cdsLocVinculo, QStringLiteral("Arial"));
    setUpdatesEnabled(true);
}

QString TFrmPesqVinculo::VinGrupo()
{
    // Returns an empty string when nothing is loaded or no row came back; otherwise the current
    // row, as set by tree navigation.
    if (!cdsLocVinculo.Active() || cdsLocVinculo.IsEmpty())
        return QString();
    return cdsLocVinculo.FieldByName(QStringLiteral("VINGRUPO")).AsString();
}

QString TFrmPesqVinculo::VinCodigo()
{
    if (!cdsLocVinculo.Active() || cdsLocVinculo.IsEmpty())
        return QString();
    return cdsLocVinculo.FieldByName(QStringLiteral("VINCODIGO")).AsString();
}

// Every activation reloads the tree, so codes added through Incluir appear without a new search.
// The event is then always passed on to QDialog::event.
bool TFrmPesqVinculo::event(QEvent* event)
{
    // Read again whenever the window comes to the front (after the code register, for one).
    if (event->type() == QEvent::WindowActivate)
        ExecutarProtegido([this] {
            Carregar();
            TreeView1->setFocus();
            // Said once: closing the message brings the window to the front again.
            if (!m_avisado && !vsCriterio.trimmed().isEmpty() && TreeView1->topLevelItemCount() == 0) {
                m_avisado = true;
                dialogs().Information(
                    QStringLiteral("Nenhum Vínculo Compatível com o Critério envolvido! \rIncluir "
                                   "Vínculos abaixo conforme regra do TCE: \r")
                    + vsCriterio);
            }
            return true;
        });
    return QDialog::event(event);
}

} // namespace sicom
