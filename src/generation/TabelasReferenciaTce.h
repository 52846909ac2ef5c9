#pragma once

#include "core/data/ClientDataSet.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

namespace sicom {

// The court's reference files (client-dataset XML packets) and the organ-type file, each read
// once per run and then answered from memory. File names are found whatever their case.
class TabelasReferenciaTce
{
public:
    // Forgets everything read (a new run, or the folders changed).
    void Limpar();

    // Whether the field Codigo of the file holds exactly `codigo`. Raises when the file is
    // missing or unreadable (DataSetError naming the file).
    bool ContemCodigo(const QString& pasta, const QString& nomeArquivo, const QString& codigo);

    // The whole file as a dataset (TIPO_ORGAO.XML); raises when missing or unreadable.
    ClientDataSet& Tabela(const QString& pasta, const QString& nomeArquivo);

    // The organ type (CodTipoOrgao) the file lists for an organ of a municipality, empty when it
    // lists none; raises like Tabela. Looked up once per run: the journal's file asks per entry.
    QString TipoOrgao(
        const QString& pasta, const QString& nomeArquivo, const QString& orgao, const QString& municipio);

private:
    // Where a folder's file is, looked up once: the checks ask per field and per entry, and the
    // look-up without case goes to the disk.
    const QString& Caminho(const QString& pasta, const QString& nomeArquivo);

    QHash<QString, QString> m_caminhos; // by folder and name
    QHash<QString, QSet<QString>> m_codigos; // by full path
    QHash<QString, std::shared_ptr<ClientDataSet>> m_tabelas; // by full path
    QHash<QString, QString> m_tiposOrgao; // by folder, name, organ and municipality
};

// Compares a field of a row with a text the way a dataset filter "Campo = 'texto'" does:
// numeric fields by value, text fields without their trailing blanks.
bool CampoIgualA(
    const ClientDataSet& dados, const ClientDataSet::Row& linha, int campo, const QString& valor);
// The form of a value under which CampoIgualA would match it (used for in-memory indexes).
QString FormaComparavel(const FieldDef& campo, const QVariant& valor);
QString FormaComparavel(const FieldDef& campo, const QString& valor);

} // namespace sicom
