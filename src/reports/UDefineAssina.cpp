/*
 * Edits the three report signatures (left, centre, right) stored under one key: a group's, an
 * entity's, or the consolidated entity's. On its own show the dialog works out the key from
 * VarGrupo or VarCodEMP, checks that the group or entity exists, and loads the stored row into the
 * slots. Choosing a role fills a slot from the entity's register, or restores the stored slot.
 * "Confirmar" checks the fields and saves them, passing m_lidas as the row this window last read.
 * m_mostradas holds the last loaded or saved values, and PodeSair compares the fields against it
 * before closing.
 */
#include "reports/UDefineAssina.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/AlteradoEmOutraEstacao.h"
#include "core/data/BaseDados.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/uAppException.h"
#include "reports/AssinaturaRelatorio.h"
#include "reports/MolduraRelatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace sicom {

namespace {

// Reads the name, office and CPF columns of all five roles for one entity; Retorna_Assinatura
// picks the three columns of the chosen role through kColunas.
SICOM_SQL(SqlSignatarios,
    "SELECT NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID, NOME_CONT, CARGO_CONTADOR, CPF_CONT, "
    "NOME_TESOU, CARGO_TESOU, CPF_TESOU, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA, "
    "NOME_FINAN, CARGO_FINAN, CPF_FINAN FROM TABEMPRESA WHERE EMPRESA = ?");

// Slot 0 is left, 1 is centre and 2 is right; the suffixes name each slot's widgets, such as
// "CheckCEN".
const char* const kSufixos[] = { "ESQ", "CEN", "DIR" };
const char* const kPaineis[] = { "Assinatura da Esquerda", "Assinatura do Centro", "Assinatura da Direita" };

// The register columns of each role (index 1 to 5 of the role list): name, office, CPF. The
// accountant's office column is named after the whole word.
struct ColunasFuncao
{
    const char* nome;
    const char* cargo;
    const char* cpf;
};
// Kept in the order of Funcoes from index 1, so role index funcao reads kColunas[funcao - 1]:
// "TESOUREIRO" is index 3 and reads NOME_TESOU, CARGO_TESOU and CPF_TESOU.
const ColunasFuncao kColunas[] = {
    { "NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID" },
    { "NOME_CONT", "CARGO_CONTADOR", "CPF_CONT" },
    { "NOME_TESOU", "CARGO_TESOU", "CPF_TESOU" },
    { "NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA" },
    { "NOME_FINAN", "CARGO_FINAN", "CPF_FINAN" },
};

// In capitals within the code page ("µ" and "ß" stay as typed); a longer text is refused on
// saving, never cut.
QLineEdit* EditMaiusculo(QWidget* pai, const QString& nome, int tamanho)
{
    return NovoCampo(pai, qPrintable(nome), CampoTexto(QString(), tamanho, CaixaCampo::Maiusculas));
}

} // namespace

const QStringList& TFDefineAssina::Funcoes()
{
    // Index 0 is blank and means no role: Retorna_Assinatura then restores the stored slot instead
    // of reading the register.
    static const QStringList funcoes { QString(), QStringLiteral("AUTORIDADE"), QStringLiteral("CONTADOR"),
        QStringLiteral("TESOUREIRO"), QStringLiteral("AUTORIZADOR DE DESPESA"),
        QStringLiteral("SECRETÁRIO DE FINANÇAS") };
    return funcoes;
}

