#pragma once

#include "settings/JanelaCadastro.h"

#include <QHash>

#include <vector>

class QLineEdit;
class QPushButton;

namespace sicom {

// What the court's monthly annexes need and the accounting database does not hold: one register
// window per annex table, all alike but for their fields, described by the tables below.
enum class TipoCampoAnexo {
    Mes, // two digits, 01 to 12; the row's ANO follows the configured year
    Entidade, // a TABEMPRESA code with its look-up
    Texto,
    Data,
    Valor, // an amount typed as shown, "1.234,56"
    Cpf, // checked when the field is left
};

struct CampoAnexo
{
    QString campo; // column
    QString rotulo;
    TipoCampoAnexo tipo = TipoCampoAnexo::Texto;
    int largura = 20; // texts: the column's length
    QString aba; // a tab of the window (annexes VII and VIII)
    QString caixa; // a box inside the tab
};

enum class PreenchimentoAnexo { Nenhum, VII, VIII, XXXII };

struct DefinicaoDigitacaoAnexo
{
    QString classe; // "TFrmDigVII"
    QString titulo;
    const QString* consulta; // the table's rows in the window's order
    std::vector<CampoAnexo> campos; // in the window's order
    QList<QPair<QString, QString>> obrigatorios; // column, message, in the order they are checked
    QList<QPair<QString, QString>> colunas; // grid: column, title
    PreenchimentoAnexo preenchimento = PreenchimentoAnexo::Nenhum;
    bool numeraPropria = false; // the window gives CODIGO (the next free one) instead of the database
};

// Every annex register, in the catalogue's order.
const std::vector<DefinicaoDigitacaoAnexo>& DefinicoesAnexos();
const DefinicaoDigitacaoAnexo* DefinicaoDoAnexo(const QString& classe);

// One annex register window: the fields of its definition over the shared register layout.
class TFrmDigAnexo : public TJanelaCadastro
{
    Q_OBJECT
public:
    TFrmDigAnexo(const DefinicaoDigitacaoAnexo& definicao, QWidget* parent = nullptr);

    const DefinicaoDigitacaoAnexo& Definicao;
    QLineEdit* EdtMes = nullptr; // null where the annex has no month
    QLineEdit* EdtEntidade = nullptr;
    QPushButton* btnPreencheAuto = nullptr; // annexes VII, VIII and XXXII only
    QPushButton* BtnConfirma; // the base's BtnOk

    // The bound edit of a column (its object name is "Edt" + the column).
    QWidget* Campo(const QString& coluna) const { return m_porColuna.value(coluna); }
    void btnPreencheAutoClick();
    void EdtCPFExit();

protected:
    QWidget* PrimeiroCampo() const override;
    QList<QPair<QWidget*, QString>> Obrigatorios() const override;
    bool Conferir() override;
    void AntesDeAplicar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontarCampos();
    void AjustarEstado();

    QHash<QString, QWidget*> m_porColuna;
    QLineEdit* m_cpf = nullptr;
};

// The next free CODIGO of TCEMS_ANX_XXXI (1 on an empty table), read in the transaction at hand.
int ProximoCodigoAnexoXXXI();

// Registers every annex register window as a modal window under its class name.
void RegistrarJanelasDigitacao();

} // namespace sicom
