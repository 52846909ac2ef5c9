#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace sicom {

// "Análise de Inconsistências": the problems the analysis found before a monthly run, grouped
// by check, in a read-only memo that can be printed. The generation window shows it modally
// when the analysis stops a run.
class TFrmAnalise : public QDialog
{
    Q_OBJECT
public:
    // The run analysed: the printout's proposed file names carry its entity and month.
    struct Remessa
    {
        int entidade = 0;
        int exercicio = 0;
        int mes = 0; // 0: the whole year (Annex I)
    };
    // Prints the memo's text (the program installs the printout; the window layer cannot
    // reach the report layer).
    using Impressao = std::function<void(const QString& texto, const Remessa& remessa, QWidget* parent)>;
    static void DefinirImpressao(Impressao impressao);

    explicit TFrmAnalise(QWidget* owner = nullptr);

    void AdicionarLinhas(const QStringList& linhas);
    void DefinirRemessa(const Remessa& remessa) { m_remessa = remessa; }
    QString Texto() const;

    void RzBitBtn1Click(); // "Imprimir"
    void BtnFecharClick();

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* RzBitBtn1 = nullptr;
    QPushButton* BtnFechar = nullptr;

private:
    Remessa m_remessa;
};

// The window's global instance while it exists.
extern TFrmAnalise* FrmAnalise;

} // namespace sicom
