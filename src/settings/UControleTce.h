#pragma once

#include "settings/JanelaCadastro.h"

#include "core/data/BaseDados.h"

#include <QDialog>

#include <optional>

class QAbstractItemDelegate;
class QComboBox;
class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;
class TPainelTitulo;

// The document-number counters of an entity (TCE_CONTROLE), which the adjustments before each
// run create and advance; here the user corrects them. Edits stay pending until "Salvar".
class TFrmControleTce : public TJanelaAbertura
{
    Q_OBJECT
public:
    // entidade: the entity whose counters show on opening; none leaves the choice to the user.
    explicit TFrmControleTce(QWidget* parent = nullptr, std::optional<int> entidade = std::nullopt);

    SqlDataSet CdsControle;

    TPainelTitulo* PnTitulo;
    QComboBox* ComboEntidade;
    TGORVDBGridConsulta* DBGrid1;
    QPushButton* BtnSalvar;
    QPushButton* BtnFechar;

    void FormShow() override;
    void ComboEntidadeChange();
    bool BtnSalvarClick();

protected:
    // Between the check and the save, inside the saving transaction that holds the entity's
    // counters locked; nothing here (a test makes another workstation number at this point).
    virtual void ContadoresConferidos() { }

private:
    // Refuses (saying why) a save over a counter changed elsewhere since it was read (then shows
    // the counters anew) and a counter set below a number already given to a document it numbers.
    bool ConferirContadores();

    std::optional<int> m_entidadeInicial;
    QAbstractItemDelegate* m_celulaControle = nullptr;
};

} // namespace sicom
