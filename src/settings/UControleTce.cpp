/*
 * Shows one entity's document-number counters from TCE_CONTROLE in an editable grid and saves the
 * user's corrections. FormShow fills the entity list, and ComboEntidadeChange reopens CdsControle
 * for the chosen entity and sets which cells may be edited and how. BtnSalvarClick checks that
 * each counter is made of digits, then opens one transaction in which ConferirContadores locks and
 * rereads the stored counters, refusing a row changed elsewhere or a number set below one already
 * given, before GravarPendentes writes the pending edits. Every column is part of the row's key,
 * so a row that changed in the database since it was read is not overwritten.
 */
#include "settings/UControleTce.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/DataSetModel.h"
#include "core/data/FbApply.h"
#include "core/data/WaitGivenUp.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/uAppException.h"
#include "generation/AjustesBase.h"
#include "settings/CelulaDigitos.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace sicom {

namespace {

// Ordered by year and kind; EMPRESA is always the one parameter, so it does not change the order.
SICOM_SQL(SqlContadoresDaEntidade,
    "SELECT * FROM TCE_CONTROLE WHERE EMPRESA = ? ORDER BY EMPRESA, ANO, TIPO_CONTROLE");

} // namespace

TFrmControleTce::TFrmControleTce(QWidget* parent, std::optional<int> entidade)
    : TJanelaAbertura(parent)
    , CdsControle(DM->Conexao, QStringLiteral("CdsControle"), SqlContadoresDaEntidade)
    , m_entidadeInicial(entidade)
{
    // Every value as it was read locates the row: a save never puts a counter back over one that
    // a run or another workstation moved since (that row is refused as changed).
    CdsControle.SetUpdateTable(QStringLiteral("TCE_CONTROLE"));
    // CONTROLE and MES_INICIO are keys too, so a row edited after another station moved its
    // counter matches nothing and the save refuses it.
    CdsControle.SetKeyFields({ QStringLiteral("UF"), QStringLiteral("EMPRESA"), QStringLiteral("ANO"),
        QStringLiteral("TIPO_CONTROLE"), QStringLiteral("CONTROLE"), QStringLiteral("MES_INICIO") });
    setObjectName(QStringLiteral("FrmControleTce"));
    setWindowTitle(QStringLiteral("Controle TCE"));
    resize(640, 420);

    // The title panel takes the window title set just above, so the order of these two calls
    // matters.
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
    // Registers the list and its saver, so pending edits are handed to BtnSalvarClick instead of
    // being lost silently.
    GuardarPendentes({ &CdsControle }, [this] { return BtnSalvarClick(); });

    ComboEntidade->setEnabled(false); // until filled
    RecarregarAoEscolher(ComboEntidade, [this] { ComboEntidadeChange(); });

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

void TFrmControleTce::FormShow()
{
    // The entity list is filled here, not in the constructor, and the combo stays disabled until
    // it is filled.
    PreencherEntidades(ComboEntidade);
    if (m_entidadeInicial) {
        // findData gives -1 for an entity not in the list, which leaves the combo without a
        // choice; ComboEntidadeChange then finds no entity and shows an empty grid.
        ComboEntidade->setCurrentIndex(ComboEntidade->findData(*m_entidadeInicial));
        ComboEntidadeChange();
    }
    ComboEntidade->setEnabled(true);
}

void TFrmControleTce::ComboEntidadeChange()
{
    // The grid lets go of its model before the dataset closes, so it never reads a closed list.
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
    // The entity is the list's own, chosen above: a counter typed over to another entity would leave
    // the list (and may name no entity at all).
    QStringList editaveis;
    for (const FieldDef& campo : CdsControle.FieldDefs())
        if (campo.name.compare(QStringLiteral("EMPRESA"), Qt::CaseInsensitive) != 0)
            editaveis << campo.name;
    modelo->setEditableFields(editaveis);
    modelo->setReadOnly(false);
    const int coluna = modelo->columnOfField(QStringLiteral("CONTROLE"));
    // The digit-only editor is created once and reused on every reload; it wraps the grid's own
    // delegate and takes at most 18 digits.
    if (!m_celulaControle)
        m_celulaControle
            = new TCelulaDigitos(DBGrid1->itemDelegate(), 18, QStringLiteral("EditorControle"), DBGrid1);
    DBGrid1->setItemDelegateForColumn(coluna, m_celulaControle);
    // The month a counter starts from is typed as a whole number from 1 to 12.
    TGORVDBGridConsulta::FormaCelula mes { TGORVDBGridConsulta::TipoCelula::Inteiro };
    mes.minimo = 1;
    mes.maximo = 12;
    DBGrid1->SetFormaCelula(QStringLiteral("MES_INICIO"), mes);
    AjustarColunas(DBGrid1, 110);
}

bool TFrmControleTce::BtnSalvarClick()
{
    // With no entity chosen there is nothing to save, and true lets the window close.
    if (!CdsControle.Active())
        return true;
    // Posts a cell still being edited, so it is included in the check and in the save.
    if (CdsControle.State() != DataSetState::Browse)
        CdsControle.Post();
    // The run numbers documents from these values: a counter that is not a whole number is not saved.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,18}$"));
    // If a counter is refused, the loop leaves the cursor on that row, so the grid focus lands on
    // the bad value; otherwise the user's row is restored below. Eighteen digits always fits a
    // BIGINT, so the later conversions cannot overflow. An empty (null) counter passes.
    const int atual = CdsControle.RecNo();
    for (CdsControle.First(); !CdsControle.Eof(); CdsControle.Next()) {
        const Field campo = CdsControle.FieldByName(QStringLiteral("CONTROLE"));
        const QString controle = campo.AsString().trimmed();
        if (campo.IsNull() || digitos.match(controle).hasMatch())
            continue;
        dialogs().Warning(
            QStringLiteral("O \"Último Número\" do contador \"%1\" de %2 deve ter somente dígitos: \"%3\".")
                .arg(CdsControle.FieldByName(QStringLiteral("TIPO_CONTROLE")).AsString().trimmed(),
                    CdsControle.FieldByName(QStringLiteral("ANO")).AsString(), controle));
        DBGrid1->setFocus();
        return false;
    }
    CdsControle.SetRecNo(atual);
    // Checked and saved in one transaction, the entity's counters locked by the check's first
    // read: a run that numbers meanwhile waits for the save (or the save for it, and then sees
    // the counter it moved).
    GuardaTransacao guarda(DM->Conexao);
    try {
        if (!ConferirContadores())
            return false;
    } catch (const fb::FbError& erro) {
        // A lock wait the user gave up on goes to the caller's handler; every other database error
        // is reported here and the save is refused.
        if (dynamic_cast<const fb::WaitGivenUp*>(&erro))
            throw;
        dialogs().Error(QStringLiteral("Erro ao Gravar o Registro!\n\n")
                + (ErroDeBloqueio(erro) ? fb::RowHeldMessage() : erro.Message()),
            QStringLiteral("Erro"));
        return false;
    }
    // Called after the check and before the write, still inside the locked transaction.
    ContadoresConferidos();
    if (!GravarPendentes(this, CdsControle, QStringLiteral("Erro ao Gravar o Registro!"),
            QStringLiteral("Registro Gravado com Sucesso!!!")))
        return false;
    // Reloads, so the grid and the key values of the next save match what is now stored.
    ComboEntidadeChange();
    return true;
}

namespace {

// The entity's counters as they stand now, and the highest number given to a document of each
// year and kind (only numbers made of digits: the ones a counter gives).
SICOM_SQL(kContadoresAtuais,
    "SELECT UF, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO FROM TCE_CONTROLE WHERE EMPRESA = ? "
    "FOR UPDATE WITH LOCK");
// The CASE casts only numbers made of 1 to 18 digits, so other document numbers never reach the
// CAST. MAX skips the NULLs, so a year and kind with no such number gives NULL, and those rows are
// skipped when read.
SICOM_SQL(kMaioresNumeros,
    "SELECT EXTRACT(YEAR FROM V.DATAE) AS ANO, V.DOC, "
    "MAX(CASE WHEN V.NUMERODOC SIMILAR TO '[0-9]{1,18}' THEN CAST(V.NUMERODOC AS BIGINT) END) AS MAIOR "
    "FROM VIEWLIQ V JOIN DESPES E ON E.PKEMP = V.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA "
    "WHERE D.EMPRESA = ? AND V.NUMERODOC IS NOT NULL "
    "GROUP BY EXTRACT(YEAR FROM V.DATAE), V.DOC");

// Invalid and null count as the same empty value; two empty values are equal, and an empty value
// never equals a filled one. Otherwise the trimmed texts are compared, so "120 " equals "120", but
// "0120" does not equal "120".
bool MesmoValor(const QVariant& a, const QVariant& b)
{
    const bool nuloA = !a.isValid() || a.isNull();
    const bool nuloB = !b.isValid() || b.isNull();
    if (nuloA || nuloB)
        return nuloA == nuloB;
    return a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

bool TFrmControleTce::ConferirContadores()
{
    const std::optional<int> entidade = EntidadeEscolhida(ComboEntidade);
    const QList<ClientDataSet::Change> mudancas = CdsControle.PendingChanges();
    // Nothing was edited, or no entity is chosen: there is nothing to check and the save goes on.
    if (!entidade || mudancas.isEmpty())
        return true;
    const auto indice = [this](const char* campo) { return CdsControle.FieldIndex(QLatin1String(campo)); };
    const int uf = indice("UF"), ano = indice("ANO"), tipo = indice("TIPO_CONTROLE"),
              controle = indice("CONTROLE"), mesInicio = indice("MES_INICIO");
    // Counters are matched by UF, year and kind, such as "MT|<year>|<kind>"; the entity is the
    // same for every row, so it is left out of the key.
    const auto chave = [&](const QVariant& u, const QVariant& a, const QVariant& t) {
        return u.toString().trimmed() + u'|' + a.toString().trimmed() + u'|' + t.toString().trimmed();
    };

    // The shared auxiliary dataset may have been left filtered or open by another caller, so it is
    // reset before use. Its read locks the entity's counters until the transaction ends.
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(kContadoresAtuais, { *entidade });
    QHash<QString, std::pair<QVariant, QVariant>> atuais; // key -> CONTROLE, MES_INICIO
    for (aux.First(); !aux.Eof(); aux.Next())
        atuais.insert(chave(aux.Fields(0).Value(), aux.Fields(1).Value(), aux.Fields(2).Value()),
            { aux.Fields(3).Value(), aux.Fields(4).Value() });
    aux.Close();
    // A counter a run or another workstation moved since this window read it: saving over it
    // would hand out numbers already sent.
    for (const ClientDataSet::Change& mudanca : mudancas) {
        // Inserted rows have no earlier reading to compare, and unchanged rows are not saved.
        if (mudanca.status == RowStatus::Inserted || mudanca.status == RowStatus::Unmodified)
            continue;
        const ClientDataSet::Row& lida = mudanca.oldValues;
        const auto atual = atuais.constFind(chave(lida.value(uf), lida.value(ano), lida.value(tipo)));
        if (atual != atuais.constEnd() && MesmoValor(atual->first, lida.value(controle))
            && MesmoValor(atual->second, lida.value(mesInicio)))
            continue;
        dialogs().Warning(QStringLiteral(
            "O contador \"%1\" de %2 foi alterado em outra estação%3; confira e grave novamente.")
                              .arg(lida.value(tipo).toString().trimmed(), lida.value(ano).toString(),
                                  atual == atuais.constEnd() ? QString()
                                                             : QStringLiteral(" (último número agora %1)")
                                                                   .arg(atual->first.toString().trimmed())));
        // Reloads the counters as they now stand; the pending edits are dropped, and the user
        // types them again over the new values.
        ComboEntidadeChange();
        return false;
    }

    // A counter set below a number already given to a document it numbers would give that
    // number again: every month of the year counts, before its first month too (a first month
    // moved on does not take back the numbers the months before it sent).
    struct Maior
    {
        int ano;
        QString doc;
        qint64 numero;
    };
    QList<Maior> maiores;
    aux.Open(kMaioresNumeros, { *entidade });
    for (aux.First(); !aux.Eof(); aux.Next())
        if (!aux.FieldByName(QStringLiteral("MAIOR")).IsNull())
            maiores.append({ aux.FieldByName(QStringLiteral("ANO")).AsInteger(),
                aux.FieldByName(QStringLiteral("DOC")).AsString().trimmed(),
                aux.FieldByName(QStringLiteral("MAIOR")).AsLargeInt() });
    aux.Close();
    for (const ClientDataSet::Change& mudanca : mudancas) {
        // Deleted rows set no number. An edited row whose counter is unchanged (for example, only
        // the first month was changed) is not checked again.
        if (mudanca.status == RowStatus::Deleted || mudanca.status == RowStatus::Unmodified)
            continue;
        const ClientDataSet::Row& nova = mudanca.newValues;
        const QVariant valor = nova.value(controle);
        if (valor.isNull() || !valor.isValid()
            || (mudanca.status == RowStatus::Modified
                && MesmoValor(valor, mudanca.oldValues.value(controle))))
            continue;
        const QString tipoControle = nova.value(tipo).toString().trimmed();
        // The kinds of document that this counter numbers; only their highest numbers in the
        // counter's year count.
        const QStringList documentos = AjustesBase::DocumentosDoContador(tipoControle);
        const int anoContador = nova.value(ano).toInt();
        // -1 means no document of these kinds has a number yet, so any value passes.
        qint64 maior = -1;
        for (const Maior& m : std::as_const(maiores))
            if (m.ano == anoContador && documentos.contains(m.doc))
                maior = std::max(maior, m.numero);
        // The counter holds the last number given, so it may equal the highest one: with documents
        // numbered up to 57, a counter of 57 passes and 56 is refused.
        if (maior < 0 || valor.toString().trimmed().toLongLong() >= maior)
            continue;
        dialogs().Warning(
            QStringLiteral("O \"Último Número\" do contador \"%1\" de %2 não pode ser menor que %3, o "
                           "maior número já dado a um documento da entidade nesse ano.")
                .arg(tipoControle)
                .arg(anoContador)
                .arg(maior));
        DBGrid1->setFocus();
        return false;
    }
    return true;
}

} // namespace sicom
