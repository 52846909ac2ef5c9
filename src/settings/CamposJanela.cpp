#include "settings/CamposJanela.h"

#include "core/base/Caminhos.h"
#include "core/base/IniFile.h"
#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "core/ui/uAppException.h"
#include "generation/ExecucaoGeracao.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/ImageList.h"
#include "core/ui/UImg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace sicom {

namespace {

const QDate kDataVazia(1900, 1, 1);

} // namespace

void PrepararDataOpcional(QDateEdit* data)
{
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data->setMinimumDate(kDataVazia);
    data->setSpecialValueText(QStringLiteral(" "));
    data->setDate(kDataVazia);
}

QPushButton* NovoBotao(QHBoxLayout* barra, QWidget* pai, const char* nome, const QString& texto, int figura)
{
    const TImageList* lista = DMImgInstancia().ImgCadastro26x26;
    auto* botao = new QPushButton(lista->Icon(figura), texto, pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setIconSize(QSize(lista->Size(), lista->Size()));
    botao->setAutoDefault(false);
    botao->setMinimumSize(100, 31);
    barra->addWidget(botao);
    return botao;
}

void CamposVinculados::Vincular(QWidget* campo, const QString& nomeCampo)
{
    campo->setProperty(kDataFieldProperty, nomeCampo);
    m_campos.append({ campo, nomeCampo });
}

void CamposVinculados::Mostrar(ClientDataSet& dados) const
{
    const bool comLinha = dados.Active() && (!dados.IsEmpty() || dados.State() == DataSetState::Insert);
    for (const auto& [campo, nome] : m_campos) {
        const Field field = dados.FindField(nome);
        const bool vazio = !comLinha || field.Index() < 0 || field.IsNull();
        if (auto* data = qobject_cast<QDateEdit*>(campo)) {
            data->setDate(vazio ? data->minimumDate() : field.AsDate());
        } else if (auto* combo = qobject_cast<QComboBox*>(campo)) {
            const QString valor = vazio ? QString() : field.AsString().trimmed();
            int indice = -1;
            for (int i = 0; i < combo->count() && !valor.isEmpty(); ++i)
                if (combo->itemData(i).toString() == valor)
                    indice = i;
            combo->setCurrentIndex(indice);
        } else if (auto* edit = qobject_cast<QLineEdit*>(campo)) {
            edit->setText(vazio ? QString() : field.AsString());
            edit->setCursorPosition(0);
        }
    }
}

QString CamposVinculados::Texto(const QWidget* campo)
{
    if (auto* data = qobject_cast<const QDateEdit*>(campo))
        return data->date() == data->minimumDate() ? QString() : data->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (auto* combo = qobject_cast<const QComboBox*>(campo))
        return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
    if (auto* edit = qobject_cast<const QLineEdit*>(campo))
        return edit->text().trimmed();
    return QString();
}

void CamposVinculados::Gravar(ClientDataSet& dados) const
{
    for (const auto& [campo, nome] : m_campos) {
        // Fields shown read-only are not the user's to change.
        if (auto* edit = qobject_cast<QLineEdit*>(campo); edit && edit->isReadOnly())
            continue;
        Field field = dados.FieldByName(nome);
        QVariant valor;
        if (auto* data = qobject_cast<QDateEdit*>(campo)) {
            if (data->date() != data->minimumDate())
                valor = data->date();
        } else {
            const QString texto = Texto(campo);
            if (!texto.isEmpty())
                valor = texto;
        }
        field.SetValue(valor);
    }
}

void NavegacaoTeclado::Instalar(QWidget* campo)
{
    campo->installEventFilter(this);
}

bool NavegacaoTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(objeto);
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (widget && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down)) {
            // The chain also holds widgets that take no focus; step on to one that does.
            QWidget* atual = widget->nextInFocusChain();
            while (atual && atual != widget && !(atual->isEnabled() && atual->isVisible()
                       && (atual->focusPolicy() & Qt::TabFocus)))
                atual = atual->nextInFocusChain();
            if (atual)
                atual->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (widget && tecla == Qt::Key_Up) {
            QWidget* atual = widget->previousInFocusChain();
            while (atual && atual != widget && !(atual->isEnabled() && atual->isVisible()
                       && (atual->focusPolicy() & Qt::TabFocus)))
                atual = atual->previousInFocusChain();
            if (atual)
                atual->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

std::function<void()> Protegido(std::function<void()> acao)
{
    return [acao = std::move(acao)] {
        ExecutarProtegido([&acao] {
            acao();
            return true;
        });
    };
}

QString AplicarAlteracoes(SqlDataSet& dados)
{
    try {
        GuardaTransacao guarda(dados.Connection(), TD, GuardaTransacao::Inicio::AdotarAtiva);
        const int falhas = dados.ApplyUpdates(0);
        if (falhas != 0) {
            guarda.Rollback();
            const QStringList motivos = dados.LastApplyErrors();
            return motivos.isEmpty() ? QStringLiteral("o banco de dados recusou a gravação.") : motivos.join(u'\n');
        }
        guarda.Commit();
        return QString();
    } catch (const std::exception& erro) {
        if (dados.Connection().InTransaction())
            dados.Connection().Rollback();
        return QString::fromUtf8(erro.what());
    }
}

void PreencherComboEntidades(QComboBox* combo)
{
    combo->clear();
    SqlDataSet& aux = DM->CdsAux4;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    for (aux.First(); !aux.Eof(); aux.Next())
        combo->addItem(QStringLiteral("%1 - %2")
                           .arg(aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 4, 10, QLatin1Char('0'))
                           .arg(aux.FieldByName(QStringLiteral("NOME")).AsString()),
            aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
    aux.Close();
    const IniFile ini(TExecucaoGeracao::CaminhoParametros());
    const int ultima = ini.ReadInteger(TExecucaoGeracao::SecaoParametros, QStringLiteral("COMBOTIPOENT"), 0);
    combo->setCurrentIndex(ultima >= 0 && ultima < combo->count() ? ultima : (combo->count() > 0 ? 0 : -1));
}

std::optional<int> EntidadeDoCombo(const QComboBox* combo)
{
    if (combo->currentIndex() < 0)
        return std::nullopt;
    return combo->currentData().toInt();
}

} // namespace sicom
