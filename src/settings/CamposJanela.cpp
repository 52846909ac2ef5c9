/*
 * Provides the shared pieces of the settings windows: typed amount and date fields, a digits-only
 * grid cell editor, button bars, a consult/edit mode switch, and CamposVinculados.
 * CamposVinculados shows a dataset row in bound widgets, checks what was typed, and writes it
 * back. TJanelaCadastro joins these into a register window. Incluir or Alterar switches to edit
 * mode, and Confirmar runs the required, value and subclass checks, writes the fields, posts,
 * applies in a transaction, then reads the list again on the saved row. Code fields with a look-up
 * react to losing focus through the window's event filter. TJanelaEscolha is a pick list that runs
 * its query again each time it is shown.
 */
#include "settings/CamposJanela.h"

#include "core/base/Dialogs.h"
#include "core/base/IniFile.h"
#include "core/base/Relogio.h"
#include "core/base/ValorDigitado.h"
#include "core/base/Windows1252.h"
#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetModel.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/ImageList.h"
#include "core/ui/UFormBase.h"
#include "core/ui/UImg.h"
#include "core/ui/uAppException.h"

#include "core/ui/PainelTitulo.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/ULocEmpresa.h"
#include "generation/ExecucaoGeracao.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sicom {

namespace {

// Texts of the close button in consult mode and in edit mode for register windows.
const QString kFechar = QStringLiteral("Fechar");
const QString kCancelar = QStringLiteral("Cancelar");

// The database's reason for a refused save, on its own lines after the message.
QString MotivoDaRecusa(const QStringList& motivos)
{
    // {"A", "B"} gives "\n\nA\nB"; with no reasons the text is empty, so the message stands alone.
    return motivos.isEmpty() ? QString() : QStringLiteral("\n\n") + motivos.join(u'\n');
}

// A typed text refused on saving: said, and the field keeps the focus with its text selected.
bool RecusarTexto(QLineEdit* campo, const QString& mensagem)
{
    dialogs().Warning(mensagem);
    campo->setFocus();
    campo->selectAll();
    // Always false, so a check can end with "return RecusarTexto(...)".
    return false;
}

} // namespace

TCampoValor::TCampoValor(const QString& rotulo, QWidget* parent)
    : QLineEdit(parent)
    , m_rotulo(rotulo)
{
    setAlignment(Qt::AlignRight);
    setMaximumWidth(150);
    // Every key is taken: a text that is no amount is refused when saving, never stored as
    // whatever its digits make.
}

std::optional<double> TCampoValor::LerValor(const QString& texto, bool* valido)
{
    // valido is true for an empty text or a proper amount, so an empty field gives no value and is
    // still valid. "1.234,56" gives 123456 cents, returned as 1234.56.
    const ValorDigitado lido = LerValorDigitado(texto);
    *valido = lido.Vazio() || lido.Valido();
    if (!lido.Valido())
        return std::nullopt;
    return double(lido.centavos) / 100.0;
}

QString TCampoValor::FormatarValor(double valor)
{
    // The amount is rounded to whole cents first, for example 1234.56 becomes 123456, and then
    // formatted by FormatarCentavos.
    return FormatarCentavos(std::llround(valor * 100.0));
}

std::optional<double> TCampoValor::Valor(bool* valido) const
{
    return LerValor(text(), valido);
}

// Like Valor, but returns the exact integer cents with no conversion through double; Gravar uses
// this one.
std::optional<qint64> TCampoValor::Centavos(bool* valido) const
{
    const ValorDigitado lido = LerValorDigitado(text());
    *valido = lido.Vazio() || lido.Valido();
    if (!lido.Valido())
        return std::nullopt;
    return lido.centavos;
}

void TCampoValor::MostrarValor(const QVariant& valor)
{
    // A null or invalid value shows an empty field; the cursor goes to the start so a long amount
    // shows its beginning.
    setText(valor.isNull() || !valor.isValid() ? QString() : FormatarValor(valor.toDouble()));
    setCursorPosition(0);
}

bool TCampoValor::Conferir()
{
    const QString texto = text().trimmed();
    const ValorDigitado lido = LerValorDigitado(texto);
    // An empty field is refused only when m_obrigatorio is set; the two malformed states each get
    // their own message.
    switch (lido.situacao) {
    case ValorDigitado::Situacao::Vazio:
        if (!m_obrigatorio)
            return true;
        return RecusarTexto(this, QStringLiteral("Informe o valor no campo \"%1\".").arg(m_rotulo));
    case ValorDigitado::Situacao::FormaInvalida:
        return RecusarTexto(this,
            QStringLiteral("Valor inválido no campo \"%1\": \"%2\".\nInforme o valor como 1.234,56.")
                .arg(m_rotulo, texto));
    case ValorDigitado::Situacao::DigitosDemais:
        return RecusarTexto(this,
            QStringLiteral("Valor grande demais no campo \"%1\": \"%2\".\nO valor pode ter até %3 dígitos "
                           "antes da vírgula.")
                .arg(m_rotulo, texto)
                .arg(kDigitosInteirosValor));
    case ValorDigitado::Situacao::Valido:
        break;
    }
    // Negatives are refused under every sign rule except QualquerSinal; zero is refused only under
    // Positivo.
    if (lido.centavos < 0 && m_sinal != Sinal::QualquerSinal)
        return RecusarTexto(
            this, QStringLiteral("O campo \"%1\" não aceita valor negativo: \"%2\".").arg(m_rotulo, texto));
    if (lido.centavos == 0 && m_sinal == Sinal::Positivo)
        return RecusarTexto(
            this, QStringLiteral("O valor do campo \"%1\" deve ser maior que zero.").arg(m_rotulo));
    return true;
}

namespace {

// A small page of a calendar, drawn here so the button looks the same on every machine.
QIcon IconeCalendario()
{
    // A 16 by 16 transparent picture with a page border, a red top band, and three rows of four
    // dashes for the days.
    QPixmap figura(16, 16);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setPen(QColor(60, 60, 60));
    pintor.setBrush(Qt::white);
    pintor.drawRect(1, 2, 13, 12);
    pintor.fillRect(2, 3, 12, 3, QColor(190, 40, 40));
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 4; ++coluna)
            pintor.fillRect(3 + coluna * 3, 7 + linha * 2, 2, 1, QColor(60, 60, 60));
    return QIcon(figura);
}

} // namespace

TCampoData::TCampoData(const QString& rotulo, QWidget* parent)
    : QLineEdit(parent)
    , m_rotulo(rotulo)
{
    setMinimumWidth(120);
    setMaximumWidth(130);
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    // The action sits inside the field at its trailing edge and opens the popup.
    QAction* calendario = addAction(IconeCalendario(), QLineEdit::TrailingPosition);
    calendario->setObjectName(QStringLiteral("AcaoCalendario"));
    calendario->setToolTip(QStringLiteral("Calendário (F4)"));
    connect(calendario, &QAction::triggered, this, [this] { AbrirCalendario(); });
    // When editing ends, a readable date is rewritten as dd/MM/yyyy; unreadable text is left as
    // typed for Conferir to report.
    connect(this, &QLineEdit::editingFinished, this, [this] { Normalizar(); });
}

