#pragma once

// Entry fields bound to a dataset's fields: shown from the current row, checked, written back
// before a post.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class QLineEdit;
class QWidget;

namespace sicom {

class ClientDataSet;

// Line edits, memos, date edits, combo boxes (whose items carry the stored value as their data)
// and option groups bound to fields. Bound widgets are marked data-aware, so browse mode disables them
// without clearing them. A date edit at its minimum date stands for an empty date.
class CamposVinculados
{
public:
    void Vincular(QWidget* campo, const QString& nomeCampo);
    // The bound fields' texts as they would be saved, in binding order.
    QStringList Textos() const;
    // The bound fields' names, in binding order.
    QStringList Nomes() const;
    // The current row's values, or empty fields when the dataset has no row.
    void Mostrar(ClientDataSet& dados) const;
    // The typed values into the record being edited (Edit or Insert state). A date or amount
    // field whose text is not one raises an error naming it: it is never written as empty.
    void Gravar(ClientDataSet& dados) const;
    // The typed text of one bound widget, trimmed; empty for a date edit left empty.
    static QString Texto(const QWidget* campo);
    // Every bound amount and date field holds an amount or a date or is blank, every whole-number
    // field digits only (TipoDeCampo::Digitos), no typed text is longer than its column in dados (when
    // given) and none holds a character the database cannot store; the first field that fails is
    // named in a message and takes the focus. Fields take any key: what they cannot store is
    // refused here, never dropped while typing nor cut when written.
    bool ConferirValores(const ClientDataSet* dados = nullptr) const;
    // The caption a message names a field by: its own, or the label laid out for it (its buddy),
    // or else nomeCampo.
    static QString Rotulo(const QWidget* campo, const QString& nomeCampo);

private:
    QList<QPair<QWidget*, QString>> m_campos;
};

// The most digits a field declared TipoDeCampo::Digitos takes; 0 for another field.
int DigitosMaximos(const QWidget* campo);
// The number typed in a field declared TipoDeCampo::Digitos; none when it is blank or not such a
// number ("1a"), which is left as typed for ConferirValores to refuse by the field's label, never
// read as what its digits make or as 0.
std::optional<qint64> NumeroDigitado(const QLineEdit* campo);
// The refusal of a text as a whole number of at most digitos digits, naming the field (rotulo);
// empty when texto is blank or such a number.
QString RecusaDigitos(const QString& rotulo, const QString& texto, int digitos);
// The refusal of a text longer than its column's width (largura), naming the field; empty when it
// fits (or the width is unknown).
QString RecusaLargura(const QString& rotulo, const QString& texto, int largura);

} // namespace sicom
