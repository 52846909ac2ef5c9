#pragma once

#include "generation/TextosGeracao.h"

#include "generation/ExecucaoGeracao.h"
#include "generation/IGeracaoObserver.h"
#include "generation/IJanelaGeracao.h"

#include <QColor>
#include <QElapsedTimer>
#include <QIcon>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sicom {

class DataSetModel;

class TGORVDBGridConsulta;

// The generation window: the user chooses the annex, the entity, the month, the output folder
// and the text files, and "Confirmar" runs the remittance through TExecucaoGeracao. The window
// only shows: it takes the run's progress through IGeracaoObserver and repaints at most every
// ~50 ms, so that it stays responsive without painting per row.
class TFrmGeraSicom2017 : public QWidget, public IGeracaoObserver, public IJanelaGeracao
{
    Q_OBJECT
public:
    static inline const QString SUBANEXO_I = TextoSubanexoI;
    static inline const QString SUBANEXO_II = TextoSubanexoII;

    explicit TFrmGeraSicom2017(QWidget* parent = nullptr);
    ~TFrmGeraSicom2017() override;

    TExecucaoGeracao& Execucao() { return m_execucao; }

    // Handlers, by their names.
    void FormShow();
    void BtnConfirmaClick();
    void BtnFecharClick();
    void Button1Click();
    void sbClick();
    void ComboTipoChange();
    void ComboTipoENTChange();
    void CheckBoxTXTClick();
    void PreencheEscolheArq();
    void Habilita_MesReferencia();
    void AlternarPaginaSQL(); // Ctrl+F10

    // The background a file-list row takes from its five sub-items (status last), if any.
    static std::optional<QColor> CorLinhaArquivo(const QStringList& subitens);
    // The month lines "01 - JANEIRO" ... "12 - DEZEMBRO".
    static QStringList LinhasMeses();
    // The file lines of an annex, in the template's order.
    static QStringList LinhasArquivos(Anexo anexo);
    // The 65 lines of the "Soluções" page.
    static QStringList TextoSolucoes();

    // IGeracaoObserver
    void LinhaArquivoAdicionada(int indice, const LinhaListaArquivo& linha) override;
    void LinhaArquivoAlterada(int indice, const LinhaListaArquivo& linha) override;
    void ListaArquivosLimpa() override;
    void RotulosAlterados(const QString& arquivoAtual, const QString& registroAtual) override;
    void ProgressoAlterado(const ProgressoGeracao& progresso) override;
    void ConsultaExecutada(const QString& eco) override;
    void ContadoresLogAlterados(const QString& contaErros, const QString& errosIgnorados) override;
    void EntradaLogAdicionada(int linhaLog) override;
    void PermitirRepintura() override;

    // IJanelaGeracao
    void FocarTipo() override;
    void EscolherPasta() override;
    void HabilitarConfirmar(bool habilitado) override;
    void HabilitarFocarMes() override;
    void FocarEntidade() override;
    void LimparOrgaoUnidade() override;
    void IniciarPaginas() override;
    void MostrarLogErros() override;
    void SelecionarPrimeiraEntradaLog() override;
    void ErrosSaldosCarregados() override;
    void MostrarAnalise(const QStringList& linhas) override;
    void DefinirTitulo(const QString& titulo) override;
    void Repintar() override;

    EscolhasGeracao Escolhas() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontarJanela();
    QWidget* MontarPrincipal();
    QWidget* MontarEscolha();
    QWidget* MontarErros();
    QWidget* MontarErroSaldo();
    QWidget* MontarSQL();
    QWidget* MontarSolucoes();
    // A page (pagina) holding one read-only memo whose keys the window watches.
    QPlainTextEdit* PaginaMemo(QWidget*& pagina, const char* nomePagina, const char* nomeMemo);
    void LerParametros();
    void SincronizarListaArquivos();
    void AplicarPendencias();
    DataSetModel* LigarGradeLog();
    void PreencherLinha(QTreeWidgetItem* item, const LinhaListaArquivo& linha);
    void MostrarEntradaNoMemo(const QModelIndex& indice);
    void FecharJanela();
    void DBGrid1DrawColumnCell(QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index);

    TExecucaoGeracao m_execucao;

    QTabWidget* PageGeral = nullptr;
    QWidget *TabPrincipal = nullptr, *TabEscolha = nullptr, *TabErros = nullptr, *TabErroSaldo = nullptr,
            *TabSQL = nullptr, *TabSolucoes = nullptr;
    QComboBox *ComboTipo = nullptr, *ComboTipoENT = nullptr, *ComboMes = nullptr;
    QLabel* LabDiario = nullptr;
    QLineEdit* edtLocal = nullptr;
    QToolButton* sb = nullptr;
    QWidget* PanelOrgao = nullptr;
    QLineEdit *EdtOrgao = nullptr, *EdtUnidade = nullptr;
    QPushButton* Button1 = nullptr;
    QTreeWidget* lstArqs = nullptr;
    QLabel *LabArqATU = nullptr, *LabRegAtu = nullptr, *LabContaErros = nullptr, *LabErroIgnorado = nullptr;
    QProgressBar *ProgTotal = nullptr, *ProgParcial = nullptr;
    QPushButton *BtnConfirma = nullptr, *BtnFechar = nullptr;
    QListWidget *CheckTXT = nullptr, *CheckPPA = nullptr, *CheckBal = nullptr;
    QCheckBox* CheckBoxTXT = nullptr;
    TGORVDBGridConsulta *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *Memo3 = nullptr, *Memo4 = nullptr;

    QList<QIcon> m_figurasEstado;
    QElapsedTimer m_ultimaPintura;
    ProgressoGeracao m_progressoPendente;
    QString m_rotuloArquivo, m_rotuloRegistro, m_errosIgnorados;
    QString m_contaErros = QStringLiteral("...");
    bool m_pendente = false;
    bool m_logPendente = false; // entries logged since the log grid was last refreshed
    bool m_mostrada = false;
    bool m_fecharAoTerminar = false;
    // The month the user last chose (1-12; 0: none), kept while the list is reloaded for
    // another annex or entity and taken from the settings file when the window opens.
    int m_mesEscolhido = 0;
};

extern TFrmGeraSicom2017* FrmGeraSicom2017;

} // namespace sicom
