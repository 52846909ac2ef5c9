#pragma once

#include "core/data/BaseDados.h"
#include "core/ui/UFormBasePesqCompras.h"

#include <optional>

class QComboBox;
class QLineEdit;

namespace sicom {

class TGORVDBGridConsulta;

// Procurement search over CADLICITACAO and CADLIC: searches once when shown and again with
// "&Pesquisar"; typed values are bound parameters. On OK the caller reads the current row of
// Query1 (PROCLIC and the other columns) before it frees the window.
class TFrmPesqLicita : public TFormBasePesqCompras
{
    Q_OBJECT
public:
    explicit TFrmPesqLicita(QWidget* parent = nullptr);
    ~TFrmPesqLicita() override;

    // The chosen process (PROCLIC), or none when cancelled or nothing was found.
    static std::optional<QString> EscolherProcesso(QWidget* parent = nullptr);

    SqlDataSet Query1;

    QLineEdit* edtlicitacao;
    QLineEdit* edAno;
    QComboBox* cboModalidade;
    QLineEdit* edModalidade;
    QLineEdit* edDesc;
    QComboBox* cboSituacao;
    QLineEdit* editempresa;
    QLineEdit* edProcAdm;
    QPushButton* BtnPesquisar;
    TGORVDBGridConsulta* DBGrid1;

    void Pesquisar();
    QString MontarConsulta(QVariantList& params);
    // The text colour of a row by its situation.
    static QColor CorSituacao(const QString& situacao);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_pesquisou = false;
    int m_ouvinte = 0;
};

extern TFrmPesqLicita* FrmPesqLicita;

} // namespace sicom
