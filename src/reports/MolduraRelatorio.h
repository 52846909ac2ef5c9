#pragma once

// What every annex report shares: the print step with the program's settings, the entity header,
// the member lists of entity groups and the check of the signatures before a report prints.

#include "core/data/ClientDataSet.h"
#include "reports/RelatorioERRO.h"
#include "reports/ReportPreview.h"
#include "reports/ReportSignatures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class QWidget;

namespace sicom {

class Report;
class TFrmAnexos;

// The preview zoom of every annex report: fitted to the page width, so that a wide page shows
// whole in the maximised preview.
constexpr int kZoomRelatorios = ReportPreview::kPageWidth;

// Lays the report out and shows it in the preview (maximised, fitted to the page width), from
// where the user prints or exports it (PDF/A by default; the spreadsheet and the PDF name this
// program as their author).
// A report without rows prints blank, with its header, totals and signatures.
void RBPrint(const Report& report, QWidget* parent = nullptr);
// The same for a report of the annex catalogue, over it: the proposed file names carry the
// catalogue's entity and month.
void RBPrint(const Report& report, TFrmAnexos& catalogo);
// Gives a document the entity and period the catalogue printed it for.
void NomearPeloCatalogo(ReportDocument& documento, const TFrmAnexos& catalogo);

// The signature block of an annex report: the date line (ppDataAssinatura, centred) and under it
// the three regions, each shown when its signature is set to print. Returns the block's height.
double AdicionarBlocoAssinaturas(ReportBand& band, double top, double width, const QString& dataAssinatura,
    const Assinaturas& assinaturas);

// A statement's warning that its debit and credit columns do not balance, in red across the band at
// `top`; nothing for an empty warning. Returns the room it takes (0 or the line's height).
double AdicionarAvisoConferencia(ReportBand& band, double top, double width, const QString& aviso);

// The page footer of an annex report: a rule, the print date and time on the left ("Impresso em:
// ...", ppDataRodape, shown when the catalogue asks for it), "Página n de m" on the right.
void AdicionarRodapeAnexo(ReportBand& rodape, double largura, bool dataRodape);
// The print date and time alone ("Impresso em: ...", ppDataRodape) in a box of a band, shown when
// `visivel`: for the pages that number themselves in their header.
void AdicionarDataImpressao(ReportBand& band, const QRectF& caixa, bool visivel);

// An entity code as the catalogue takes it: its digits, the last four kept, as a number
// ("0012" gives 12, "" gives 0).
int NormalizarCodigoEntidade(const QString& texto);

// The year the annex reports cover: the connection's configured year, else the year of semAno
// when it is a date, else this year's (the program clock). A report over the books of one year
// (the budget follow-up: its reference date may lie past the year's end) names that year.
int AnoDosRelatorios(const QDate& semAno = {});

// The year of a report run for a chosen period: the period's own year, else the reports' year. The
// period decides, so that a month of another year is printed and read as that year's.
int AnoDoPeriodo(const QDate& diaDoPeriodo);

// The header of an entity's reports (0: the consolidated entity): the entity's own name (with its
// court code, when it has one), address and CNPJ when its MNOME is "T", else the client's. Also
// fills the data module's Cabecalho with that one row.
CabecalhoCliente Retorna_Entidade(int entidade);

// Whether TABEMPRESA has the entity, and its name.
bool EntidadeExiste(int entidade, QString* nome = nullptr);
// Whether TABEMPGRUPO has the group of entities, and its description.
bool GrupoExiste(int grupo, QString* descricao = nullptr);

// The members of an entity group, in the order TABEMPREL gives them; none for a code that is not
// a number. The code travels as a bound value.
QList<int> MembrosGrupo(const QString& grupo);

// The members as the text of an SQL IN list: "(3,5) ", or empty without members. For titles and
// checks; statements take FiltroGrupo instead.
QString ACHA_GRUPO(const QString& grupo);
QString ListaIn(const QList<int>& membros);

// The members as a dataset filter expression on a field: "( (EMPRESA = 3 )  OR (EMPRESA = 5 ) )",
// or empty without members.
QString ACHA_GRUPO_XML(const QString& campo, const QString& grupo);

// The scope condition of a report statement on an entity column, for the consolidated entity,
// one entity or a group's members: a fixed text with three bound values (ValoresEscopo), so a
// statement stays one registered text for every scope.
#define SICOM_ESCOPO_ANEXO(coluna)                                                                           \
    " (CAST(? AS INTEGER) = 0 OR " coluna " = CAST(? AS INTEGER) OR " coluna                                 \
    " IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = CAST(? AS INTEGER))) "

// The values of SICOM_ESCOPO_ANEXO: the scope (0 consolidated, 1 entity, 2 group), the entity for
// scope 1 and the group for scope 2 (null otherwise).
QVariantList ValoresEscopo(int escopo, int entidade, int grupo);

// Reads the signature store (created empty when missing) and gives the signatures of the key
// (ChaveAssinatura). True when the report may go on: the key has signatures, or the user chose to
// print without them (the question "Definir Assinaturas?"); false when the user wants to define
// them first. Leaves the store unfiltered.
bool VerificaAssinatura(const QString& chave, Assinaturas* assinaturas);

} // namespace sicom
