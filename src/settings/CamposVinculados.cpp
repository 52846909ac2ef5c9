#include "settings/CamposVinculados.h"

#include "core/base/Dialogs.h"
#include "core/base/Windows1252.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetModel.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GradeCampos.h"
#include "settings/GrupoOpcoes.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <stdexcept>

namespace sicom {

void CamposVinculados::Vincular(QWidget* campo, const QString& nomeCampo)
{
    campo->setProperty(kDataFieldProperty, nomeCampo);
    m_campos.append({ campo, nomeCampo });
}

namespace {

const char* const kDigitosMaximos = "sicomDigitosMaximos";

} // namespace

void SomenteDigitos(QLineEdit* campo, int digitos)
{
    campo->setProperty(kDigitosMaximos, digitos);
}

int DigitosMaximos(const QWidget* campo)
{
    return campo->property(kDigitosMaximos).toInt();
}

std::optional<qint64> NumeroDigitado(const QLineEdit* campo)
{
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty() || !RecusaDigitos(QString(), texto, DigitosMaximos(campo)).isEmpty())
        return std::nullopt;
    return texto.toLongLong();
}

QString RecusaDigitos(const QString& rotulo, const QString& texto, int digitos)
{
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
    if (largura <= 0 || texto.size() <= largura)
        return QString();
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; o texto informado tem %3.\n"
                          "Encurte-o para gravar.")
        .arg(rotulo)
        .arg(largura)
        .arg(texto.size());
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
    const bool comLinha = dados.Active() && (!dados.IsEmpty() || dados.State() == DataSetState::Insert);
    for (const auto& [campo, nome] : m_campos) {
        const Field field = dados.FindField(nome);
        const bool vazio = !comLinha || field.Index() < 0 || field.IsNull();
        if (auto* data = qobject_cast<TCampoData*>(campo)) {
            data->setDate(vazio ? QDate() : field.AsDate());
        } else if (auto* valor = qobject_cast<TCampoValor*>(campo)) {
            valor->MostrarValor(vazio ? QVariant() : QVariant(field.AsFloat()));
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
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(campo)) {
            memo->setPlainText(vazio ? QString() : field.AsString());
        } else if (auto* opcoes = qobject_cast<TGrupoOpcoes*>(campo)) {
            opcoes->DefinirValor(vazio ? QString() : field.AsString().trimmed());
        }
    }
}

QString CamposVinculados::Texto(const QWidget* campo)
{
    if (auto* data = qobject_cast<const TCampoData*>(campo))
        return data->text().trimmed();
    if (auto* combo = qobject_cast<const QComboBox*>(campo))
        return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
    if (auto* edit = qobject_cast<const QLineEdit*>(campo))
        return CaixaDoCampo(edit, edit->text().trimmed());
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
            if (const std::optional<qint64> centavos = campoValor->Centavos(&valido))
                valor = double(*centavos) / 100.0;
            else if (!valido)
                recusar("Valor");
        } else {
            const QString texto = Texto(campo);
            if (!texto.isEmpty())
                valor = texto;
        }
        field.SetValue(valor);
    }
}

} // namespace sicom
