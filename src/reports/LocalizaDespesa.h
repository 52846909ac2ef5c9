#pragma once

// The look-up of budget units ("Localizar..."): a code edit and a description edit over the
// list of TABUNIDADE; typing in one empties the other and narrows the list at once.

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sicom {

struct UnidadeOrcamentaria
{
    QString poder;
    QString orgao;
    QString unidade;
    QString codlo;
    QString nome;
};

// Whether a unit's code fits the typed code: the code begins with the text, each blank of the
// text standing for any one character (blanks at its end for nothing).
bool CodigoUnidadeConfere(const QString& codlo, const QString& digitado);
// Whether a unit's name fits the typed text: the text is split at ";", the first part begins
// the name, every further part occurs in it (upper case, parts trimmed).
bool NomeUnidadeConfere(const QString& nome, const QString& digitado);

class TFrmLocalizadespesa : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmLocalizadespesa(QWidget* parent = nullptr);

    // Reads the units (ordered by power, organ and unit) and shows them all.
    void Carregar();
    // Shows the units the code (or the description) fits; the other edit is emptied.
    void FiltrarPorCodigo(const QString& texto);
    void FiltrarPorNome(const QString& texto);
    QList<UnidadeOrcamentaria> Visiveis() const { return m_visiveis; }
    // The unit of the current row; none without rows.
    std::optional<UnidadeOrcamentaria> Atual() const;
    void SetCodigoDigitos(int digitos);

    // Shows the look-up modally; the chosen unit, or none when cancelled.
    static std::optional<UnidadeOrcamentaria> Escolher(int digitos, QWidget* parent = nullptr);

    QLineEdit* editcodigo;
    QLineEdit* Editnome;
    QTableWidget* gridpesquisa;
    QPushButton* BtnOk;
    QPushButton* BtnCancela;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Mostrar(const QList<UnidadeOrcamentaria>& unidades);
    void Mover(int linha);

    QList<UnidadeOrcamentaria> m_todas;
    QList<UnidadeOrcamentaria> m_visiveis;
    bool m_filtrando = false;
};

} // namespace sicom