TFDefineAssina::TFDefineAssina(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FDefineAssina"));
    setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios"));
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, TFormBase::kCorFundo);
    setPalette(paleta);
    setAutoFillBackground(true);

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    LabEMP = new QLabel(this);
    LabEMP->setObjectName(QStringLiteral("LabEMP"));
    QFont fonte = LabEMP->font();
    fonte.setBold(true);
    LabEMP->setFont(fonte);

    auto* paineis = new QHBoxLayout();
    paineis->setContentsMargins(8, 0, 8, 0);
    for (int slot = 0; slot < 3; ++slot) {
        const QString sufixo = QLatin1String(kSufixos[slot]);
        auto* painel = new QGroupBox(QLatin1String(kPaineis[slot]), this);
        painel->setObjectName(QStringLiteral("Painel") + sufixo);
        auto* formulario = new QFormLayout(painel);
        Check[slot] = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatorio"), painel);
        Check[slot]->setObjectName(QStringLiteral("Check") + sufixo);
        // Only the starting state; AchaAssinaturaManual(-1) sets it from the stored row when the
        // window is shown.
        Check[slot]->setChecked(true);
        ComboTipo[slot] = new QComboBox(painel);
        ComboTipo[slot]->setObjectName(QStringLiteral("ComboTipo") + sufixo);
        ComboTipo[slot]->addItems(Funcoes());
        EdtNome[slot] = EditMaiusculo(painel, QStringLiteral("EdtNome") + sufixo, 200);
        EdtCargo[slot] = EditMaiusculo(painel, QStringLiteral("EdtCargo") + sufixo, 200);
        EdtCpf[slot] = EditMaiusculo(painel, QStringLiteral("EdtCpf") + sufixo, 20);
        formulario->addRow(Check[slot]);
        formulario->addRow(QStringLiteral("Redefinir para:"), ComboTipo[slot]);
        formulario->addRow(QStringLiteral("Nome:"), EdtNome[slot]);
        formulario->addRow(QStringLiteral("Cargo:"), EdtCargo[slot]);
        formulario->addRow(QStringLiteral("CPF:"), EdtCpf[slot]);
        paineis->addWidget(painel, 1);
        // The slot is captured by value. While m_carregando is set, a load that moves the role
        // list does not overwrite the loaded texts with register data.
        connect(ComboTipo[slot], &QComboBox::currentIndexChanged, this, Protegido([this, slot] {
            if (!m_carregando)
                Retorna_Assinatura(slot, ComboTipo[slot]->currentIndex());
        }));
    }

    auto* barra = new QHBoxLayout();
    barra->setContentsMargins(8, 4, 8, 8);
    barra->addStretch(1);
    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    barra->addWidget(BtnConfirma);
    barra->addWidget(BtnFechar);
    connect(BtnConfirma, &QPushButton::clicked, this, Protegido([this] { BtnConfirmaClick(); }));
    // Goes through the reject override, so typed and unsaved signatures are asked about first.
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PnTitulo);
    auto* margemRotulo = new QHBoxLayout();
    margemRotulo->setContentsMargins(8, 6, 8, 2);
    margemRotulo->addWidget(LabEMP);
    layout->addLayout(margemRotulo);
    layout->addLayout(paineis);
    layout->addLayout(barra);
    // At least 900 wide and as tall as the layout needs; the size is then fixed.
    setFixedSize(sizeHint().expandedTo(QSize(900, 0)));
}

TFDefineAssina::~TFDefineAssina() = default;

void TFDefineAssina::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as the window system restoring the window, does not reload the row
    // or drop typed text.
    if (event->spontaneous())
        return;
    CentralizarNaTela(this);
    bool pronta = false;
    // pronta stays false unless FormShow returns true.
    ExecutarProtegido([&] {
        pronta = FormShow();
        return true;
    });
    // Deferred to the event loop so the show completes first; m_pronta is false here, so PodeSair
    // lets the window close without asking.
    if (!pronta)
        QTimer::singleShot(0, this, &QDialog::reject);
}

bool TFDefineAssina::FormShow()
{
    // Reset first, so a failed load leaves the window not ready and PodeSair never asks about
    // typing.
    m_salvou = false;
    m_pronta = false;
    // A filled group takes precedence over the entity code.
    if (!VarGrupo.trimmed().isEmpty()) {
        bool numero = false;
        const int grupo = VarGrupo.trimmed().toInt(&numero);
        QString descricao;
        // A group that is not a number (for example "A1") gets the same message as one that is not
        // registered.
        if (!numero || !GrupoExiste(grupo, &descricao)) {
            dialogs().Warning(QStringLiteral("O grupo de entidades \"%1\" não está cadastrado. "
                                             "Informe um grupo existente para definir as assinaturas.")
                                  .arg(VarGrupo.trimmed()));
            return false;
        }
        // Groups use entity 0, so a role can never fill a group's slot from the register and falls
        // back to the stored slot.
        m_entidade = 0;
        m_chave = ChaveAssinaturaGrupo(grupo);
        LabEMP->setText(QStringLiteral(" Grupo: %1 - %2").arg(grupo).arg(descricao));
    } else {
        m_entidade = NormalizarCodigoEntidade(VarCodEMP);
        m_chave = ChaveAssinatura(m_entidade);
        // Code 0 is the consolidated entity; it is not looked up.
        if (m_entidade == 0) {
            LabEMP->setText(QStringLiteral(" Empresa: 0 - Consolidado. "));
        } else {
            QString nome;
            if (!EntidadeExiste(m_entidade, &nome)) {
                dialogs().Warning(
                    QStringLiteral("A entidade \"%1\" não está cadastrada. "
                                   "Informe uma entidade existente para definir as assinaturas.")
                        .arg(m_entidade));
                return false;
            }
            LabEMP->setText(QStringLiteral(" Empresa: %1 - %2").arg(m_entidade).arg(nome));
        }
    }
    // Loads all three slots, role lists included, and sets the baseline for PodeSair.
    AchaAssinaturaManual(-1);
    m_pronta = true;
    return true;
}

