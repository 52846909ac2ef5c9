/*
 * Keeps an ordered list of widgets, each bound to a dataset field name, and moves values between
 * them and the dataset's current row. Mostrar fills each widget from the row according to its
 * kind. ConferirValores checks each editable widget against its declaration and, for text widgets,
 * against its column's width. Gravar writes the texts back as dates, amounts or strings, and
 * throws on a date or amount it cannot read. The expected order is Mostrar while browsing, then
 * ConferirValores, then Gravar with the dataset already in Edit or Insert state.
 */
#include "settings/CamposVinculados.h"

#include "core/base/Dialogs.h"
#include "core/base/Windows1252.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetModel.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/DeclaracaoCampo.h"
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
    // The field name is also stored on the widget, so code holding only the widget can find its
    // column; binding the same widget twice appends a second entry.
    campo->setProperty(kDataFieldProperty, nomeCampo);
    m_campos.append({ campo, nomeCampo });
}

namespace {

// Property under which a widget keeps its digit limit; a widget that never had it set reads as 0,
// since an invalid QVariant converts to 0.
const char* const kDigitosMaximos = "sicomDigitosMaximos";

// What the field holds as typed (untrimmed, so a pasted TAB at either end is seen); a memo's line
// breaks are its own.
QString TextoTal(const QWidget* campo)
{
    // Only widgets typed into freely are read; a combo that is not editable, and any other kind,
    // yields an empty text.
    if (auto* edit = qobject_cast<const QLineEdit*>(campo))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(campo); combo && combo->isEditable())
        return combo->currentText();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(campo))
        return memo->toPlainText().replace(u'\n', u' ');
    return QString();
}

} // namespace

int DigitosMaximos(const QWidget* campo)
{
    return campo->property(kDigitosMaximos).toInt();
}

std::optional<qint64> NumeroDigitado(const QLineEdit* campo)
{
    // Trimmed, so " 0042 " reads as 42; the caption passed is empty because only whether a refusal
    // exists matters here.
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty() || !RecusaDigitos(QString(), texto, DigitosMaximos(campo)).isEmpty())
        return std::nullopt;
    return texto.toLongLong();
}

QString RecusaDigitos(const QString& rotulo, const QString& texto, int digitos)
{
    // Grid cells and bound fields both come through here, so they refuse digits by the same
    // declaration rule.
    return RecusaDigitosDeclarada(rotulo, texto, digitos);
}

QString RecusaLargura(const QString& rotulo, const QString& texto, int largura)
{
    return RecusaLarguraDeclarada(rotulo, texto, largura);
}

QStringList CamposVinculados::Textos() const
{
    QStringList textos;
    for (const auto& par : m_campos)
        textos.append(Texto(par.first));
    return textos;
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
    // There is a row to show only when the dataset is open and either has rows or is inserting,
    // which covers an Append on an empty table; otherwise every widget is cleared.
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
            // Items are matched on their data, not their shown text; a blank value skips the
            // search and leaves index -1 (nothing chosen), and when several items carry the value
            // the last one wins.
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
    // TCampoData is tested before QLineEdit, so a date widget is read as its own trimmed text
    // rather than through CaixaDoCampo.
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
    const QString rotulo = RotuloDoCampo(campo);
    // When RotuloDoCampo yields only the widget's objectName, the bound field name is used
    // instead, so a message never shows the widget's internal name.
    return rotulo == campo->objectName() ? nomeCampo : rotulo;
}

bool CamposVinculados::ConferirValores(const ClientDataSet* dados) const
{
    for (const auto& [campo, nome] : m_campos) {
        auto* edit = qobject_cast<QLineEdit*>(campo);
        // Read-only line edits are not checked, matching Gravar, which does not write them.
        if (edit && edit->isReadOnly())
            continue;
        const QString rotulo = Rotulo(campo, nome);
        // What the field's declaration refuses (kind, width, case, the code page, a TAB).
        QString recusa = qobject_cast<TCampoValor*>(campo)
            ? RecusaDoCampo(campo)
            : RecusaDeclarada(DeclaracaoDe(campo), rotulo, TextoTal(campo));
        // A text longer than its column would be cut when written: a code's separators count
        // in its column though not in its digits.
        const bool texto = qobject_cast<QPlainTextEdit*>(campo) || edit;
        // The width test runs only after the declaration accepted the text, only for a line edit
        // or memo and an open dataset, and measures Texto, the text as it would be saved, against
        // a String column's size.
        if (recusa.isEmpty() && texto && dados && dados->Active()) {
            const int indice = dados->FieldIndex(nome);
            const FieldDef* def = indice >= 0 ? &dados->FieldDefs().at(indice) : nullptr;
            if (def && def->type == FieldType::String)
                recusa = RecusaLargura(rotulo, Texto(campo), def->size);
        }
        if (recusa.isEmpty())
            continue;
        // The first refusal ends the check: it is shown, the widget takes the focus, and a line
        // edit has its text selected for retyping.
        dialogs().Warning(recusa);
        campo->setFocus();
        if (edit)
            edit->selectAll();
        return false;
    }
    // Date widgets reach Conferir only when every field passed, so a refusal elsewhere leaves them
    // as typed.
    for (const auto& par : m_campos)
        if (auto* data = qobject_cast<TCampoData*>(par.first))
            data->Conferir(); // shown as dd/MM/yyyy
    return true;
}

void CamposVinculados::Gravar(ClientDataSet& dados) const
{
    for (const auto& [campo, nome] : m_campos) {
        // Fields shown read-only are not the user's to change.
        if (auto* edit = qobject_cast<QLineEdit*>(campo); edit && edit->isReadOnly())
            continue;
        // Unlike Mostrar, which allows for a missing name through FindField, each name here is
        // looked up with FieldByName.
        Field field = dados.FieldByName(nome);
        // Left invalid, this writes a null for a blank date, amount or text.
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
            // Centavos gives whole cents, so 1234 is stored as 12.34; no value while valido stays
            // true is a blank amount and stays null.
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
