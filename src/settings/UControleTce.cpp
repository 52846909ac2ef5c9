#include "settings/UControleTce.h"

#include "core/base/Dialogs.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/uAppException.h"
#include "settings/CamposJanela.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace sicom {

TFrmControleTce::TFrmControleTce(QWidget* parent, std::optional<int> entidade)
    : TJanelaAbertura(parent)
    , CdsControle(DM->Conexao, QStringLiteral("CdsControle"),
          QStringLiteral("SELECT * FROM TCE_CONTROLE WHERE EMPRESA = ? ORDER BY EMPRESA, ANO, TIPO_CONTROLE"))
    , m_entidadeInicial(entidade)
{
    setObjectName(QStringLiteral("FrmControleTce"));
    setWindowTitle(QStringLiteral("Controle TCE"));
    resize(640, 420);

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    ComboEntidade = new QComboBox(this);
    ComboEntidade->setObjectName(QStringLiteral("ComboEntidade"));
    ComboEntidade->setMinimumWidth(320);

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);

    const BarraAcaoFechar barra
        = NovaBarraAcaoFechar(this, "BtnSalvar", QStringLiteral("Salvar"), [this] { BtnSalvarClick(); });
    QFrame* barraBotoes = barra.barra;
    BtnSalvar = barra.acao;
    BtnFechar = barra.fechar;

    connect(ComboEntidade, &QComboBox::activated, this, Protegido([this] { ComboEntidadeChange(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PnTitulo);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 8);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Entidade:"), this));
    linha->addWidget(ComboEntidade);
    linha->addStretch(1);
    corpo->addLayout(linha);
    corpo->addWidget(DBGrid1, 1);
    layout->addLayout(corpo, 1);
    layout->addWidget(barraBotoes);
}

TFrmControleTce::~TFrmControleTce()
{
    // Edits not saved are lost with the window.
    DBGrid1->setModel(nullptr);
    CdsControle.Close();
}

void TFrmControleTce::FormShow()
{
    PreencherEntidades(ComboEntidade);
    if (m_entidadeInicial) {
        ComboEntidade->setCurrentIndex(ComboEntidade->findData(*m_entidadeInicial));
        ComboEntidadeChange();
    }
}

void TFrmControleTce::ComboEntidadeChange()
{
    DBGrid1->setModel(nullptr);
    CdsControle.Close();
    const std::optional<int> entidade = EntidadeEscolhida(ComboEntidade);
    if (!entidade)
        return;
    CdsControle.SetParams({ *entidade });
    CdsControle.Open();
    DataSetModel* modelo = MostrarNaGrade(DBGrid1, &CdsControle,
        { { QStringLiteral("UF"), QStringLiteral("UF") },
            { QStringLiteral("EMPRESA"), QStringLiteral("Entidade") },
            { QStringLiteral("ANO"), QStringLiteral("Ano") },
            { QStringLiteral("TIPO_CONTROLE"), QStringLiteral("Tipo") },
            { QStringLiteral("CONTROLE"), QStringLiteral("Último Número") },
            { QStringLiteral("MES_INICIO"), QStringLiteral("Mês de Início") } });
    modelo->setReadOnly(false);
    const int coluna = modelo->columnOfField(QStringLiteral("CONTROLE"));
    if (!m_celulaControle)
        m_celulaControle
            = new TCelulaDigitos(DBGrid1->itemDelegate(), 18, QStringLiteral("EditorControle"), DBGrid1);
    DBGrid1->setItemDelegateForColumn(coluna, m_celulaControle);
    TGORVDBGridConsulta::FormaCelula mes { TGORVDBGridConsulta::TipoCelula::Inteiro };
    mes.minimo = 1;
    mes.maximo = 12;
    DBGrid1->SetFormaCelula(QStringLiteral("MES_INICIO"), mes);
    AjustarColunas(DBGrid1, 110);
}

void TFrmControleTce::BtnSalvarClick()
{
    if (!CdsControle.Active())
        return;
    if (CdsControle.State() != DataSetState::Browse)
        CdsControle.Post();
    // The run numbers documents from these values: a counter that is not a whole number is not saved.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,18}$"));
    const int atual = CdsControle.RecNo();
    for (CdsControle.First(); !CdsControle.Eof(); CdsControle.Next()) {
        const Field campo = CdsControle.FieldByName(QStringLiteral("CONTROLE"));
        const QString controle = campo.AsString().trimmed();
        if (campo.IsNull() || digitos.match(controle).hasMatch())
            continue;
        dialogs().Warning(
            QStringLiteral("O último número do contador \"%1\" de %2 deve ter somente dígitos: \"%3\".")
                .arg(CdsControle.FieldByName(QStringLiteral("TIPO_CONTROLE")).AsString().trimmed(),
                    CdsControle.FieldByName(QStringLiteral("ANO")).AsString(), controle));
        DBGrid1->setFocus();
        return;
    }
    CdsControle.SetRecNo(atual);
    if (GravarPendentes(CdsControle, QStringLiteral("Erro ao Gravar o Registro!"),
            QStringLiteral("Registro Gravado com Sucesso!!!")))
        ComboEntidadeChange();
}

} // namespace sicom