void TFDefineAssina::AchaAssinaturaManual(int slot)
{
    // Read from the store on every call, so a one-slot restore shows what is stored now.
    const std::optional<Assinaturas> gravadas = ArquivoAssinaturas().Ler(m_chave);
    // A full load replaces the whole base row. A one-slot restore copies only that slot into it,
    // and only when both rows exist.
    if (slot < 0)
        m_lidas = gravadas;
    else if (m_lidas && gravadas)
        (*m_lidas)[slot] = (*gravadas)[slot];
    // Set for this scope and restored on return, so the role lists moved below do not call
    // Retorna_Assinatura.
    const QScopedValueRollback<bool> carregando(m_carregando, true);
    for (int i = 0; i < 3; ++i) {
        if (slot >= 0 && slot != i)
            continue;
        // With no stored row, each slot is shown, with blank texts and no role.
        const Assinatura vazia { true, QString(), QString(), QString(), 0 };
        const Assinatura& assinatura = gravadas ? (*gravadas)[i] : vazia;
        Check[i]->setChecked(assinatura.visivel);
        EdtNome[i]->setText(assinatura.nome);
        EdtCargo[i]->setText(assinatura.cargo);
        EdtCpf[i]->setText(assinatura.cpf);
        // The role list is set only on a full load; a one-slot restore comes from that list's own
        // change, so its choice stays. The clamp keeps a stored role outside 0 to 5 in range: 9
        // becomes 5 and -1 becomes 0.
        if (slot < 0)
            ComboTipo[i]->setCurrentIndex(
                std::clamp(assinatura.tipo, 0, static_cast<int>(Funcoes().size()) - 1));
    }
    // Only a full load resets the baseline; a slot filled by a role counts as typed.
    if (slot < 0)
        m_mostradas = Digitadas();
}

void TFDefineAssina::Retorna_Assinatura(int slot, int funcao)
{
    // The blank role, an index past the five roles, or no entity (consolidated or group) restores
    // the stored slot.
    if (funcao <= 0 || funcao > static_cast<int>(std::size(kColunas)) || m_entidade == 0) {
        AchaAssinaturaManual(slot);
        return;
    }
    // CdsAux is shared, so it is closed before it is opened and again after it is read.
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlSignatarios, { m_entidade });
    // An entity missing from the register also falls back to the stored slot.
    if (aux.IsEmpty()) {
        aux.Close();
        AchaAssinaturaManual(slot);
        return;
    }
    const ColunasFuncao& colunas = kColunas[funcao - 1];
    EdtNome[slot]->setText(aux.FieldByName(QLatin1String(colunas.nome)).AsString());
    EdtCargo[slot]->setText(aux.FieldByName(QLatin1String(colunas.cargo)).AsString());
    EdtCpf[slot]->setText(aux.FieldByName(QLatin1String(colunas.cpf)).AsString());
    aux.Close();
}

// What the fields hold now, role indexes included; it is compared with m_mostradas to detect
// typing.
Assinaturas TFDefineAssina::Digitadas() const
{
    Assinaturas assinaturas;
    for (int i = 0; i < 3; ++i) {
        assinaturas[i].visivel = Check[i]->isChecked();
        assinaturas[i].nome = TextoDoCampo(EdtNome[i]);
        assinaturas[i].cargo = TextoDoCampo(EdtCargo[i]);
        assinaturas[i].cpf = TextoDoCampo(EdtCpf[i]);
        assinaturas[i].tipo = ComboTipo[i]->currentIndex();
    }
    return assinaturas;
}

void TFDefineAssina::BtnConfirmaClick()
{
    // The save stops at the first field that ConferirCampo refuses.
    for (int slot = 0; slot < 3; ++slot)
        for (QLineEdit* campo : { EdtNome[slot], EdtCargo[slot], EdtCpf[slot] })
            if (!ConferirCampo(campo))
                return;
    const Assinaturas digitadas = Digitadas();
    try {
        // m_lidas is passed along with the new values as the row this window last read.
        ArquivoAssinaturas().Gravar(m_chave, digitadas, m_lidas);
    } catch (const AlteradoEmOutraEstacao& erro) {
        // What the other workstation saved is shown instead of this window's typing.
        dialogs().Warning(erro.message());
        AchaAssinaturaManual(-1);
        return;
    } catch (const DataSetError& erro) {
        // The fields and m_lidas stay as they were, so the user can try again.
        dialogs().Error(QStringLiteral("Não foi possível gravar as assinaturas: %1").arg(erro.message()));
        return;
    }
    m_lidas = ArquivoAssinaturas().Ler(m_chave); // as stored: the next save starts from it
    // The saved values become the baseline, so closing afterwards does not ask.
    m_mostradas = digitadas;
    m_salvou = true;
    dialogs().Message(QString(), QStringLiteral("Salvo com Sucesso!"), MessageIcon::Information);
}

void TFDefineAssina::reject()
{
    if (PodeSair())
        QDialog::reject();
}

bool TFDefineAssina::PodeSair()
{
    // Before a load, or with nothing changed, the window closes without asking.
    if (!m_pronta || Digitadas() == m_mostradas)
        return true;
    switch (PerguntarGravar()) {
    case RespostaGravar::Sim:
        BtnConfirmaClick();
        // Closes only when the fields now match the baseline; a save refused by a field check or a
        // data error leaves them different, so the window stays.
        return Digitadas() == m_mostradas;
    case RespostaGravar::Nao:
        return true;
    default:
        // Cancelar, or any other answer, keeps the window open.
        return false;
    }
}

} // namespace sicom