QDate TCampoData::LerData(const QString& texto)
{
    // A digits-only form is tried first, then the slashed form: "25022017" and "25/2/17" both give
    // 25/02/2017.
    static const QRegularExpression digitos(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4}|\\d{2})$"));
    static const QRegularExpression barras(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})$"));
    const QString limpo = texto.trimmed();
    QRegularExpressionMatch partes = digitos.match(limpo);
    if (!partes.hasMatch())
        partes = barras.match(limpo);
    if (!partes.hasMatch())
        return QDate();
    int ano = partes.captured(3).toInt();
    // Two-digit years fall in 2000 to 2099: "99" becomes 2099.
    if (partes.captured(3).size() == 2)
        ano += 2000;
    // Impossible days such as 31/02 are invalid. 01/01/1900 and earlier are rejected too, because
    // that day marks an empty date.
    const QDate data(ano, partes.captured(2).toInt(), partes.captured(1).toInt());
    // The first day of 1900 stands for an empty date in these fields.
    return data.isValid() && data > minimumDate() ? data : QDate();
}

QDate TCampoData::minimumDate()
{
    return QDate(1900, 1, 1);
}

QDate TCampoData::date() const
{
    const QDate data = LerData(text());
    // Empty or unreadable text gives the empty-date marker, never an invalid QDate.
    return data.isValid() ? data : minimumDate();
}

void TCampoData::setDate(const QDate& data)
{
    // An invalid date or any date up to 01/01/1900 clears the field.
    if (!data.isValid() || data <= minimumDate())
        clear();
    else
        setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    setCursorPosition(0);
}

