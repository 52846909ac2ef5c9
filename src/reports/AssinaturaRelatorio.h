#pragma once

// The signature store ASSINATURA_RELATORIO.XML of the year's data folder: one row per entity,
// per group and for the consolidated entity, with up to three signatures each. Every workstation
// of the municipality shares the file.

#include "reports/ReportSignatures.h"

#include <QString>

#include <optional>

namespace sicom {

class ClientDataSet;

// The key of a row: the entity code without leading zeros ("12"), "0" for the consolidated
// entity, "G" and the group code for a group ("G3"), so that every group keeps its own.
QString ChaveAssinatura(int entidade);
QString ChaveAssinaturaGrupo(int grupo);

class ArquivoAssinaturas
{
public:
    static constexpr const char* NomeArquivo = "ASSINATURA_RELATORIO.XML";

    // The store of the configured year's data folder.
    ArquivoAssinaturas();
    explicit ArquivoAssinaturas(QString caminho);

    const QString& Caminho() const { return m_caminho; }

    // The store's fields, in the file's order.
    static void DefinirCampos(ClientDataSet& dados);
    // Loads the file into the dataset (unfiltered); a missing file is created empty first.
    void Abrir(ClientDataSet& dados) const;
    // The row of a key, if the store has one.
    std::optional<Assinaturas> Ler(const QString& chave) const;
    // Writes the row of a key: under a lock of the folder, the file is read again so that rows
    // other workstations saved meanwhile are kept, the key's row is replaced or added, and the
    // whole store is written through a temporary file. `lida` is the key's row as the window read
    // it (none when the store had no row): when the file's row is no longer that, another
    // workstation saved it meanwhile and AlteradoEmOutraEstacao is raised, nothing written.
    // Raises DataSetError when the file cannot be locked, read or written.
    void Gravar(const QString& chave, const Assinaturas& linha, const std::optional<Assinaturas>& lida) const;

private:
    QString m_caminho;
};

} // namespace sicom
