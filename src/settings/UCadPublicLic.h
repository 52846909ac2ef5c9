#pragma once

#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "settings/JanelaCadastro.h"

#include <QDateTime>

class QComboBox;
class QLabel;
#include <QLineEdit>

namespace sicom {

// The publications of procurement acts (PUBLICLIC), which the procurement files read for the
// first publication date and vehicle.
class TFrmCadPublicLic : public TJanelaCadastro
{
    Q_OBJECT
public:
    explicit TFrmCadPublicLic(QWidget* parent = nullptr);

    // The publication vehicles, as stored in TIPOPUBL.
    static const QStringList& TiposPublicacao();

    SqlDataSet& CdsPublicLic = Registro;
    QLineEdit* EdtNumLic;
    QLabel* LabLicitacao;
    QLineEdit* EdtCodPubl; // the sequence, given by the window
    QLineEdit* EdtNroPubl;
    QComboBox* CbTipoPubl;
    TCampoData* EdtDtPub;
    QLineEdit* EdtHorPub;
    QComboBox* CbEdital;
    QLineEdit* EdtNomPubl;
    QLineEdit* EdtCodif;
    QLabel* LabFornecedor;

protected:
    QWidget* PrimeiroCampo() const override { return EdtNumLic; }
    QList<QPair<QWidget*, QString>> Obrigatorios() const override;
    void AoIncluir() override;
    bool Conferir() override;
    void AntesDeAplicar() override;
    void AposExit(QLineEdit* edit) override;

private:
    // The highest sequence of the procurement's publications + 1.
    static int ProximaPublicacao(qint64 numlic);
};

} // namespace sicom
