#pragma once

#include "reports/ReportSignatures.h"

#include <QList>
#include <QVariantList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace sicom {

struct CamposVinculo;

// The annex catalogue ("Anexos"): a child window of the main window from which the court's
// annex reports are chosen and printed for the consolidated entity, one entity or a group of
// entities, a month or a bimester. "Imprimir" publishes the choice in the public fields below,
// which the report reads, and runs the report registered for the highlighted entry. It destroys
// itself when closed and clears its global instance.
class TFrmAnexos : public QWidget
{
    Q_OBJECT
public:
    // Scopes of RgEntidade.
    enum Escopo { Consolidado = 0, Entidade = 1, Grupo = 2 };
    // Tabs of PageControl.
    enum Aba { AbaAnexos = 0, AbaBalancetes = 1, AbaLrf = 2 };

    explicit TFrmAnexos(QWidget* parent = nullptr);
    ~TFrmAnexos() override;

    // Creates the window into the global instance (the main window's factory).
    static TFrmAnexos* Criar();

    // The entries of each tab's list, in order.
    static QStringList ItensAnexos();
    static QStringList ItensBalancetes();
    static QStringList ItensLrf();
    // The report class of every entry that prints here, of every tab (RegistrarRelatoriosAnexos
    // registers a report under each).
    static QStringList ClassesDosRelatorios();
    // "01 - JANEIRO" to "12 - DEZEMBRO".
    static QStringList LinhasMeses();
    // The reports' period line: "MÊS/ANO: MARÇO DE 2017" (no month name outside 1 to 12).
    static QString PeriodoMesAno(int mes, int ano);
    // The scope and the period of the report being printed as its proposed file name gives
    // them: "CONSOLIDADO", "ENTIDADE 0003" or "GRUPO 0002"; "2017-03" or "2017 - 2º Bimestre".
    QString EscopoNoNomeDoArquivo() const;
    QString PeriodoNoNomeDoArquivo() const;
    // The date line above the signatures: day, " de ", month name, " de ", year.
    static QString DataPorExtenso(const QDate& data);

    // Choices published by "Imprimir" for the report being printed.
    QString CodEMP = QStringLiteral("0"); // entity code without leading zeros; "0" otherwise
    QString CodEMPRESAS; // the group's members as an IN list, "(3,5) "; empty otherwise
    QList<int> MembrosGrupo; // the same members, for bound values and dataset filters
    QString MesATU; // "01" to "12"; empty on "LRF - Simples"
    QString DataIni; // DD.MM.YYYY
    QString DataFim;
    QString vsDataAssinatura;
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;
    Assinaturas AssinaturasImpressao; // the signatures of the scope, to print when their region is on
    // The signatures a report prints: those of the scope, each shown when its region is on.
    Assinaturas AssinaturasDaImpressao() const;

    // The application-code filter on a table alias: " AND X.VINGRUPO = ? AND X.VINCODIGO = ?"
    // (each part only when its field is filled) and the typed codes to bind to it.
    struct FiltroSql
    {
        QString sql;
        QVariantList valores;
    };
    FiltroSql RETORNA_FILTRO(const QString& alias) const;

    int EscopoEscolhido() const;

    QGroupBox* RgEntidade;
    QRadioButton* RbConsolidado;
    QRadioButton* RbEntidade;
    QRadioButton* RbGrupo;
    QWidget* PnEmpresa;
    QLineEdit* EdtEmpresa;
    QToolButton* spEntidade;
    QLabel* NomeEmpresa;
    QWidget* PnGrupo;
    QLineEdit* EdtGrupo;
    QToolButton* spGrupo;
    QLabel* NomeGrupo;
    QGroupBox* GbMes;
    QComboBox* EdtMes;
    QCheckBox* CheckData;
    QCheckBox* CheckUltimaData;
    QGroupBox* GbVinculo;
    QLineEdit* EdVingrupo;
    QLineEdit* EdVinCodigo;
    QToolButton* BtnConsultaPre;
    QLabel* LGRUPO;
    QLabel* LCODIGO;
    QPushButton* BtnDigita;
    QPushButton* btnAssinaturas;
    QTabWidget* PageControl;
    QListWidget* CheckAnexosINS;
    QListWidget* CheckAnexosBAL;
    QListWidget* CheckAnexosLRF;
    QLabel* LabMensagem;
    QPushButton* BtnImprimir;
    QPushButton* BtnFechar;

    void FormShow();
    void RgEntidadeClick();
    void PageControlChange();
    void ListaClick(QListWidget* lista);
    void EdtEmpresaExit();
    void EdtGrupoExit();
    void spEntidadeClick();
    void spGrupoClick();
    void EdVingrupoExit();
    void EdVinCodigoExit();
    void BtnConsultaPreClick();
    void btnAssinaturasClick();
    void BtnDigitaClick();
    void BtnImprimirClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The window is built group by group, then its signals.
    QButtonGroup* MontarEscopo();
    void MontarMes();
    void MontarVinculo();
    QVBoxLayout* MontarBotoesLaterais();
    void MontarListas();
    QHBoxLayout* MontarRodape();
    void LigarSinais(QButtonGroup* escopos);
    QListWidget* ListaAtiva() const;
    CamposVinculo Vinculo() const;
    void PesquisarCodigo(const QString& titulo, const QString& sql, const QString& coluna, QLineEdit* campo,
        void (TFrmAnexos::*saida)());
    // Opens the signature window for the scope; true when it saved.
    bool AbrirAssinaturas();
    bool DefinirEscopo();
    void DefinirPeriodo();
    void Despachar();

    bool m_mostrada = false;
    bool m_saindo = false; // a field's exit is running
};

extern TFrmAnexos* FrmAnexos;

} // namespace sicom
