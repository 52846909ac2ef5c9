#pragma once

#include "core/data/ClientDataSet.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

namespace sicom {

class TFrmConfigReceita;
class TGORVDBGridConsulta;

// The court's revenue table, searched by code or description; Enter or a double click hands the
// chosen analytic code to the revenue window's current line. Not modal: the revenue window keeps
// one and shows it again at every F3.
class TFrmPesqReceitasTCE : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmPesqReceitasTCE(TFrmConfigReceita* destino);

    QLineEdit* EdtLocalizar;
    TGORVDBGridConsulta* DBGrid1;
    QLabel* LblDica;
    ClientDataSet CdsPesqRec;

    // Loads the table (raises when it is missing) and searches for the rubric's digits.
    void Abrir(const QString& rubrica);
    void Localizar(const QString& texto);
    void PegaCodigo();

    // Whether a row of the table passes the search text.
    static bool Encontra(const QString& codigo, const QString& especificacao, const QString& texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void PintarCelula(QPainter* painter, QStyleOptionViewItem& opcao, const QModelIndex& indice);

    TFrmConfigReceita* m_destino;
};

} // namespace sicom
