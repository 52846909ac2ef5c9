#pragma once

#include "core/data/BaseDados.h"

#include <QDialog>

#include <optional>

class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;

// Entity-group look-up: lists TABEMPGRUPO by group; on OK the caller reads GRUPO and
// DESCRICAO of the current row of CdsLocGrupo before it frees the window.
class TFLocalizaEmpGrupo : public QDialog
{
    Q_OBJECT
public:
    struct Escolha
    {
        QVariant grupo;
        QString descricao;
    };

    explicit TFLocalizaEmpGrupo(QWidget* parent = nullptr);
    ~TFLocalizaEmpGrupo() override;

    static std::optional<Escolha> Escolher(QWidget* parent = nullptr);

    SqlDataSet CdsLocGrupo;
    TGORVDBGridConsulta* gridpesquisa;
    QPushButton* BtnOk;
    QPushButton* BtnCancela;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFLocalizaEmpGrupo* FLocalizaEmpGrupo;

} // namespace sicom
