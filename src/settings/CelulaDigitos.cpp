/*
 * Grid delegate for a column of digit codes. Painting is left to another delegate, and editing
 * uses a digits-only line edit declared with the column's title. A text is written only when
 * RecusaDigitos accepts it; otherwise a warning is shown and the view returns to the cell.
 */
#include "settings/CelulaDigitos.h"

#include "core/base/Dialogs.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/uAppException.h"
#include "settings/CamposVinculados.h"

#include <QLineEdit>

namespace sicom {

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

QWidget* TCelulaDigitos::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The editor is declared with its column's title: what refuses a text names the column.
    const QString titulo = index.model()->headerData(index.column(), Qt::Horizontal).toString();
    QLineEdit* editor = NovoCampo(parent, qPrintable(m_nomeEditor), CampoDigitos(titulo, m_digitos));
    return editor;
}

void TCelulaDigitos::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (!linha) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // An editor whose text TextoJaRecusado reports is left without writing anything.
    if (TextoJaRecusado(linha))
        return;
    const QString texto = linha->text().trimmed();
    const QString titulo = model->headerData(index.column(), Qt::Horizontal).toString();
    const QString recusa = RecusaDigitos(titulo, texto, m_digitos);
    if (!recusa.isEmpty()) {
        dialogs().Warning(recusa);
        // The view is the delegate's parent, and the text handed back with the refused cell is the
        // untrimmed one as typed.
        VoltarACelulaRecusada(qobject_cast<QAbstractItemView*>(parent()), index, linha->text());
        return;
    }
    ExecutarProtegido([&] {
        // A blank cell is written as null, not as an empty string.
        model->setData(index, texto.isEmpty() ? QVariant() : QVariant(texto), Qt::EditRole);
        return true;
    });
}

} // namespace sicom