void TCampoData::Normalizar()
{
    const QDate data = LerData(text());
    if (data.isValid())
        setText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

bool TCampoData::Conferir()
{
    // An empty field or a readable date passes and is reformatted.
    if (Vazia() || LerData(text()).isValid()) {
        Normalizar();
        return true;
    }
    // A real day that these fields cannot hold (1900 stands for an empty date) is out of range,
    // not typed in the wrong form.
    static const QRegularExpression dia(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$|^(\\d{2})(\\d{2})(\\d{4})$"));
    if (const QRegularExpressionMatch partes = dia.match(text().trimmed()); partes.hasMatch()) {
        const int deslocamento = partes.captured(1).isEmpty() ? 3 : 0;
        const QDate data(partes.captured(3 + deslocamento).toInt(), partes.captured(2 + deslocamento).toInt(),
            partes.captured(1 + deslocamento).toInt());
        if (data.isValid() && data <= minimumDate())
            return RecusarTexto(this,
                QStringLiteral("Data fora do intervalo aceito no campo \"%1\": \"%2\".\nInforme uma data "
                               "posterior a 01/01/1900.")
                    .arg(m_rotulo, text().trimmed()));
    }
    // Everything else, such as "31/02/2017" or "abc", is reported as a wrong form.
    return RecusarTexto(this,
        QStringLiteral("Data inválida no campo \"%1\": \"%2\".\nInforme a data como 25/02/2017.")
            .arg(m_rotulo, text().trimmed()));
}

QCalendarWidget* TCampoData::AbrirCalendario()
{
    // Only one popup at a time; the previous one is closed, and WA_DeleteOnClose deletes it.
    if (m_calendario)
        m_calendario->close();
    auto* calendario = new QCalendarWidget(this);
    m_calendario = calendario;
    calendario->setObjectName(QStringLiteral("Calendario"));
    // As a popup it closes on a click outside it, and it is deleted when it closes.
    calendario->setWindowFlags(Qt::Popup);
    calendario->setAttribute(Qt::WA_DeleteOnClose);
    calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calendario->setFirstDayOfWeek(Qt::Sunday);
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate data = LerData(text());
    // Opens on the field's date, or today when the field has no readable date.
    calendario->setSelectedDate(data.isValid() ? data : sicom::Hoje());
    // A click or an Enter picks the day, closes the popup, and returns focus to the field.
    const auto escolher = [this, calendario](const QDate& dia) {
        setDate(dia);
        calendario->close();
        setFocus(Qt::PopupFocusReason);
    };
    connect(calendario, &QCalendarWidget::clicked, this, escolher);
    connect(calendario, &QCalendarWidget::activated, this, escolher);
    calendario->adjustSize();
    // Placed just below the field's bottom-left corner.
    calendario->move(mapToGlobal(QPoint(0, height())));
    calendario->show();
    return calendario;
}

void TCampoData::keyPressEvent(QKeyEvent* evento)
{
    // F4 or Alt+Down opens the calendar and the key goes no further.
    if (evento->key() == Qt::Key_F4
        || (evento->key() == Qt::Key_Down && (evento->modifiers() & Qt::AltModifier))) {
        AbrirCalendario();
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

// Painting is left to another delegate; editing uses a plain line edit whose text is checked for
// digits before it reaches the model.
TCelulaDigitos::TCelulaDigitos(
    QAbstractItemDelegate* pintura, int digitos, const QString& nomeEditor, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_pintura(pintura)
    , m_digitos(digitos)
    , m_nomeEditor(nomeEditor)
{
}

void TCelulaDigitos::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    m_pintura->paint(painter, option, index);
}

QWidget* TCelulaDigitos::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(m_nomeEditor);
    return editor;
}

void TCelulaDigitos::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (!linha) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString texto = linha->text().trimmed();
    const QString titulo = model->headerData(index.column(), Qt::Horizontal).toString();
    // The column header names the field in the message. A refused text leaves the model unchanged,
    // and the edit is dropped after the warning.
    const QString recusa = RecusaDigitos(titulo, texto, m_digitos);
    if (!recusa.isEmpty()) {
        dialogs().Warning(recusa);
        return;
    }
    ExecutarProtegido([&] {
        // An empty text is stored as a null value, not as an empty string.
        model->setData(index, texto.isEmpty() ? QVariant() : QVariant(texto), Qt::EditRole);
        return true;
    });
}

QPushButton* NovoBotao(QHBoxLayout* barra, QWidget* pai, const char* nome, const QString& texto, int figura)
{
    QPushButton* botao = NovoBotaoComFigura(pai, nome, texto, DMImgInstancia().ImgCadastro26x26, figura, 100);
    barra->addWidget(botao);
    return botao;
}

QFrame* NovaBarraBotoes(QWidget* pai)
{
    auto* barra = new QFrame(pai);
    barra->setObjectName(QStringLiteral("PnBotoes"));
    barra->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* botoes = new QHBoxLayout(barra);
    botoes->setContentsMargins(6, 5, 6, 5);
    return barra;
}

QHBoxLayout* LayoutBarra(QFrame* barra)
{
    // Valid only for frames made by NovaBarraBotoes, which gives them a QHBoxLayout.
    return static_cast<QHBoxLayout*>(barra->layout());
}

BarraAcaoFechar NovaBarraAcaoFechar(
    QDialog* janela, const char* nome, const QString& texto, std::function<void()> acao)
{
    BarraAcaoFechar b;
    b.barra = NovaBarraBotoes(janela);
    QHBoxLayout* botoes = LayoutBarra(b.barra);
    botoes->addStretch(1);
    b.acao = NovoBotao(botoes, b.barra, nome, texto, 0);
    b.fechar = NovoBotao(botoes, b.barra, "BtnFechar", QStringLiteral("Fechar"), 2);
    // The action runs through Protegido; Fechar goes to the dialog's reject.
    QObject::connect(b.acao, &QPushButton::clicked, janela, Protegido(std::move(acao)));
    QObject::connect(b.fechar, &QPushButton::clicked, janela, &QDialog::reject);
    return b;
}

ModoEdicao::ModoEdicao(QWidget* janela, const QString& fechar, const QString& cancelar)
    : m_janela(janela)
    , m_textoFechar(fechar)
    , m_textoCancelar(cancelar)
{
}

void ModoEdicao::NovosBotoes(QHBoxLayout* barra, QWidget* pai, QPushButton*& ok, QPushButton*& fechar)
{
    // The buttons are handed to the caller and also kept here for Editando, Consultar and Editar.
    m_ok = ok = NovoBotao(barra, pai, "BtnOk", QStringLiteral("Confirmar"), 0);
    m_fechar = fechar = NovoBotao(barra, pai, "BtnFechar", m_textoFechar, 2);
}

bool ModoEdicao::Editando() const
{
    // Edit mode is read from Confirmar's enabled state, which Consultar's Desabilita and Editar's
    // Abilita change.
    return m_ok->isEnabled();
}

void ModoEdicao::Consultar()
{
    Desabilita(m_janela);
    // Re-enabled after the window is disabled, so consult mode can still be closed.
    m_fechar->setEnabled(true);
    m_fechar->setText(m_textoFechar);
}

void ModoEdicao::Editar()
{
    Abilita(m_janela);
    m_fechar->setText(m_textoCancelar);
    m_fechar->setEnabled(true);
}

void ModoEdicao::DefinirTextos(const QString& fechar, const QString& cancelar)
{
    m_textoFechar = fechar;
    m_textoCancelar = cancelar;
    // The new text takes effect at once for the current mode.
    m_fechar->setText(Editando() ? cancelar : fechar);
}

bool ModoEdicao::TeclaEsc(QKeyEvent* evento)
{
    if (evento->key() != Qt::Key_Escape)
        return false;
    evento->accept();
    // Esc is always consumed. It clicks Fechar only when that is enabled, which closes in consult
    // mode and cancels in edit mode.
    if (m_fechar->isEnabled())
        m_fechar->click();
    return true;
}

PartesLista MontarJanelaLista(QWidget* janela, const QString& titulo, const QString& dica)
{
    PartesLista p;
    p.titulo = TPainelTitulo::Novo(janela, titulo);
    p.grade = new TGORVDBGridConsulta(janela);
    p.grade->setObjectName(QStringLiteral("DBGrid1"));
    p.dica = new QLabel(dica, janela);
    p.dica->setObjectName(QStringLiteral("LblDica"));
    QFont negrito = p.dica->font();
    negrito.setBold(true);
    p.dica->setFont(negrito);
    p.dica->setContentsMargins(8, 4, 8, 4);

    QFrame* barra = NovaBarraBotoes(janela);
    QHBoxLayout* botoes = LayoutBarra(barra);
    botoes->addStretch(1);
    p.confirmar = NovoBotao(botoes, barra, "BtnConfirmar", QStringLiteral("Confirmar"), 0);
    p.fechar = NovoBotao(botoes, barra, "BtnFechar", QStringLiteral("Fechar"), 2);

    auto* layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(p.titulo);
    auto* corpo = new QVBoxLayout();
    corpo->setContentsMargins(8, 8, 8, 4);
    corpo->addWidget(p.grade, 1);
    layout->addLayout(corpo, 1);
    layout->addWidget(p.dica);
    layout->addWidget(barra);
    return p;
}

void PrepararJanela(QWidget* janela, const char* nome, const QString& titulo, int largura, int altura)
{
    janela->setObjectName(QLatin1String(nome));
    janela->setWindowTitle(titulo);
    janela->resize(largura, altura);
    TFormBase::PintarFundo(janela);
}

void CamposVinculados::Vincular(QWidget* campo, const QString& nomeCampo)
{
    // The column name is also stored on the widget, where SairDoCampo reads it back to find the
    // label.
    campo->setProperty(kDataFieldProperty, nomeCampo);
    m_campos.append({ campo, nomeCampo });
}

namespace {

const char* const kDigitosMaximos = "sicomDigitosMaximos";

} // namespace

void SomenteDigitos(QLineEdit* campo, int digitos)
{
    // Read back by ConferirValores and SairDoCampo; 0 means no length limit.
    campo->setProperty(kDigitosMaximos, digitos);
}

QString RecusaDigitos(const QString& rotulo, const QString& texto, int digitos)
{
    // An empty text passes. "12a" is refused as not digits; with a limit of 4, "12345" is refused
    // as too long.
    static const QRegularExpression somenteDigitos(QStringLiteral("^[0-9]*$"));
    const QString limpo = texto.trimmed();
    if (!somenteDigitos.match(limpo).hasMatch())
        return QStringLiteral("O campo \"%1\" aceita somente algarismos: \"%2\".").arg(rotulo, limpo);
    if (digitos > 0 && limpo.size() > digitos)
        return QStringLiteral("O campo \"%1\" aceita no máximo %2 algarismos: \"%3\".")
            .arg(rotulo)
            .arg(digitos)
            .arg(limpo);
    return QString();
}

QString RecusaLargura(const QString& rotulo, const QString& texto, int largura)
{
    // A limit of 0 or less means no limit. A 205-character text in a 200-character column is
    // refused, and the message gives both counts.
    if (largura <= 0 || texto.size() <= largura)
        return QString();
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; o texto informado tem %3.\n"
                          "Encurte-o para gravar.")
        .arg(rotulo)
        .arg(largura)
        .arg(texto.size());
}

bool ConferirOrdemDatas(const TCampoData* inicio, TCampoData* fim)
{
    const QDate deInicio = TCampoData::LerData(inicio->text());
    const QDate deFim = TCampoData::LerData(fim->text());
    // No order check is made when either date is empty or unreadable; equal dates pass.
    if (!deInicio.isValid() || !deFim.isValid() || deFim >= deInicio)
        return true;
    dialogs().Warning(QStringLiteral("A data do campo \"%1\" (%2) é anterior à do campo \"%3\" (%4). Informe "
                                     "uma data igual ou posterior.")
                          .arg(fim->Rotulo(), deFim.toString(QStringLiteral("dd/MM/yyyy")), inicio->Rotulo(),
                              deInicio.toString(QStringLiteral("dd/MM/yyyy"))));
    fim->setFocus();
    fim->selectAll();
    return false;
}

QStringList CamposVinculados::Nomes() const
{
    QStringList nomes;
    for (const auto& par : m_campos)
        nomes.append(par.second);
    return nomes;
}

void CamposVinculados::Mostrar(ClientDataSet& dados) const
{
    // A row exists when the dataset is open and not empty, or when a new row is being inserted
    // into an empty one; without a row every field is shown empty.
    const bool comLinha = dados.Active() && (!dados.IsEmpty() || dados.State() == DataSetState::Insert);
    for (const auto& [campo, nome] : m_campos) {
        const Field field = dados.FindField(nome);
        // A column missing from the dataset shows as empty.
        const bool vazio = !comLinha || field.Index() < 0 || field.IsNull();
        // TCampoData and TCampoValor are QLineEdits, so they must be tested before the plain
        // QLineEdit branch.
        if (auto* data = qobject_cast<TCampoData*>(campo)) {
            data->setDate(vazio ? QDate() : field.AsDate());
        } else if (auto* valor = qobject_cast<TCampoValor*>(campo)) {
            valor->MostrarValor(vazio ? QVariant() : QVariant(field.AsFloat()));
        } else if (auto* combo = qobject_cast<QComboBox*>(campo)) {
            const QString valor = vazio ? QString() : field.AsString().trimmed();
            int indice = -1;
            // Matched by item data, not by visible text; the last match wins. An empty value or no
            // match leaves nothing selected (-1).
            for (int i = 0; i < combo->count() && !valor.isEmpty(); ++i)
                if (combo->itemData(i).toString() == valor)
                    indice = i;
            combo->setCurrentIndex(indice);
        } else if (auto* edit = qobject_cast<QLineEdit*>(campo)) {
            edit->setText(vazio ? QString() : field.AsString());
            edit->setCursorPosition(0);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(campo)) {
            memo->setPlainText(vazio ? QString() : field.AsString());
        } else if (auto* opcoes = qobject_cast<TGrupoOpcoes*>(campo)) {
            opcoes->DefinirValor(vazio ? QString() : field.AsString().trimmed());
        }
    }
}

QString CamposVinculados::Texto(const QWidget* campo)
{
    // The same order applies: a date returns its typed text, and an amount falls to the QLineEdit
    // branch.
    if (auto* data = qobject_cast<const TCampoData*>(campo))
        return data->text().trimmed();
    if (auto* combo = qobject_cast<const QComboBox*>(campo))
        return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
    if (auto* edit = qobject_cast<const QLineEdit*>(campo))
        return edit->text().trimmed();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(campo))
        return memo->toPlainText().trimmed();
    if (auto* opcoes = qobject_cast<const TGrupoOpcoes*>(campo))
        return opcoes->Valor();
    return QString();
}

