#pragma once

#include "core/data/ClientDataSet.h"

#include <QHash>
#include <QString>

#include <array>

namespace sicom {

// The key of a plan action as the AMP and DSP files write it: program, organ, unit, function,
// sub-function, nature and number of the action, each the text the query gave.
struct ChaveAcaoPlano
{
    QString Programa, Orgao, Unidade, Funcao, SubFuncao, Natureza, Acao;

    // The key as AMP_DSP.XML holds it: every part cut to its field size.
    ChaveAcaoPlano Gravada() const;
    QString Texto() const;
};

// The plan's actions of the last AMP file written (AMP_DSP.XML in the year's data folder, a
// client-dataset file), read back by DSP to check the budget against the plan. Kept as a file
// because the user may run DSP in a later run than AMP; this run's AMP decides whether it is
// used at all (FezAMP).
class AcoesPlano
{
public:
    static inline const QString NomeArquivo = QStringLiteral("AMP_DSP.XML");

    // An empty list, to be filled by AMP.
    void Iniciar();
    void Acrescentar(const ChaveAcaoPlano& chave, const std::array<double, 4>& recursos);
    // Written to a temporary file and renamed into place.
    void Salvar(const QString& pastaDados) const;
    static void Apagar(const QString& pastaDados);

    // Reads the file that AMP wrote; raises DataSetError naming it when missing or unreadable.
    void Carregar(const QString& pastaDados);
    bool Contem(const ChaveAcaoPlano& chave) const;
    // The plan's resource of year 1 to 4 for the action: the sum over the rows of that key
    // (one as a rule), so that the same organ and unit are compared on both sides.
    double Recurso(const ChaveAcaoPlano& chave, int ano) const;
    int Quantidade() const { return m_dados.RecordCount(); }

private:
    void Indexar();

    ClientDataSet m_dados { QStringLiteral("CdsAMP_DSP") };
    QHash<QString, std::array<double, 4>> m_recursos;
};

} // namespace sicom
