#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace sicom {

// A grid column that stores digits only (at most digitos), its cells painted by the grid's own
// delegate (pintura); the editor is named nomeEditor.
class TCelulaDigitos : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TCelulaDigitos(QAbstractItemDelegate* pintura, int digitos, const QString& nomeEditor, QObject* parent);
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    // A text other than digits (or longer than digitos) is refused aloud, naming the column; the
    // cell keeps its value.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QAbstractItemDelegate* m_pintura;
    int m_digitos;
    QString m_nomeEditor;
};

} // namespace sicom
