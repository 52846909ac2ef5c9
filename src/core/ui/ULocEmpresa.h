#pragma once

#include "core/data/BaseDados.h"

#include <QDialog>

#include <optional>

class QPushButton;

namespace sicom {

class TPainelTitulo;
class TGORVDBGridConsulta;

// Entity look-up: lists TABEMPRESA; on OK the caller reads EMPRESA and NOME of the current
// row of CdsLocEmpresa before it frees the window.
class TFrmLocEmpresa : public QDialog
{
    Q_OBJECT
public:
    struct Escolha
    {
        int empresa = 0;
        QString nome;
    };

    explicit TFrmLocEmpresa(QWidget* parent = nullptr);
    ~TFrmLocEmpresa() override;

    // Shows the window modally; the chosen entity, or none when cancelled.
    static std::optional<Escolha> Escolher(QWidget* parent = nullptr);

    SqlDataSet CdsLocEmpresa;
    TPainelTitulo* PnTitulo;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFrmLocEmpresa* FrmLocEmpresa;

} // namespace sicom
