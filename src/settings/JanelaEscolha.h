#pragma once

#include "core/data/BaseDados.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;

// A pick list: title, a read-only grid, "Confirmar" (also a double click or Enter) and
// "Cancelar" (also Esc). The caller reads the current row of Lista after an accepted exec().
class TJanelaEscolha : public QDialog
{
    Q_OBJECT
public:
    TJanelaEscolha(QWidget* parent, const QString& titulo, const QString& consulta,
        const QList<QPair<QString, QString>>& colunas, const QVariantList& parametros = {});
    ~TJanelaEscolha() override;

    SqlDataSet* Lista;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_consulta;
    QList<QPair<QString, QString>> m_colunas;
    QVariantList m_parametros;
};

} // namespace sicom
