#pragma once

// What the search and look-up windows share: the header bar (TPainelTitulo in its look-up style),
// picking from a grid with a double click or Enter, the code fields with a year ("0012/17") and
// the typed dates.

#include "core/ui/PainelTitulo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAbstractItemView;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace sicom {

class TGORVDBGridConsulta;

// The pick-list windows' layout: the header bar, a grid of single-coloured rows (only the chosen
// row is highlighted) and "Confirmar" (also a double click or Enter) and "Cancelar" at the foot.
struct PartesEscolha
{
    TPainelTitulo* titulo; // in its look-up style
    TGORVDBGridConsulta* grade;
    QPushButton* confirmar;
    QPushButton* cancelar;
};
PartesEscolha MontarJanelaEscolha(QDialog* janela, const QString& titulo);

// A double click on a data row, or Enter in the view, presses the button.
void EscolherComDuploCliqueOuEnter(QAbstractItemView* view, QAbstractButton* botao);

// The range windows' parts: the "..." button beside a code field that opens its look-up (dica:
// its tool tip), and the foot with "Confirmar" (accepts once every field holds what it can) and
// "Fechar" (rejects) at the right.
QPushButton* NovoBotaoReticencias(QWidget* pai, const char* nome, const QString& dica);
struct RodapeConfirmarFechar
{
    QPushButton* confirmar;
    QPushButton* fechar;
    QHBoxLayout* linha; // for the window's layout
};
RodapeConfirmarFechar NovoRodapeConfirmarFechar(QDialog* janela);
// The small look-ups' foot: the default "Ok" button (accepts once every field holds what it can; a
// double click or Enter in vista presses it) and the cancel button (rejects) at the right, with the
// window's own captions.
struct RodapeOkCancela
{
    QPushButton* ok;
    QPushButton* cancela;
    QHBoxLayout* linha; // for the window's layout
};
RodapeOkCancela NovoRodapeOkCancela(
    QDialog* janela, QAbstractItemView* vista, const QString& ok, const QString& cancela);

// The code chosen in pesquisa into campo (left as it is when cancelled), then the focus to campo.
using PesquisaCodigo = std::function<std::optional<QString>(QWidget*)>;
void EscolherNoCampo(QWidget* pai, const PesquisaCodigo& pesquisa, QLineEdit* campo);

// The field's code as it is kept: its digits zero-filled to `digitos`, a slash, and the typed
// year, or anoPadrao when none was typed. Empty when no digit of the code was typed.
QString NormalizaCodigoAno(const QString& texto, int digitos, const QString& anoPadrao = QString());
// The year digits typed after the slash of a code field ("/17" gives "17"); empty without them.
QString AnoDoCodigo(const QString& texto);
// Normalises the field in place (what leaving it does); a text the field's declaration refuses is
// left as typed.
void NormalizarCampoCodigo(QLineEdit* campo, int digitos, const QString& anoPadrao = QString());

// The last two digits of the database's year (CADCLI.MEXER, through DM.CdsCliente).
QString AnoDoBanco();

// A date field: none when left blank; a date that is incomplete or not in the calendar raises
// ConversionError, which reaches the global error handling.
std::optional<QDate> DataDigitada(const QLineEdit* campo);

// The procurement modalities, by name and by their code in CADLICITACAO.MODLIC.
struct Modalidade
{
    QString nome;
    QString codigo;
};
const QList<Modalidade>& Modalidades();
QStringList NomesModalidades();
QString CodigoModalidade(const QString& nome); // empty for an unknown name

} // namespace sicom