QString CamposVinculados::Rotulo(const QWidget* campo, const QString& nomeCampo)
{
    if (auto* data = qobject_cast<const TCampoData*>(campo))
        return data->Rotulo();
    if (auto* valor = qobject_cast<const TCampoValor*>(campo))
        return valor->Rotulo();
    // The caption laid out beside or above it.
    for (const QLabel* rotulo : campo->window()->findChildren<QLabel*>())
        if (rotulo->buddy() == campo) {
            QString texto = rotulo->text().remove(u'&').trimmed();
            while (texto.endsWith(u':'))
                texto.chop(1);
            if (!texto.isEmpty())
                return texto;
        }
    return nomeCampo;
}

bool CamposVinculados::ConferirValores(const ClientDataSet* dados) const
{
    // Checked per field in order: amount or date, read-only skip, digits, column width, code page.
    // The first refusal stops the whole check.
    for (const auto& [campo, nome] : m_campos) {
        if (auto* valor = qobject_cast<TCampoValor*>(campo); valor && !valor->Conferir())
            return false;
        if (auto* data = qobject_cast<TCampoData*>(campo); data && !data->Conferir())
            return false;
        auto* edit = qobject_cast<QLineEdit*>(campo);
        if (edit && edit->isReadOnly())
            continue;
        const auto recusar = [&](const QString& mensagem) {
            dialogs().Warning(mensagem);
            campo->setFocus();
            if (edit)
                edit->selectAll();
            return false;
        };
        if (const QVariant digitos = campo->property(kDigitosMaximos); edit && digitos.isValid())
            if (const QString recusa = RecusaDigitos(Rotulo(campo, nome), edit->text(), digitos.toInt());
                !recusa.isEmpty())
                return recusar(recusa);
        // A text longer than its column would be cut when written.
        const bool texto = qobject_cast<QPlainTextEdit*>(campo)
            || (edit && !qobject_cast<TCampoValor*>(campo) && !qobject_cast<TCampoData*>(campo));
        if (texto && dados && dados->Active()) {
            const int indice = dados->FieldIndex(nome);
            const FieldDef* def = indice >= 0 ? &dados->FieldDefs().at(indice) : nullptr;
            if (def && def->type == FieldType::String)
                if (const QString recusa = RecusaLargura(Rotulo(campo, nome), Texto(campo), def->size);
                    !recusa.isEmpty())
                    return recusar(recusa);
        }
        // A character the database's code page lacks would be stored as "?".
        const QString estranho = ForaDeWindows1252(Texto(campo));
        if (estranho.isEmpty())
            continue;
        dialogs().Warning(
            QStringLiteral("O campo \"%1\" contém o caractere \"%2\", que não pode ser gravado.\n"
                           "Retire-o ou troque-o por outro.")
                .arg(Rotulo(campo, nome), estranho));
        campo->setFocus();
        return false;
    }
    return true;
}

void CamposVinculados::Gravar(ClientDataSet& dados) const
{
    for (const auto& [campo, nome] : m_campos) {
        // Fields shown read-only are not the user's to change.
        if (auto* edit = qobject_cast<QLineEdit*>(campo); edit && edit->isReadOnly())
            continue;
        Field field = dados.FieldByName(nome);
        QVariant valor;
        // A text that is not a date or an amount is refused, never written as an empty field.
        const auto recusar = [&](const char* oQue) {
            // Throws std::runtime_error, which stops the writing partway: earlier fields already
            // hold their values.
            throw std::runtime_error(QStringLiteral("%1 inválido no campo \"%2\": \"%3\".")
                                         .arg(QLatin1String(oQue), Rotulo(campo, nome), Texto(campo))
                                         .toStdString());
        };
        if (auto* data = qobject_cast<TCampoData*>(campo)) {
            if (!data->Vazia()) {
                const QDate lida = TCampoData::LerData(data->text());
                if (!lida.isValid())
                    recusar("Data");
                valor = lida;
                // A date and time column keeps the time it holds: the field shows the day only.
                if (field.Def().type == FieldType::DateTime && !field.IsNull())
                    valor = QDateTime(lida, field.AsDateTime().time());
            }
        } else if (auto* campoValor = qobject_cast<TCampoValor*>(campo)) {
            bool valido = true;
            // An empty amount writes null; a malformed one throws.
            if (const std::optional<qint64> centavos = campoValor->Centavos(&valido))
                valor = double(*centavos) / 100.0;
            else if (!valido)
                recusar("Valor");
        } else {
            const QString texto = Texto(campo);
            // An empty text writes null.
            if (!texto.isEmpty())
                valor = texto;
        }
        // valor is still a null QVariant for an empty date, amount or text.
        field.SetValue(valor);
    }
}

