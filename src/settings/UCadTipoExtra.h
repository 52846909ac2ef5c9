#pragma once

#include "settings/JanelaCadastro.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sicom {

// The court's classifications of extra-budget accounts (TIPO_EXTRA: type, subtype and unfolding
// of the subtype), which the extra-budget files write for each account linked to one. In link
// mode a double click links the chosen classification to the account `Ficha` of `Entidade`; in
// register mode the classifications are added, changed and deleted.
class TFrmCadTipoExtra : public TJanelaCadastro
{
    Q_OBJECT
public:
    explicit TFrmCadTipoExtra(QWidget* parent = nullptr, bool vincular = false);

    QString Ficha; // the account being linked (EXTRA.EXTRA)
    std::optional<int> Entidade; // the entity chosen in the account list
    bool Vinculou = false; // a link was written

    QComboBox* CbTipo;
    QLineEdit* EdtSubTipo;
    QLineEdit* EdtDesdobra;
    QLineEdit* EdtDescrSubTipo;
    QLineEdit* EdtDescrDesdobra;
    QLabel* LabFicha;
    QLabel* LabDica;
    QLabel* LabAjuda;
    QPushButton* BtnLocalizar;
    QPushButton* BtnAdicionarAlterar;

    bool ModoVinculo() const { return m_vincular; }
    void BtnAdicionarAlterarClick();
    void BtnLocalizarClick();
    // Positions the list on a classification (what the search window's "Confirmar" does).
    bool Posicionar(int codigo);

    // The exits of the fields (as leaving them for another field does).
    void CbTipoExit();
    void EdtSubTipoExit();
    void EdtDescrSubTipoExit();
    void EdtDesdobraExit();

    void FormShow() override;

protected:
    QWidget* PrimeiroCampo() const override;
    QList<QPair<QWidget*, QString>> Obrigatorios() const override { return {}; }
    bool Conferir() override;
    bool PodeExcluir() override;
    void AoIncluir() override;
    void DuploClique() override;

private:
    void MostrarModo();
    int TipoEscolhido() const; // 0 when none
    int ProximoSubTipo(int tipo) const;
    int ProximoDesdobramento(int tipo, int subTipo) const;

    bool m_vincular;
};

// The description the court fixes for a type and subtype, if any ("RPPS" for 01/002).
std::optional<QString> DescricaoFixaSubTipo(int tipo, int subTipo);
// Whether the court asks for a numbered unfolding of this type and subtype.
bool DesdobramentoNumerado(int tipo, int subTipo);

} // namespace sicom
