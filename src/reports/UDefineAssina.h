#pragma once

#include "core/ui/SaidaJanela.h"
#include "reports/ReportSignatures.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sicom {

class TPainelTitulo;

// "Definições de Assinaturas para os Relatórios": the three signatures (left, centre, right)
// that the annex reports of an entity, of a group or of the consolidated entity print. A role
// fills a slot from the entity's register; "Confirmar" saves the row in the signature store.
class TFDefineAssina : public QDialog, public SaidaJanela
{
    Q_OBJECT
public:
    explicit TFDefineAssina(QWidget* parent = nullptr);
    ~TFDefineAssina() override;

    // The roles of the role lists, in order (the first item is blank).
    static const QStringList& Funcoes();

    // Set by the caller before showing the window: the entity code as typed (empty for the
    // consolidated entity), or the group whose signatures are defined.
    QString VarCodEMP;
    QString VarGrupo;

    TPainelTitulo* PnTitulo;
    QLabel* LabEMP;
    std::array<QCheckBox*, 3> Check {}; // CheckESQ, CheckCEN, CheckDIR
    std::array<QComboBox*, 3> ComboTipo {};
    std::array<QLineEdit*, 3> EdtNome {};
    std::array<QLineEdit*, 3> EdtCargo {};
    std::array<QLineEdit*, 3> EdtCpf {};
    QPushButton* BtnConfirma;
    QPushButton* BtnFechar;

    // The key of the row being defined (ChaveAssinatura); valid after FormShow.
    QString Chave() const { return m_chave; }
    // Whether "Confirmar" saved the row since the window opened.
    bool Salvou() const { return m_salvou; }

    // Loads the row; false (after telling the user) when the entity or group does not exist,
    // and the window then closes.
    bool FormShow();
    void Retorna_Assinatura(int slot, int funcao);
    void AchaAssinaturaManual(int slot); // -1: all three slots, role lists included
    void BtnConfirmaClick();
    // "Fechar", Esc, the title bar's and the program's close: PodeSair first.
    void reject() override;
    // Signatures typed and not saved by "Confirmar": "Gravar as alterações?" (Sim saves them, a
    // refused save keeps the window; Não lets them go; Cancelar stays).
    bool PodeSair() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Assinaturas Digitadas() const;

    QString m_chave;
    int m_entidade = 0; // 0 for the consolidated entity and for groups
    bool m_salvou = false;
    // The key's row as this window last read it from the store (none when it had no row).
    std::optional<Assinaturas> m_lidas;
    bool m_carregando = false;
    bool m_pronta = false; // the row was loaded (FormShow), so that what was typed can be told
    Assinaturas m_mostradas {}; // what the fields showed as the row was loaded or saved
};

} // namespace sicom