TGrupoOpcoes::TGrupoOpcoes(
    const QString& titulo, const QList<QPair<QString, QString>>& opcoes, QWidget* parent)
    : QGroupBox(titulo, parent)
    , m_botoes(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    for (const auto& [valor, texto] : opcoes) {
        auto* botao = new QRadioButton(texto, this);
        // Named from the value: the value "S" gives "OpcaoS".
        botao->setObjectName(QStringLiteral("Opcao") + valor);
        m_botoes->addButton(botao);
        m_opcoes.append({ botao, valor });
        layout->addWidget(botao);
    }
}

QString TGrupoOpcoes::Valor() const
{
    for (const auto& [botao, valor] : m_opcoes)
        if (botao->isChecked())
            return valor;
    // No option checked gives an empty value.
    return QString();
}

void TGrupoOpcoes::DefinirValor(const QString& valor)
{
    // An exclusive group cannot uncheck its last button: lifted while every option is cleared.
    m_botoes->setExclusive(false);
    for (const auto& [botao, seu] : std::as_const(m_opcoes))
        botao->setChecked(seu == valor);
    m_botoes->setExclusive(true);
}

QRadioButton* TGrupoOpcoes::Opcao(const QString& valor) const
{
    for (const auto& [botao, seu] : m_opcoes)
        if (seu == valor)
            return botao;
    return nullptr;
}

QStringList AplicarEmTransacao(SqlDataSet& dados, int maxErros, const std::function<void()>& antes)
{
    QStringList motivos;
    try {
        // The guard rolls back unless Commit is reached; antes runs inside the same transaction,
        // before the updates are applied.
        GuardaTransacao guarda(dados.Connection(), TD, GuardaTransacao::Inicio::AdotarAtiva);
        if (antes)
            antes();
        // The global Erros keeps the count for callers that read it.
        Erros = dados.ApplyUpdates(maxErros);
        if (Erros == 0) {
            guarda.Commit();
            return motivos;
        }
        motivos = dados.LastApplyErrors();
        // A failure always comes back with at least one reason, even when the database gave none.
        if (motivos.isEmpty())
            motivos << QStringLiteral("O banco de dados recusou a gravação.");
    } catch (const std::exception& erro) {
        // An exception from antes or from applying counts as one error and gives its text as the
        // reason.
        Erros = 1;
        motivos << QString::fromUtf8(erro.what());
    }
    return motivos; // the guard rolled back what was refused
}

bool GravarPendentes(
    SqlDataSet& lista, const QString& erro, const QString& sucesso, const QString& tituloSucesso)
{
    // A row still being edited is posted first, so it is applied with the rest.
    if (lista.Active() && lista.State() != DataSetState::Browse)
        lista.Post();
    const QStringList motivos = AplicarEmTransacao(lista, -1);
    if (!motivos.isEmpty()) {
        dialogs().Error(erro + MotivoDaRecusa(motivos), QStringLiteral("Erro"));
        return false;
    }
    dialogs().Information(sucesso, tituloSucesso);
    return true;
}

void AjustarColunas(TGORVDBGridConsulta* grade, int minimaEditavel, int maxima)
{
    QAbstractItemModel* modelo = grade->model();
    if (!modelo)
        return;
    grade->resizeColumnsToContents();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        // Content widths are capped at maxima. Columns that row 0 marks as editable are widened to
        // at least minimaEditavel; with no rows, no column is widened.
        int largura = std::min(grade->columnWidth(coluna), maxima);
        if (modelo->rowCount() > 0 && (modelo->flags(modelo->index(0, coluna)) & Qt::ItemIsEditable))
            largura = std::max(largura, minimaEditavel);
        grade->setColumnWidth(coluna, largura);
    }
}

bool NoExercicioDoBanco(QDialog* janela)
{
    // The window is allowed only when CADCLI's MEXER equals the current exercise; an empty CADCLI
    // never matches.
    const QString ano = DM->ExercicioAtual;
    SqlDataSet& cliente = DM->CdsAux3;
    cliente.SetFiltered(false);
    cliente.Close();
    cliente.Open(QStringLiteral("SELECT MEXER FROM CADCLI"));
    const QString mexer
        = cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed();
    cliente.Close();
    if (mexer == ano)
        return true;
    dialogs().Warning(QStringLiteral("Configuração válida apenas no Exercício de %1. ").arg(ano));
    // Deferred, so the window closes after the caller returns to the event loop.
    QTimer::singleShot(0, janela, &QDialog::reject);
    return false;
}

void PreencherEntidades(QComboBox* combo, EntidadeInicial inicial)
{
    combo->clear();
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    for (aux.First(); !aux.Eof(); aux.Next()) {
        const int codigo = aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
        // Shows "0003 - NAME" and keeps the bare code as item data.
        combo->addItem(QStringLiteral("%1 - %2")
                           .arg(codigo, 4, 10, QLatin1Char('0'))
                           .arg(aux.FieldByName(QStringLiteral("NOME")).AsString().trimmed()),
            codigo);
    }
    aux.Close();
    int indice = -1;
    if (inicial == EntidadeInicial::UltimaExecucao && combo->count() > 0) {
        // The generation window stores the entry's position, not the entity's code.
        const IniFile ini(TExecucaoGeracao::CaminhoParametros());
        const int ultima
            = ini.ReadInteger(TExecucaoGeracao::SecaoParametros, QStringLiteral("COMBOTIPOENT"), 0);
        // A stored position out of range selects the first entry; any other EntidadeInicial leaves
        // nothing selected.
        indice = ultima >= 0 && ultima < combo->count() ? ultima : 0;
    }
    combo->setCurrentIndex(indice);
}

std::optional<int> EntidadeEscolhida(const QComboBox* combo)
{
    // No selection, or item data that is not an integer, gives no entity.
    if (combo->currentIndex() < 0)
        return std::nullopt;
    bool ok = false;
    const int codigo = combo->currentData().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return codigo;
}

std::optional<QString> TextoDoCodigo(const QString& sql, qint64 codigo)
{
    return TextoDaConsulta(sql, { codigo });
}

std::optional<QString> TextoDaConsulta(const QString& sql, const QVariantList& valores)
{
    // CdsAux2 is shared: its filter is lifted, and it is closed both before and after use.
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(sql, valores);
    std::optional<QString> texto;
    // Takes the first column of the first row; with no rows the result is empty.
    if (!aux.IsEmpty())
        texto = aux.Fields(0).AsString();
    aux.Close();
    return texto;
}

