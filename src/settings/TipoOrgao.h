#pragma once

// The organ-type file TIPO_ORGAO.XML (the municipality's organs with their court organ type, in
// the year's data folder) and the court's municipality and organ list MS_municipio_orgaos.xml
// that seeds it. No widgets: the settings windows and their tests share these routines.

#include "core/data/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sicom {

// One court organ type: its code, the item the type combo shows and the description that the
// file stores.
struct TipoOrgaoTce
{
    int codigo = 0;
    QString itemCombo; // "01 - PODER EXECUTIVO"
    QString descricao; // "PODER EXECUTIVO"
};

// The fifteen court organ types, in the order of the type combo (1 to 14, then 99).
const QList<TipoOrgaoTce>& TiposOrgaoTce();
QStringList ItensComboTipoOrgao();
// The stored description of a type by its two-digit code ("01", "99"); empty for any other.
QString AchaTipoOrgao(const QString& codigoDoisDigitos);
// The combo item of a type code: code - 1 for 1 to 14, 14 for 99, -1 for any other.
int IndiceComboTipoOrgao(int codigo);

// The code part of a list entry "code - description": the text before the first " - ",
// without blanks ("100 - SECRETARIA" gives "100"); the whole text when there is no " - ".
QString CodigoDaEntrada(const QString& entrada);

// The balance-sheet entity types (TABEMPRESA.TIPO_TCE2): value "01".."13" and item text.
struct TipoEntidadeBalanco
{
    QString valor;
    QString item;
};
const QList<TipoEntidadeBalanco>& TiposEntidadeBalanco();

// A municipality of the court's list.
struct MunicipioTce
{
    int codigo = 0;
    QString nome;
    QString Entrada() const { return QString::number(codigo) + QStringLiteral(" - ") + nome; }
};

namespace ArquivoTipoOrgao {

inline const QString Nome = QStringLiteral("TIPO_ORGAO.XML");
inline const QString NomeListaTce = QStringLiteral("MS_municipio_orgaos.xml");
// The organ's and its type's descriptions, as wide as the court's list writes them.
inline constexpr int kLarguraTexto = 255;

// The six fields of the file, in order (the dataset is closed and redefined).
void DefinirCampos(ClientDataSet& dados);
// The file's path in the folder, whatever the case of its name on disk.
QString Caminho(const QString& pastaDados);
bool Existe(const QString& pastaDados);
// Loads the file into the dataset with the file's six fields as this program writes them
// (a file written with other widths or with the type code as text is read the same).
// Raises DataSetError naming the file when it is unreadable.
void Carregar(ClientDataSet& dados, const QString& pastaDados);
// Writes every row of the dataset (filter ignored) to the file, whole or not at all, and
// accepts the dataset's pending changes only once the file is in place.
void Gravar(ClientDataSet& dados, const QString& pastaDados);

// The court's list (read only). Raises DataSetError naming the file when missing or unreadable.
void CarregarListaTce(ClientDataSet& lista, const QString& pastaTabelas);
// Each run of consecutive rows of one municipality once, in file order.
QList<MunicipioTce> Municipios(ClientDataSet& lista);

// What preparing the file did.
struct Preparo
{
    bool criado = false; // the file did not exist and was written empty
    bool esvaziado = false; // it held an organ of another municipality
    int semeados = 0; // rows taken from the court's list
};

// Loads the file into `dados` (creating it empty when missing); empties it when any row belongs
// to another municipality; seeds it from the court's list when it holds no row, and writes it.
// `dados` ends unfiltered at its first row.
Preparo Preparar(
    ClientDataSet& dados, const QString& pastaDados, const QString& pastaTabelas, int codMunicipio);

// Whether a row of the file as it stands on disk holds the organ code (every row is looked at).
bool CodigoOrgaoNoArquivo(const QString& pastaDados, int codOrgao);

} // namespace ArquivoTipoOrgao

} // namespace sicom