std::optional<QString> NomeEntidade(qint64 codigo)
{
    return TextoDoCodigo(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), codigo);
}

// ------------------------------------------------------------------ register windows

void TJanelaAbertura::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs through NaPrimeiraExibicao, with m_aberta as its flag.
    NaPrimeiraExibicao(m_aberta, [this] { FormShow(); });
}

TJanelaCadastro::TJanelaCadastro(
    QWidget* parent, const QString& nomeDados, const QString& consulta, const QString& titulo)
    : TJanelaAbertura(parent)
    , m_proprio(std::make_unique<SqlDataSet>(DM->Conexao, nomeDados, consulta))
    , Registro(*m_proprio)
    , m_modo(this, kFechar, kCancelar)
{
    Montar(titulo);
}

TJanelaCadastro::TJanelaCadastro(QWidget* parent, SqlDataSet& dados, const QString& titulo)
    : TJanelaAbertura(parent)
    , Registro(dados)
    , m_modo(this, kFechar, kCancelar)
{
    Montar(titulo);
}

void TJanelaCadastro::Montar(const QString& titulo)
{
    // The title bar always shows "TCE - MS"; the given title goes to the title panel.
    setWindowTitle(QStringLiteral("TCE - MS"));
    resize(900, 560);
    TFormBase::PintarFundo(this);

    PnTitulo = TPainelTitulo::Novo(this, titulo);
    m_navegacao = new NavegacaoTeclado(this);

    auto* barraAcoes = new QFrame(this);
    barraAcoes->setObjectName(QStringLiteral("PnAcoes"));
    auto* acoes = new QHBoxLayout(barraAcoes);
    acoes->setContentsMargins(6, 5, 6, 5);
    BtnIncluir = NovoBotao(acoes, barraAcoes, "BtnIncluir", QStringLiteral("Incluir"), 4);
    BtnAlterar = NovoBotao(acoes, barraAcoes, "BtnAlterar", QStringLiteral("Alterar"), 8);
    BtnExcluir = NovoBotao(acoes, barraAcoes, "BtnExcluir", QStringLiteral("Excluir"), 6);
    acoes->addStretch(1);

    PnCampos = new QWidget(this);
    PnCampos->setObjectName(QStringLiteral("PnCampos"));
    Grade = new QGridLayout(PnCampos);
    Grade->setContentsMargins(8, 8, 8, 8);

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Only the selected and focused cells are coloured in these grids.
    DBGrid1->SetCorImpar(Qt::white);
    DBGrid1->SetCorPar(Qt::white);
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    // Every change seen while browsing refreshes the fields and names. In edit or insert mode the
    // fields keep what was typed.
    m_ouvinte = Registro.AddListener([this] {
        if (Registro.State() == DataSetState::Browse) {
            m_campos.Mostrar(Registro);
            MostrarNomes();
        }
    });

    QFrame* barraConfirma = NovaBarraBotoes(this);
    QHBoxLayout* confirma = LayoutBarra(barraConfirma);
    confirma->addStretch(1);
    m_modo.NovosBotoes(confirma, barraConfirma, BtnOk, BtnFechar);

    connect(BtnIncluir, &QPushButton::clicked, this, Protegido([this] { BtnIncluirClick(); }));
    connect(BtnAlterar, &QPushButton::clicked, this, Protegido([this] { BtnAlterarClick(); }));
    connect(BtnExcluir, &QPushButton::clicked, this, Protegido([this] { BtnExcluirClick(); }));
    connect(BtnOk, &QPushButton::clicked, this, Protegido([this] { BtnOkClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, Protegido([this] { BtnFecharClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Protegido([this] { DuploClique(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnTitulo);
    layout->addWidget(barraAcoes);
    layout->addWidget(PnCampos);
    auto* margemGrade = new QVBoxLayout();
    margemGrade->setContentsMargins(8, 0, 8, 8);
    margemGrade->addWidget(DBGrid1);
    layout->addLayout(margemGrade, 1);
    layout->addWidget(barraConfirma);
}

TJanelaCadastro::~TJanelaCadastro()
{
    // The listener is removed first, because a caller's dataset can outlive this window.
    Registro.RemoveListener(m_ouvinte);
    // The grid lets go of the dataset before the pending changes are undone.
    DBGrid1->setModel(nullptr);
    DesfazerPendentes();
    // A transaction left open by a failed save is not carried over to another window.
    if (DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
}

void TJanelaCadastro::DefinirColunas(const QList<QPair<QString, QString>>& colunas)
{
    MostrarNaGrade(DBGrid1, &Registro, colunas);
}

QLineEdit* TJanelaCadastro::NovoNumero(const char* nome, const QString& campo, int digitos)
{
    // The field is placed in PnCampos with a digit limit, bound to its column, and joined to
    // keyboard navigation.
    auto* edit = new QLineEdit(PnCampos);
    edit->setObjectName(QLatin1String(nome));
    SomenteDigitos(edit, digitos);
    edit->setMaximumWidth(110);
    m_campos.Vincular(edit, campo);
    m_navegacao->Instalar(edit);
    return edit;
}

TCampoValor* TJanelaCadastro::NovoValor(
    const char* nome, const QString& campo, const QString& rotulo, QWidget* pai)
{
    auto* valor = new TCampoValor(rotulo, pai ? pai : PnCampos);
    valor->setObjectName(QLatin1String(nome));
    m_campos.Vincular(valor, campo);
    m_navegacao->Instalar(valor);
    return valor;
}

TCampoData* TJanelaCadastro::NovaData(const char* nome, const QString& campo, const QString& rotulo)
{
    auto* data = new TCampoData(rotulo, PnCampos);
    data->setObjectName(QLatin1String(nome));
    m_campos.Vincular(data, campo);
    m_navegacao->Instalar(data);
    return data;
}

CampoPesquisa& TJanelaCadastro::NovaPesquisa(
    const char* nome, const QString& campo, const char* nomeRotulo, QHBoxLayout*& linha)
{
    CampoPesquisa pesquisa;
    pesquisa.edit = NovoNumero(nome, campo);
    pesquisa.edit->installEventFilter(this);
    pesquisa.botao = new QToolButton(PnCampos);
    // The button is named from the field's name without its first three characters: "EdtEntidade"
    // gives "BtnLocEntidade".
    pesquisa.botao->setObjectName(QStringLiteral("BtnLoc") + QLatin1String(nome).mid(3));
    pesquisa.botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    pesquisa.rotulo = new QLabel(PnCampos);
    pesquisa.rotulo->setObjectName(QLatin1String(nomeRotulo));
    linha = new QHBoxLayout();
    linha->addWidget(pesquisa.edit);
    linha->addWidget(pesquisa.botao);
    linha->addWidget(pesquisa.rotulo, 1);
    // The lambda captures the edit pointer, not the entry. The returned reference points into
    // m_pesquisas and is good only until the next NovaPesquisa.
    QLineEdit* edit = pesquisa.edit;
    connect(pesquisa.botao, &QToolButton::clicked, this, Protegido([this, edit] { Pesquisar(edit); }));
    m_pesquisas.append(pesquisa);
    return m_pesquisas.last();
}

CampoPesquisa& TJanelaCadastro::PesquisaEntidade(const char* nome, const QString& campo, QHBoxLayout*& linha)
{
    CampoPesquisa& pesquisa = NovaPesquisa(nome, campo, "LABELEMPRESA", linha);
    pesquisa.botao->setToolTip(QStringLiteral("Pesquisar Entidades"));
    pesquisa.nomeDoCodigo = NomeEntidade;
    pesquisa.pesquisar = [](QWidget* pai) -> std::optional<CampoPesquisa::Escolha> {
        const auto escolha = TFrmLocEmpresa::Escolher(pai);
        if (!escolha)
            return std::nullopt;
        return CampoPesquisa::Escolha { escolha->empresa, escolha->nome };
    };
    return pesquisa;
}

void TJanelaCadastro::AoSairDe(QWidget* campo, std::function<void()> acao)
{
    campo->installEventFilter(this);
    // The action runs from eventFilter when this field loses focus in edit mode.
    m_saidas.append({ campo, std::move(acao) });
}

void TJanelaCadastro::keyPressEvent(QKeyEvent* event)
{
    // Esc goes to the mode switch, which clicks Fechar; other keys get the dialog's handling.
    if (!m_modo.TeclaEsc(event))
        QDialog::keyPressEvent(event);
}

bool TJanelaCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving a field for "Cancelar" (the focus has already moved when the field hears it) drops
    // the edit: the field's exit (a look-up of an unknown code) would only stand in the way.
    if (evento->type() == QEvent::FocusOut && Editando() && QApplication::focusWidget() == BtnFechar)
        return QDialog::eventFilter(objeto, evento);
    // Leaving a code field for another of this window's fields, not for the look-up it opens.
    if (evento->type() == QEvent::FocusOut && Editando() && !m_saindo
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason()))
        for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas))
            if (objeto == pesquisa.edit) {
                QLineEdit* edit = pesquisa.edit;
                ExecutarProtegido([this, edit] {
                    SairDoCampo(edit);
                    return true;
                });
                break;
            }
    // A field that is both a look-up field and an exit field gets both handlers, look-up first,
    // because SairDoCampo has restored m_saindo by now.
    if (evento->type() == QEvent::FocusOut && Editando() && !m_saindo
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason()))
        for (const auto& [campo, acao] : std::as_const(m_saidas))
            if (objeto == campo) {
                ExecutarProtegido([&acao] {
                    acao();
                    return true;
                });
                break;
            }
    return QDialog::eventFilter(objeto, evento);
}

void TJanelaCadastro::SairDoCampo(QLineEdit* edit)
{
    // Set for the exit and any look-up it opens, so focus moves caused by warnings or by the
    // look-up dialog do not start another exit.
    const QScopedValueRollback<bool> saindo(m_saindo, true);
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas)) {
        if (pesquisa.edit != edit)
            continue;
        const QString texto = edit->text().trimmed();
        // A code with letters is refused as typed, not looked up as whatever its digits make.
        if (const QString recusa
            = RecusaDigitos(CamposVinculados::Rotulo(edit, edit->property(kDataFieldProperty).toString()),
                texto, edit->property(kDigitosMaximos).toInt());
            !recusa.isEmpty()) {
            dialogs().Warning(recusa);
            edit->setFocus();
            edit->selectAll();
            return;
        }
        if (!texto.isEmpty()) {
            // An unknown code opens the look-up instead of continuing. An empty code leaves the
            // label as it is and still calls AposExit.
            const std::optional<QString> nome = pesquisa.nomeDoCodigo(texto.toLongLong());
            if (!nome) {
                Pesquisar(edit);
                return;
            }
            pesquisa.rotulo->setText(*nome);
        }
        AposExit(edit);
        return;
    }
}

void TJanelaCadastro::Pesquisar(QLineEdit* edit)
{
    const QScopedValueRollback<bool> saindo(m_saindo, true);
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas)) {
        if (pesquisa.edit != edit)
            continue;
        // A cancelled look-up leaves the text and the label unchanged and skips AposExit.
        const std::optional<CampoPesquisa::Escolha> escolha = pesquisa.pesquisar(this);
        if (escolha) {
            edit->setText(QString::number(escolha->codigo));
            pesquisa.rotulo->setText(escolha->nome);
            AposExit(edit);
        }
        // Focus returns to the field after the look-up, if the field is still enabled.
        if (edit->isEnabled())
            edit->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void TJanelaCadastro::MostrarNomes()
{
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas)) {
        const QString texto = pesquisa.edit->text().trimmed();
        const std::optional<QString> nome
            = texto.isEmpty() ? std::nullopt : pesquisa.nomeDoCodigo(texto.toLongLong());
        // An empty or unknown code shows semNome.
        pesquisa.rotulo->setText(nome.value_or(pesquisa.semNome));
    }
}

void TJanelaCadastro::DuploClique()
{
    // A double-click edits only while Alterar is enabled.
    if (BtnAlterar->isEnabled())
        BtnAlterarClick();
}

bool TJanelaCadastro::Editando() const
{
    return m_modo.Editando();
}

void TJanelaCadastro::ModoConsulta()
{
    m_modo.Consultar();
    m_incluindo = false;
}

void TJanelaCadastro::DefinirTextosFechar(const QString& fechar, const QString& cancelar)
{
    m_modo.DefinirTextos(fechar, cancelar);
}

void TJanelaCadastro::UsarTextosInserirSair()
{
    BtnIncluir->setText(QStringLiteral("&Inserir"));
    BtnAlterar->setText(QStringLiteral("&Alterar"));
    BtnExcluir->setText(QStringLiteral("&Excluir"));
    BtnOk->setText(QStringLiteral("&Confirmar"));
    DefinirTextosFechar(QStringLiteral("Sair (Esc)"), QStringLiteral("Cancela&r"));
}

bool TJanelaCadastro::PodeExcluir()
{
    return dialogs().Question(
        QStringLiteral("Atenção"), QStringLiteral("Deseja realmente Excluir o Registro?"));
}

void TJanelaCadastro::DesfazerPendentes()
{
    if (!Registro.Active())
        return;
    // The current edit is cancelled, then every cached change not yet applied is discarded.
    if (Registro.State() != DataSetState::Browse)
        Registro.Cancel();
    Registro.CancelUpdates();
}

void TJanelaCadastro::FormShow()
{
    // The dataset is reopened on every FormShow, so the list shows what the table holds;
    // AoVoltarConsulta runs last, in consult mode.
    ModoConsulta();
    Registro.Close();
    Registro.Open();
    AjustarColunas(DBGrid1);
    m_campos.Mostrar(Registro);
    MostrarNomes();
    AoVoltarConsulta();
}

void TJanelaCadastro::BtnIncluirClick()
{
    m_modo.Editar();
    m_incluindo = true;
    // The row is appended before AoIncluir, so the hook can fill defaults that Mostrar then shows.
    Registro.Append();
    AoIncluir();
    m_campos.Mostrar(Registro);
    for (const CampoPesquisa& pesquisa : std::as_const(m_pesquisas))
        pesquisa.rotulo->setText(pesquisa.semNome);
    PrimeiroCampo()->setFocus();
}

void TJanelaCadastro::BtnAlterarClick()
{
    if (!Registro.Active() || Registro.IsEmpty()) {
        dialogs().Message(
            m_textos.tituloSemRegistros, m_textos.semRegistrosAlterar, m_textos.iconeSemRegistros);
        return;
    }
    m_modo.Editar();
    m_incluindo = false;
    // Edit is set before Mostrar; the listener acts only while browsing, so typing is not
    // overwritten.
    Registro.Edit();
    m_campos.Mostrar(Registro);
    MostrarNomes();
    PrimeiroCampo()->setFocus();
    AoAlterar();
}

void TJanelaCadastro::BtnOkClick()
{
    // Obrigatorios is checked in order; the first empty field is reported and gets the focus.
    for (const auto& [campo, mensagem] : Obrigatorios())
        if (CamposVinculados::Texto(campo).isEmpty()) {
            dialogs().Warning(mensagem);
            campo->setFocus();
            return;
        }
    // The bound-field checks run first, then the window's own Conferir.
    if (!m_campos.ConferirValores(&Registro) || !Conferir())
        return;
    if (Registro.State() == DataSetState::Browse)
        Registro.Edit(); // a save that failed left the row posted and pending
    m_campos.Gravar(Registro);
    Registro.Post();
    // AntesDeAplicar runs inside the transaction, before the updates are applied.
    const QStringList motivos = AplicarEmTransacao(Registro, -1, [this] { AntesDeAplicar(); });
    if (!motivos.isEmpty()) {
        // Rolled back: the row stays pending with what was typed, in edit mode.
        Registro.Edit();
        dialogs().Error(m_textos.erroGravar + MotivoDaRecusa(motivos));
        return;
    }
    // The row as saved, found again in the list read anew.
    QVariantList linhaGravada;
    // Key fields are used, or every bound column when there are none; the values are read before
    // RelerLista closes the dataset.
    for (const QString& campo : CamposDaLinha())
        linhaGravada.append(Registro.FieldByName(campo).Value());
    RelerLista(linhaGravada);
    ModoConsulta();
    m_campos.Mostrar(Registro);
    MostrarNomes();
    // A success message appears only when a text for it is set.
    if (!m_textos.sucessoGravar.isEmpty())
        dialogs().Message(m_textos.tituloSucessoGravar, m_textos.sucessoGravar, MessageIcon::Information);
    AoVoltarConsulta();
}

void TJanelaCadastro::BtnExcluirClick()
{
    if (!Registro.Active() || Registro.IsEmpty()) {
        dialogs().Message(
            m_textos.tituloSemRegistros, m_textos.semRegistrosExcluir, m_textos.iconeSemRegistros);
        return;
    }
    if (!PodeExcluir())
        return;
    // Taken before deleting. Deleting row 5 of 5 lands on the new row 4; deleting row 2 of 5 lands
    // on row 2, which was row 3.
    const int linha = Registro.RecNo();
    Registro.Delete();
    const QStringList motivos = AplicarEmTransacao(Registro, 0);
    if (!motivos.isEmpty()) {
        // A refused delete discards the pending delete, so the row shows again.
        Registro.CancelUpdates();
        dialogs().Error(m_textos.erroExcluir + MotivoDaRecusa(motivos));
        return;
    }
    // Read again, so the list shows what the table holds; on the row that took the deleted one's place.
    RelerLista({}, linha);
    m_campos.Mostrar(Registro);
    MostrarNomes();
    if (!m_textos.sucessoExcluir.isEmpty())
        dialogs().Message(m_textos.tituloSucessoExcluir, m_textos.sucessoExcluir, MessageIcon::Information);
    AoVoltarConsulta();
}

QStringList TJanelaCadastro::CamposDaLinha() const
{
    return Registro.KeyFields().isEmpty() ? m_campos.Nomes() : Registro.KeyFields();
}

void TJanelaCadastro::RelerLista(const QVariantList& valores, int linha)
{
    Registro.Close();
    Registro.Open();
    AjustarColunas(DBGrid1);
    if (Registro.IsEmpty())
        return;
    const QStringList campos = CamposDaLinha();
    // Locate uses the joined field names, such as "A;B", and only runs when there is one value per
    // field.
    if (!valores.isEmpty() && valores.size() == campos.size() && Registro.Locate(campos.join(u';'), valores))
        return;
    // Without a found row, a row number above 0 is clamped to the row count; otherwise the cursor
    // stays where Open put it.
    if (linha > 0)
        Registro.SetRecNo(std::min(linha, Registro.RecordCount()));
}

void TJanelaCadastro::BtnFecharClick()
{
    // In consult mode the button closes the window; in edit mode it cancels the edit and stays.
    if (!Editando()) {
        reject();
        return;
    }
    ModoConsulta();
    DesfazerPendentes();
    // A transaction left open by a failed save is rolled back along with the pending changes.
    if (DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
    m_campos.Mostrar(Registro);
    MostrarNomes();
    AoVoltarConsulta();
}

// ------------------------------------------------------------------ pick lists

TJanelaEscolha::TJanelaEscolha(QWidget* parent, const QString& titulo, const QString& consulta,
    const QList<QPair<QString, QString>>& colunas, const QVariantList& parametros)
    : QDialog(parent)
    , Lista(new SqlDataSet(DM->Conexao, QStringLiteral("CdsLista")))
    , m_consulta(consulta)
    , m_colunas(colunas)
    , m_parametros(parametros)
{
    setWindowTitle(QStringLiteral("TCE - MS"));
    resize(560, 400);
    const PartesEscolha partes = MontarJanelaEscolha(this, titulo);
    DBGrid1 = partes.grade;
    BtnConfirmar = partes.confirmar;
    BtnCancelar = partes.cancelar;
}

TJanelaEscolha::~TJanelaEscolha()
{
    // The grid lets go of the list before the dataset is closed and deleted.
    DBGrid1->setModel(nullptr);
    Lista->Close();
    delete Lista;
}

void TJanelaEscolha::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ExecutarProtegido([this] {
        // The query runs again, with its parameters, on every show; the grid is detached while the
        // list is reopened.
        DBGrid1->setModel(nullptr);
        Lista->Close();
        Lista->Open(m_consulta, m_parametros);
        MostrarNaGrade(DBGrid1, Lista, m_colunas);
        DBGrid1->setFocus();
        return true;
    });
}

} // namespace sicom
